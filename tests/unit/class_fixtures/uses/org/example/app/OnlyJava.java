package org.example.app;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import java.util.stream.Collectors;

// Uses only the Java SE platform: collections, generics, a lambda, a stream.
public class OnlyJava {
    private final Map<String, List<Integer>> groups = new HashMap<>();

    <T extends Comparable<? super T>> List<T> sorted(List<T> items, Function<T, T> change) {
        List<T> result = new ArrayList<>();
        for (T item : items) result.add(change.apply(item));
        result.sort(null);
        return result;
    }

    public static void main(String[] args) {
        OnlyJava app = new OnlyJava();
        app.groups.put("lengths", List.of(args).stream().map(String::length).collect(Collectors.toList()));
        System.out.println(app.sorted(List.of(args), s -> s + "!") + " " + app.groups);
    }
}
