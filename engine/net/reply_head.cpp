/*
 * Implements ReplyHeadReader, which keeps the last status and the fields read since that status
 * line. read classifies each line and updates that state, and takeHeaders moves the fields out.
 */
#include "net/reply_head.h"

#include <utility>

namespace engine::net {

namespace {

// Strips leading spaces and tabs, and trailing spaces, tabs, CR and LF, so a line may arrive with
// its line break still attached.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "HTTP/1.1 200 OK", "HTTP/2 404" -> the status code; 0 unless a code of
// three digits (100 to 999) follows the first space.
int statusOf(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  const auto code = line.substr(space + 1);
  // For example, "HTTP/1.1 200 OK" gives 200, while "HTTP/1.1 099" (leading zero), "HTTP/1.1 20"
  // and "HTTP/1.1 2000" give 0.
  if (code.size() < 3 || code[0] < '1' || code[0] > '9' || !isDigit(code[1]) || !isDigit(code[2])) return 0;
  if (code.size() > 3 && isDigit(code[3])) return 0;
  return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

}  // namespace

ReplyHeadReader::Line ReplyHeadReader::read(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    status_ = statusOf(line);
    fields_.clear();
    return Line::status;
  }
  const auto content = trimmed(line);
  // A line made only of spaces or tabs also counts as the end of the head.
  if (content.empty()) return Line::end;
  if (line.front() == ' ' || line.front() == '\t') {
    if (!fields_.empty()) {
      auto& value = fields_.back().value;
      // A folded line with no field before it is dropped; otherwise it is joined to the previous
      // value with one space.
      if (!value.empty()) value.push_back(' ');
      value.append(content);
    }
    return Line::field;
  }
  const auto colon = content.find(':');
  if (colon != std::string_view::npos) {
    fields_.push_back(
        {std::string(trimmed(content.substr(0, colon))), std::string(trimmed(content.substr(colon + 1)))});
  }
  return Line::field;
}

HttpHeaders ReplyHeadReader::takeHeaders() {
  HttpHeaders headers;
  for (auto& field : fields_) headers.add(std::move(field.name), std::move(field.value));
  fields_.clear();
  return headers;
}

void ReplyHeadReader::reset() {
  status_ = 0;
  fields_.clear();
}

}  // namespace engine::net
