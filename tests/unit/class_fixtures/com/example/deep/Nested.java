package com.example.deep;

public class Nested {
    public static void main(String[] args) {
        System.out.println("Nested");
    }
}
