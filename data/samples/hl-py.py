# A small Python sample.
import sys


@staticmethod
def greet(name, times=3):
    for i in range(times):
        print("hello", name, 'again', i)
    return None


if __name__ == "__main__":
    greet(sys.argv[0], 2)
