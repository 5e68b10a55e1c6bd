#!/usr/bin/env python3
"""Tests of scripts/wine-test with a stand-in for Wine.

The stand-in writes the GoogleTest report it is told to (through the
GTEST_OUTPUT the script sets) and then ends as it is told: with a status of
its own or killed by SIGKILL.
"""
import json
import os
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

WINE_TEST = Path(__file__).resolve().parent.parent / "wine-test"

STAND_IN = textwrap.dedent("""\
    #!/usr/bin/env python3
    import json, os, signal, sys
    report, ending = sys.argv[1], sys.argv[2]
    if report != "none":
        path = os.environ["GTEST_OUTPUT"].removeprefix("json:").removeprefix("Z:")  # Wine's drive for /
        with open(path, "w") as out:
            out.write(report)
    if ending == "kill":
        os.kill(os.getpid(), signal.SIGKILL)
    if ending == "hang":
        signal.pause()
    if ending == "sound":
        sys.exit(0 if os.environ.get("PULSE_SERVER") == "unix:/run/sound" else 3)
    if ending == "silent":
        sys.exit(0 if "PULSE_SERVER" not in os.environ else 3)
    sys.exit(int(ending))
    """)


def report(failures, results):
    return json.dumps({"tests": len(results), "failures": failures, "errors": 0,
                       "testsuites": [{"name": "S", "testsuite": [{"name": f"T{i}", "result": r}
                                                                   for i, r in enumerate(results)]}]})


class WineTestTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.wine = Path(self.folder.name) / "wine"
        self.wine.write_text(STAND_IN)
        self.wine.chmod(0o755)

    def tearDown(self):
        self.folder.cleanup()

    def run_case(self, report_text, ending, **env):
        environment = {k: v for k, v in os.environ.items() if k != "PULSE_SERVER"}
        return subprocess.run([str(WINE_TEST), str(self.wine), report_text, ending], capture_output=True,
                              text=True, env=dict(environment, QUIBS_WINE_TEST_EXIT_WAIT="10", **env), timeout=60)

    def test_a_kill_after_a_passing_report_counts_as_the_report_says(self):
        done = self.run_case(report(0, ["COMPLETED", "COMPLETED", "SKIPPED"]), "kill")
        self.assertEqual(done.returncode, 0)
        self.assertIn("killed", done.stderr)

    def test_a_hang_at_the_exit_after_a_passing_report_is_ended_and_counts_as_the_report_says(self):
        done = self.run_case(report(0, ["COMPLETED"]), "hang")
        self.assertEqual(done.returncode, 0)
        self.assertIn("did not leave", done.stderr)

    def test_every_other_ending_is_the_programs_own(self):
        cases = [
            ("killed after a failing report", report(1, ["COMPLETED"]), "kill", 137),
            ("killed after a report of no case run", report(0, []), "kill", 137),
            ("killed before any report", "none", "kill", 137),
            ("killed after half a report", report(0, ["COMPLETED"])[:20], "kill", 137),
            ("a failure after a passing report", report(0, ["COMPLETED"]), "1", 1),
            ("a pass", report(0, ["COMPLETED"]), "0", 0),
        ]
        for name, report_text, ending, status in cases:
            with self.subTest(name):
                self.assertEqual(self.run_case(report_text, ending).returncode, status)

    def test_only_a_program_that_asks_gets_the_runs_sound_server(self):
        cases = [
            ("asked, with a server", {"QUIBS_WINE_SOUND": "1", "QUIBS_TEST_SOUND_SERVER": "unix:/run/sound"}, "sound"),
            ("not asked", {"QUIBS_TEST_SOUND_SERVER": "unix:/run/sound"}, "silent"),
            ("asked, no server", {"QUIBS_WINE_SOUND": "1"}, "silent"),
        ]
        for name, env, ending in cases:
            with self.subTest(name):
                self.assertEqual(self.run_case(report(0, ["COMPLETED"]), ending, **env).returncode, 0)


if __name__ == "__main__":
    unittest.main()
