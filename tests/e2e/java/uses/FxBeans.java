// Uses JavaFX's beans, which no JDK since 11 holds: it runs only with JavaFX's modules added.
import javafx.beans.property.SimpleStringProperty;

public class FxBeans {
    public static void main(String[] args) {
        SimpleStringProperty property = new SimpleStringProperty("JavaFX beans at work");
        System.out.println(property.get() + ", from module " + SimpleStringProperty.class.getModule().getName());
    }
}
