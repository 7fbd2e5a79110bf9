package org.example.fx;

import javafx.application.Application;
import javafx.beans.property.IntegerProperty;
import javafx.beans.property.SimpleIntegerProperty;
import javafx.scene.Scene;
import javafx.scene.control.Button;
import javafx.scene.control.Label;
import javafx.scene.layout.VBox;
import javafx.stage.Stage;

// A JavaFX program: its classes come from javafx.graphics, javafx.controls and javafx.base.
public class CounterApp extends Application {
    private final IntegerProperty count = new SimpleIntegerProperty();

    @Override
    public void start(Stage stage) {
        Label label = new Label();
        label.textProperty().bind(count.asString());
        Button more = new Button("More");
        more.setOnAction(event -> count.set(count.get() + 1));
        stage.setScene(new Scene(new VBox(label, more)));
        stage.show();
    }

    public static void main(String[] args) {
        launch(args);
    }
}
