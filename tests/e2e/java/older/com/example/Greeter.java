package com.example;

// An older build of com.example.Greeter, lying beside the new one that is dropped: it must not run.
public class Greeter {
    public static void main(String[] args) {
        System.out.println("Hello from the older com.example.Greeter");
    }
}
