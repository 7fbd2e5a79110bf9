package shout;

public class Shout {
    public static String loud(String text) {
        return text.toUpperCase() + ", SHOUTED BY THE JAR BESIDE IT";
    }
}
