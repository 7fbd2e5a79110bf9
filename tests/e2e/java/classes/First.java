// One of two classes dropped together.
public class First {
    public static void main(String[] args) {
        System.out.println("First ran");
    }
}
