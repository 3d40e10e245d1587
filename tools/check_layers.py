#!/usr/bin/env python3
"""Fails when a source includes a folder above its own floor.

check_layers.py [SOURCE_ROOT]

The floors are the table under "## Floors" in docs/architecture.md: one row per folder, with the
folders its sources may include. Every C++ source (*.cpp, *.h, *.inc) under a folder the table
names is read, tests left out (a path with a "tests" folder); each quoted #include that names a
path from the source root must lie in the file's own folder (its row) or in one the row lists.
A file takes the row of the longest folder that holds it. A quoted include without a folder of
the root ("QtTestMain.h") is one beside the file. Prints every offending file and include and
exits 1; exits 2 when the table cannot be read.
"""

import os
import re
import sys

TABLE_HEADING = "## Floors"
SOURCE_ENDINGS = (".cpp", ".h", ".inc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
FOLDER = re.compile(r"`([^`]+/)`")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def read_table(root):
    """{folder: (row number, [folders it may include])} from the floors table of
    docs/architecture.md; the folders of one row share its number."""
    path = os.path.join(root, "docs", "architecture.md")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        fail(f"{path}: no section '{TABLE_HEADING}'")
    rows = {}
    number = 0
    header = None
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            header = [c.lower() for c in cells]
            continue
        if set(line) <= set("|-: "):
            continue
        row = dict(zip(header, cells))
        folders = FOLDER.findall(row.get("folder", ""))
        allowed = FOLDER.findall(row.get("may include", ""))
        if not folders:
            fail(f"{path}: a row of the floors table names no folder: {line}")
        number += 1
        for folder in folders:
            rows[folder] = (number, allowed)
    if not rows:
        fail(f"{path}: the floors table under '{TABLE_HEADING}' is empty")
    return rows


def row_of(path, rows):
    best = None
    for folder in rows:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def sources(root, rows):
    tops = sorted({folder.split("/")[0] for folder in rows})
    for top in tops:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if d != "tests")
            for name in sorted(filenames):
                if name.endswith(SOURCE_ENDINGS):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def check(root):
    rows = read_table(root)
    tops = {folder.split("/")[0] for folder in rows}
    faults = []
    for path in sources(root, rows):
        row = row_of(path, rows)
        if row is None:
            faults.append(f"{path}: in no folder of the floors table")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        number, allowed = rows[row]
        for match in INCLUDE.finditer(text):
            included = match.group(1)
            if included.split("/")[0] not in tops:
                continue  # beside the file
            # Its own row's folders, but not a folder inside them that has a row of its own.
            own = row_of(included, rows)
            if own is not None and rows[own][0] == number:
                continue
            if any(included.startswith(a) for a in allowed):
                continue
            line = text.count("\n", 0, match.start()) + 1
            faults.append(f'{path}:{line}: includes "{included}", above its floor '
                          f"(the row {row} may include {', '.join(allowed) or 'nothing else'})")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) above their floor; the floors are in docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
