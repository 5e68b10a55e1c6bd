// The build functions of the explicit transitions: each rebuilds a small
// paint view on every tick of its animation.
#include <algorithm>

#include "toolkit/animation/fade_transition.h"
#include "toolkit/animation/scale_transition.h"
#include "toolkit/animation/size_transition.h"
#include "toolkit/animation/slide_transition.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/clip_rect.h"
#include "toolkit/paint/fractional_translation.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/transform.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

ViewRef FadeTransition::build(BuildContext&) const {
  Animation<double>* source = opacity;
  // Without an animation the child is returned bare, so nothing rebuilds on ticks.
  if (!source) return child;
  // Only the builder runs again when the animation notifies. The child is handed in as c, not
  // captured.
  return ListenableBuilder{.listenable = source,
                           .builder = [source](BuildContext&, const ViewRef& c) -> ViewRef {
                             return Opacity{.opacity = source->value(), .child = c};
                           },
                           .child = child};
}

ViewRef SlideTransition::build(BuildContext& context) const {
  Animation<Offset>* source = position;
  if (!source) return child;
  const MediaQueryData* media = wholeDevicePixels ? MediaQuery::maybeOf(context) : nullptr;
  // The pixel ratio is looked up only when wholeDevicePixels is set. Otherwise, and when no
  // MediaQuery is found, 0 is passed.
  const double ratio = media ? media->devicePixelRatio : 0;
  return ListenableBuilder{.listenable = source,
                           .builder = [source, ratio](BuildContext&, const ViewRef& c) -> ViewRef {
                             return FractionalTranslation{
                                 .translation = source->value(), .pixelRatio = ratio, .child = c};
                           },
                           .child = child};
}

ViewRef ScaleTransition::build(BuildContext&) const {
  Animation<double>* source = scale;
  if (!source) return child;
  // Copied into a local so that the lambda captures the value and not this.
  const Alignment pivot = alignment;
  return ListenableBuilder{.listenable = source,
                           .builder = [source, pivot](BuildContext&, const ViewRef& c) -> ViewRef {
                             const double s = source->value();
                             return Transform{.transform = Matrix::scaling(s, s), .alignment = pivot, .child = c};
                           },
                           .child = child};
}

ViewRef SizeTransition::build(BuildContext&) const {
  Animation<double>* source = sizeFactor;
  if (!source) return child;
  const Axis along = axis;
  const double at = axisAlignment;
  return ListenableBuilder{
      .listenable = source,
      .builder = [source, along, at](BuildContext&, const ViewRef& c) -> ViewRef {
        // A value below 0, such as −0.1 from an overshooting curve, gives factor 0.
        const double factor = std::max(0.0, source->value());
        const bool vertical = along == Axis::vertical;
        // The factor shrinks only the animated axis, and the other axis keeps the child's size.
        // The cross position is fixed at −1 and axisAlignment places the child along the animated
        // axis. ClipRect hides what the shrunken Align cuts off.
        return ClipRect{.child = Align{.alignment = vertical ? Alignment{-1, at} : Alignment{at, -1},
                                       .widthFactor = vertical ? std::nullopt : std::optional<double>(factor),
                                       .heightFactor = vertical ? std::optional<double>(factor) : std::nullopt,
                                       .child = c}};
      },
      .child = child};
}

}  // namespace toolkit
