// toolkit::AnimatedDefaultTextStyle: a DefaultTextStyle whose style blends
// from the old to the new one (sizes, colours, spacing; the weight steps).
//
//   AnimatedDefaultTextStyle{.style = active ? big : small, .duration = 650ms,
//                            .curve = Curves::easeInOutCubic, .child = Text{...}}
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "engine/text/paragraph_style.h"
#include "toolkit/animation/curve.h"
#include "toolkit/animation/implicit_defaults.h"
#include "toolkit/core/view.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

struct AnimatedDefaultTextStyle : StatefulView {
  TextStyle style;
  std::optional<engine::TextAlign> textAlign;
  bool softWrap = true;
  engine::TextOverflow overflow = engine::TextOverflow::clip;
  std::size_t maxLines = 0;
  engine::Duration duration = kImplicitAnimationDuration;
  Curve curve;
  std::function<void()> onEnd;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
