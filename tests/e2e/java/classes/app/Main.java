package app;

// The main class of an executable jar, named by its manifest.
public class Main {
    public static void main(String[] args) {
        System.out.println("Hello from the jar's main class");
    }
}
