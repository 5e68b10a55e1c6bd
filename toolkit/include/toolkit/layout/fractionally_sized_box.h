// toolkit::FractionallySizedBox: a child sized to a fraction of the space.
//
//   FractionallySizedBox{.widthFactor = 0.5, .child = ...}
#pragma once

#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_fractionally_sized_box.h"

namespace toolkit {

// Each field is handed to the RenderFractionallySizedBox, both when it is created and on every
// rebuild.
struct FractionallySizedBox : RenderView {
  Alignment alignment = Alignment::center();
  // Empty passes the parent's constraints through on that axis; a factor such as 0.5 sizes the
  // child to that fraction of the space.
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderFractionallySizedBox>(alignment, widthFactor, heightFactor);
  }
  // All three setters run on every rebuild; setters return early on an equal value, so unchanged
  // fields cause no relayout.
  void updateRenderBox(BuildContext&, RenderFractionallySizedBox& box) const {
    box.setAlignment(alignment);
    box.setWidthFactor(widthFactor);
    box.setHeightFactor(heightFactor);
  }
};

}  // namespace toolkit
