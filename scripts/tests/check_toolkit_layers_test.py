#!/usr/bin/env python3
"""Tests of check_toolkit_layers.py over a small toolkit written to a temp folder.

CLEAN holds one include of each kind the tiers allow; each case adds one file
and expects the one problem it causes.
"""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.dont_write_bytecode = True  # CTest runs this in the source tree
import check_toolkit_layers  # noqa: E402

CLEAN = {
    "toolkit/include/toolkit/forward.h": "",
    "toolkit/include/toolkit/core/view.h": '#include "toolkit/forward.h"\n',
    "toolkit/include/toolkit/layout/render_box.h": '#include "toolkit/core/view.h"\n',
    # Inside tier 0 the areas still include each other.
    "toolkit/core/render_node.cpp": '#include "toolkit/layout/render_box.h"\n#include "engine/async/future.h"\n',
    "toolkit/include/toolkit/focus/focus_node.h": '#include "toolkit/core/view.h"\n',
    "toolkit/text_input/text_field.cpp": '#include "toolkit/focus/focus_node.h"\n',
    "toolkit/navigation/navigator.cpp": '#include "toolkit/scroll/scrollable.h"\n',
    "toolkit/glass/glass_panel.cpp": '#include "toolkit/text_input/text_field.h"\n',
    "toolkit/testing/view_tester.cpp": '#include "toolkit/glass/glass_panel.h"\n',
    "toolkit/tests/core/view_test.cpp": '#include "toolkit/testing/view_tester.h"\n',
}


def problems_with(extra):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for path, text in {**CLEAN, **extra}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return check_toolkit_layers.problems(root)


class ToolkitLayersTest(unittest.TestCase):
    def test_the_clean_tree_passes(self):
        self.assertEqual(problems_with({}), [])

    def test_an_include_up_a_tier_fails(self):
        cases = [
            ("toolkit/layout/render_flex.cpp", '#include "toolkit/scroll/scroll_view.h"',
             "toolkit/layout/render_flex.cpp:2: `layout` (tier 0) includes `scroll` (tier 3)"),
            ("toolkit/include/toolkit/focus/focus_scope.h", '#include "toolkit/text_input/text_field.h"',
             "toolkit/include/toolkit/focus/focus_scope.h:2: `focus` (tier 1) includes `text_input` (tier 2)"),
            ("toolkit/controls/button.cpp", '#include "toolkit/glass/glass_panel.h"',
             "toolkit/controls/button.cpp:2: `controls` (tier 3) includes `glass` (tier 4)"),
            ("toolkit/paint/canvas.cpp", '#include "toolkit/testing/view_tester.h"',
             "toolkit/paint/canvas.cpp:2: `paint` includes the toolkit's testing"),
            ("toolkit/sound/beep.cpp", "",
             "toolkit/sound/beep.cpp: the area `sound` has no tier (scripts/check_toolkit_layers.py)"),
        ]
        for path, include, problem in cases:
            with self.subTest(path=path):
                self.assertEqual(problems_with({path: "// A file.\n" + include + "\n"}), [problem])

    def test_the_real_toolkit_keeps_its_tiers(self):
        self.assertEqual(check_toolkit_layers.problems(Path(__file__).resolve().parents[2]), [])


if __name__ == "__main__":
    unittest.main()
