// The tags of a quib as the create screen takes them from its tag field.
//
//   addTypedTags(tags, "#Lo-Fi!! rock__n--roll");   // tags: lo-fi, rock_n-roll
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quibs {

// Most tags the field adds (a quib being edited may hold more).
inline constexpr std::size_t kMaxTags = 10;
// Fewest characters of a tag after sanitizeTag.
inline constexpr std::size_t kMinTagLength = 2;

// A typed word as a tag: lower-cased, then trimmed; every run of characters
// other than Unicode letters, numbers, "_" and "-" removed; runs of two or
// more "-" made one "-", and runs of "_" one "_".
// "#Lo-Fi!!" → "lo-fi", "rock__n--roll" → "rock_n-roll", "!!" → "".
[[nodiscard]] std::string sanitizeTag(std::string_view text);

// The text's length as the fields count it: UTF-16 code units.
[[nodiscard]] std::size_t textLength(std::string_view utf8);

// Splits `submitted` at every run of white space and appends each piece's
// sanitizeTag, in order, unless it is shorter than kMinTagLength or there
// already; stops once `tags` holds kMaxTags. Whether anything was added.
bool addTypedTags(std::vector<std::string>& tags, std::string_view submitted);

}  // namespace quibs
