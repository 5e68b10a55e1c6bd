/*
 * Checks an address's shape before handing it to an opener. isLaunchableUrl tests the scheme
 * before the first colon and rejects blanks and control bytes anywhere. launchUrl answers false at
 * once, through a ready future, for anything it rejects.
 */
#include "services/utils/url_launcher.h"

#include <cctype>
#include <utility>

namespace quibs {
namespace {

bool isSchemeCharacter(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

}  // namespace

bool isLaunchableUrl(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    if (!isSchemeCharacter(static_cast<unsigned char>(url[i]))) return false;
  }
  for (unsigned char c : url) {
    // Bytes up to 0x20 cover the space and the control characters. Bytes from 0x80 up, as in UTF-8
    // text, are allowed.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

engine::Future<bool> launchUrl(std::string url, const UrlOpener& open) {
  if (!isLaunchableUrl(url)) return engine::Future<bool>::ready(false);
  return open(std::move(url));
}

}  // namespace quibs
