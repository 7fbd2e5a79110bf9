package org.example.app;

import java.util.List;
import org.example.lib.Item;
import org.example.lib.Part;
import org.example.lib.Piece;
import org.example.lib.Util;

// Names each library class in one way, and never calls it, so that no Class constant names it:
// Util as a field's type, Part as a parameter's, Item as a type argument, Piece as an array's
// element.
public class UsesLibrary {
    Util util;
    List<Item> items;
    Piece[] pieces;

    void take(Part part) {
    }

    UsesLibrary self() {
        return this;
    }

    public static void main(String[] args) {
        System.out.println(args.length);
    }
}
