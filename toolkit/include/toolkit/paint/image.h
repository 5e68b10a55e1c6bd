// toolkit::Image: a picture from an asset, a file, memory or the network,
// loaded and decoded off the UI thread (through the binding's image cache)
// to the requested size, then drawn like a RawImage.
//
//   Image{.source = engine::ImageSource::network(url), .width = 48, .height = 48,
//         .fit = BoxFit::cover, .cacheWidth = 96}
//
// While it loads, loadingBuilder's view shows (default: nothing, at the
// given size); when loading fails, errorBuilder's (default: nothing, and a
// debug line). An image already in the cache shows in the first frame.
// A change of source or decode size loads anew; a late result of a replaced
// load is ignored.
//
// An SVG is rendered at the media query's pixel ratio and drawn at its
// logical size (its own, or cacheWidth × cacheHeight, taken as logical
// pixels), so it is sharp at 150 % and 200 %; a change of ratio renders it
// again (the old picture shows meanwhile). Raster pictures are decoded as
// they are whatever the ratio (cacheWidth counts their pixels), but are
// loaded again on a change of ratio too: the format is known only once the
// bytes are decoded.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/image/image_request.h"
#include "engine/image/image_source.h"
#include "toolkit/core/view.h"
#include "toolkit/paint/render_image.h"

namespace toolkit {

struct Image : StatefulView {
  engine::ImageSource source = engine::ImageSource::asset("");
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxFit> fit;
  Alignment alignment = Alignment::center();
  std::optional<Color> color;
  engine::FilterQuality filterQuality = engine::FilterQuality::low;
  // Decode to this many pixels across (or down); 0 = the picture's own size.
  // An SVG: this many logical pixels, rendered at the pixel ratio.
  int cacheWidth = 0;
  int cacheHeight = 0;
  std::function<ViewRef(BuildContext&)> loadingBuilder;
  std::function<ViewRef(BuildContext&, std::exception_ptr)> errorBuilder;
  Key key;

  ImageSettings settings() const { return {width, height, fit, alignment, color, filterQuality}; }
  // What it asks the image cache for at the media query's `pixelRatio`
  // (precacheImage asks the same).
  engine::ImageRequest requestAt(double pixelRatio) const;
  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
