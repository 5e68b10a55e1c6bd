#include "toolkit/controls/divider.h"

#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

ViewRef Divider::build(BuildContext& context) const {
  const Color line = color.value_or(Theme::of(context).dividerColor);
  return SizedBox{.height = height,
                  .child = Center{.child = Padding{.padding = {.left = indent, .right = endIndent},
                                                   .child = SizedBox{.width = kInfinity,
                                                                     .height = thickness,
                                                                     .child = ColoredBox{.color = line}}}}};
}

}  // namespace toolkit
