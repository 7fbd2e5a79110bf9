// One of two classes dropped together.
public class Second {
    public static void main(String[] args) {
        System.out.println("Second ran");
    }
}
