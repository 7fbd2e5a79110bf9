// Uses a class from a jar in its lib folder and one from a jar beside it; says whether a jar it
// does not use was put on its class path too.
import org.example.lib.Greeting;
import shout.Shout;

public class UsesJars {
    public static void main(String[] args) {
        System.out.println(Shout.loud(Greeting.text()));
        String classPath = System.getProperty("java.class.path");
        System.out.println("unrelated.jar on the class path: " + classPath.contains("unrelated"));
    }
}
