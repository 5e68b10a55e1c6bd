// engine::ParagraphBuilder: assembles styled text (spans) into a Paragraph.
//
//   ParagraphBuilder b(style);
//   b.pushStyle(bold); b.addText("Hello "); b.pop(); b.addText("world");
//   auto paragraph = b.build();
//   paragraph->layout(200);
//
// Text is UTF-8; invalid bytes are replaced by U+FFFD (so offsets always
// refer to the paragraph's own text(), which may differ from the input then).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/export.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_style.h"
#include "engine/text/text_style.h"

namespace engine {

class ENGINE_API ParagraphBuilder {
 public:
  explicit ParagraphBuilder(ParagraphStyle style);

  // Text added from now on takes `style`, until the matching pop().
  void pushStyle(const TextStyle& style);
  // Extra pops are ignored.
  void pop();
  void addText(std::string_view utf8);

  // The paragraph, not yet laid out. The builder is empty afterwards.
  [[nodiscard]] std::shared_ptr<Paragraph> build();

 private:
  ParagraphStyle style_;
  std::vector<TextStyle> stack_;
  std::string text_;
  std::vector<Paragraph::Span> spans_;
};

}  // namespace engine
