#include "engine/platform/text_case.h"

#include <glib.h>

#include <memory>

namespace engine {
namespace {

template <class F>
std::string mapCase(std::string_view utf8, F gMap) {
  if (utf8.empty()) return {};
  std::unique_ptr<gchar, decltype(&g_free)> mapped(gMap(utf8.data(), static_cast<gssize>(utf8.size())), g_free);
  return mapped ? std::string(mapped.get()) : std::string(utf8);
}

}  // namespace

std::string toUpperCase(std::string_view utf8) { return mapCase(utf8, g_utf8_strup); }

std::string toLowerCase(std::string_view utf8) { return mapCase(utf8, g_utf8_strdown); }

}  // namespace engine
