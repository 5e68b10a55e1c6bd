// toolkit::LayoutBuilder: builds its child during layout, from the
// constraints its parent gives it (a layout that depends on the space).
//
//   LayoutBuilder{.builder = [](BuildContext&, const BoxConstraints& c) -> ViewRef {
//     return c.maxWidth >= 720 ? wide() : compact();
//   }}
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_layout_builder.h"

namespace toolkit {

struct LayoutBuilder : RenderView {
  std::function<ViewRef(BuildContext&, const BoxConstraints&)> builder;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderLayoutBuilder>(); }
  std::unique_ptr<Node> createNode() const;
};

}  // namespace toolkit
