// engine::KeyEvent: one raw key event as the embedder delivers it.
//
// `key` names the logical key (after the keyboard layout) in the platform's
// key-symbol space (X11 keysyms on Linux; the Windows embedder maps its
// virtual keys into the same space), so the toolkit can compare it with its
// own named keys. `text` is what the key types, if anything (UTF-8). A
// mouse's back button comes as the Back key (XF86Back, 0x1008ff26), which
// goes back wherever the app goes back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/async/event_loop.h"

namespace engine {

enum class KeyPhase { down, repeat, up };

// Modifier bits in KeyEvent::modifiers.
inline constexpr int kShiftModifier = 1;
inline constexpr int kControlModifier = 2;
inline constexpr int kAltModifier = 4;
inline constexpr int kMetaModifier = 8;

struct KeyEvent {
  KeyPhase phase = KeyPhase::down;
  std::uint32_t key = 0;
  std::string text;
  int modifiers = 0;
  TimePoint timeStamp;
};

}  // namespace engine
