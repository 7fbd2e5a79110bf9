package org.example.lib;

public class Greeting {
    public static String text() {
        return "hello from the jar in lib";
    }
}
