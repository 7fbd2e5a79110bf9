package org.example.lib;

// A library class the fixture UsesLibrary names in one way only.
public class Util {
}
