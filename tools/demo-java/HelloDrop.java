// A small class to drop on the launcher's icon: shows that it ran, where, and on which Java.
public class HelloDrop {
    public static void main(String[] args) {
        System.out.println("Hello from a dropped class!");
        System.out.println("Working folder: " + System.getProperty("user.dir"));
        System.out.println("Java version:   " + System.getProperty("java.version")
                + " (" + System.getProperty("java.vendor") + ")");
        System.out.println("Arguments:      " + args.length);
        System.out.println("Goodbye.");
    }
}
