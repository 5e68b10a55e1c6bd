// The Win32 view's input messages as the engine's events: mouse buttons,
// the wheel, virtual keys, typed UTF-16 and the input method's composition.
#include "embedder/windows/win32_input.h"

#include <windowsx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::windows {
namespace {

// No event's time is checked, so one default time point serves every call.
const TimePoint kTime{};

struct MouseStep {
  UINT message;
  WPARAM wparam;
  Offset position;
  // Nothing expected when `sends` is false.
  bool sends;
  PointerPhase phase;
  int buttons;
};

TEST(Win32InputTest, MouseButtonsBecomeOneSequenceWithTheButtonsHeld) {
  // Each step expects the buttons held after its message. A second button pressed while one is
  // held gives a move, not a down. Only releasing the last held button gives an up. A release
  // without a press, a repeated press, and a leave while buttons are held give nothing.
  const std::vector<MouseStep> steps = {
      {WM_MOUSEMOVE, 0, {1, 2}, true, PointerPhase::hover, 0},
      {WM_LBUTTONUP, 0, {1, 2}, false, {}, 0},  // its press went elsewhere
      {WM_LBUTTONDOWN, MK_LBUTTON, {3, 4}, true, PointerPhase::down, kPrimaryButton},
      {WM_LBUTTONDOWN, MK_LBUTTON, {3, 4}, false, {}, 0},  // already held
      {WM_RBUTTONDOWN, MK_RBUTTON, {5, 6}, true, PointerPhase::move, kPrimaryButton | kSecondaryButton},
      {WM_MOUSEMOVE, 0, {7, 8}, true, PointerPhase::move, kPrimaryButton | kSecondaryButton},
      {WM_MOUSELEAVE, 0, {}, false, {}, 0},  // captured while held
      {WM_LBUTTONUP, 0, {9, 9}, true, PointerPhase::move, kSecondaryButton},
      {WM_RBUTTONUP, 0, {9, 9}, true, PointerPhase::up, 0},
      {WM_MBUTTONDOWN, MK_MBUTTON, {2, 2}, true, PointerPhase::down, kMiddleButton},
      {WM_MBUTTONUP, 0, {2, 3}, true, PointerPhase::up, 0},
      {WM_MOUSELEAVE, 0, {}, true, PointerPhase::exit, 0},
  };
  MouseTracker tracker;
  Offset last;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const MouseStep& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    // The fourth argument is the modifiers, zero here.
    const auto events = tracker.onMessage(step.message, step.wparam, step.position, 0, kTime);
    EXPECT_FALSE(events.key);
    ASSERT_EQ(events.pointer.has_value(), step.sends);
    // Every message with a position updates `last`, even one that sends nothing. The final exit
    // therefore carries (2, 3), from the release before it.
    if (step.message != WM_MOUSELEAVE) last = step.position;
    if (!step.sends) continue;
    EXPECT_EQ(events.pointer->phase, step.phase);
    EXPECT_EQ(events.pointer->buttons, step.buttons);
    EXPECT_EQ(events.pointer->kind, PointerDeviceKind::mouse);
    // Leaving has no position of its own: the last one seen.
    EXPECT_EQ(events.pointer->position, last);
  }
}

TEST(Win32InputTest, TheBackButtonIsTheBackKeyAndTheOtherExtraButtonNothing) {
  MouseTracker tracker;
  // XBUTTON1 in wParam's high word gives a key event and no pointer event. Its key is the value
  // VK_BROWSER_BACK gives below, and it keeps the modifiers passed in.
  const auto down = tracker.onMessage(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), {1, 1}, kShiftModifier, kTime);
  ASSERT_TRUE(down.key);
  EXPECT_FALSE(down.pointer);
  EXPECT_EQ(down.key->key, 0x1008ff26u);
  EXPECT_EQ(down.key->phase, KeyPhase::down);
  EXPECT_EQ(down.key->modifiers, kShiftModifier);
  const auto up = tracker.onMessage(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), {1, 1}, 0, kTime);
  ASSERT_TRUE(up.key);
  EXPECT_EQ(up.key->phase, KeyPhase::up);
  // XBUTTON2 gives neither event and leaves no button held.
  const auto forward = tracker.onMessage(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2), {1, 1}, 0, kTime);
  EXPECT_FALSE(forward.key);
  EXPECT_FALSE(forward.pointer);
  EXPECT_EQ(tracker.buttons(), 0);
}

TEST(Win32InputTest, LosingThePointerCancelsAPressOnly) {
  MouseTracker tracker;
  // With no button held there is nothing to cancel.
  EXPECT_FALSE(tracker.cancel(kTime));
  (void)tracker.onMessage(WM_LBUTTONDOWN, MK_LBUTTON, {4, 5}, 0, kTime);
  // The cancel carries the press's position and forgets the held button.
  const auto cancelled = tracker.cancel(kTime);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->phase, PointerPhase::cancel);
  EXPECT_EQ(cancelled->position, (Offset{4, 5}));
  // The release that follows belongs to no press.
  EXPECT_FALSE(tracker.onMessage(WM_LBUTTONUP, 0, {4, 5}, 0, kTime).pointer);
}

TEST(Win32InputTest, WheelDeltasScrollByNotchesAndFractionsOfThem) {
  struct Case {
    UINT message;
    short delta;
    Offset scroll;
    PointerDeviceKind kind;
  };
  // One WHEEL_DELTA notch (120) scrolls kScrollStep, and smaller deltas scroll the same fraction:
  // 30 / 120 is a quarter and -60 / 120 a half. The vertical sign is inverted and the horizontal
  // one is not. Deltas that are whole multiples of 120 count as a mouse, and others as a trackpad.
  const Case cases[] = {
      {WM_MOUSEWHEEL, WHEEL_DELTA, {0, -kScrollStep}, PointerDeviceKind::mouse},  // away from the user: up
      {WM_MOUSEWHEEL, -2 * WHEEL_DELTA, {0, 2 * kScrollStep}, PointerDeviceKind::mouse},
      {WM_MOUSEWHEEL, 30, {0, -kScrollStep / 4}, PointerDeviceKind::trackpad},
      {WM_MOUSEWHEEL, -1, {0, kScrollStep / WHEEL_DELTA}, PointerDeviceKind::trackpad},
      {WM_MOUSEHWHEEL, WHEEL_DELTA, {kScrollStep, 0}, PointerDeviceKind::mouse},  // tilted right: right
      {WM_MOUSEHWHEEL, -60, {-kScrollStep / 2, 0}, PointerDeviceKind::trackpad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.message << " " << c.delta);
    // The delta sits in wParam's high word. The buttons argument is passed to the event as it is.
    const auto event = wheelEvent(c.message, MAKEWPARAM(MK_LBUTTON, c.delta), {7, 8}, kPrimaryButton, kTime);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->phase, PointerPhase::scroll);
    EXPECT_DOUBLE_EQ(event->scrollDelta.x, c.scroll.x);
    EXPECT_DOUBLE_EQ(event->scrollDelta.y, c.scroll.y);
    EXPECT_EQ(event->kind, c.kind);
    EXPECT_EQ(event->position, (Offset{7, 8}));
    EXPECT_EQ(event->buttons, kPrimaryButton);
  }
  // A zero delta gives no event.
  EXPECT_FALSE(wheelEvent(WM_MOUSEWHEEL, MAKEWPARAM(0, 0), {}, 0, kTime));
}

TEST(Win32InputTest, VirtualKeysNameTheEnginesLogicalKeys) {
  // Bit 24 is the extended-key flag. From bit 16 up lies the scan code, and only the scan code
  // tells the two Shift keys apart.
  constexpr LPARAM kExtended = LPARAM(1) << 24;
  const auto scanCode = [](UINT code) { return LPARAM(code) << 16; };
  struct Case {
    const char* name;
    WPARAM vk;
    LPARAM lparam;
    UINT character;
    std::uint32_t key;
  };
  // VK_RETURN gives two keys, told apart by the extended flag. Letters map to lowercase, 'A' to
  // 'a'. A Latin-1 character maps to its lowercase code point, 0xD6 to 0xF6. A character beyond
  // Latin-1 maps to 0x01000000 plus its lowercase code point: 0x0416 gives 0x01000436. A dead
  // key's character carries the high bit 0x80000000 and maps to the character without it.
  const Case cases[] = {
      {"letter", 'A', 0, 'A', 'a'},
      {"digit", '7', 0, '7', '7'},
      {"enter", VK_RETURN, 0, '\r', 0xff0d},
      {"keypad enter", VK_RETURN, kExtended, '\r', 0xff8d},
      {"tab", VK_TAB, 0, '\t', 0xff09},
      {"escape", VK_ESCAPE, 0, 0x1b, 0xff1b},
      {"backspace", VK_BACK, 0, 8, 0xff08},
      {"delete", VK_DELETE, kExtended, 0, 0xffff},
      {"left", VK_LEFT, kExtended, 0, 0xff51},
      {"page down", VK_NEXT, kExtended, 0, 0xff56},
      {"F12", VK_F12, 0, 0, 0xffc9},
      {"keypad 3", VK_NUMPAD3, 0, '3', 0xffb3},
      {"space", VK_SPACE, 0, ' ', 0x20},
      {"left shift", VK_SHIFT, scanCode(0x2a), 0, 0xffe1},
      {"right shift", VK_SHIFT, scanCode(0x36), 0, 0xffe2},
      {"right ctrl", VK_CONTROL, kExtended, 0, 0xffe4},
      {"left alt", VK_MENU, 0, 0, 0xffe9},
      {"windows", VK_LWIN, kExtended, 0, 0xffeb},
      {"browser back", VK_BROWSER_BACK, kExtended, 0, 0x1008ff26},
      {"punctuation", VK_OEM_COMMA, 0, ',', ','},
      {"Latin-1 letter of the layout", VK_OEM_3, 0, 0xD6, 0xF6},  // Ö → ö
      {"beyond Latin-1", VK_OEM_4, 0, 0x0416, 0x01000436},        // Ж → ж
      {"dead key", VK_OEM_6, 0, 0x80000000u | '^', '^'},
      {"nothing", VK_OEM_8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logicalKey(c.vk, c.lparam, c.character), c.key) << c.name;
  }
}

TEST(Win32InputTest, Utf16UnitsBecomeWholeCharacters) {
  struct Case {
    const char* name;
    std::vector<wchar_t> units;
    std::vector<std::string> out;
  };
  // A high surrogate waits and returns "". The following low completes the pair as four UTF-8
  // bytes. A high followed by anything but a low, and a lone low, each give U+FFFD (EF BF BD), and
  // the following unit is then decoded on its own.
  const Case cases[] = {
      {"plain", {L'a', 0xE9}, {"a", "\xC3\xA9"}},
      {"pair", {0xD83D, 0xDE00}, {"", "\xF0\x9F\x98\x80"}},
      {"high then plain",
       {0xD83D, L'b'},
       {"",
        "\xEF\xBF\xBD"
        "b"}},
      {"lone low", {0xDE00}, {"\xEF\xBF\xBD"}},
      {"two highs", {0xD83D, 0xD83D, 0xDE00}, {"", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80"}},
  };
  for (const Case& c : cases) {
    // A fresh decoder for each case, so no pending surrogate carries over.
    Utf16Decoder decoder;
    std::vector<std::string> out;
    for (wchar_t unit : c.units) out.push_back(decoder.push(unit));
    EXPECT_EQ(out, c.out) << c.name;
  }
}

TEST(Win32InputTest, ImeCaretIndexBecomesAUtf8Offset) {
  const std::wstring text = L"a\u00E9\U0001F600b";  // 1 + 1 + 2 + 1 units; 1 + 2 + 4 + 1 bytes
  // Index 2 falls after "a" and the two-byte character, 1 + 2 = 3 bytes. Index 4 falls after the
  // pair, 3 + 4 = 7. Negative and out-of-range indices give the full 8.
  const std::pair<long, std::size_t> cases[] = {{0, 0}, {1, 1}, {2, 3}, {4, 7}, {5, 8}, {-1, 8}, {99, 8}};
  for (const auto& [index, offset] : cases) EXPECT_EQ(utf8Offset(text, index), offset) << index;
}

// Flattens a sequence into one string so it can be compared in a single expectation. The cursor is
// a UTF-8 byte offset.
std::string describe(const std::vector<TextInputEvent>& events) {
  std::string out;
  for (const TextInputEvent& e : events) {
    switch (e.kind) {
      case TextInputKind::preeditStart:
        out += "start;";
        break;
      case TextInputKind::preeditUpdate:
        out += "preedit " + e.text + "@" + std::to_string(e.cursor) + ";";
        break;
      case TextInputKind::preeditEnd:
        out += "end;";
        break;
      case TextInputKind::commit:
        out += "commit " + e.text + ";";
        break;
    }
  }
  return out;
}

TEST(Win32InputTest, CompositionBecomesPreeditAndCommits) {
  using Update = ImeComposer::Update;
  ImeComposer ime;
  // Ending while not composing, and a second start, both emit nothing.
  EXPECT_EQ(describe(ime.end()), "");
  EXPECT_EQ(describe(ime.start()), "start;");
  EXPECT_EQ(describe(ime.start()), "");
  // Cursor -1 puts the caret at the end of the preedit: one character of three UTF-8 bytes gives
  // @3.
  EXPECT_EQ(describe(ime.update(Update{{}, L"\u304B", -1})), "preedit \xE3\x81\x8B@3;");
  // A result ends the preedit before it is inserted; a preedit with it
  // starts the next one.
  EXPECT_EQ(describe(ime.update(Update{L"\u6F22", L"x", 0})), "end;commit \xE6\xBC\xA2;start;preedit x@0;");
  // A result with an empty preedit ends the composition and starts none.
  EXPECT_EQ(describe(ime.update(Update{L"y", L"", -1})), "end;commit y;");
  EXPECT_FALSE(ime.composing());
  EXPECT_EQ(describe(ime.end()), "");
  // A preedit without a start message starts composing itself.
  EXPECT_EQ(describe(ime.update(Update{{}, L"z", 1})), "start;preedit z@1;");
  // Ending a composition that is still open emits its end.
  EXPECT_EQ(describe(ime.end()), "end;");
}

}  // namespace
}  // namespace engine::windows
