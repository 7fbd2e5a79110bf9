package org.example.a.rather.deep.package_name.that.the.jar.tool;

// Its name is longer than a manifest line: the jar tool wraps the Main-Class attribute.
public class WrapsAcrossLines {
    public static void main(String[] args) {
    }
}
