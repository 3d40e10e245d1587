#!/usr/bin/env python3
"""Writes resources/countries/Kraje.txt, the country list of the forms, from the ISO 3166-1
list of the iso-codes package and its Polish translation, with the differences listed in
Roznice.txt beside this script.

    gen_kraje.py [OUT] [--iso-codes DIR] [--locale DIR]
    gen_kraje.py --check [--iso-codes DIR] [--locale DIR]

OUT defaults to the shipped list; DIR defaults to the package's places on Debian. --check
compares the shipped list with what the script writes: 0 when equal, 1 with the differing
lines, 77 when the package is not installed."""

import argparse
import difflib
import gettext
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "resources", "countries", "Kraje.txt")

# Polish alphabetical order: letters with diacritics after their base letters, a blank before a
# hyphen and both before any letter (Saint Lucia, Saint-Martin, Salwador); case does not count.
POLISH = "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"
POLISH_RANK = {ch: i for i, ch in enumerate(POLISH)}


def polish_key(name):
    letters = []
    for ch in name.lower():
        if ch in POLISH_RANK:
            letters.append((0, POLISH_RANK[ch]))
        elif ch.isdigit():
            letters.append((0, 100 + int(ch)))
        elif ch == " ":
            letters.append((-1, 0))
        elif ch == "-":
            letters.append((-1, 1))
        else:
            letters.append((1, ord(ch)))
    return letters, name


def read_differences(path):
    dropped, names = set(), {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("-"):
                dropped.add(line[1:])
            else:
                code, name = line.split(";", 1)
                names[code] = name
    return dropped, names


def package_names(iso_dir, locale_dir):
    with open(os.path.join(iso_dir, "iso_3166-1.json"), encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    mo = os.path.join(locale_dir, "pl", "LC_MESSAGES", "iso_3166-1.mo")
    with open(mo, "rb") as f:
        polish = gettext.GNUTranslations(f)
    # The common name where the package gives one (Boliwia rather than its official form).
    return {e["alpha_2"]: polish.gettext(e.get("common_name") or e["name"]) for e in entries}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", nargs="?", default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--iso-codes", default="/usr/share/iso-codes/json")
    parser.add_argument("--locale", default="/usr/share/locale")
    args = parser.parse_args(argv)

    try:
        names = package_names(args.iso_codes, args.locale)
    except FileNotFoundError as missing:
        print(f"iso-codes not installed: {missing.filename}", file=sys.stderr)
        return 77 if args.check else 2
    dropped, own = read_differences(os.path.join(HERE, "Roznice.txt"))
    unknown = dropped - names.keys()
    if unknown:
        sys.exit("Roznice.txt leaves out codes the package lacks: " + ", ".join(sorted(unknown)))
    for code in dropped:
        del names[code]
    names.update(own)
    lines = [f"{code};{name}\n" for code, name in sorted(names.items(),
                                                           key=lambda item: polish_key(item[1]))]
    if args.check:
        with open(DEFAULT_OUT, encoding="utf-8") as f:
            shipped = f.readlines()
        if shipped == lines:
            return 0
        sys.stdout.writelines(difflib.unified_diff(shipped, lines, "Kraje.txt", "gen_kraje.py"))
        print("resources/countries/Kraje.txt is not what tools/countrygen/gen_kraje.py "
              "writes; run the script and commit its output, or list the difference in "
              "Roznice.txt")
        return 1
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.writelines(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
