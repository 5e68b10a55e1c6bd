/*
 * Reads the reply's length and decodes its body to text by the charset named in Content-Type.
 */
#include "engine/net/http_reply.h"

#include "net/content_length.h"
#include "net/media_type.h"
#include "net/text_decoding.h"

namespace engine {

std::optional<std::int64_t> HttpReply::contentLength() const { return net::contentLengthOf(headers); }

std::string HttpReply::text() const {
  constexpr std::string_view kLatin1 = "iso-8859-1";
  const auto contentType = headers.value("Content-Type");
  if (!contentType) return net::decodeText(body, kLatin1);
  const auto media = net::parseMediaType(*contentType);
  if (auto charset = media.parameter("charset")) return net::decodeText(body, *charset);
  // With no charset given, JSON is read as UTF-8, and everything else is read as Latin-1, as when
  // there is no Content-Type at all.
  return net::decodeText(body, media.isJson() ? "utf-8" : kLatin1);
}

std::string HttpReply::textAs(std::string_view charset) const { return net::decodeText(body, charset); }

}  // namespace engine
