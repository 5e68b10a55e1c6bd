#!/usr/bin/env python3
"""Tests of scripts/run with stand-ins for cmake, the service and the app.

The stand-in cmake logs what it is asked to build; the stand-in service
announces an address as the real one does; the stand-in app records the
address it was given and ends.
"""
import os
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

RUN = Path(__file__).resolve().parent.parent / "run"


class RunScriptTest(unittest.TestCase):
    def test_it_builds_only_the_app_and_the_service_then_opens_the_app_on_the_service(self):
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            tools, build = folder / "tools", folder / "build"
            (build / "bin").mkdir(parents=True)
            (build / "bundle").mkdir()
            tools.mkdir()
            programs = {
                tools / "cmake": f'#!/bin/sh\necho "$*" >>"{folder}/cmake-calls"\n',
                # Every package is there: the setup has nothing to install.
                tools / "dpkg-query": "#!/bin/sh\necho 'install ok installed'\n",
                build / "bin" / "quibs-service": textwrap.dedent("""\
                    #!/bin/sh
                    echo "listening on http://127.0.0.1:4321/"
                    exec sleep 60
                    """),
                build / "bundle" / "quibs": f'#!/bin/sh\necho "$QUIBS_API_BASE" >"{folder}/app-base"\n',
            }
            for path, text in programs.items():
                path.write_text(text)
                path.chmod(0o755)
            env = dict(os.environ, PATH=f"{tools}:{os.environ['PATH']}", QUIBS_RUN_BUILD_DIR=str(build))
            done = subprocess.run([str(RUN)], capture_output=True, text=True, env=env, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            builds = [line for line in (folder / "cmake-calls").read_text().splitlines()
                      if line.startswith("--build")]
            self.assertEqual(builds, [f"--build {build} --target quibs quibs-service"])
            self.assertEqual((folder / "app-base").read_text().strip(), "http://127.0.0.1:4321/")


if __name__ == "__main__":
    unittest.main()
