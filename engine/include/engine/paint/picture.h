// engine::Picture: an immutable recording of drawing operations (a display
// list), made by Canvas::finishRecording().
//
// Copies share the recording, so a Picture is cheap to keep, pass and draw
// into another canvas. It refers to the paragraphs and images it draws (held
// by shared ownership); a paragraph laid out again after recording replays
// with its new layout. Pictures are made and replayed on the UI thread.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/export.h"
#include "engine/paint/rect.h"

namespace engine {

struct DisplayList;  // engine-private

class ENGINE_API Picture {
 public:
  Picture() = default;  // empty: draws nothing

  bool isEmpty() const;
  // The number of recorded operations (for tests and statistics).
  std::size_t operationCount() const;
  // A conservative bound of what the picture draws, in its own coordinates
  // (before any clip); Rect::largest() when unknown (drawColor, drawPaint).
  Rect bounds() const;

  // Engine-private: the recording itself.
  const std::shared_ptr<const DisplayList>& displayList() const { return list_; }
  explicit Picture(std::shared_ptr<const DisplayList> list) : list_(std::move(list)) {}

 private:
  std::shared_ptr<const DisplayList> list_;
};

}  // namespace engine
