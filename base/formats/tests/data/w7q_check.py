#!/usr/bin/env python3
"""Checks W7Q containers on its own terms: regular expressions over the header lines, zlib for
the payloads. Prints one line per block: kind, id, length of the delivered payload. Exit status
1 and a reason on the first fault."""
import re
import sys
import zlib

FILE_HEADER = re.compile(rb"\xff\xff\xffW7Q_V_(\d+)\.(\d+)\.(\d+) ([^ \n]+) \n")
BLOCK_HEADER = re.compile(rb"\xfe\xfe\xfeW7Q_(Bin|UTF8)(Z?)(C?)_V_1\.0\.0 ([^ \n]+) (\d+) (\d+) \n")
TRAILER = re.compile(rb"\xfd\xfd\xfdW7Q_(\d{8})")
SCRAMBLE_START = 0xA7


def check(path):
    data = open(path, "rb").read()
    m = FILE_HEADER.match(data)
    if not m or m.end() > 72:
        return "bad file header"
    pos = m.end()
    out = []
    while True:
        t = TRAILER.fullmatch(data, pos)
        if t:
            if int(t.group(1)) != len(out):
                return "trailer count %s, blocks %d" % (t.group(1), len(out))
            print("\n".join(out))
            return None
        b = BLOCK_HEADER.match(data, pos)
        if not b or b.end() - pos > 78:
            return "bad block header at %d" % pos
        size, crc = int(b.group(5)), int(b.group(6))
        payload = data[b.end():b.end() + size]
        if len(payload) != size:
            return "short payload"
        if (zlib.crc32(payload) ^ 0xFFFFFFFF) != crc:
            return "crc mismatch in block %s" % b.group(4)
        if b.group(3):
            payload = bytes((x - SCRAMBLE_START - i) & 0xFF for i, x in enumerate(payload))
        if b.group(2):
            payload = zlib.decompress(payload)
        if b.group(1) == b"UTF8":
            payload.decode("utf-8")
        kind = b"".join(b.group(1, 2, 3)).decode()
        out.append("%s %s %d" % (kind, b.group(4).decode(), len(payload)))
        pos = b.end() + size


if __name__ == "__main__":
    for p in sys.argv[1:]:
        err = check(p)
        if err:
            print(p + ": " + err)
            sys.exit(1)
