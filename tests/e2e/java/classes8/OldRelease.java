// Compiled with --release 8: class-file version 52, which every Java from 8 on runs.
public class OldRelease {
    public static void main(String[] args) {
        System.out.println("OldRelease ran on Java " + System.getProperty("java.specification.version"));
    }
}
