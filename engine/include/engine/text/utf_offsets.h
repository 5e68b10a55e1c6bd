// Conversions between UTF-8 byte offsets (what the engine's text API uses)
// and UTF-16 code-unit offsets (what a text field's selection counts in
// some platforms' conventions).
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/export.h"

namespace engine {

// The UTF-16 offset of byte `utf8Offset` of `text` (clamped to its end; an
// offset inside a character counts from that character's start).
ENGINE_API std::size_t utf16OffsetOf(std::string_view text, std::size_t utf8Offset);
// The byte offset of UTF-16 offset `utf16Offset` (clamped; an offset between
// the two halves of a surrogate pair gives the character's start).
ENGINE_API std::size_t utf8OffsetOf(std::string_view text, std::size_t utf16Offset);
// The length of `text` in UTF-16 code units.
ENGINE_API std::size_t utf16Length(std::string_view text);

}  // namespace engine
