// Reading a reply's head line by line, as a transport receives it: a status
// line ("HTTP/1.1 200 OK", "HTTP/2 404"), "Name: value" fields, an empty
// line. Names and values are trimmed of spaces and tabs; an obsolete folded
// line (starting with a space or tab) continues the previous value; a line
// with no colon is no field and is passed over. A status line starts the
// head afresh, so the fields of an informational (1xx) reply do not carry
// over to the final one. Internal to the engine; the fuzz target
// fuzz_http_reply reads through it too.
#pragma once

#include <string_view>
#include <vector>

#include "engine/net/http_headers.h"

namespace engine::net {

class ReplyHeadReader {
 public:
  enum class Line { status, field, end };

  // Reads one line, with or without its line break, and says what it was
  // (`field` also for a line that is passed over).
  Line read(std::string_view line);

  // The status of the last status line, 100 to 999; 0 when there was none
  // or it had no three-digit code.
  [[nodiscard]] int status() const noexcept { return status_; }
  [[nodiscard]] const std::vector<HttpHeader>& fields() const noexcept { return fields_; }
  // The fields read, as headers; the reader keeps none of them.
  [[nodiscard]] HttpHeaders takeHeaders();
  // Forgets the status and the fields, for another reply.
  void reset();

 private:
  int status_ = 0;
  std::vector<HttpHeader> fields_;
};

}  // namespace engine::net
