/* A small C sample. */
#include <stdio.h>

int main(void) {
    const char *name = "world";  // greeting
    char c = 'x';
    for (int i = 0; i < 3; i++) printf("hello %s %d\n", name, i);
    return 0;
}
