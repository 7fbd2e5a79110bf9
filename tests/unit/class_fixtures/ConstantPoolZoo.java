import java.util.function.Supplier;

// Fills the constant pool with Long and Double entries (two slots each) and, through the lambda,
// the method reference and the string concatenation, MethodHandle, MethodType and InvokeDynamic.
public class ConstantPoolZoo {
    static final long BIG = 0x123456789ABCDEFL;
    static final double PI_ISH = 3.14159265358979;
    static long counter = 0x7FFFFFFFFFFFL;

    public static void main(String[] args) {
        Supplier<String> lambda = () -> "zoo " + BIG + " " + PI_ISH + " " + (counter + 1.5e300);
        Supplier<String> reference = ConstantPoolZoo::name;
        System.out.println(lambda.get() + reference.get() + args.length);
    }

    static String name() {
        return "zoo";
    }

    class Inner {
        long value = 0xCAFEBABEL;
    }
}

// Not an identifier a keyboard has: a supplementary letter, two UTF-16 code units.
class \uD835\uDC9CZoo {
}

class Жук {
}
