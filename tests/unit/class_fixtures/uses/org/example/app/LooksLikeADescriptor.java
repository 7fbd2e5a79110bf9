package org.example.app;

// Strings that look like descriptors are the program's text, not types it uses.
public class LooksLikeADescriptor {
    static final String FIELD = "Lfake/Looks;";

    public static void main(String[] args) {
        System.out.println(FIELD + args.length);
        System.out.println("(Lfake/Method;)V");
    }
}
