// The HTTP reply's head and text: the input is a reply head (a status line,
// header lines, an empty line), read by the transport's own reader, and a
// body. Checks that reader (statuses of three digits, trimmed fields, a
// status line starting afresh), the Content-Length reading, the
// Content-Type parser, the charset decoders and HttpReply::text(): failures
// are format Errors, decoded text is always valid UTF-8, and the UTF-8
// validator agrees with the one the JSON reader uses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/error.h"
#include "engine/net/http_reply.h"
#include "fuzz_check.h"
#include "net/content_length.h"
#include "net/media_type.h"
#include "net/reply_head.h"
#include "net/text_decoding.h"
#include "value/utf8.h"

namespace {

using engine::Error;

// Without spaces or tabs at the start, nor those or line breaks at the end.
bool isTrimmed(std::string_view text) {
  if (text.empty()) return true;
  const char first = text.front(), last = text.back();
  return first != ' ' && first != '\t' && last != ' ' && last != '\t' && last != '\r' && last != '\n';
}

// The head as the transport reads it, line by line up to the first empty
// one; returns the rest (the body). Checks what the reader makes of each
// line.
std::string_view readHead(std::string_view input, engine::HttpReply& reply) {
  engine::net::ReplyHeadReader head;
  while (!input.empty()) {
    const auto end = input.find('\n');
    const auto line = input.substr(0, end == std::string_view::npos ? input.size() : end + 1);
    input.remove_prefix(line.size());
    const auto kind = head.read(line);
    if (kind == engine::net::ReplyHeadReader::Line::status) {
      FUZZ_CHECK(head.fields().empty(), "a status line starts the head afresh");
    }
    if (kind == engine::net::ReplyHeadReader::Line::end) break;
  }
  FUZZ_CHECK(head.status() == 0 || (head.status() >= 100 && head.status() <= 999), "a status has three digits");
  for (const auto& field : head.fields()) {
    FUZZ_CHECK(field.name.find(':') == std::string::npos, "a name ends at the first colon");
    FUZZ_CHECK(isTrimmed(field.name) && isTrimmed(field.value), "names and values are trimmed");
  }
  reply.status = head.status();
  reply.headers = head.takeHeaders();
  return input;
}

// The JSON reader's validator, walked over the whole text.
bool validByValueUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const int length = engine::utf8::sequenceLength(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isLowerToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return engine::net::isTokenChar(c) && !(c >= 'A' && c <= 'Z'); });
}

void checkContentLength(const engine::HttpHeaders& headers) {
  const auto field = headers.value("Content-Length");
  const auto length = engine::net::contentLengthOf(headers);
  if (!length) {
    FUZZ_CHECK(!field || !isDigits(*field) || field->size() > 18, "a short decimal Content-Length is read");
    return;
  }
  FUZZ_CHECK(field && isDigits(*field), "only a decimal Content-Length is read");
  FUZZ_CHECK(std::to_string(*length) == field->substr(std::min(field->find_first_not_of('0'), field->size() - 1)),
             "Content-Length reads as its digits");
}

void checkContentType(const engine::HttpHeaders& headers) {
  const auto field = headers.value("Content-Type");
  if (!field) return;
  engine::net::MediaType media;
  try {
    media = engine::net::parseMediaType(*field);
  } catch (const Error& error) {
    FUZZ_CHECK(error.kind() == Error::Kind::format, "a bad media type is a format error");
    return;
  }
  FUZZ_CHECK(isLowerToken(media.type) && isLowerToken(media.subtype), "type and subtype are lower-case tokens");
  for (const auto& [name, value] : media.parameters) {
    FUZZ_CHECK(isLowerToken(name), "parameter names are lower-case tokens");
  }
}

void checkCharsets(std::string_view body) {
  const bool valid = engine::net::isValidUtf8(body);
  FUZZ_CHECK(valid == validByValueUtf8(body), "both UTF-8 validators agree");
  try {
    FUZZ_CHECK(engine::net::decodeText(body, "UTF-8") == body && valid, "valid UTF-8 decodes to itself");
  } catch (const Error& error) {
    FUZZ_CHECK(!valid && error.kind() == Error::Kind::format, "only invalid UTF-8 fails");
  }
  const auto high =
      std::count_if(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  const auto latin1 = engine::net::decodeText(body, "latin1");
  FUZZ_CHECK(engine::net::isValidUtf8(latin1), "Latin-1 decodes to valid UTF-8");
  FUZZ_CHECK(latin1.size() == body.size() + std::size_t(high), "each Latin-1 byte is one character");
  try {
    FUZZ_CHECK(engine::net::decodeText(body, "us-ascii") == body && high == 0, "ASCII decodes to itself");
  } catch (const Error& error) {
    FUZZ_CHECK(high > 0 && error.kind() == Error::Kind::format, "only non-ASCII bytes fail");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::HttpReply reply;
  reply.body = std::string(readHead({reinterpret_cast<const char*>(data), size}, reply));
  checkContentLength(reply.headers);
  checkContentType(reply.headers);
  checkCharsets(reply.body);
  try {
    FUZZ_CHECK(engine::net::isValidUtf8(reply.text()), "reply text is valid UTF-8");
  } catch (const Error& error) {
    FUZZ_CHECK(error.kind() == Error::Kind::format, "undecodable text is a format error");
  }
  return 0;
}
