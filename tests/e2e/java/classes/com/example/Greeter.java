package com.example;

// A class in a package: it runs only from the folder that holds "com".
public class Greeter {
    public static void main(String[] args) {
        System.out.println("Hello from com.example.Greeter, " + args.length + " arguments");
    }
}
