#!/usr/bin/env python3
"""Counts the Hangul syllables of the Korean text in installed Debian packages.

tools/count-syllables.py PACKAGE... > tools/fontgen/syllable-freq.txt

Reads the files each package installed (dpkg -L): HTML, XML and plain text,
gzip-compressed or not, and from the Korean locale folders the translated
messages of gettext .mo files and the manual pages. Markup, scripts, style
sheets and roff requests are dropped, and every distinct sentence is
counted once per package, so that page headers, footers and navigation texts
repeated on every page of a manual, and a plain-text copy of an HTML manual,
do not outweigh its prose. Writes one line
"code point<TAB>count" per syllable seen (U+AC00..U+D7A3, most frequent first),
under a header naming the packages and their versions.
"""
import gzip
import hashlib
import html
import os
import re
import struct
import subprocess
import sys
from collections import Counter

TEXT_SUFFIXES = ('.html', '.htm', '.xhtml', '.xml', '.txt')
SYLLABLE = re.compile('[\uac00-\ud7a3]')
DROPPED_ELEMENTS = re.compile(r'<(script|style)\b.*?</\1\s*>', re.S | re.I)
TAG = re.compile(r'<[^>]*>')
COMMENT = re.compile(r'<!--.*?-->', re.S)
KOREAN_FOLDER = re.compile(r'/(ko|ko_KR)(\.UTF-8)?/')
ROFF_REQUEST = re.compile(r'^[.\'].*$', re.M)
ROFF_ESCAPE = re.compile(r'\\(f[BIRP]|\(..|[-&e|^])')
# Paragraph breaks: the end of a block element or a blank line.
BLOCK_END = re.compile(r'</(?:p|h[1-6]|li|td|th|dt|dd|div|pre|title|caption|tr)\s*>|\n\s*\n', re.I)
# Sentence ends, once white space is folded.
SENTENCE_END = re.compile(r'(?<=[.!?])\s')


def package_files(package):
    out = subprocess.run(['dpkg', '-L', package], check=True, capture_output=True, text=True).stdout
    return sorted(p for p in out.splitlines() if os.path.isfile(p) and not os.path.islink(p))


def package_version(package):
    return subprocess.run(['dpkg-query', '-W', '-f=${Version}', package], check=True,
                          capture_output=True, text=True).stdout


def mo_messages(data):
    """The translated strings of a gettext .mo file."""
    if len(data) < 20:
        return []
    magic = struct.unpack('<I', data[:4])[0]
    order = '<' if magic == 0x950412de else '>'
    count, _, translated = struct.unpack(order + 'III', data[8:20])
    messages = []
    for i in range(count):
        length, offset = struct.unpack(order + 'II', data[translated + 8 * i:translated + 8 * i + 8])
        messages.append(data[offset:offset + length].decode('utf-8', 'replace').replace('\0', '\n\n'))
    return messages


def sentences(path):
    name = path[:-3] if path.endswith('.gz') else path
    korean = KOREAN_FOLDER.search(path) is not None
    manual = korean and '/man/' in path
    if not (name.endswith(TEXT_SUFFIXES) or (korean and name.endswith('.mo')) or manual):
        return []
    with open(path, 'rb') as f:
        data = f.read()
    if path.endswith('.gz'):
        data = gzip.decompress(data)
    if name.endswith('.mo'):
        text = '\n\n'.join(mo_messages(data))
    else:
        text = data.decode('utf-8', 'replace')
    if manual:
        text = ROFF_ESCAPE.sub('', ROFF_REQUEST.sub('\n', text))
    elif not name.endswith(('.txt', '.mo')):
        text = DROPPED_ELEMENTS.sub(' ', COMMENT.sub(' ', text))
        text = html.unescape(TAG.sub(' ', BLOCK_END.sub('\n\n', text)))
    return [s for para in BLOCK_END.split(text) for s in SENTENCE_END.split(' '.join(para.split()))]


def main():
    packages = sys.argv[1:]
    if not packages:
        sys.exit(__doc__)
    counts = Counter()
    sources = []
    for package in packages:
        seen = set()
        syllables = 0
        for path in package_files(package):
            for sentence in sentences(path):
                found = SYLLABLE.findall(sentence)
                if not found:
                    continue
                key = hashlib.sha1(sentence.encode()).digest()
                if key in seen:
                    continue
                seen.add(key)
                syllables += len(found)
                counts.update(found)
        sources.append(f'#   {package} {package_version(package)}: {syllables} syllables')
    print('# How often each Hangul syllable occurs in the Korean text (HTML, XML, plain')
    print('# text, .mo messages, manual pages; each distinct sentence once per package)')
    print('# of these Debian packages, counted by tools/count-syllables.py:')
    print('\n'.join(sources))
    print(f'# {sum(counts.values())} syllables, {len(counts)} distinct. Columns: code point, count.')
    for ch, n in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f'{ord(ch):04X}\t{n}')


if __name__ == '__main__':
    main()
