#!/usr/bin/env python3
"""Runs scripts/gallery as a user does, with no arguments, on a built tree.

Usage: gallery_test.py BUILD_DIR (a build that holds the gallery program,
the app's bundle and the stand-in service, such as the test build). The run
is narrowed to one entry and writes into a folder of its own, so that it
takes seconds and leaves the developer's pictures alone; everything else is
the full run, the real app's window at its end included.
"""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
BUILD = None


class GalleryScriptTest(unittest.TestCase):
    def test_a_full_run_ends_well_with_the_app_window_pictured(self):
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder) / "gallery"
            env = dict(os.environ, QUIBS_GALLERY_BUILD_DIR=str(BUILD), QUIBS_GALLERY_OUT=str(out),
                       QUIBS_GALLERY_ENTRIES="blocked_sheet.loaded")
            done = subprocess.run([str(ROOT / "scripts" / "gallery")], cwd=ROOT, env=env,
                                  capture_output=True, text=True, timeout=280)
            report = f"exit {done.returncode}\n--- stdout\n{done.stdout[-3000:]}\n--- stderr\n{done.stderr[-3000:]}"
            self.assertNotIn("unbound variable", done.stderr, report)
            self.assertEqual(done.returncode, 0, report)
            self.assertTrue((out / "blocked_sheet.loaded").is_dir(), report)
            self.assertTrue((out / "app_window" / "wide-light-en.png").is_file(), report)


if __name__ == "__main__":
    BUILD = Path(sys.argv.pop(1)).resolve()
    unittest.main()
