/*
 * Builds ProfileLink as a centred row holding the author pill and, unless hideFollow, an 8 px gap
 * and the follow button. The pill is a TextButton whose row shows the avatar from avatar(), the
 * one-line name and the follower count. The follow button is ProfileActionButton wrapped in
 * Semantics that carries followLabel and the checked state. Both use AppStyle::chipFill behind ink
 * content and corners of kPillRadius, so they read as one group.
 */
#include "kit/buttons/profile_link.h"

#include <string>
#include <utility>

#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

constexpr double kPillRadius = 20;
// The pill's minimum height and the follow button's side, so the two line up at 32.
constexpr double kHeight = 32;
// 18 px across, so the clipped image is a circle of radius 9, the same size as the fallback glyph.
constexpr double kAvatarDiameter = 18;
constexpr double kGap = 8;

// The follow button beside the pill.
struct ProfileActionButton : StatelessView {
  IconData icon;
  std::function<void()> onTap;
  // The glyph is the filled one (already followed). The icon font draws
  // each glyph in one style, so the caller picks the glyph to match.
  bool filled = false;
  Key key;

  // A square of kHeight with zero padding keeps the 16 px glyph centred. The disabled foreground
  // matches the enabled one, so a button without onTap keeps its look.
  ViewRef build(BuildContext& context) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color fill = AppStyle::chipFill(scheme);
    return SizedBox{.width = kHeight,
                    .height = kHeight,
                    .child = TextButton{.onPressed = onTap,
                                        .foregroundColor = scheme.secondary,
                                        .backgroundColor = fill,
                                        .disabledForegroundColor = scheme.secondary,
                                        .borderRadius = BorderRadius::circular(kPillRadius),
                                        .padding = EdgeInsets::all(0),
                                        .minHeight = kHeight,
                                        .child = Icon{.icon = icon, .size = 16, .color = scheme.secondary}}};
  }
};

// Returns the person glyph when there is no address or it is empty. The same glyph stands in while
// the image loads and when it fails, so the pill keeps its size in every state.
ViewRef avatar(const std::optional<std::string>& url, Color ink) {
  ViewRef glyph = Icon{.icon = AppIcons::person, .size = kAvatarDiameter, .color = ink};
  if (!url || url->empty()) return glyph;
  // cacheWidth 64 has the image decoded at 64 px wide rather than its full size; the cover fit
  // then fills the 18 px square before the oval clips it.
  return ClipOval{.child = Image{.source = engine::ImageSource::network(*url),
                                 .width = kAvatarDiameter,
                                 .height = kAvatarDiameter,
                                 .fit = BoxFit::cover,
                                 .cacheWidth = 64,
                                 .loadingBuilder = [glyph](BuildContext&) { return glyph; },
                                 .errorBuilder = [glyph](BuildContext&, std::exception_ptr) { return glyph; }}};
}

}  // namespace

ViewRef ProfileLink::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const Color ink = scheme.secondary;
  const Color fill = AppStyle::chipFill(scheme);

  // The padding is directional: 7 at the start beside the round avatar and 12 at the end, so in
  // right-to-left languages the 7 px sits at the right.
  ViewRef pill = TextButton{
      .onPressed = onTap,
      .foregroundColor = ink,
      .backgroundColor = fill,
      .disabledForegroundColor = ink,
      .borderRadius = BorderRadius::circular(kPillRadius),
      .padding = EdgeInsetsDirectional{.start = 7, .top = 4, .end = 12, .bottom = 4},
      .minHeight = kHeight,
      .child = Row{
          .mainAxisSize = MainAxisSize::min,
          .spacing = 6,
          .children = {avatar(avatarUrl, ink),
                       Flexible{.child = Text{.text = name,
                                              .style = {.color = ink, .fontSize = 13, .fontWeight = FontWeight::w600},
                                              .maxLines = 1,
                                              .overflow = TextOverflow::ellipsis,
                                              .directionFromContent = true}},
                       Text{.text = std::to_string(followersCount),
                            .style = {.color = scheme.onSurfaceVariant, .fontSize = 11, .fontWeight = FontWeight::w400},
                            .maxLines = 1}}}};

  // Only the pill is Flexible, so when room runs short it narrows and its name ellipsizes while
  // the follow button keeps 32 × 32.
  std::vector<ViewRef> children{Flexible{.child = std::move(pill)}};
  if (!hideFollow) {
    children.push_back(SizedBox{.width = kGap});
    // Semantics gives the button followLabel and reports it as checked while the viewer follows.
    // The glyph shows the same state: a filled person with a tick, or an outlined person with a
    // plus.
    children.push_back(
        Semantics{.properties = {.label = followLabel, .checked = following},
                  .child = ProfileActionButton{.icon = following ? AppIcons::how_to_reg : AppIcons::person_add_alt,
                                               .onTap = onFollow,
                                               .filled = following}});
  }
  // mainAxisSize min makes the row only as wide as the pill and button, and center places them in
  // the middle of whatever width the row ends up with.
  return Row{.mainAxisAlignment = MainAxisAlignment::center,
             .mainAxisSize = MainAxisSize::min,
             .children = std::move(children)};
}

}  // namespace quibs
