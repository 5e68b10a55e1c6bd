#!/usr/bin/env python3
"""The GTK view read and driven by a real AT-SPI client (pyatspi), as a
screen reader does, on a private session and accessibility bus.

The probe app (engine/tests/embedder/probe_app) in a real window publishes
its small tree once semantics are on: a button "Play", a text field
"Contact", a slider "Volume" and a switch "Autoplay". The client finds each
by role and name, presses the button and sees it renamed (and hears the
name change and the app's announcement), types into the field through EditableText and reads the text
back, reads and sets the slider's value, and checks states and extents.

Usage: probe_window_test.py PROBE_WINDOW PROBE_APP
"""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[4] / "scripts" / "tests"))
import atspi_session  # noqa: E402
from atspi_session import DisplayLock, Program, application, find, fresh, turn, wait_for  # noqa: E402

PROBE_WINDOW, PROBE_APP = sys.argv[1:3] if len(sys.argv) >= 3 else ("", "")


class ProbeWindowOverAtspiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import pyatspi
        cls.pyatspi = pyatspi
        cls.lock = DisplayLock().__enter__()
        cls.program = Program([PROBE_WINDOW, PROBE_APP])
        cls.addClassCleanup(cls.lock.__exit__)
        cls.addClassCleanup(cls.program.stop)
        wait_for("the window shown", lambda: cls.program.said("shown"), cls.program)
        # The window is on screen, the app on the accessibility bus; no client
        # has read it yet.
        turn(0.5)
        cls.on_before_any_client = cls.program.said("semantics on")
        cls.app = wait_for("the probe on the accessibility bus", lambda: application(cls.program.process.pid),
                           cls.program)

    def find(self, role, name):
        return wait_for(f"{name!r} found", lambda: find(self.app, role, name), self.program)

    def states(self, obj):
        return set(fresh(obj).getState().getStates())

    def test_1_nothing_is_built_until_a_client_reads_the_app(self):
        self.assertFalse(self.on_before_any_client, self.program.output())
        window = self.app.getChildAtIndex(0)
        self.assertEqual(window.getRole(), self.pyatspi.ROLE_FRAME)
        self.find(self.pyatspi.ROLE_PUSH_BUTTON, "Play")
        self.assertTrue(self.program.said("semantics on"))

    def test_2_pressing_the_button_renames_it_and_announces_and_both_are_heard(self):
        pyatspi = self.pyatspi
        button = self.find(pyatspi.ROLE_PUSH_BUTTON, "Play")
        heard = []
        listener = lambda event: heard.append((event.type, event.source.name, event.any_data))  # noqa: E731
        kinds = ("object:property-change:accessible-name", "object:announcement")
        pyatspi.Registry.registerEventListener(listener, *kinds)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listener, *kinds)
        action = button.queryAction()
        self.assertEqual(action.getName(0), "click")
        self.assertTrue(action.doAction(0))
        wait_for("the button renamed", lambda: fresh(button).name == "Pause", self.program)
        wait_for("the name change heard", lambda: any(name == "Pause" for _, name, _ in heard), self.program)
        wait_for("the announcement heard", lambda: any(
            kind.startswith("object:announcement") and text == "Playing" for kind, _, text in heard), self.program)
        expected = {pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_SHOWING,
                    pyatspi.STATE_VISIBLE}
        self.assertEqual(expected - self.states(button), set())

    def test_3_text_typed_through_editable_text_reads_back(self):
        pyatspi = self.pyatspi
        field = self.find(pyatspi.ROLE_ENTRY, "Contact")
        self.assertIn(pyatspi.STATE_EDITABLE, self.states(field))
        self.assertIn(pyatspi.STATE_SINGLE_LINE, self.states(field))
        editable = field.queryEditableText()
        self.assertTrue(editable.setTextContents("hello"))
        text = lambda: fresh(field).queryText().getText(0, -1)  # noqa: E731
        wait_for("the text set", lambda: text() == "hello", self.program)
        # The length counts bytes, as GTK's own fields take it.
        editable.insertText(5, " wörld", len(" wörld".encode()))
        wait_for("the text inserted", lambda: text() == "hello wörld", self.program)
        self.assertEqual(fresh(field).queryText().caretOffset, 11)
        editable.deleteText(0, 6)
        wait_for("the text deleted", lambda: text() == "wörld", self.program)

    def test_4_the_slider_gives_and_takes_its_value(self):
        slider = self.find(self.pyatspi.ROLE_SLIDER, "Volume")
        value = slider.queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue, value.currentValue), (0, 100, 40))
        self.assertEqual(value.minimumIncrement, 5)
        value.currentValue = 55
        wait_for("the value set", lambda: fresh(slider).queryValue().currentValue == 55, self.program)

    def test_5_the_switch_is_checked_and_every_node_sits_where_the_app_put_it(self):
        pyatspi = self.pyatspi
        switch = self.find(pyatspi.ROLE_TOGGLE_BUTTON, "Autoplay")
        self.assertTrue({pyatspi.STATE_CHECKABLE, pyatspi.STATE_CHECKED} <= self.states(switch))
        switch.queryAction().doAction(0)
        wait_for("the switch off", lambda: pyatspi.STATE_CHECKED not in self.states(switch), self.program)

        view = switch.parent
        self.assertEqual(view.getRole(), pyatspi.ROLE_PANEL)
        origin = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for role, name, top in ((pyatspi.ROLE_ENTRY, "Contact", 80), (pyatspi.ROLE_TOGGLE_BUTTON, "Autoplay", 200)):
            box = self.find(role, name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertEqual((box.x - origin.x, box.y - origin.y, box.width, box.height), (20, top, 240, 40), name)
        # What lies at a point of the switch is the switch.
        at = view.queryComponent().getAccessibleAtPoint(origin.x + 30, origin.y + 210, pyatspi.DESKTOP_COORDS)
        self.assertEqual(at.name, "Autoplay")


if __name__ == "__main__":
    atspi_session.run_in_private_session()
    # pyatspi warns of its own deprecated calls on every use.
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings="ignore")
