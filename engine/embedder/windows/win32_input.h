// What the Win32 view's input messages mean for the engine: mouse buttons,
// moves and leaving, the wheel, virtual keys, typed UTF-16 and the input
// method's composition, each turned into the engine's events. Pure: a
// message and its parameters in, events out; the window (Win32PlatformView)
// does the calls that need one (capture, leave tracking, reading the
// composition) and passes positions already in logical pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/embedder/key_event.h"
#include "engine/embedder/pointer_event.h"
#include "engine/embedder/text_input_event.h"

namespace engine::windows {

// Logical pixels per wheel notch (WHEEL_DELTA), as on Linux: what desktop
// browsers scroll for one notch.
inline constexpr double kScrollStep = 53;

// The mouse's buttons over the view. WM_XBUTTON1 (the back button) comes as
// the Back key, as the keyboard's Back key does; the other extra buttons
// are not used.
class MouseTracker {
 public:
  struct Events {
    std::optional<PointerEvent> pointer;
    std::optional<KeyEvent> key;
  };

  // WM_MOUSEMOVE, WM_{L,M,R,X}BUTTON{DOWN,UP} and WM_MOUSELEAVE (whose
  // position is the last one seen). `position` is in logical pixels.
  Events onMessage(UINT message, WPARAM wparam, Offset position, int modifiers, TimePoint time);
  // The pointer was taken away while buttons were held (capture lost): the
  // press is void.
  std::optional<PointerEvent> cancel(TimePoint time);
  // Buttons held: the window keeps the mouse captured while there are any.
  int buttons() const { return buttons_; }

 private:
  int buttons_ = 0;
  Offset last_;
};

// WM_MOUSEWHEEL and WM_MOUSEHWHEEL as a scroll of kScrollStep per notch;
// a delta that is not a whole notch comes from a precise device (a
// touch-pad) and scrolls by its fraction, as a trackpad. Nothing for a zero
// delta.
std::optional<PointerEvent> wheelEvent(UINT message, WPARAM wparam, Offset position, int buttons, TimePoint time);

// The engine's logical key (the X11 keysym space, KeyEvent::key) for the
// virtual key of WM_KEYDOWN/UP. `lparam` tells left from right modifier
// keys and the keypad's Enter; `character` is what the key types without
// modifiers under the current layout (MapVirtualKeyW's MAPVK_VK_TO_CHAR,
// dead keys flagged in the top bit), used for the keys not named here.
// Letters come lower case. 0 for a key with no meaning.
std::uint32_t logicalKey(WPARAM virtualKey, LPARAM lparam, UINT character);

// The modifier bits of KeyEvent/PointerEvent from the keyboard's state
// (GetKeyState): Shift, Ctrl, Alt, either Windows key as Meta.
int currentModifiers();

// Whether a code point is typed text rather than a control character.
bool isTypedCharacter(char32_t c);

// WM_CHAR's UTF-16 units, one message each, to whole characters: the high
// half of a surrogate pair waits for its low half. Unpaired halves become
// U+FFFD.
class Utf16Decoder {
 public:
  // The UTF-8 of what `unit` completes; empty while a pair is open.
  std::string push(wchar_t unit);

 private:
  wchar_t high_ = 0;
};

// The UTF-8 byte offset of the UTF-16 index `index` into `text` (the input
// method's caret), clamped to the text.
std::size_t utf8Offset(std::wstring_view text, long index);

// The input method's composition (IMM32) as the engine's text input. A
// result inserted while a preedit shows ends that preedit first, since a
// commit replaces no preedit; a preedit after it starts a new one.
class ImeComposer {
 public:
  struct Update {
    // GCS_RESULTSTR: text to insert.
    std::optional<std::wstring> result;
    // GCS_COMPSTR: the whole preedit, with its caret (GCS_CURSORPOS, a
    // UTF-16 index; -1 for the end).
    std::optional<std::wstring> preedit;
    long cursor = -1;
  };

  // WM_IME_STARTCOMPOSITION.
  std::vector<TextInputEvent> start();
  // WM_IME_COMPOSITION.
  std::vector<TextInputEvent> update(const Update& update);
  // WM_IME_ENDCOMPOSITION, or composing cancelled.
  std::vector<TextInputEvent> end();
  bool composing() const { return composing_; }

 private:
  bool composing_ = false;
};

}  // namespace engine::windows
