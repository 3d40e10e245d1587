#!/usr/bin/env python3
"""The floors check on small trees made for each case: what it reports and what it lets pass."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_layers.py")

TABLE = """# Architecture

## Floors
Text before the table.

| floor | folder | holds | may include |
|---|---|---|---|
| 1 | `platform/` | the platform | |
| 2 | `base/` | the base library | `platform/` |
| 2 | `base/formats/` | formats | `platform/` |
| 3 | `importer/` | the importer | `platform/` `base/` `engine/transfer/include/` |
| 2 | `engine/` | the engine | `platform/` |
| 4 | `desktop/widgets/` `desktop/emf/` | controls | `platform/` `base/` |
| 4 | `desktop/formdoc/print/` | plain print layer | `platform/` `base/` |
| 4 | `desktop/formdoc/print/qt/` | the print frame | `platform/` `base/` `desktop/` |
| 4 | `desktop/` | the program | `platform/` `base/` `engine/` `desktop/` |

## Next section
| `tools/` | not a row of the floors table | | `desktop/` |
"""


def run(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "architecture.md"), "w", encoding="utf-8") as f:
            f.write(table)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class FloorsCheck(unittest.TestCase):
    def test_includes_below_and_beside_pass(self):
        code, out = run({
            "platform/Text.h": "#pragma once\n",
            "base/Sorted.h": '#include "platform/Text.h"\n#include "Beside.h"\n',
            "importer/Zestaw.cpp": '#include "base/Sorted.h"\n#include "engine/transfer/include/Intf.h"\n'
                                   "#include <string>\n",
            "desktop/app/Start.cpp": '#include "engine/core/Node.h"\n#include "desktop/calc/Calc.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_an_include_above_the_floor_is_named_with_file_line_and_include(self):
        cases = [
            # (file, text, the line the check must print)
            ("importer/ZestawNew.cpp", '#include "platform/Text.h"\n#include "desktop/app/setdocs/SetDocs.h"\n',
             'importer/ZestawNew.cpp:2: includes "desktop/app/setdocs/SetDocs.h"'),
            ("engine/core/Node.h", '#pragma once\n#  include "base/Sorted.h"\n',
             'engine/core/Node.h:2: includes "base/Sorted.h"'),
            ("importer/Old.cpp", '#include "engine/core/FormNode.h"\n',
             'importer/Old.cpp:1: includes "engine/core/FormNode.h"'),
            ("platform/Registry.cpp", '#include "base/formats/W7QFile.h"\n',
             'platform/Registry.cpp:1: includes "base/formats/W7QFile.h"'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, out = run({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertIn("1 include(s) above their floor", out)

    def test_the_longest_folder_decides(self):
        # base/ may include platform/ only, and so may base/formats/; desktop/widgets/ may not
        # include the program although desktop/ may.
        code, out = run({
            "base/formats/W7Q.cpp": '#include "base/Sorted.h"\n',
            "desktop/widgets/Line.cpp": '#include "desktop/calc/Calc.h"\n',
            "desktop/emf/Emf.cpp": '#include "base/formats/W7Q.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn('base/formats/W7Q.cpp:1: includes "base/Sorted.h"', out)
        self.assertIn('desktop/widgets/Line.cpp:1: includes "desktop/calc/Calc.h"', out)
        self.assertNotIn("desktop/emf", out)

    def test_a_folder_with_a_row_of_its_own_is_not_part_of_the_folder_around_it(self):
        # desktop/formdoc/print/qt/ has a row of its own above the plain print layer around it:
        # the print layer may not include it, it may include the layer.
        code, out = run({
            "desktop/formdoc/print/Profiles.cpp": '#include "desktop/formdoc/print/Sheets.h"\n'
                                                  '#include "desktop/formdoc/print/qt/Frame.h"\n',
            "desktop/formdoc/print/qt/Frame.cpp": '#include "desktop/formdoc/print/Profiles.h"\n',
            # One row, several folders: they include one another.
            "desktop/widgets/Line.h": '#include "desktop/emf/Emf.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn('desktop/formdoc/print/Profiles.cpp:2: includes "desktop/formdoc/print/qt/Frame.h"', out)
        self.assertIn("1 include(s) above their floor", out)

    def test_tests_and_other_files_are_not_read(self):
        code, out = run({
            "importer/tests/import_test.cpp": '#include "desktop/app/Start.h"\n',
            "importer/tests/data/fixture.h": '#include "desktop/app/Start.h"\n',
            "importer/README.md": '#include "desktop/app/Start.h"\n',
            "importer/gen.py": '#include "desktop/app/Start.h"\n',
            "importer/Texts.cpp": 'const char* t = "#include \\"desktop/app/Start.h\\"";\n',
        })
        self.assertEqual(code, 0, out)

    def test_a_source_outside_every_row_is_reported(self):
        # engine/transfer/ has a row, engine/ none: a file in engine/ but outside engine/transfer/
        # is in no row. The tools/ row lies under another heading, so tools/ is not read.
        table = TABLE.replace("| 2 | `engine/` | the engine | `platform/` |",
                              "| 2 | `engine/transfer/` | the transfer layer | `platform/` |")
        code, out = run({"engine/core/Calc.cpp": "", "engine/transfer/Map.cpp": "",
                         "tools/x/Gen.cpp": '#include "desktop/app/Start.h"\n'}, table=table)
        self.assertEqual(code, 1, out)
        self.assertIn("engine/core/Calc.cpp: in no folder of the floors table", out)
        self.assertNotIn("engine/transfer/Map.cpp", out)
        self.assertNotIn("tools/x/Gen.cpp", out)

    def test_the_projects_own_table_keeps_the_programs_order(self):
        # The program's folders are calc < docwindow < imports < app < bench: each may include the
        # ones before it, none the ones after it.
        with open(os.path.join(os.path.dirname(CHECK), "..", "docs", "architecture.md"),
                  encoding="utf-8") as f:
            table = f.read()
        order = ["calc", "docwindow", "imports", "app", "bench"]
        for low, folder in enumerate(order):
            for high, other in enumerate(order):
                if folder == other:
                    continue
                path = f"desktop/{folder}/Unit.cpp"
                with self.subTest(folder=folder, includes=other):
                    code, out = run({path: f'#include "desktop/{other}/Other.h"\n'}, table=table)
                    if high < low:
                        self.assertEqual(code, 0, out)
                    else:
                        self.assertEqual(code, 1, out)
                        self.assertIn(f'{path}:1: includes "desktop/{other}/Other.h"', out)

    def test_a_missing_table_is_an_error_of_its_own(self):
        code, out = run({"platform/Text.h": ""}, table="# Architecture\n\nNo floors here.\n")
        self.assertEqual(code, 2, out)
        self.assertIn("no section '## Floors'", out)


if __name__ == "__main__":
    unittest.main()
