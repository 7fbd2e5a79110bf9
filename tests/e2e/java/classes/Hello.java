// Dropped under a browser's second-download name ("Hello (1).class"): it must still be the one that runs.
public class Hello {
    public static void main(String[] args) {
        System.out.println("Hello from the dropped Hello");
    }
}
