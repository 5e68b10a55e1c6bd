// toolkit::RenderImage: draws decoded pixels, fitted into its box.
//
// Its size: the given width/height, else the image's own size (one logical
// pixel per image pixel, or per scale() pixels for a picture rendered at a
// pixel ratio), kept in proportion within the constraints; the
// smallest allowed size while there is no image. The image is placed by
// `fit` (default: scale down) and `alignment`, clipped to the box.
#pragma once

#include <optional>

#include "engine/image/image.h"
#include "engine/paint/paint.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/box_fit.h"
#include "toolkit/layout/render_box.h"

namespace toolkit {

struct ImageSettings {
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxFit> fit;
  Alignment alignment = Alignment::center();
  // Every pixel takes this colour, keeping its coverage.
  std::optional<Color> color;
  engine::FilterQuality filterQuality = engine::FilterQuality::low;
  friend bool operator==(const ImageSettings&, const ImageSettings&) = default;
};

class RenderImage final : public RenderBox {
 public:
  RenderImage(engine::Image image, ImageSettings settings) : image_(std::move(image)), settings_(settings) {}

  const engine::Image& image() const { return image_; }
  void setImage(engine::Image image);
  void setSettings(const ImageSettings& settings);

  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderImage"; }

 protected:
  void performLayout() override;

 private:
  engine::Image image_;
  ImageSettings settings_;
};

}  // namespace toolkit
