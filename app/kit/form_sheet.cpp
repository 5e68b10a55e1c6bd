/*
 * Builds the sheet's body: a centred title and subtitle in theme colours, then the caller's
 * children stretched below them. All of it sits in one shrink-wrapped scroll view, padded 20 on
 * each side and raised by the bottom view inset.
 */
#include "kit/form_sheet.h"

#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/sliver_padding.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

ViewRef FormSheet::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  std::vector<ViewRef> column{Text{.text = title,
                                   .style = {.color = scheme.secondary, .fontSize = 20, .fontWeight = FontWeight::w700},
                                   .textAlign = TextAlign::center},
                              SizedBox{.height = 6},
                              Text{.text = subtitle,
                                   .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.35},
                                   .textAlign = TextAlign::center},
                              SizedBox{.height = 20}};
  // The caller's views follow the 20 px gap after the subtitle, in their given order. They are
  // copied in, not moved, since build is const.
  column.insert(column.end(), children.begin(), children.end());
  ViewRef form = Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = std::move(column)};
  // Padding the whole scroll view by the bottom inset keeps the form above an on-screen keyboard.
  // shrinkWrap lets the sheet take only the form's height, and it scrolls once the form is taller
  // than the space.
  return Padding{.padding = EdgeInsets{.bottom = MediaQuery::of(context).viewInsets.bottom},
                 .child = CustomScrollView{
                     .sizing = ViewportSizing::shrinkWrap,
                     .slivers = {SliverPadding{.padding = EdgeInsets{.left = 20, .top = 20, .right = 20, .bottom = 20},
                                               .child = SliverToBoxAdapter{.child = std::move(form)}}}}};
}

}  // namespace quibs
