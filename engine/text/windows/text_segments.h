// Engine-private (Windows): what text is made of, read from its characters
// alone (DirectWrite has no grapheme, word or paragraph-direction queries of
// its own): caret stops, words, each paragraph's first strong direction.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/text/paragraph_style.h"
#include "engine/text/text_position.h"

namespace engine::segments {

// The code point at byte `offset` of UTF-8 `text` and its length in bytes
// (the builder made the text valid).
char32_t decodeAt(std::string_view text, std::size_t offset, std::size_t* length = nullptr);
// The start of the character holding byte `offset` (clamped to the text).
std::size_t charStart(std::string_view text, std::size_t offset);

// Marks, joiners, variation selectors, emoji modifiers and tags: characters
// that belong to the one before them.
bool extendsPrevious(char32_t c);
// Letters of right-to-left scripts (Hebrew, Arabic, Syriac, Thaana, N'Ko…).
bool isRightToLeftLetter(char32_t c);
// Letters of any script (what a word is made of, with digits and marks).
bool isLetter(char32_t c);
// Digits of any script.
bool isDigit(char32_t c);
bool isWhitespace(char32_t c);

// The next and previous caret stops around `offset`: whole grapheme
// clusters (a base with its marks, an emoji sequence joined by ZWJ, a
// Devanagari consonant with its vowel sign), clamped to the text.
std::size_t nextCaretStop(std::string_view text, std::size_t offset);
std::size_t previousCaretStop(std::string_view text, std::size_t offset);

// The word, run of spaces or single other character around `offset` (the
// one before it at the end of the text).
TextRange wordAt(std::string_view text, std::size_t offset);

// The direction of the first strong letter of `text`, if it has one.
std::optional<TextDirection> firstStrongDirection(std::string_view text);

}  // namespace engine::segments
