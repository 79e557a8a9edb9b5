#!/usr/bin/env python3
"""The block checker on small documents: each case a document, the files it
quotes, the options, and what the checker must answer."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import codeblocks  # noqa: E402

FENCE = "```"
LAMP = "int lamp;\nint level;\n"
MAIN = "// head\n// tutorial:begin load\nload();\nshow();\n// tutorial:end\n// tail\n"


def doc(*parts):
    return "\n".join(parts) + "\n"


# (name, document, files, options, exit status, texts the output must hold)
CASES = [
    ("whole file the same",
     doc("# T", "", "File `lamp.h`:", FENCE + "cpp", "int lamp;", "int level;", FENCE),
     {"lamp.h": LAMP}, [], 0, ["1 block, each the same"]),
    ("one byte differs",
     doc("File `lamp.h`:", FENCE, "int lamp;", "int levels;", FENCE),
     {"lamp.h": LAMP}, [], 1, ["doc.md:2: block 1 differs from lamp.h, first at its line 2",
                               "'int levels;\\n'", "'int level;\\n'"]),
    ("the file lacks its last line break",
     doc("File `lamp.h`:", FENCE, "int lamp;", "int level;", FENCE),
     {"lamp.h": "int lamp;\nint level;"}, [], 1, ["block 1 differs from lamp.h, first at its line 2"]),
    ("the block has a line more",
     doc("File `lamp.h`:", FENCE, "int lamp;", "int level;", "", FENCE),
     {"lamp.h": LAMP}, [], 1, ["first at its line 3", "(nothing)"]),
    ("a region the same",
     doc("File `main.cpp`, region `load`:", FENCE, "load();", "show();", FENCE),
     {"main.cpp": MAIN}, [], 0, ["1 block"]),
    ("a region differs",
     doc("text", "", "File `main.cpp`, region `load`:", FENCE, "load();", "hide();", FENCE),
     {"main.cpp": MAIN}, [], 1, ["doc.md:4: block 1 differs from main.cpp, region load, first at its line 2"]),
    ("a region the file lacks",
     doc("File `main.cpp`, region `show`:", FENCE, "show();", FENCE),
     {"main.cpp": MAIN}, [], 1, ["block 1 (main.cpp, region show): main.cpp has no line 'tutorial:begin show'"]),
    ("a region without its end",
     doc("File `main.cpp`, region `load`:", FENCE, "load();", FENCE),
     {"main.cpp": "// tutorial:begin load\nload();\n"}, [], 1, ["has no 'tutorial:end'"]),
    ("a region begun twice",
     doc("File `main.cpp`, region `load`:", FENCE, "x", FENCE),
     {"main.cpp": "// tutorial:begin load\nx\n// tutorial:end\n// tutorial:begin load\n// tutorial:end\n"},
     [], 1, ["'tutorial:begin load' on 2 lines"]),
    ("a region name that only starts the same",
     doc("File `main.cpp`, region `lo`:", FENCE, "load();", "show();", FENCE),
     {"main.cpp": MAIN}, [], 1, ["has no line 'tutorial:begin lo'"]),
    ("a file that is not there",
     doc("File `gone.h`:", FENCE, "x", FENCE),
     {}, [], 1, ["block 1 (gone.h): the file cannot be read"]),
    ("a block quoting nothing, every block asked for",
     doc("File `lamp.h`:", FENCE, "int lamp;", "int level;", FENCE, "", "Run:", "", FENCE + "sh", "make", FENCE),
     {"lamp.h": LAMP}, ["--every-block"], 1, ["doc.md:9: block 2 quotes no file"]),
    ("a block quoting nothing, only marked blocks checked",
     doc("File `lamp.h`:", FENCE, "int lamp;", "int level;", FENCE, "", FENCE + "sh", "make", FENCE),
     {"lamp.h": LAMP}, [], 0, ["1 block"]),
    ("an indented block, every block asked for",
     doc("Run:", "", "    make", ""),
     {}, ["--every-block"], 1, ["doc.md:3: an indented code block quotes no file"]),
    ("a marker line without a block after it",
     doc("File `lamp.h`:", "", FENCE, "int lamp;", "int level;", FENCE),
     {"lamp.h": LAMP}, [], 1, ["doc.md:1: names a file but no code block follows"]),
    ("a fence never closed",
     doc("File `lamp.h`:", FENCE, "int lamp;"),
     {"lamp.h": LAMP}, [], 1, ["block 1 has no closing fence"]),
    ("a longer fence holding a shorter one",
     doc("File `notes.md`:", "````md", FENCE, "x", FENCE, "````"),
     {"notes.md": doc(FENCE, "x", FENCE)}, [], 0, ["1 block"]),
    ("an expected file that no block quotes",
     doc("File `lamp.h`:", FENCE, "int lamp;", "int level;", FENCE),
     {"lamp.h": LAMP, "build.sh": "make\n"}, ["--expect", "build.sh"], 1, ["no block quotes build.sh"]),
    ("an expected region that a block quotes",
     doc("File `main.cpp`, region `load`:", FENCE, "load();", "show();", FENCE),
     {"main.cpp": MAIN}, ["--expect", "main.cpp#load"], 0, ["1 block"]),
    ("a block inside a list, indented with its fence",
     doc("- Build it:", "", "  File `lamp.h`:", "  " + FENCE, "  int lamp;", "  int level;", "  " + FENCE),
     {"lamp.h": LAMP}, [], 0, ["1 block"]),
    ("a block inside a list that differs",
     doc("- Build it:", "", "  File `lamp.h`:", "  " + FENCE, "  int lamp;", "  int lamps;", "  " + FENCE),
     {"lamp.h": LAMP}, [], 1, ["doc.md:4: block 1 differs from lamp.h, first at its line 2"]),
]


class CodeBlocks(unittest.TestCase):
    def run_case(self, document, files, options):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                with open(os.path.join(root, name), "w", encoding="utf-8", newline="") as f:
                    f.write(text)
            path = os.path.join(root, "doc.md")
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(document)
            out = io.StringIO()
            cwd = os.getcwd()
            os.chdir(root)
            try:
                with contextlib.redirect_stdout(out):
                    status = codeblocks.main(options + ["--root", root, "doc.md"])
            finally:
                os.chdir(cwd)
            return status, out.getvalue()

    def test_cases(self):
        for name, document, files, options, status, texts in CASES:
            with self.subTest(name):
                got, output = self.run_case(document, files, options)
                self.assertEqual(got, status, output)
                for text in texts:
                    self.assertIn(text, output)

    def test_bad_command_line(self):
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(codeblocks.main([]), 2)
            self.assertEqual(codeblocks.main(["--bogus", "doc.md"]), 2)
            self.assertEqual(codeblocks.main(["a.md", "b.md"]), 2)


if __name__ == "__main__":
    unittest.main()
