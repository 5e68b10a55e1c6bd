/*
 * Builds the two pull-to-refresh views. AppRefresh wraps its child in the toolkit's
 * RefreshIndicator. AppRefreshMessage puts a centred message in a stretched, always-scrollable
 * view and hands that to AppRefresh, so both share one spinner setup.
 */
#include "kit/app_refresh.h"

#include "toolkit/layout/align.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/theme/media_query.h"

namespace quibs {

using namespace toolkit;

ViewRef AppRefresh::build(BuildContext& context) const {
  // Without an edgeOffset the spinner starts at the top safe inset read here, so a 24 px inset
  // gives 24. The key goes on as a Key only when one is given; otherwise the indicator gets an
  // empty Key.
  return RefreshIndicator{.onRefresh = onRefresh,
                          .edgeOffset = edgeOffset.value_or(MediaQuery::paddingOf(context).top),
                          .strokeWidth = 2.5,
                          .child = child,
                          .key = key ? Key(*key) : Key()};
}

ViewRef AppRefreshMessage::build(BuildContext&) const {
  ViewRef message = child;
  return AppRefresh{
      .onRefresh = onRefresh,
      .edgeOffset = edgeOffset,
      .child = LayoutBuilder{.builder = [message](BuildContext&, const BoxConstraints& constraints) -> ViewRef {
        // The box is at least as tall as the height the builder is given, so a short message still
        // fills the view and the always-scrollable physics let a pull anywhere register.
        return SingleChildScrollView{.physics = ScrollPhysics::alwaysScrollable(),
                                     .child = ConstrainedBox{.constraints = {.minHeight = constraints.maxHeight},
                                                             .child = Center{.child = message}}};
      }}};
}

}  // namespace quibs
