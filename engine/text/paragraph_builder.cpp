// ParagraphBuilder: collects text and its style spans.
#include "engine/text/paragraph_builder.h"

#include <cstdint>

namespace engine {
namespace {

// Appends `in` to `out`, replacing every invalid UTF-8 sequence by U+FFFD.
// Valid stretches are appended whole.
void appendValidUtf8(std::string& out, std::string_view in) {
  std::size_t i = 0, valid = 0;  // in[valid, i) is valid and not appended yet
  auto flush = [&] {
    out.append(in.substr(valid, i - valid));
    valid = i;
  };
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    std::uint32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(in[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    if (ok) {
      static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      i += len;
    } else {
      flush();
      out.append("\xEF\xBF\xBD");
      valid = ++i;
    }
  }
  flush();
}

}  // namespace

ParagraphBuilder::ParagraphBuilder(ParagraphStyle style) : style_(std::move(style)) {}

void ParagraphBuilder::pushStyle(const TextStyle& style) { stack_.push_back(style); }

void ParagraphBuilder::pop() {
  if (!stack_.empty()) stack_.pop_back();
}

void ParagraphBuilder::addText(std::string_view utf8) {
  if (utf8.empty()) return;
  std::size_t start = text_.size();
  appendValidUtf8(text_, utf8);
  const TextStyle& style = stack_.empty() ? style_.defaultStyle : stack_.back();
  if (!spans_.empty() && spans_.back().end == start && spans_.back().style == style) {
    spans_.back().end = text_.size();
    return;
  }
  spans_.push_back({start, text_.size(), style});
}

std::shared_ptr<Paragraph> ParagraphBuilder::build() {
  auto p = std::make_shared<Paragraph>(style_, std::move(text_), std::move(spans_));
  text_.clear();
  spans_.clear();
  stack_.clear();
  return p;
}

}  // namespace engine
