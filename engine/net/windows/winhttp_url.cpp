/*
 * Resolves redirect targets and compares origins, reading addresses with WinHttpCrackUrl so they
 * are parsed the way WinHTTP will parse them. crack() yields scheme, lower-cased host and port;
 * resolveLocation() first makes a relative Location absolute from the base's origin and path, then
 * accepts it only if crack() finds an http(s) scheme and a host. sameOrigin() compares two crack()
 * results field by field.
 */
#include "net/windows/winhttp_url.h"

#include <windows.h>

#include <winhttp.h>

#include <cctype>
#include <vector>

#include "engine/platform/wide_text.h"

namespace engine::net {

namespace {

struct Parts {
  INTERNET_SCHEME scheme = 0;
  std::wstring host;
  INTERNET_PORT port = 0;
};

std::optional<Parts> crack(const std::string& url) {
  const std::wstring wide = windows::widen(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A non-zero length with no buffer asks WinHttpCrackUrl for the host as a pointer into `wide`,
  // so it is copied out before `wide` goes.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  if (!::WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts)) return std::nullopt;
  Parts out{parts.nScheme, std::wstring(parts.lpszHostName, parts.dwHostNameLength), parts.nPort};
  for (auto& c : out.host) c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

bool hasScheme(const std::string& text) {
  const auto colon = text.find(':');
  // A leading '/', '.' or digit, or no colon at all, means no scheme: "/a:b" stays relative.
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// RFC 3986 5.2.4: "." and ".." segments of a path.
std::string withoutDotSegments(const std::string& path) {
  std::vector<std::string> segments;
  // The path starts with '/', so reading begins after it. "/a/b/../c" gives a, b, pops b, then c:
  // "/a/c".
  std::size_t start = 1;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const std::string segment = path.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      // A final ".." or "." keeps a trailing slash: "/a/b/.." gives "/a/".
      if (end == path.size()) segments.emplace_back();
    } else if (segment == ".") {
      if (end == path.size()) segments.emplace_back();
    } else {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& segment : segments) out += "/" + segment;
  return out.empty() ? "/" : out;
}

}  // namespace

std::optional<std::string> resolveLocation(const std::string& base, const std::string& location) {
  // The fragment is dropped before anything else is read.
  std::string target = location.substr(0, location.find('#'));
  if (!hasScheme(target)) {
    const auto schemeEnd = base.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const auto authorityEnd = std::min(base.find_first_of("/?#", schemeEnd + 3), base.size());
    const std::string origin = base.substr(0, authorityEnd);
    const std::string basePath = base.substr(authorityEnd, base.find_first_of("?#", authorityEnd) - authorityEnd);
    if (target.starts_with("//")) {
      target = base.substr(0, schemeEnd + 1) + target;
    } else {
      const auto queryAt = target.find('?');
      std::string path = target.substr(0, queryAt);
      const std::string query = queryAt == std::string::npos ? "" : target.substr(queryAt);
      if (path.empty()) {
        // An empty path, such as a Location of "?q=1", keeps the base's path with the new query.
        path = basePath.empty() ? "/" : basePath;
      } else if (path.front() != '/') {
        const auto slash = basePath.rfind('/');
        // Relative paths replace the base's last segment: base path "/x/y" with "z" gives "/x/z".
        path = (slash == std::string::npos ? "/" : basePath.substr(0, slash + 1)) + path;
      }
      target = origin + withoutDotSegments(path) + query;
    }
  }
  const auto parts = crack(target);
  if (!parts || (parts->scheme != INTERNET_SCHEME_HTTP && parts->scheme != INTERNET_SCHEME_HTTPS) ||
      parts->host.empty()) {
    return std::nullopt;
  }
  return target;
}

bool sameOrigin(const std::string& a, const std::string& b) {
  const auto first = crack(a);
  const auto second = crack(b);
  return first && second && first->scheme == second->scheme && first->host == second->host &&
         first->port == second->port;
}

}  // namespace engine::net
