// toolkit::Keys: named keys in the key space of engine::KeyEvent::key (the
// platform's key symbols: X11 keysyms; the Windows embedder maps into the
// same space), and the modifier bits.
//
//   if (event.key == Keys::enter && event.phase == KeyPhase::down) submit();
#pragma once

#include <cstdint>

#include "engine/embedder/key_event.h"

namespace toolkit {

using KeyEvent = engine::KeyEvent;
using engine::KeyPhase;

namespace Keys {

inline constexpr std::uint32_t backspace = 0xff08;
inline constexpr std::uint32_t tab = 0xff09;
inline constexpr std::uint32_t enter = 0xff0d;
inline constexpr std::uint32_t escape = 0xff1b;
inline constexpr std::uint32_t home = 0xff50;
inline constexpr std::uint32_t arrowLeft = 0xff51;
inline constexpr std::uint32_t arrowUp = 0xff52;
inline constexpr std::uint32_t arrowRight = 0xff53;
inline constexpr std::uint32_t arrowDown = 0xff54;
inline constexpr std::uint32_t pageUp = 0xff55;
inline constexpr std::uint32_t pageDown = 0xff56;
inline constexpr std::uint32_t end = 0xff57;
inline constexpr std::uint32_t numpadEnter = 0xff8d;
inline constexpr std::uint32_t leftTab = 0xfe20;  // Shift+Tab on X11
inline constexpr std::uint32_t deleteKey = 0xffff;
// A keyboard's Back key; a mouse's back button comes as this key too.
inline constexpr std::uint32_t back = 0x1008ff26;
inline constexpr std::uint32_t space = 0x20;
// Letters are their lower-case code points ('a' … 'z').
inline constexpr std::uint32_t letter(char c) { return std::uint32_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

}  // namespace Keys

namespace Modifiers {

inline constexpr int none = 0;
inline constexpr int shift = engine::kShiftModifier;
inline constexpr int control = engine::kControlModifier;
inline constexpr int alt = engine::kAltModifier;
inline constexpr int meta = engine::kMetaModifier;

}  // namespace Modifiers

}  // namespace toolkit
