/*
 * Builds AppField as a focus ring around a glass surface around the toolkit's TextField. Most
 * fields are passed straight through, and a few defaults are derived. The TextField's own fill and
 * borders are made transparent so the glass is the only visible surface. The ring, with the same
 * corners, is drawn around it when focus is inside.
 */
#include "kit/fields.h"

#include <cassert>

#include "kit/glass.h"
#include "kit/theme/style.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/icon.h"

namespace quibs {

using namespace toolkit;

namespace {

// Between the prefix icon and the text.
constexpr double kIconGap = 8;

}  // namespace

ViewRef AppField::build(BuildContext&) const {
  // A controller is a precondition, checked only when asserts are enabled.
  assert(controller && "AppField needs a controller");
  // The glass is the field's only surface and edge.
  const BorderSide none{.color = Color(0x00000000), .width = 0};
  // An absent hint becomes an empty string. Without an icon the prefix is an empty ViewRef. With
  // one, it sits on the start side, 8 px before the text, through a directional end padding.
  InputDecoration decoration{.hint = hint.value_or(""),
                             .prefix = prefixIcon ? ViewRef(Padding{.padding = EdgeInsetsDirectional{.end = kIconGap},
                                                                    .child = Icon{.icon = *prefixIcon}})
                                                  : ViewRef(),
                             .fillColor = Color(0x00000000),
                             .enabledBorder = none,
                             .focusedBorder = none,
                             .counter = counter};
  // Derived defaults: minLines falls back to maxLines, so a field with maxLines 4 shows 4 lines
  // while empty. The keyboard is multi-line unless maxLines is 1, and the action key defaults to
  // done. The int counts are cast to size_t, so they must not be negative.
  return FocusWithinRing{
      .borderRadius = AppStyle::borderM,
      .child = LiquidGlass{
          .borderRadius = AppStyle::borderM,
          .variant = GlassVariant::regular,
          .opaque = false,
          .child = TextField{
              .controller = controller,
              .focusNode = focusNode,
              .decoration = std::move(decoration),
              .style = {.fontSize = fontSize, .fontWeight = fontWeight},
              .textAlign = textAlign,
              .directionFromContent = directionFromContent,
              .maxLines = static_cast<std::size_t>(maxLines),
              // Unless told fewer, the field shows all of its lines, empty or not.
              .minLines = static_cast<std::size_t>(minLines.value_or(maxLines)),
              .maxLength = maxLength ? std::optional<std::size_t>(static_cast<std::size_t>(*maxLength)) : std::nullopt,
              .keyboardType = keyboardType.value_or(maxLines == 1 ? KeyboardType::text : KeyboardType::multiline),
              .textInputAction = textInputAction.value_or(TextInputAction::done),
              .enabled = enabled,
              .autofocus = autofocus,
              .onChanged = onChanged,
              .onSubmitted = onSubmitted}}};
}

}  // namespace quibs
