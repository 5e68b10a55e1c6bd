/*
 * Parses URLs with libcurl's URL API to resolve a redirect's Location against the address it came
 * from and to compare the origins of two addresses. Each call builds its own UrlHandle, which owns
 * one CURLU and frees it when it leaves scope; a parse failure or a missing part gives nullopt or
 * false, never an error.
 */
#include "net/linux/curl_url.h"

#include <curl/curl.h>

#include "net/media_type.h"

namespace engine::net {

namespace {

class UrlHandle {
 public:
  UrlHandle() : url_(curl_url()) {}
  ~UrlHandle() { curl_url_cleanup(url_); }
  UrlHandle(const UrlHandle&) = delete;
  UrlHandle& operator=(const UrlHandle&) = delete;

  bool set(const std::string& text, unsigned int flags = 0) {
    return url_ && curl_url_set(url_, CURLUPART_URL, text.c_str(), flags) == CURLUE_OK;
  }
  // Copies the text curl allocated into a std::string and frees it with curl_free, so callers
  // never hold curl's memory.
  std::optional<std::string> get(CURLUPart part, unsigned int flags = 0) const {
    char* text = nullptr;
    if (!url_ || curl_url_get(url_, part, &text, flags) != CURLUE_OK) return std::nullopt;
    std::string copy(text);
    curl_free(text);
    return copy;
  }

 private:
  CURLU* url_;
};

struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(const std::string& url) {
  UrlHandle handle;
  if (!handle.set(url)) return std::nullopt;
  auto scheme = handle.get(CURLUPART_SCHEME);
  auto host = handle.get(CURLUPART_HOST);
  auto port = handle.get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{toLowerAscii(*scheme), toLowerAscii(*host), *port};
}

}  // namespace

std::optional<std::string> resolveLocation(const std::string& base, const std::string& location) {
  UrlHandle handle;
  if (!handle.set(base)) return std::nullopt;
  // The flags curl uses for a redirect it follows itself: a relative
  // reference resolves against the base, spaces and the like are encoded.
  if (!handle.set(location, CURLU_URLENCODE | CURLU_ALLOW_SPACE)) return std::nullopt;
  const auto scheme = handle.get(CURLUPART_SCHEME);
  if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
  return handle.get(CURLUPART_URL);
}

bool sameOrigin(const std::string& a, const std::string& b) {
  const auto first = originOf(a);
  const auto second = originOf(b);
  // False when either address fails to parse, even if the two texts are identical.
  return first && second && *first == *second;
}

}  // namespace engine::net
