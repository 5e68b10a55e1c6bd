/*
 * Builds a Text view as a RichText, filling every unset field from the nearest DefaultTextStyle,
 * or from MediaQuery for the text scale.
 */
#include "toolkit/paint/text.h"

#include "toolkit/paint/rich_text.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

ViewRef Text::build(BuildContext& context) const { return richText(context); }

RichText Text::richText(BuildContext& context) const {
  const DefaultTextStyle& defaults = DefaultTextStyle::of(context);
  // The view's own style is merged over the default style, and the result becomes the root span's
  // style.
  const TextStyle base = defaults.style.merge(style);
  // With a span, the root holds no text and has that span as its only child. Otherwise the root
  // carries the plain text.
  TextSpan root =
      span ? TextSpan{.text = {}, .style = base, .children = {*span}} : TextSpan{.text = text, .style = base};
  // The text direction is passed on unset, so RichText::settings later falls back to the
  // Directionality.
  return RichText{.text = std::move(root),
                  .textAlign = textAlign.value_or(defaults.textAlign.value_or(engine::TextAlign::start)),
                  .textDirection = textDirection,
                  .directionFromContent = directionFromContent,
                  .softWrap = softWrap.value_or(defaults.softWrap),
                  .overflow = overflow.value_or(defaults.overflow),
                  .maxLines = maxLines.value_or(defaults.maxLines),
                  .textScaleFactor = textScaleFactor.value_or(MediaQuery::textScaleFactorOf(context))};
}

}  // namespace toolkit
