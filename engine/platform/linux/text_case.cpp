/*
 * Unicode case mapping and letter-or-number tests through GLib, which takes UTF-8 with an explicit
 * length.
 */
#include "engine/platform/text_case.h"

#include <glib.h>

#include <memory>

namespace engine {
namespace {

template <class F>
std::string mapCase(std::string_view utf8, F gMap) {
  if (utf8.empty()) return {};
  // GLib returns a fresh string that g_free releases; the length is passed, so the view need not
  // end in a NUL.
  std::unique_ptr<gchar, decltype(&g_free)> mapped(gMap(utf8.data(), static_cast<gssize>(utf8.size())), g_free);
  // If GLib gives nothing back, the text is returned unchanged.
  return mapped ? std::string(mapped.get()) : std::string(utf8);
}

}  // namespace

std::string toUpperCase(std::string_view utf8) { return mapCase(utf8, g_utf8_strup); }

std::string toLowerCase(std::string_view utf8) { return mapCase(utf8, g_utf8_strdown); }

bool isLetterOrNumber(char32_t codePoint) {
  // Only letter and number categories count; marks, punctuation, symbols and spaces are false.
  switch (g_unichar_type(static_cast<gunichar>(codePoint))) {
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_OTHER_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

}  // namespace engine
