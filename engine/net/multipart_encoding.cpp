/*
 * Turns a MultipartForm into a SegmentBody. Each part is written as a "--boundary" line, its
 * headers, its content and a CRLF, and a closing "--boundary--" line ends the body. Text is
 * gathered in one string and flushed as a byte segment only before each file-path part, whose file
 * becomes its own streamed segment. The body therefore alternates text and file segments in part
 * order.
 */
#include "net/multipart_encoding.h"

#include <random>
#include <utility>

namespace engine::net {

namespace {

// Quoted names may not break out of their quotes or their header line; this
// is the escaping browsers use.
std::string quotedName(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "%22";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      default:
        out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

// A content type comes from the caller; it must stay on its own line.
std::string oneLine(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string partHead(const MultipartForm::Part& part) {
  std::string head = "Content-Disposition: form-data; name=" + quotedName(part.name);
  // Both kinds of file part, on disk or in memory, carry a filename and a Content-Type; plain
  // fields carry only a name.
  if (part.kind != MultipartForm::PartKind::field) {
    head += "; filename=" + quotedName(part.fileName) + "\r\nContent-Type: " + oneLine(part.contentType);
  }
  return head + "\r\n\r\n";
}

}  // namespace

EncodedForm encodeMultipart(const MultipartForm& form, const std::string& boundary) {
  EncodedForm out;
  out.body = std::make_unique<SegmentBody>();
  out.contentType = "multipart/form-data; boundary=" + boundary;
  const std::string delimiter = "--" + boundary + "\r\n";
  std::string pending;  // text between file segments
  for (const auto& part : form.parts()) {
    pending += delimiter + partHead(part);
    if (part.kind == MultipartForm::PartKind::filePath) {
      out.body->addBytes(std::exchange(pending, {}));
      out.body->addFile(part.path);
    } else {
      pending += part.content;
    }
    pending += "\r\n";
  }
  // For example, a single field a=1 with boundary B encodes as "--B\r\nContent-Disposition:
  // form-data; name=\"a\"\r\n\r\n1\r\n--B--\r\n".
  pending += "--" + boundary + "--\r\n";
  out.body->addBytes(std::move(pending));
  return out;
}

std::string makeBoundary() {
  static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::random_device seed;
  std::mt19937_64 random(seed());
  // sizeof counts the terminating NUL, so the highest index is 61 and every pick is one of the 62
  // letters and digits.
  std::uniform_int_distribution<int> pick(0, sizeof(kChars) - 2);
  std::string boundary = "quibs-form-";
  for (int i = 0; i < 32; ++i) boundary.push_back(kChars[pick(random)]);
  return boundary;
}

}  // namespace engine::net
