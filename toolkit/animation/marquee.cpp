/*
 * Builds a scrolling-text view. It merges the given style onto the ambient default text style,
 * resolves it at the media text scale factor, and passes it to a RenderMarquee with velocity, gap,
 * pause and direction. The render box is created once, and rebuilds hand it a new look through
 * setLook.
 */
#include "toolkit/animation/marquee.h"

#include "toolkit/animation/render_marquee.h"
#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

namespace {

struct MarqueeView : RenderView {
  MarqueeLook look;
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderMarquee>(look); }
  void updateRenderBox(BuildContext&, RenderMarquee& box) const { box.setLook(look); }
};

}  // namespace

ViewRef Marquee::build(BuildContext& context) const {
  const TextStyle merged = DefaultTextStyle::of(context).style.merge(style);
  return MarqueeView{.look = {.text = text,
                              .style = merged.resolve(MediaQuery::textScaleFactorOf(context)),
                              .velocity = velocity,
                              .gap = gap,
                              .pause = pause,
                              .textDirection = textDirection.value_or(Directionality::of(context))}};
}

}  // namespace toolkit
