// A class whose name has no place in a Western-European ANSI code page.
class Жук {
    public static void main(String[] args) {
        System.out.println("Жук ran");
    }
}
