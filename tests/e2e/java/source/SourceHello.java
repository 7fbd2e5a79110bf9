// Run as a source file: the JDK compiles it in memory and runs its first class.
public class SourceHello {
    public static void main(String[] args) {
        System.out.println("Hello from a source file");
    }
}
