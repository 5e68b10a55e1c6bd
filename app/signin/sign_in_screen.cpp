/*
 * Builds the sign-in page from theme, translations and the keyboard inset, read afresh on each
 * build: a centred column of logo, headings and two full-width buttons, inside a scroll area that
 * keeps the legal footer at the bottom. The filled and the outlined button both lay out their mark
 * and label through buttonContent. Both buttons call showEmailPhoneBottomSheet, which opens the
 * sheet in a modal and returns without waiting; they differ only in the flags they pass.
 */
#include "signin/sign_in_screen.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "kit/legal_footer.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// Used both as the box height and as the TextButton's minHeight, so the tap area and the drawn
// button stay the same 56.
constexpr double kButtonHeight = 56;
// Caps the logo-and-buttons column; in a wider space it stays 440 wide and Center puts the
// leftover width on both sides.
constexpr double kContentMaxWidth = 440;
const char* const kLogo = "assets/images/logo_new.svg";
const char* const kTelegramMark = "assets/icons/telegram.svg";

// The button's mark and label, centred, the label on one line.
ViewRef buttonContent(ViewRef mark, const std::string& label) {
  // The label sits in Flexible, so when the button is narrower than mark, 10 of spacing and the
  // whole label, the label shrinks and ends in an ellipsis instead of overflowing the row.
  return Row{
      .mainAxisAlignment = MainAxisAlignment::center,
      .spacing = 10,
      .children = {std::move(mark), Flexible{.child = Text{.text = label,
                                                           .style = {.fontSize = 16, .fontWeight = FontWeight::w600},
                                                           .maxLines = 1,
                                                           .overflow = TextOverflow::ellipsis}}}};
}

// A full-width filled button, 56 high, with an icon and a one-line label.
struct LoginButton : StatelessView {
  IconData icon;
  std::string label;
  std::function<void()> onPressed;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // The infinite width makes the button as wide as its column allows, which the stretch
    // alignment and the 440 cap decide. Its colours are the page's swapped: the page is filled
    // with primary, the button with secondary.
    return SizedBox{.width = kInfinity,
                    .height = kButtonHeight,
                    .child = TextButton{.onPressed = onPressed,
                                        .foregroundColor = scheme.primary,
                                        .backgroundColor = scheme.secondary,
                                        .borderRadius = AppStyle::borderM,
                                        .padding = EdgeInsets::symmetric(16, 0),
                                        .minHeight = kButtonHeight,
                                        .child = buttonContent(Icon{.icon = icon, .size = 22}, label)}};
  }
};

// The same, outlined in the ink colour; its mark is an icon or an SVG
// asset drawn 20 × 20 in the ink colour.
struct SocialLoginButton : StatelessView {
  std::optional<IconData> icon;
  std::optional<std::string> svgAsset;
  std::string label;
  std::function<void()> onPressed;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // An SVG asset wins over an icon when both are set, and with neither the mark is an empty
    // ViewRef. The SVG is tinted with the ink colour and decoded at the 20 × 20 it is drawn at.
    ViewRef mark = svgAsset ? ViewRef(Image{.source = engine::ImageSource::asset(*svgAsset),
                                            .width = 20,
                                            .height = 20,
                                            .color = ink,
                                            .cacheWidth = 20,
                                            .cacheHeight = 20})
                   : icon   ? ViewRef(Icon{.icon = *icon, .size = 20})
                            : ViewRef();
    // The 1.5 outline comes from the DecoratedBox around a TextButton with no fill, so the page
    // colour shows inside it; both use borderM, so the press highlight follows the outline's
    // corners.
    return SizedBox{
        .width = kInfinity,
        .height = kButtonHeight,
        .child = DecoratedBox{.decoration = {.border = Border::all(ink, 1.5), .borderRadius = AppStyle::borderM},
                              .child = TextButton{.onPressed = onPressed,
                                                  .foregroundColor = ink,
                                                  .borderRadius = AppStyle::borderM,
                                                  .padding = EdgeInsets::symmetric(16, 0),
                                                  .minHeight = kButtonHeight,
                                                  .child = buttonContent(std::move(mark), label)}}};
  }
};

}  // namespace

ViewRef SignInScreen::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const S& s = S::of(context);
  // The keyboard's height, 0 when hidden; as bottom padding it makes the scroll area end above the
  // keyboard.
  const double keyboard = MediaQuery::of(context).viewInsets.bottom;

  // Built once outside the LayoutBuilder and copied into its builder, which only places it.
  // Stretch makes both buttons as wide as the column. Both handlers capture context by reference;
  // the word Telegram goes to signin_with as a fixed text.
  ViewRef content = ConstrainedBox{
      .constraints = {.maxWidth = kContentMaxWidth},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .children = {
              Center{.child = Image{.source = engine::ImageSource::asset(kLogo),
                                    .width = 50,
                                    .height = 50,
                                    .color = scheme.secondary,
                                    .cacheWidth = 50,
                                    .cacheHeight = 50,
                                    .key = probeKey("signin.logo")}},
              SizedBox{.height = 20},
              Text{.text = s.welcome(),
                   .style = {.fontSize = 28, .fontWeight = FontWeight::w700},
                   .textAlign = TextAlign::center},
              SizedBox{.height = 8},
              Text{.text = s.signin_hint(),
                   .style = {.color = scheme.onSurfaceVariant, .fontSize = 14},
                   .textAlign = TextAlign::center},
              SizedBox{.height = 32},
              LoginButton{.icon = AppIcons::mail,
                          .label = s.signin_with(s.email_or_phone()),
                          .onPressed = [&context] { showEmailPhoneBottomSheet(context); },
                          .key = probeKey("signin.email")},
              SizedBox{.height = 12},
              SocialLoginButton{
                  .svgAsset = std::string(kTelegramMark),
                  .label = s.signin_with("Telegram"),
                  .onPressed =
                      [&context] { showEmailPhoneBottomSheet(context, {.startOnOtp = true, .telegramMode = true}); },
                  .key = probeKey("signin.telegram")},
          }}};

  return ColoredBox{
      .color = scheme.primary,
      .child = Padding{
          .padding = EdgeInsets{.bottom = keyboard},
          // Clear of the shell's bars, which lie over the page.
          .child = SafeArea{
              .child = LayoutBuilder{.builder = [content](BuildContext&, const BoxConstraints& constraints) -> ViewRef {
                // An unbounded height gives no minimum, so the column takes its own height.
                // Otherwise the minimum is the full height: with 800 given, the 24 padding leaves
                // at least 752; if content and footer take 532, spaceBetween shares the other 220
                // as 110 above the content and 110 below, the empty first box holding the top
                // edge.
                const double fill = std::isfinite(constraints.maxHeight) ? constraints.maxHeight : 0;
                // At least the height given: the content in the middle, the
                // footer at the bottom; taller content scrolls.
                return SingleChildScrollView{
                    .child =
                        ConstrainedBox{
                            .constraints = {.minHeight = fill},
                            .child =
                                Padding{.padding = EdgeInsets::symmetric(24, 24),
                                        .child =
                                            Column{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                                   .children = {SizedBox{.height = 0}, Center{.child = content},
                                                                Padding{.padding = EdgeInsets{.top = 32},
                                                                        .child = LegalFooter{.showVersion = false}}}}}},
                    .key = probeKey("signin.scroll")};
              }}}}};
}

// The builder keeps its own copy of flags, so the sheet does not depend on the caller's argument
// once this returns; since the call is not awaited, nothing runs when the sheet closes.
void SignInScreen::showEmailPhoneBottomSheet(BuildContext& context, EmailPhoneSheetFlags flags) {
  const Radius top = Radius::circular(24);
  unawaited(showAppModal(
      context, [flags](BuildContext&) { return emailPhoneSheet(flags); },
      {.backgroundColor = Color::transparent(), .sheetShape = BorderRadius{.topLeft = top, .topRight = top}}));
}

}  // namespace quibs
