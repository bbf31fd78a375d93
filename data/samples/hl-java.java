// A small Java sample.
/* Greets the world. */
public class Hello {
    @Override
    public String toString() { return "Hello"; }
    public static void main(String[] args) {
        int n = 7;
        char c = 'y';
        System.out.println("n = " + n + c);
    }
}
