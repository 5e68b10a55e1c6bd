// engine::Layer: a picture that is replaced in place from frame to frame: a
// repaint boundary's recording, drawn by reference (Canvas::drawLayer).
//
// A picture that draws a layer stays the same when only the layer's picture
// changes, so a change inside a boundary records nothing above it. A
// rasterizer that keeps pixels between frames (Rasterizer::renderFrame)
// keeps a layer's pixels while its picture and where it is drawn stay the
// same, and redraws only what changed.
//
//   auto layer = engine::Layer::create();
//   layer->setPicture(boundaryCanvas.finishRecording());
//   parentCanvas.drawLayer(layer);
//
// UI thread only, like pictures.
#pragma once

#include <memory>

#include "engine/export.h"
#include "engine/paint/picture.h"

namespace engine {

class ENGINE_API Layer {
 public:
  [[nodiscard]] static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }

  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture) { picture_ = std::move(picture); }

 private:
  Picture picture_;
};

}  // namespace engine
