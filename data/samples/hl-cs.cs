// A small C# sample.
using System;

/* The program. */
public class Program {
    public static void Main(string[] args) {
        int count = 42;
        char c = 'a';
        Console.WriteLine("count = " + count + c);
    }
}
