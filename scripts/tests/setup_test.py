#!/usr/bin/env python3
"""Tests of scripts/setup with stand-ins for dpkg-query, apt-get and sudo.

The stand-in dpkg-query finds no package installed, so the setup always
installs; the stand-in apt-get answers as a locked package manager does for
as many calls as it is told, then succeeds, and logs every call.
"""
import os
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

SETUP = Path(__file__).resolve().parent.parent / "setup"

LOCKED = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"

STAND_INS = {
    "dpkg-query": "#!/bin/sh\nexit 1\n",
    "sudo": '#!/bin/sh\nexec "$@"\n',
    "apt-get": textwrap.dedent(f"""\
        #!/bin/sh
        echo "$*" >>"$STAND_IN/calls"
        count=$(wc -l <"$STAND_IN/calls")
        if [ "$count" -le "$LOCKED_CALLS" ]; then
          echo "{LOCKED}" >&2
          exit 100
        fi
        if [ -n "$FAIL_WITH" ]; then
          echo "$FAIL_WITH" >&2
          exit 100
        fi
        """),
}


class SetupTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.bin = Path(self.folder.name)
        for name, text in STAND_INS.items():
            (self.bin / name).write_text(text)
            (self.bin / name).chmod(0o755)

    def tearDown(self):
        self.folder.cleanup()

    def run_setup(self, locked_calls, fail_with="", wait="30"):
        env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}", STAND_IN=str(self.bin),
                   LOCKED_CALLS=str(locked_calls), FAIL_WITH=fail_with,
                   QUIBS_SETUP_LOCK_RETRY="0.1", QUIBS_SETUP_LOCK_WAIT=wait)
        done = subprocess.run([str(SETUP)], capture_output=True, text=True, env=env, timeout=60)
        calls_file = self.bin / "calls"
        calls = calls_file.read_text().splitlines() if calls_file.exists() else []
        return done, calls

    def test_a_held_lock_is_waited_for_then_the_install_goes_on(self):
        done, calls = self.run_setup(locked_calls=3)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("waiting", done.stderr)
        self.assertTrue(calls[-1].startswith("install"), calls)
        self.assertEqual(sum(c.startswith("update") for c in calls), 4, calls)

    def test_the_wait_is_bounded(self):
        done, calls = self.run_setup(locked_calls=1000, wait="1")
        self.assertEqual(done.returncode, 100)
        self.assertIn(LOCKED, done.stderr)
        self.assertFalse(any(c.startswith("install") for c in calls), calls)

    def test_any_other_failure_ends_the_setup_at_once(self):
        done, calls = self.run_setup(locked_calls=0, fail_with="E: Unable to locate package mold")
        self.assertEqual(done.returncode, 100)
        self.assertEqual(len(calls), 1, calls)
        self.assertIn("Unable to locate package", done.stderr)


if __name__ == "__main__":
    unittest.main()
