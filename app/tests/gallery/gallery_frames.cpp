/*
 * Builds the two frames that gallery entries put their views in. ModalFrame paints the page
 * colour, a full-size barrier over it, and then the content on a rounded surface, picking a dialog
 * or a bottom sheet from the window's shape. pageFrame puts the content on the page colour inside
 * a vertical scroll view whose minimum height is the window's height.
 */
#include "gallery/gallery_frames.h"

#include <utility>

#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {

using namespace toolkit;

namespace {

constexpr double kDialogMaxWidth = 480;
constexpr double kDialogRadius = 24;
constexpr double kSheetRadius = 20;

struct ModalFrame : StatelessView {
  ViewRef content;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Size window = MediaQuery::sizeOf(context);
    // Only strictly wider than tall counts as wide, so a square window such as 720 × 720 gets the
    // bottom sheet.
    const bool wide = window.width > window.height;
    const BorderRadius corners =
        wide ? BorderRadius::circular(kDialogRadius)
             : BorderRadius{.topLeft = Radius::circular(kSheetRadius), .topRight = Radius::circular(kSheetRadius)};
    ViewRef surface = DecoratedBox{.decoration = {.color = theme.colorScheme.surface, .borderRadius = corners},
                                   .child = ClipRRect{.borderRadius = corners, .child = content}};
    // A dialog is held to at most 480 wide and kept clear of the window edges by padding before it
    // is centred; otherwise the surface is aligned to the bottom centre.
    ViewRef placed =
        wide ? ViewRef(Center{.child = Padding{.padding = EdgeInsets::symmetric(40, 24),
                                               .child = ConstrainedBox{.constraints = {.maxWidth = kDialogMaxWidth},
                                                                       .child = surface}}})
             : ViewRef(Align{.alignment = Alignment::bottomCenter(), .child = surface});
    // The Stack paints its children in order: page colour, then the barrier filling the window,
    // then the placed surface on top.
    return ColoredBox{.color = theme.scaffoldBackgroundColor,
                      .child = Stack{.children = {Positioned::fill(ColoredBox{.color = kDefaultBarrierColor}),
                                                  Positioned::fill(placed)}}};
  }
};

}  // namespace

ViewRef modalFrame(ViewRef content) { return ModalFrame{.content = std::move(content)}; }

ViewRef pageFrame(ViewRef content, EdgeInsets padding) {
  // LayoutBuilder reads the window's constraints outside the scroll view, whose child gets an
  // unbounded height, so maxHeight here is the real window height.
  return LayoutBuilder{.builder = [content = std::move(content), padding](BuildContext& context,
                                                                          const BoxConstraints& window) -> ViewRef {
    // At least as tall as the window, so short content sits in its middle.
    return ColoredBox{
        .color = Theme::of(context).scaffoldBackgroundColor,
        .child = SingleChildScrollView{
            .child = ConstrainedBox{.constraints = {.minHeight = window.maxHeight},
                                    .child = Padding{.padding = padding, .child = Center{.child = content}}}}};
  }};
}

}  // namespace quibs::gallery
