#!/usr/bin/env python3
"""Fails when two headers of the libraries one program may link together define a class of
the same name in the same namespace.

check_type_names.py [SOURCE_ROOT]

The platform layer, the base library and the engine are linked together into one program (the
fuzz seeds' writer links the base library and the engine). Two classes of one name in one
namespace break the one-definition rule there: the linker keeps one of their inline members
(an implicit destructor, say) for both, and an object of the other layout is then torn down
with it; the fuzz seeds' writer crashed at its exit that way when the base library's and the
engine's number formats were both vimo::TFormatSettings. Every header outside test folders is
read; a class or struct defined at the top of a line is taken with the namespace last opened
before it. Prints each name defined twice with its headers and exits 1.
"""

import os
import re
import sys

FOLDERS = ("platform", "base", "engine")
DEFINITION = re.compile(
    r"^(?:struct|class)\s+([A-Za-z_]\w*)(?:\s+final)?\s*(?::(?!:)[^;{]*)?\{", re.M)
NAMESPACE = re.compile(r"^namespace\s+([\w:]+)\s*\{", re.M)


def definitions(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    opened = [(m.start(), m.group(1)) for m in NAMESPACE.finditer(text)]
    for m in DEFINITION.finditer(text):
        namespace = ""
        for at, name in opened:
            if at < m.start():
                namespace = name
        yield namespace, m.group(1)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(__file__))
    headers = {}
    for top in FOLDERS:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = [s for s in subfolders if s != "tests"]
            for name in files:
                if not name.endswith(".h"):
                    continue
                path = os.path.join(folder, name)
                for key in definitions(path):
                    headers.setdefault(key, set()).add(os.path.relpath(path, root))
    clashes = {k: v for k, v in headers.items() if len(v) > 1}
    for (namespace, name), where in sorted(clashes.items()):
        print(f"{namespace}::{name} is defined in " + ", ".join(sorted(where)), file=sys.stderr)
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
