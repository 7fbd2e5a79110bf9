// Ends with a non-zero exit code, as a failing program does.
public class ExitThree {
    public static void main(String[] args) {
        System.out.println("ExitThree is ending with exit code 3");
        System.exit(3);
    }
}
