// A small Go sample.
package main

import "fmt"

/* main greets. */
func main() {
	count := 3
	for i := 0; i < count; i++ {
		fmt.Println("hello", i, 'x')
	}
}
