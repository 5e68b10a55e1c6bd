"""What the accessibility clients of the tests share: a private session bus
with its own accessibility bus, the display held while their window shows,
and waiting for what a program under test shows over AT-SPI.

A client script calls `run_in_private_session()` first: it checks what is
needed (a display, dbus-run-session, at-spi2-core's bus launcher, pyatspi),
then runs the script again inside `dbus-run-session`. The session's D-Bus
starts the accessibility bus (org.a11y.Bus, at-spi-bus-launcher) and its
registry on demand, when the program under test or the client first asks for
it, and everything ends with the session. Nothing on the display: skipped,
as the other window tests are. Anything else missing: skipped too, unless
QUIBS_REQUIRE_ACCESSIBILITY is set (scripts/test sets it), which makes it a
failure.
"""
import fcntl
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

PATIENCE = 120.0
INSIDE = "QUIBS_ATSPI_PRIVATE_SESSION"
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")


def missing_pieces():
    """What the private accessibility session lacks, as words; empty when whole."""
    missing = []
    if not shutil.which("dbus-run-session"):
        missing.append("dbus-run-session (dbus)")
    if not any(os.access(p, os.X_OK) for p in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append(f"pyatspi for {sys.executable} (python3-pyatspi)")
    return missing


def run_in_private_session():
    """Returns inside the private session; outside it runs the script there
    and exits with its status (0 with a note when skipped)."""
    if os.environ.get(INSIDE):
        return
    if not os.environ.get("DISPLAY"):
        print("SKIPPED: no display (the accessibility tests run under scripts/test)")
        sys.exit(0)
    missing = missing_pieces()
    if missing:
        message = "no accessibility session: missing " + ", ".join(missing) + " (scripts/setup installs them)"
        if os.environ.get("QUIBS_REQUIRE_ACCESSIBILITY"):
            print("FAILED: " + message, file=sys.stderr)
            sys.exit(1)
        print("SKIPPED: " + message)
        sys.exit(0)
    with tempfile.TemporaryDirectory(prefix="quibs-atspi-session-") as home:
        # The services the session's D-Bus starts (the accessibility bus, a
        # keyring the app asks for) keep their files in a home of its own.
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=f"{home}/.config",
                   XDG_DATA_HOME=f"{home}/.local/share", XDG_CACHE_HOME=f"{home}/.cache", **{INSIDE: "1"})
        # The program under test must load GTK's bridge and reach this
        # session's accessibility bus, not one a desktop left in the
        # environment.
        for name in ("NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        done = subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env)
    sys.exit(done.returncode)


class DisplayLock:
    """The lock every window test of the project holds on its display
    (testing/support/display_lock.h)."""

    def __enter__(self):
        name = "quibs-display" + re.sub(r"[^0-9A-Za-z]", "_", os.environ["DISPLAY"])
        self.file = open(Path(tempfile.gettempdir()) / f"{name}.lock", "a+")
        fcntl.flock(self.file, fcntl.LOCK_EX)
        return self

    def __exit__(self, *_):
        self.file.close()


class Program:
    """A program under test, its output gathered line by line."""

    def __init__(self, argv, env=None):
        child_env = dict(env or os.environ)
        # Its leaks are GTK's and the bridge's, not what these tests look at.
        child_env["ASAN_OPTIONS"] = child_env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        self.process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        env=child_env)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))

    def said(self, text):
        return any(text in line for line in self.lines)

    def output(self):
        return "\n".join(self.lines)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(timeout=5)
        self.process.stdout.close()
        return self.process.returncode


def turn(seconds=0.05):
    """Lets the client's main context deliver what came (events)."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, condition, program=None, patience=PATIENCE):
    """Returns condition()'s first true value, asked again as events come;
    raises with `what` when the patience runs out or the program ended."""
    deadline = time.monotonic() + patience
    while True:
        try:
            value = condition()
        except Exception:  # a node gone or not there yet: asked again
            value = None
        if value:
            return value
        if program is not None and program.process.poll() is not None:
            raise AssertionError(f"{what}: the program ended ({program.process.returncode}):\n{program.output()}")
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {patience:.0f} s")
        turn()


def application(pid):
    """The AT-SPI application of process `pid`, or None."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(root, role, name):
    """The first object under `root` with `role` (pyatspi.ROLE_…) and `name`,
    read afresh (no cached children)."""
    import pyatspi
    root.clearCache()
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def fresh(obj):
    obj.clearCache()
    return obj
