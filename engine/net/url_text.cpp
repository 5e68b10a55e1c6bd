/*
 * Checks, rewrites and shortens URLs by string scanning alone: the authority runs from just after
 * the first "://" to the next '/', '?' or '#', and any user info up to its last '@' is dropped
 * from it. checkHttpUrl and describeUrl split a URL the same way, and replaceQuery builds its
 * query from encodeQueryComponent.
 */
#include "net/url_text.h"

#include "engine/error.h"
#include "net/media_type.h"

namespace engine::net {

namespace {

constexpr std::string_view kSchemeEnd = "://";

// The message shows the shortened URL, so user info and query are not repeated in it.
[[noreturn]] void invalidUrl(std::string_view url) {
  throw Error("Invalid URL: " + describeUrl(url), Error::Kind::client);
}

bool isUnreserved(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Where the authority (host part) of an absolute URL ends.
std::size_t authorityEnd(std::string_view url, std::size_t start) {
  const auto end = url.find_first_of("/?#", start);
  return end == std::string_view::npos ? url.size() : end;
}

}  // namespace

void checkHttpUrl(std::string_view url) {
  for (const char c : url) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes 0x80 and up pass this test, so UTF-8 addresses are not refused here.
    if (b <= 0x20 || b == 0x7F) invalidUrl(url);
  }
  const auto schemeEnd = url.find(kSchemeEnd);
  if (schemeEnd == std::string_view::npos) invalidUrl(url);
  const auto scheme = toLowerAscii(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") invalidUrl(url);
  const auto start = schemeEnd + kSchemeEnd.size();
  auto authority = url.substr(start, authorityEnd(url, start) - start);
  // rfind keeps only what follows the last '@': "a@b@h" leaves "h".
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty() || authority.front() == ':') invalidUrl(url);
}

bool isHttpsUrl(std::string_view url) { return toLowerAscii(url.substr(0, 8)) == "https://"; }

std::string encodeQueryComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (isUnreserved(c)) {
      out.push_back(c);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      // The unsigned byte indexes the table: '&' (0x26) gives "%26".
      const auto b = static_cast<unsigned char>(c);
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  return out;
}

std::string replaceQuery(std::string_view url, const HttpQuery& query) {
  if (query.empty()) return std::string(url);
  // With no '?' or '#', npos keeps the whole URL.
  const auto cut = url.find_first_of("?#");
  std::string out(url.substr(0, cut));
  // Pairs {a,"1 2"},{b,"x"} give "?a=1+2&b=x".
  char separator = '?';
  for (const auto& [name, value] : query) {
    out.push_back(separator);
    out += encodeQueryComponent(name);
    out.push_back('=');
    out += encodeQueryComponent(value);
    separator = '&';
  }
  return out;
}

std::string describeUrl(std::string_view url) {
  const auto schemeEnd = url.find(kSchemeEnd);
  if (schemeEnd == std::string_view::npos) return std::string(url.substr(0, url.find_first_of("?#")));
  const auto start = schemeEnd + kSchemeEnd.size();
  const auto hostEnd = authorityEnd(url, start);
  auto authority = url.substr(start, hostEnd - start);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  const auto rest = url.substr(hostEnd);
  const auto path = rest.substr(0, rest.find_first_of("?#"));
  return std::string(url.substr(0, start)) + std::string(authority) + std::string(path);
}

std::string describeRequest(HttpMethod method, std::string_view url) {
  return std::string(method == HttpMethod::get ? "GET " : "POST ") + describeUrl(url);
}

}  // namespace engine::net
