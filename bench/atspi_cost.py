#!/usr/bin/env python3
"""What an assistive technology costs the real app: its memory and processor
time with nobody reading it over AT-SPI, and with a client attached.

On a private session and accessibility bus (scripts/tests/atspi_session.py),
with a PulseAudio server of the run's own (one null sink, so that the feed
plays in real time), the stand-in service and the built bundle, for each
case in turn, a fresh app each time:
  - `off`: the app on the accessibility bus, nobody reading it (its
    semantics stay off);
  - `client`: a client as a screen reader is: it reads the whole tree once
    (which turns the app's semantics on), listens to the events a screen
    reader listens to (focus, states, names, values, children,
    announcements) and reads the focused node's name and the seek bar's
    value every second.
The home feed plays; every `--turn-every` seconds a Down key turns a page.
After `--settle` seconds the clock starts; at its end, over `--seconds`:
the app's processor time (user + system, from /proc/<pid>/stat) and, at the
end, its resident and anonymous memory (/proc/<pid>/status), the nodes the
client finds in its tree and the events it heard. A benchmark: it reports figures and fails on none.

Usage (Debian's python3 for pyatspi; a display; a release bundle):
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUIBS_BENCHMARKS=ON -DQUIBS_TESTS=OFF
  cmake --build build/release --target quibs quibs-service
  taskset -c 2-7 /usr/bin/python3 bench/atspi_cost.py --build build/release [--seconds 60] [--rounds 2]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "scripts" / "tests"))
import atspi_session  # noqa: E402
from app_atspi_check import SoundServer, first_with_role  # noqa: E402
from atspi_session import Program, application, fresh, turn, wait_for  # noqa: E402

EVENTS = ("focus", "object:state-changed", "object:property-change", "object:children-changed",
          "object:value-changed", "object:announcement", "object:text-changed")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release",
                        help="the build folder with bundle/quibs and bin/quibs-service")
    parser.add_argument("--seconds", type=float, default=60, help="how long each case is measured")
    parser.add_argument("--settle", type=float, default=15, help="how long the app runs before the clock starts")
    parser.add_argument("--turn-every", type=float, default=10, help="seconds between page turns")
    parser.add_argument("--rounds", type=int, default=1, help="how many times each case runs, in turns")
    return parser.parse_args()


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def memory_mb(pid):
    values = {}
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        name, _, rest = line.partition(":")
        if name in ("VmRSS", "RssAnon"):
            values[name] = int(rest.split()[0]) / 1024
    return values


class Client:
    """The screen reader's part: events heard, the focus and a value read."""

    def __init__(self, app):
        import pyatspi
        self.pyatspi = pyatspi
        self.app = app
        self.heard = 0
        pyatspi.Registry.registerEventListener(self.hear, *EVENTS)
        self.nodes = self.count()

    def count(self):
        return sum(1 for _ in self.walk(fresh(self.app)))

    def walk(self, node):
        yield node
        try:
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # gone while it was read
            return
        for child in children:
            if child is not None:
                yield from self.walk(child)

    def hear(self, event):
        self.heard += 1
        try:
            _ = event.source.name
        except Exception:
            pass

    def read(self):
        pyatspi = self.pyatspi
        try:
            focused = pyatspi.findDescendant(fresh(self.app),
                                             lambda a: pyatspi.STATE_FOCUSED in a.getState().getStates())
            if focused is not None:
                _ = focused.name
            seek = first_with_role(self.app, pyatspi.ROLE_SLIDER)
            if seek is not None:
                _ = seek.queryValue().currentValue
        except Exception:
            pass

    def stop(self):
        self.pyatspi.Registry.deregisterEventListener(self.hear, *EVENTS)


def press_key(window, key):
    subprocess.run(["xdotool", "key", "--window", window, key], capture_output=True)


def run_case(options, case, service_base, sound):
    import pyatspi
    home = Path(tempfile.mkdtemp(prefix="quibs-atspi-cost-"))
    env = dict(os.environ, QUIBS_API_BASE=service_base, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
               XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"), LANGUAGE="",
               LC_ALL="C.UTF-8")
    if sound.address:
        env["PULSE_SERVER"] = sound.address
    app_process = Program([str(ROOT / options.build / "bundle" / "quibs")], env)
    try:
        pid = app_process.process.pid
        app = wait_for("the app on the accessibility bus", lambda: application(pid), app_process)
        window = wait_for("the app's window", lambda: subprocess.run(
            ["xdotool", "search", "--pid", str(pid), "--onlyvisible", "--name", "."], capture_output=True,
            text=True).stdout.split()[:1], app_process)[0]
        client = None
        if case == "client":
            client = Client(app)
            # Asked for, the app's semantics come with its next frames: the
            # engine's view (a panel) fills with the app's nodes.
            wait_for("the app's semantics in its view", lambda: pyatspi.findDescendant(
                fresh(app), lambda a: a.getRole() == pyatspi.ROLE_PANEL and a.childCount > 0), app_process)
        start = time.monotonic()
        next_turn = start + options.turn_every
        next_read = start + 1
        clock = None
        cpu_start = 0.0
        heard_start = 0
        while True:
            now = time.monotonic()
            if clock is None and now >= start + options.settle:
                clock = now
                cpu_start = cpu_seconds(pid)
                heard_start = client.heard if client else 0
            if clock is not None and now >= clock + options.seconds:
                break
            if now >= next_turn:
                press_key(window, "Down")
                next_turn += options.turn_every
            if client and now >= next_read:
                client.read()
                next_read += 1
            turn(0.05)
        figures = {"cpu_s": cpu_seconds(pid) - cpu_start, **memory_mb(pid)}
        if client:
            figures["nodes_read"] = client.count()
            figures["events"] = client.heard - heard_start
            client.stop()
        return figures
    finally:
        app_process.stop()


def main():
    options = arguments()
    atspi_session.run_in_private_session()
    for path in (ROOT / options.build / "bundle" / "quibs", ROOT / options.build / "bin" / "quibs-service"):
        if not path.exists():
            sys.exit(f"{path} is missing: cmake --build {options.build} --target quibs quibs-service")
    folder = Path(tempfile.mkdtemp(prefix="quibs-atspi-cost-"))
    service = Program([str(ROOT / options.build / "bin" / "quibs-service"), "--port", "0", "--test", "--data",
                       str(folder / "service")])
    sound = SoundServer(folder / "pulse")
    try:
        line = wait_for("the service listening", lambda: next(
            (line for line in service.lines if "listening on " in line), None), service)
        base = line[line.index("http"):].strip()
        print(f"{'case':8} {'cpu_s':>7} {'cpu_%':>6} {'VmRSS_mb':>9} {'RssAnon_mb':>11} {'nodes':>6} {'events':>7}")
        for _ in range(options.rounds):
            for case in ("off", "client"):
                f = run_case(options, case, base, sound)
                print(f"{case:8} {f['cpu_s']:7.2f} {100 * f['cpu_s'] / options.seconds:6.1f} {f['VmRSS']:9.1f} "
                      f"{f['RssAnon']:11.1f} {f.get('nodes_read', 0):6d} {f.get('events', 0):7d}", flush=True)
    finally:
        sound.stop()
        service.stop()


if __name__ == "__main__":
    main()
