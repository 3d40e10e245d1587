#!/usr/bin/env python3
"""Checks the generated print definitions (ZERF2) on their own, without the generator's code.

Usage: check_zerf2.py <forms output folder>

For every rc/*_ZERF2 it checks: UTF-8 with a byte-order mark and the XML declaration,
well-formed XML, one FDEF whose SYMBOL is the project symbol of the screen layout of the same
version and whose VERSION is "FORMUL3", only registered elements and keys at each level, every
GID naming a graphic element and every BI naming a field of the same definition, and one field
definition of the matching type for every field of the version's screen layout
(text/<symbol>.dig). Receipt definitions must also hold the fields 1 to 13 and 21 to 25.
Exit code 0 when everything holds; the faults are printed otherwise.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

BOM = b"\xef\xbb\xbf"
DECLARATION = b'<?xml version="1.0" encoding="UTF-8"?>'

# Registered names (long and short), upper case: object elements and the keys of each owner.
FDEF_KEYS = {"CAPTION", "C", "SHORTCAPTION", "SC", "FORMFAMILYSHORTCAPTION", "FFSC",
             "FORMFAMILYSYMBOL", "FFS", "FORMVERSION", "FV", "DEFAULTPAGES", "DP",
             "DUALPAGESLIST", "DPL", "VERSION", "V", "DECIMALCHAR", "DC", "THOUSANDCHAR", "TC",
             "DATECHAR", "DTC", "DATEFORMAT", "DTF"}
GRAPHICS = {"GRAPHICS", "GRAPH"}
PAGE = {"PAGEDEF", "PD"}
FIGURE = {"FD", "FIGUREDEF"}
PAGE_KEYS = {"MARGINS", "M", "MARGINSDUALMODE", "MDM", "CLONEMAX", "CLX", "RECT", "R",
             "ROTATEANGLE", "RA", "ROTATEANGLEDUALMODE", "RADM"}
ATTRIBUTES = {
    "LAYER": {"SYMBOL", "S", "CAPTION", "CP"},
    "PEN": {"COLOR", "C", "WIDTH", "W", "STYLE", "S"},
    "BRUSH": {"COLOR", "C", "STYLE", "S"},
    "FONT": {"COLOR", "C", "NAME", "N", "STYLE", "S", "WEIGHT", "W", "CHARSET", "CS"},
}
ATTRIBUTE_SHORT = {"LY": "LAYER", "PN": "PEN", "BR": "BRUSH", "FN": "FONT"}
FILTERS = {"VISIBLEFILTER", "VF", "FILTERNAME", "FN"}
ELEMENTS = {
    "DRAW": {"ELEMENT", "E", "RECT", "RC", "ANGLE", "AE"} | FILTERS,
    "REPEAT": {"ELEMENTS", "E", "XY"} | FILTERS,
    "POLYLINE": {"XY"},
    "POLYGON": {"XY"},
    "POLYPOLYGON": {"XY", "PC"},
    "ELLIPSE": {"XY"},
    "RECTANGLE": {"RECT", "R"},
    "FIELDRECTANGLE": {"XY", "RECT", "R", "FIELDSYMBOL", "FS"},
    "ROUNDRECT": {"RECT", "R", "RADIUS", "RA"},
    "POLYBEZIER": {"XY", "STYLE", "S"},
    "BITMAP": {"XY", "BMP", "B", "IDBMP", "IB"},
    "LABEL": {"RECT", "R", "TEXT", "TX", "ANGLE", "AE", "HIDEFILTER", "HF"},
    "CELLLABEL": {"XY", "TEXT", "TX", "ANGLE", "AE", "ALIGN", "AL", "HIDEFILTER", "HF"},
    "MEMOLABEL": {"RECT", "R", "TEXT", "TX", "ANGLE", "AE", "FONTHEIGHT", "FH", "LINESCOUNT",
                  "LC", "MAXLINES", "MXL", "MAXCHARS", "MXC", "ALIGN", "AL", "MARGINLEFT",
                  "MGL", "MARGINRIGHT", "MGR", "MARGINLEFTTYPE", "MGLT", "MARGINRIGTHTYPE",
                  "MGRT", "DECCHAR", "DC", "HIDEFILTER", "HF"},
}
ELEMENT_SHORT = {"DW": "DRAW", "RT": "REPEAT", "PL": "POLYLINE", "PG": "POLYGON",
                 "PPG": "POLYPOLYGON", "EL": "ELLIPSE", "RC": "RECTANGLE",
                 "FRC": "FIELDRECTANGLE", "RR": "ROUNDRECT", "PB": "POLYBEZIER",
                 "BM": "BITMAP", "LL": "LABEL", "CL": "CELLLABEL", "ML": "MEMOLABEL"}
FIELD_COMMON = {"SYMBOL", "S", "SYMBOLVISIBLE", "SV", "TEXTVISIBLE", "TV", "GRAPHICID", "GID",
                "CAPTION", "CP", "NOEDIT", "NE", "ID"}
NUMERIC = {"THOUSANDCHAR", "TC", "DECCHAR", "DC", "VALUE", "V", "MIN", "N", "MAX", "X", "DEC",
           "D", "ROUND", "R", "ROUNDTYPE", "RT"}
FIELDS = {
    "SF": {"VALUE", "V", "MASK", "M", "MAXLENGTH", "ML"},
    "CF": NUMERIC,
    "FF": NUMERIC,
    "OF": {"VALUE", "V", "MIN", "N", "MAX", "X"},
    "DF": {"VALUE", "V", "MIN", "N", "MAX", "X", "DATEFORMAT", "F", "DATECHAR", "DC"},
    "BF": {"GROUP", "G", "BITSID", "BI"},
    "BIF": {"BOOLID", "BI"},
}
FIELD_SHORT = {"STRINGFIELD": "SF", "CURRENCYFIELD": "CF", "FLOATFIELD": "FF",
               "ORDINALFIELD": "OF", "DATEFIELD": "DF", "BOOLEANFIELD": "BF", "BITSFIELD": "BIF"}
# Field type of a screen field (TYPPOLA) -> field definition element.
SCREEN_TYPES = {"0": "SF", "1": "CF", "2": "FF", "3": "OF", "4": "DF"}
RECEIPT_FIELDS = [str(n) for n in list(range(1, 14)) + list(range(21, 26))]


def ids(text):
    return [int(p) for p in re.split(r"[,\s]+", (text or "").strip()) if p]


class Checker:
    def __init__(self, name):
        self.name = name
        self.faults = []

    def fault(self, text):
        self.faults.append(f"{self.name}: {text}")

    def keys(self, node, allowed, where):
        for child in node:
            tag = child.tag.upper()
            if tag not in allowed:
                self.fault(f"element {child.tag} not registered under {where}")
            elif len(child):
                self.fault(f"key {child.tag} under {where} holds elements")

    def graphics_children(self, node, graphic_ids):
        for child in node:
            tag = child.tag.upper()
            if tag in ATTRIBUTES or tag in ATTRIBUTE_SHORT:
                self.keys(child, ATTRIBUTES[ATTRIBUTE_SHORT.get(tag, tag)], child.tag)
            elif tag in ELEMENTS or tag in ELEMENT_SHORT:
                self.keys(child, ELEMENTS[ELEMENT_SHORT.get(tag, tag)] | {"ATTR", "A"},
                          child.tag)
                if child.get("ID"):
                    graphic_ids.add(int(child.get("ID")))
            elif tag in FIGURE:
                self.graphics_children(child, graphic_ids)
            elif tag not in PAGE_KEYS:
                self.fault(f"element {child.tag} not registered in a page")

    def definition(self, data, symbol, layout_fields, receipt):
        if not data.startswith(BOM):
            self.fault("no byte-order mark")
        if not data[len(BOM):].startswith(DECLARATION):
            self.fault("no XML declaration with UTF-8")
        try:
            root = ET.fromstring(data[len(BOM):])
        except ET.ParseError as e:
            self.fault(f"not well-formed: {e}")
            return
        fdefs = [c for c in root if c.tag.upper() in ("FDEF", "FORMDEFINITION")]
        if root.tag.upper() != "ROOT" or len(fdefs) != 1 or len(fdefs) != len(root):
            self.fault("root must hold exactly one FDEF")
            return
        fdef = fdefs[0]
        if fdef.get("SYMBOL") != symbol:
            self.fault(f"SYMBOL {fdef.get('SYMBOL')!r}, expected {symbol!r}")
        if fdef.get("VERSION") != "FORMUL3":
            self.fault("VERSION is not FORMUL3")
        graphic_ids, field_ids, gids, bis = set(), {}, [], []
        defs = {}
        for child in fdef:
            tag = child.tag.upper()
            if tag in FDEF_KEYS:
                continue
            if tag not in GRAPHICS:
                self.fault(f"element {child.tag} not registered in FDEF")
                continue
            for g in child:
                gtag = g.tag.upper()
                if gtag in PAGE or gtag in FIGURE:
                    self.graphics_children(g, graphic_ids)
                elif gtag == "FIELDSDEF":
                    for f in g:
                        ftag = FIELD_SHORT.get(f.tag.upper(), f.tag.upper())
                        if ftag not in FIELDS:
                            self.fault(f"element {f.tag} not registered in FIELDSDEF")
                            continue
                        self.keys(f, FIELDS[ftag] | FIELD_COMMON, f.tag)
                        field_ids[int(f.get("ID", "0"))] = ftag
                        defs.setdefault(f.get("S") or f.get("SYMBOL"), []).append(ftag)
                        for k in f:
                            if k.tag.upper() in ("GID", "GRAPHICID"):
                                gids.extend(ids(k.text))
                            if k.tag.upper() in ("BI", "BOOLID", "BITSID"):
                                bis.extend(ids(k.text))
                elif gtag not in ("FIELDSCORRECT", "FSC"):
                    self.fault(f"element {g.tag} not registered in GRAPHICS")
        for gid in gids:
            if gid not in graphic_ids:
                self.fault(f"GID {gid} names no graphic element")
        for bi in bis:
            if bi not in field_ids:
                self.fault(f"BI {bi} names no field definition")
        for field, kind in layout_fields.items():
            if defs.get(field) != [kind]:
                self.fault(f"field {field}: definitions {defs.get(field)}, expected [{kind}]")
        if receipt:
            for field in RECEIPT_FIELDS:
                if field not in defs:
                    self.fault(f"receipt field {field} missing")


def layout_fields(dig_path):
    """Field symbol -> expected definition element, from a screen layout text."""
    fields = {}
    section, record = None, {}

    def close():
        if section == "[POLE]" and "NRP" in record:
            fields[record["NRP"]] = SCREEN_TYPES.get(record.get("TYPPOLA", "0"), "SF")
        elif section == "[PRZELACZNIK]" and "NRP" in record:
            fields[record["NRP"]] = "BIF"

    with open(dig_path, encoding="cp1250") as f:
        symbol = re.search(r"#S=([^#]*)#", f.readline()).group(1)
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("[") and not line.upper().startswith("[KOREKTA_"):
                close()
                section, record = line.upper(), {}
            elif "=" in line:
                key, value = line.split("=", 1)
                record[key.upper()] = value
        close()
    return symbol, fields


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    out = sys.argv[1]
    faults, checked = [], 0
    layouts = {}
    for name in sorted(os.listdir(os.path.join(out, "text"))):
        if name.endswith(".dig"):
            symbol, fields = layout_fields(os.path.join(out, "text", name))
            layouts[symbol] = fields
    for name in sorted(os.listdir(os.path.join(out, "rc"))):
        if not name.endswith("_ZERF2"):
            continue
        with open(os.path.join(out, "rc", name), "rb") as f:
            data = f.read()
        match = re.search(rb'<FDEF SYMBOL="([^"]*)"', data)
        symbol = match.group(1).decode() if match else ""
        checker = Checker(name)
        checker.definition(data, symbol, layouts.get(symbol, {}), name.startswith("UPO"))
        if symbol not in layouts and not name.startswith("UPOB"):
            checker.fault(f"no screen layout of {symbol!r}")
        faults += checker.faults
        checked += 1
    for f in faults:
        print(f)
    print(f"{checked} print definitions checked, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
