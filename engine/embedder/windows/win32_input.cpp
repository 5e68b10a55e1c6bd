/*
 * Turns Win32 input messages into the engine's pointer, key and text-input events. MouseTracker
 * keeps the held-button mask and the last position between messages so that each message gets the
 * right phase; wheelEvent is stateless. logicalKey names keys by X11-style keysyms after sidedKey
 * splits Shift, Ctrl and Alt into left and right. Utf16Decoder holds a high surrogate from one
 * WM_CHAR to the next. ImeComposer remembers whether a composition is open, so that each preedit
 * update is bracketed by one start and one end.
 */
#include "embedder/windows/win32_input.h"

#include <windowsx.h>

#include <algorithm>

#include "engine/platform/wide_text.h"

namespace engine::windows {
namespace {

// X11 keysyms the engine's keys are named by.
constexpr std::uint32_t kBackKey = 0x1008ff26;
constexpr std::uint32_t kForwardKey = 0x1008ff27;
// A Unicode character beyond Latin-1 as a keysym.
constexpr std::uint32_t kUnicodeKeysym = 0x01000000;

int buttonBit(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return kPrimaryButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return kSecondaryButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return kMiddleButton;
    default:
      return 0;
  }
}

bool isButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// The keys named by their function rather than by what they type, with
// their keysyms.
struct NamedKey {
  WPARAM vk;
  std::uint32_t key;
};
constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, 0xff08},
    {VK_TAB, 0xff09},
    {VK_CLEAR, 0xff0b},
    {VK_RETURN, 0xff0d},
    {VK_PAUSE, 0xff13},
    {VK_SCROLL, 0xff14},
    {VK_ESCAPE, 0xff1b},
    {VK_HOME, 0xff50},
    {VK_LEFT, 0xff51},
    {VK_UP, 0xff52},
    {VK_RIGHT, 0xff53},
    {VK_DOWN, 0xff54},
    {VK_PRIOR, 0xff55},
    {VK_NEXT, 0xff56},
    {VK_END, 0xff57},
    {VK_SNAPSHOT, 0xff61},
    {VK_INSERT, 0xff63},
    {VK_APPS, 0xff67},
    {VK_NUMLOCK, 0xff7f},
    {VK_MULTIPLY, 0xffaa},
    {VK_ADD, 0xffab},
    {VK_SEPARATOR, 0xffac},
    {VK_SUBTRACT, 0xffad},
    {VK_DECIMAL, 0xffae},
    {VK_DIVIDE, 0xffaf},
    {VK_LSHIFT, 0xffe1},
    {VK_RSHIFT, 0xffe2},
    {VK_LCONTROL, 0xffe3},
    {VK_RCONTROL, 0xffe4},
    {VK_CAPITAL, 0xffe5},
    {VK_LMENU, 0xffe9},
    {VK_RMENU, 0xffea},
    {VK_LWIN, 0xffeb},
    {VK_RWIN, 0xffec},
    {VK_DELETE, 0xffff},
    {VK_SPACE, 0x20},
    {VK_BROWSER_BACK, kBackKey},
    {VK_BROWSER_FORWARD, kForwardKey},
};

std::uint32_t namedKey(WPARAM vk, bool extended) {
  // F3, for example, gives 0xffbe + 2 = 0xffc0.
  if (vk >= VK_F1 && vk <= VK_F24) return 0xffbe + static_cast<std::uint32_t>(vk - VK_F1);
  // Numpad 5 gives 0xffb5.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return 0xffb0 + static_cast<std::uint32_t>(vk - VK_NUMPAD0);
  // The keypad's Enter is an extended Return.
  if (vk == VK_RETURN && extended) return 0xff8d;
  const auto* it =
      std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys), [vk](const NamedKey& k) { return k.vk == vk; });
  return it == std::end(kNamedKeys) ? 0 : it->key;
}

// Shift, Ctrl and Alt come as one virtual key for both sides.
WPARAM sidedKey(WPARAM vk, LPARAM lparam) {
  const bool extended = (lparam & (1 << 24)) != 0;
  const UINT scanCode = (static_cast<UINT>(lparam) >> 16) & 0xff;
  switch (vk) {
    case VK_SHIFT:
      // Scan code 0x36 is taken as the right Shift; any other scan code as the left.
      return scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
      return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return extended ? VK_RMENU : VK_LMENU;
    default:
      return vk;
  }
}

std::string utf8Of(std::wstring_view units) { return narrow(units); }

// Start and end events carry no text and a zero cursor.
TextInputEvent preeditEvent(TextInputKind kind) { return TextInputEvent{kind, {}, 0}; }

}  // namespace

MouseTracker::Events MouseTracker::onMessage(UINT message, WPARAM wparam, Offset position, int modifiers,
                                             TimePoint time) {
  Events out;
  if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP) {
    last_ = position;
    // Only the first extra button is mapped, to the Back key; the second is dropped, though its
    // position is still recorded.
    if (GET_XBUTTON_WPARAM(wparam) != XBUTTON1) return out;
    KeyEvent key;
    key.phase = message == WM_XBUTTONDOWN ? KeyPhase::down : KeyPhase::up;
    key.key = kBackKey;
    key.modifiers = modifiers;
    key.timeStamp = time;
    out.key = key;
    return out;
  }
  PointerEvent p;
  p.kind = PointerDeviceKind::mouse;
  p.timeStamp = time;
  if (message == WM_MOUSELEAVE) {
    // While a button is held the mouse stays ours (captured).
    if (buttons_ != 0) return out;
    p.phase = PointerPhase::exit;
    p.position = last_;
    out.pointer = p;
    return out;
  }
  last_ = position;
  p.position = position;
  if (message == WM_MOUSEMOVE) {
    p.phase = buttons_ == 0 ? PointerPhase::hover : PointerPhase::move;
  } else {
    const int bit = buttonBit(message);
    if (bit == 0) return out;
    if (isButtonDown(message)) {
      // A repeated press of a button already held is ignored.
      if (buttons_ & bit) return out;
      // Pressing a second button while one is held is a move, not a new down; the buttons field
      // shows the new mask.
      p.phase = buttons_ == 0 ? PointerPhase::down : PointerPhase::move;
      buttons_ |= bit;
    } else {
      // Its press went elsewhere.
      if ((buttons_ & bit) == 0) return out;
      buttons_ &= ~bit;
      // The phase is up only when the last held button is released; for example, releasing the
      // left button while the right is held gives move.
      p.phase = buttons_ == 0 ? PointerPhase::up : PointerPhase::move;
    }
  }
  p.buttons = buttons_;
  out.pointer = p;
  return out;
}

std::optional<PointerEvent> MouseTracker::cancel(TimePoint time) {
  // Nothing is reported when no button is held. Otherwise the mask is cleared, so a later release
  // of those buttons is ignored.
  if (buttons_ == 0) return std::nullopt;
  buttons_ = 0;
  PointerEvent p;
  p.phase = PointerPhase::cancel;
  p.position = last_;
  p.timeStamp = time;
  return p;
}

std::optional<PointerEvent> wheelEvent(UINT message, WPARAM wparam, Offset position, int buttons, TimePoint time) {
  const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
  if (delta == 0) return std::nullopt;
  const double notches = double(delta) / WHEEL_DELTA;
  PointerEvent p;
  p.phase = PointerPhase::scroll;
  // Whole multiples of WHEEL_DELTA count as a mouse wheel, and finer steps as a trackpad. For
  // example, 120 gives one notch from a mouse; 60 gives half a notch from a trackpad.
  p.kind = delta % WHEEL_DELTA == 0 ? PointerDeviceKind::mouse : PointerDeviceKind::trackpad;
  p.position = position;
  p.buttons = buttons;
  p.timeStamp = time;
  // The wheel turned away from the user (positive) shows what is above;
  // tilted right (positive), what is on the right.
  if (message == WM_MOUSEHWHEEL) {
    p.scrollDelta = Offset{notches * kScrollStep, 0};
  } else {
    p.scrollDelta = Offset{0, -notches * kScrollStep};
  }
  return p;
}

std::uint32_t logicalKey(WPARAM virtualKey, LPARAM lparam, UINT character) {
  const WPARAM vk = sidedKey(virtualKey, lparam);
  if (const std::uint32_t named = namedKey(vk, (lparam & (1 << 24)) != 0)) return named;
  // Letters are reported in lower case, so A gives 'a' whether or not Shift is held.
  if (vk >= 'A' && vk <= 'Z') return static_cast<std::uint32_t>(vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<std::uint32_t>(vk);
  // A dead key names the mark it puts on the next letter.
  const wchar_t c = static_cast<wchar_t>(character & 0xffff);
  if (c < 0x20) return 0;
  wchar_t lower = c;
  ::CharLowerBuffW(&lower, 1);
  // Lowered characters below 0x100 are their own keysym. Others take the Unicode flag; for
  // example, U+0414 lowers to U+0434 and gives 0x01000434.
  return lower < 0x100 ? lower : (kUnicodeKeysym | lower);
}

int currentModifiers() {
  // The high bit of GetKeyState means the key is down, as of the message being handled.
  const auto down = [](int vk) { return (::GetKeyState(vk) & 0x8000) != 0; };
  int m = 0;
  if (down(VK_SHIFT)) m |= kShiftModifier;
  if (down(VK_CONTROL)) m |= kControlModifier;
  if (down(VK_MENU)) m |= kAltModifier;
  if (down(VK_LWIN) || down(VK_RWIN)) m |= kMetaModifier;
  return m;
}

// Control characters and DEL are not typed text.
bool isTypedCharacter(char32_t c) { return c >= 0x20 && c != 0x7F; }

std::string Utf16Decoder::push(wchar_t unit) {
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  std::wstring units;
  // A held high surrogate is always emitted now: with the low one as a pair, or alone when the
  // next unit is not a low one.
  if (high_ != 0) {
    units.push_back(high_);
    high_ = 0;
    if (low) {
      units.push_back(unit);
      return utf8Of(units);
    }
  }
  if (high) {
    // A high surrogate alone yields an empty string until its partner comes.
    high_ = unit;
  } else {
    units.push_back(unit);
  }
  return utf8Of(units);
}

std::size_t utf8Offset(std::wstring_view text, long index) {
  // An index out of range means the whole text. For example, with L"abc", 2 gives 2, while -1 or 9
  // gives 3.
  if (index < 0 || static_cast<std::size_t>(index) > text.size()) index = static_cast<long>(text.size());
  return utf8Of(text.substr(0, static_cast<std::size_t>(index))).size();
}

std::vector<TextInputEvent> ImeComposer::start() {
  if (composing_) return {};
  composing_ = true;
  return {preeditEvent(TextInputKind::preeditStart)};
}

std::vector<TextInputEvent> ImeComposer::update(const Update& update) {
  std::vector<TextInputEvent> out;
  // The result is handled first, so its commit comes before any new composition's start.
  if (update.result) {
    if (composing_) {
      composing_ = false;
      out.push_back(preeditEvent(TextInputKind::preeditEnd));
    }
    if (!update.result->empty()) out.push_back(TextInputEvent{TextInputKind::commit, utf8Of(*update.result), 0});
  }
  if (update.preedit) {
    // A result alone ends composing; an empty preedit with it is no new one.
    if (!composing_ && (!update.result || !update.preedit->empty())) {
      composing_ = true;
      out.push_back(preeditEvent(TextInputKind::preeditStart));
    }
    if (composing_) {
      out.push_back(TextInputEvent{TextInputKind::preeditUpdate, utf8Of(*update.preedit),
                                   utf8Offset(*update.preedit, update.cursor)});
    }
  }
  return out;
}

std::vector<TextInputEvent> ImeComposer::end() {
  // Ending with no composition open emits nothing, so start and end stay paired.
  if (!composing_) return {};
  composing_ = false;
  return {preeditEvent(TextInputKind::preeditEnd)};
}

}  // namespace engine::windows
