#!/usr/bin/env python3
"""The real app read and driven over AT-SPI, as a screen reader would.

Starts the built bundle against the stand-in service (quibs-service, fresh
data) on a private session and accessibility bus, with a PulseAudio server of
its own (one null sink) when `pulseaudio` is there, then:
  1. opens Stations, a station's page, finds its push button "Play" by role
     and name, does its action and sees the quib play: the player's "Play"
     checked and its seek bar's value moving on (and a stream on the sound
     server when there is one);
  2. opens the sign-in sheet, types an address into its contact field
     through EditableText and reads the field's text back.

Usage (from the repository, after building the bundle and the service):
  scripts/tests/app_atspi_check.py [--build build/test]

Needs a display (DISPLAY) and what scripts/setup installs; run with Debian's
/usr/bin/python3 (pyatspi). CTest runs it as app_atspi.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import atspi_session  # noqa: E402
from atspi_session import DisplayLock, Program, application, fresh, wait_for  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("QUIBS_TEST_BUILD_DIR", "build/test"),
                        help="the build folder with bundle/quibs and bin/quibs-service")
    return parser.parse_args()


def named(root, name, roles=None):
    """The first object under `root` called `name` (of one of `roles`)."""
    import pyatspi
    root.clearCache()
    return pyatspi.findDescendant(root, lambda a: a.name == name and (roles is None or a.getRole() in roles))


def first_with_role(root, role):
    """The first node of `role` below `root`, breadth first. A node that goes
    while it is read (the player page changes as it plays) is passed over,
    where a walk that stops at the first such node would start again."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        try:
            if node is not root and node.getRole() == role:
                return node
            queue.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:
            continue
    return None


def press(obj):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "click":
            return action.doAction(i)
    raise AssertionError(f"{obj.name!r} has no click action")


class SoundServer:
    """A PulseAudio server of the run's own with one null sink, or none."""

    def __init__(self, folder):
        self.address = None
        self.process = None
        if not subprocess.run(["sh", "-c", "command -v pulseaudio"], capture_output=True).stdout:
            return
        socket = folder / "native"
        env = dict(os.environ, HOME=str(folder), XDG_RUNTIME_DIR=str(folder), XDG_CONFIG_HOME=str(folder))
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "-L", "module-null-sink sink_name=check", "-L",
             f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while not socket.exists() and time.monotonic() < deadline:
            time.sleep(0.05)
        if socket.exists():
            self.address = f"unix:{socket}"

    def streams(self):
        if not self.address:
            return 0
        listed = subprocess.run(["pactl", "list", "short", "sink-inputs"], capture_output=True, text=True,
                                env=dict(os.environ, PULSE_SERVER=self.address))
        return len(listed.stdout.splitlines())

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()


class AppOverAtspiCheck(unittest.TestCase):
    build = Path("build/test")

    @classmethod
    def setUpClass(cls):
        import pyatspi
        cls.pyatspi = pyatspi
        bundle = ROOT / cls.build / "bundle" / "quibs"
        service = ROOT / cls.build / "bin" / "quibs-service"
        for path in (bundle, service):
            if not path.exists():
                raise AssertionError(f"{path} is missing: cmake --build {cls.build} --target quibs quibs-service")
        cls.folder = Path(tempfile.mkdtemp(prefix="quibs-atspi-"))
        cls.lock = DisplayLock().__enter__()
        cls.addClassCleanup(cls.lock.__exit__)
        cls.service = Program([str(service), "--port", "0", "--test", "--data", str(cls.folder / "service")])
        cls.addClassCleanup(cls.service.stop)
        line = wait_for("the service listening", lambda: next(
            (line for line in cls.service.lines if "listening on " in line), None), cls.service)
        cls.base = line[line.index("http"):].strip()
        cls.sound = SoundServer(cls.folder / "pulse")
        cls.addClassCleanup(cls.sound.stop)
        home = cls.folder / "home"
        home.mkdir()
        env = dict(os.environ, QUIBS_API_BASE=cls.base, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
                   XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"), LANGUAGE="",
                   LC_ALL="C.UTF-8")
        if cls.sound.address:
            env["PULSE_SERVER"] = cls.sound.address
        cls.app_process = Program([str(bundle)], env)
        cls.addClassCleanup(cls.app_process.stop)
        cls.app = wait_for("the app on the accessibility bus", lambda: application(cls.app_process.process.pid),
                           cls.app_process)
        # The engine's view is a panel; its children are the app's semantics.
        wait_for("the app's semantics in its view (does the toolkit send them?)", lambda: pyatspi.findDescendant(
            fresh(cls.app), lambda a: a.getRole() == pyatspi.ROLE_PANEL and a.childCount > 0), cls.app_process)

    def find(self, what, name, roles=None):
        return wait_for(what, lambda: named(self.app, name, roles), self.app_process)

    def all_named(self, name):
        import pyatspi
        self.app.clearCache()
        return pyatspi.findAllDescendants(self.app, lambda a: a.name == name)

    def first_station(self):
        with urllib.request.urlopen(self.base + "Stations/Index?lang=en", timeout=20) as reply:
            stations = json.load(reply)["data"]
        self.assertTrue(stations, "the service has no stations")
        return stations[0]["name"]

    def test_1_the_station_pages_play_button_plays_the_quib(self):
        pyatspi = self.pyatspi
        press(self.find("the Stations tab", "Stations"))
        station = self.first_station()
        # A card reads as its station's name, then what else it shows.
        press(wait_for(f"the card of {station!r}", lambda: pyatspi.findDescendant(
            fresh(self.app), lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and (a.name or "").startswith(station)),
            self.app_process))
        play = self.find("the station page's Play button", "Play", [pyatspi.ROLE_PUSH_BUTTON])
        self.assertIn(pyatspi.STATE_ENABLED, fresh(play).getState().getStates())
        press(play)
        # The station's player: its own Play reads as checked while the quib
        # plays.
        wait_for("the player's Play checked", lambda: next(
            (b for b in self.all_named("Play") if pyatspi.STATE_CHECKED in fresh(b).getState().getStates()), None),
            self.app_process)
        # Heard on the run's own sound server; without one, seen on the seek
        # bar's value moving on.
        if self.sound.address:
            wait_for("the quib playing on the sound server", lambda: self.sound.streams() > 0, self.app_process)
            return
        seek = wait_for("the seek bar", lambda: first_with_role(fresh(self.app), pyatspi.ROLE_SLIDER),
                        self.app_process)
        start = fresh(seek).queryValue().currentValue
        wait_for("the seek bar moving on", lambda: fresh(seek).queryValue().currentValue > start, self.app_process)

    def test_2_the_sign_in_sheets_contact_field_takes_typed_text(self):
        pyatspi = self.pyatspi
        press(self.find("the Profile tab", "Profile"))
        sign_in = wait_for("a sign-in button", lambda: next(
            (b for b in (named(self.app, "Sign in with Email or Phone", [pyatspi.ROLE_PUSH_BUTTON]),
                         named(self.app, "Sign in", [pyatspi.ROLE_PUSH_BUTTON])) if b), None), self.app_process)
        press(sign_in)
        field = wait_for("the sheet's contact field", lambda: pyatspi.findDescendant(
            fresh(self.app), lambda a: a.getRole() == pyatspi.ROLE_ENTRY and pyatspi.STATE_SHOWING in
            a.getState().getStates()), self.app_process)
        address = "listener@example.com"
        self.assertTrue(field.queryEditableText().setTextContents(address))
        wait_for("the field's text read back", lambda: fresh(field).queryText().getText(0, -1) == address,
                 self.app_process)


if __name__ == "__main__":
    options = arguments()
    atspi_session.run_in_private_session()
    AppOverAtspiCheck.build = Path(options.build)
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
