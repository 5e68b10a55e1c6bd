#!/usr/bin/env python3
"""The code the docs quote is the code in the tree.

A code block in docs/*.md that follows a `<!-- quoted from: <path> -->` line
is a quote of that file: each run of its lines between `...` lines stands in
the file as it is, in the block's order (the block's own indentation, the
fence's, aside). A newcomer copies from these blocks, so one that drifted from
the file fails here.

  doc_quotes_test.py [source-root]
"""
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
QUOTE = re.compile(r"<!-- quoted from: (?P<path>\S+) -->\n\n(?P<indent> *)```\w*\n(?P<body>.*?)\n(?P=indent)```", re.S)


def runs(body, indent):
    """The block's lines in runs between `...` lines, the fence's indentation taken off."""
    result = [[]]
    for line in body.split("\n"):
        line = line[len(indent):] if line.startswith(indent) else line
        if line.strip() == "...":
            result.append([])
        else:
            result[-1].append(line)
    return [run for run in result if run]


def missing_run(quoted, lines):
    """The first run of `quoted` that the file's lines do not hold in order, or None."""
    at = 0
    for run in quoted:
        found = next((i for i in range(at, len(lines) - len(run) + 1) if lines[i:i + len(run)] == run), None)
        if found is None:
            return run
        at = found + len(run)
    return None


def drifted_quotes(root):
    problems = []
    for doc in sorted((root / "docs").glob("*.md")):
        text = doc.read_text(encoding="utf-8")
        for m in QUOTE.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            source = root / m.group("path")
            if not source.exists():
                problems.append(f"docs/{doc.name}:{line}: quotes {m.group('path')}, which does not exist")
                continue
            run = missing_run(runs(m.group("body"), m.group("indent")), source.read_text(encoding="utf-8").split("\n"))
            if run:
                problems.append(f"docs/{doc.name}:{line}: not in {m.group('path')} as quoted:\n  " + "\n  ".join(run))
    return problems


class DocQuotesTest(unittest.TestCase):
    def test_every_quote_is_in_its_file(self):
        self.assertEqual(drifted_quotes(ROOT), [])

    def test_a_quote_is_held_to_its_file(self):
        lines = ["class A {", "  int a_;", "  int b_;", "  int c_;", "};"]
        cases = [
            ("class A {\n...\n  int c_;\n};", None),  # runs in order, lines left out between
            ("  int a_;\n  int c_;", ["  int a_;", "  int c_;"]),  # a run is contiguous
            ("  int c_;\n...\n  int a_;", ["  int a_;"]),  # and in the file's order
            ("  int a_;\n  int b;", ["  int a_;", "  int b;"]),  # a renamed member
        ]
        for body, missing in cases:
            with self.subTest(body=body):
                self.assertEqual(missing_run(runs(body, ""), lines), missing)

    def test_the_fence_indentation_is_not_the_files(self):
        self.assertEqual(runs("    int a_;\n  ...\n    int b_;", "  "), [["  int a_;"], ["  int b_;"]])


if __name__ == "__main__":
    unittest.main()
