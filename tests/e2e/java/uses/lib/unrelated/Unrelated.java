package unrelated;

public class Unrelated {
}
