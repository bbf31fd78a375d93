# A small makefile.
CC = gcc
CFLAGS = -O2 -Wall
OBJS = main.o util.o

.PHONY: all clean
all: app
app: $(OBJS)
	$(CC) $(CFLAGS) -o $@ $^ "-DNAME='app'"
ifeq ($(DEBUG),1)
CFLAGS += -g
endif
