#!/usr/bin/env python3
"""Writes the benchmark corpus: seeded, deterministic files of Korean text,
log lines, C++ and HTML.

usage: make-corpus.py [--if-missing] [DIR [FILE...]]

DIR is /tmp/orvel-corpus unless given. A FILE is named KIND-SIZE.EXT:
  ko-cp949-SIZE.txt    Korean prose in code page 949: KS X 1001 Hangul, ASCII
                       words, numbers, punctuation and symbols, lines of 20-120
                       characters, LF and CRLF mixed
  ko-utf8-SIZE.txt     the same text in UTF-8 (larger: a syllable takes 3 bytes)
  ko-utf16le-SIZE.txt  the same text in UTF-16LE after a byte order mark
  ascii-SIZE.log       a web service's log lines, with stack traces
  src-SIZE.cpp         C++ source: comments, strings, numbers, preprocessor
  page-SIZE.html       an HTML page with <style> and <script> blocks
SIZE is a number and k, m or g (KiB, MiB, GiB): 100m, 1g, 2.4g. A Korean
file's size is that of its text in code page 949, so the three encodings of
one SIZE hold the same text. A file ends with the first whole line (or block
of code) past SIZE. Files of one kind are cut from one stream: src-1m.cpp is
the start of src-10m.cpp. Without FILE the standard set is written:
  ko-cp949-100m.txt ko-utf8-100m.txt ko-utf16le-100m.txt ascii-100m.log
  src-10m.cpp src-1m.cpp page-2m.html

--if-missing  writes only the files not yet present and listed in SHA256SUMS.
SCALE=0.01    in the environment multiplies every size (a quick smoke test).

DIR/SHA256SUMS lists the sha256 of every file written there (sha256sum -c).
The bytes depend only on the names and SCALE, given the same Python 3.
"""
import hashlib
import os
import random
import re
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import corpus_code  # noqa: E402
import corpus_text  # noqa: E402

STANDARD = ["ko-cp949-100m.txt", "ko-utf8-100m.txt", "ko-utf16le-100m.txt",
            "ascii-100m.log", "src-10m.cpp", "src-1m.cpp", "page-2m.html"]
NAME = re.compile(r"(ko-cp949|ko-utf8|ko-utf16le|ascii|src|page)"
                  r"-(\d+(?:\.\d+)?)([kmg])\.(txt|log|cpp|html)")
EXTENSION = {"ko-cp949": "txt", "ko-utf8": "txt", "ko-utf16le": "txt",
             "ascii": "log", "src": "cpp", "page": "html"}
UNIT = {"k": 1 << 10, "m": 1 << 20, "g": 1 << 30}
# Column of a Korean text chunk that holds each encoding; column 0 is the one
# that the size counts.
KOREAN_COLUMN = {"ko-cp949": 0, "ko-utf8": 1, "ko-utf16le": 2}


class Output:
    """A file written under a temporary name and renamed when complete, so
    that a run cut short never leaves a file that looks finished."""

    def __init__(self, folder, name):
        self.name = name
        self.path = os.path.join(folder, name)
        self.file = open(self.path + ".part", "wb")
        self.hash = hashlib.sha256()

    def write(self, data):
        self.file.write(data)
        self.hash.update(data)

    def finish(self):
        self.file.close()
        os.replace(self.path + ".part", self.path)
        return self.hash.hexdigest()


def fill(outputs, columns, limit, chunks):
    """Writes column columns[i] of each chunk to outputs[i] until column 0 has
    reached `limit` bytes; the last chunk is cut after the unit (a line, a
    block) that reaches it."""
    written = 0
    for chunk in chunks:
        units = chunk[0]
        count = len(units)
        if written + sum(map(len, units)) >= limit:
            count, acc = 0, written
            while acc < limit:
                acc += len(units[count])
                count += 1
        for out, column in zip(outputs, columns):
            out.write(b"".join(chunk[column][:count]))
        written += sum(map(len, units[:count]))
        if written >= limit:
            return


def parse(name, scale):
    match = NAME.fullmatch(name)
    if not match or EXTENSION[match[1]] != match[4]:
        sys.exit("make-corpus: %s is not a corpus file name (see --help)" % name)
    kind = "ko" if match[1] in KOREAN_COLUMN else match[1]
    return kind, max(4096, int(float(match[2]) * UNIT[match[3]] * scale))


def make(folder, kind, size, names):
    """Writes the files `names` of one kind and size, all in one pass."""
    outputs = [Output(folder, name) for name in names]
    if kind == "ko":
        columns = [KOREAN_COLUMN[n.rsplit("-", 1)[0]] for n in names]
        for out, column in zip(outputs, columns):
            if column == 2:
                out.write(b"\xff\xfe")
        fill(outputs, columns, size, corpus_text.korean(random.Random(949)))
    elif kind == "ascii":
        fill(outputs, [0], size, corpus_text.log(random.Random(100)))
    elif kind == "src":
        fill(outputs, [0], size, corpus_code.cpp(random.Random(1234)))
    else:
        head, tail = corpus_code.html_ends(random.Random(2047))
        outputs[0].write(head)
        fill(outputs, [0], size - len(head) - len(tail), corpus_code.html(random.Random(2048)))
        outputs[0].write(tail)
    return {out.name: out.finish() for out in outputs}


def read_sums(path):
    sums = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                digest, _, name = line.rstrip("\n").partition("  ")
                sums[name] = digest
    return sums


def write_sums(path, sums):
    with open(path + ".part", "w") as f:
        f.writelines("%s  %s\n" % (digest, name) for name, digest in sums.items())
    os.replace(path + ".part", path)


def main(args):
    if args and args[0] in ("-h", "--help"):
        print(__doc__.strip())
        return
    if_missing = bool(args) and args[0] == "--if-missing"
    args = args[1:] if if_missing else args
    folder = args[0] if args else "/tmp/orvel-corpus"
    names = list(dict.fromkeys(args[1:] or STANDARD))
    scale = float(os.environ.get("SCALE", "1"))
    jobs = {}  # (kind, size) -> names, so that encodings of one text share a pass
    for name in names:
        jobs.setdefault(parse(name, scale), []).append(name)

    os.makedirs(folder, exist_ok=True)
    sums_path = os.path.join(folder, "SHA256SUMS")
    sums = read_sums(sums_path)
    for (kind, size), group in jobs.items():
        if if_missing:
            group = [n for n in group if n not in sums or not os.path.exists(os.path.join(folder, n))]
            if not group:
                continue
        start = time.monotonic()
        sums.update(make(folder, kind, size, group))
        write_sums(sums_path, sums)
        for name in group:
            print("make-corpus: %s/%s, %d bytes, %.1f s" % (
                folder, name, os.path.getsize(os.path.join(folder, name)), time.monotonic() - start))


if __name__ == "__main__":
    main(sys.argv[1:])
