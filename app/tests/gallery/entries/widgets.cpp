// The app's shared views and the stock controls they use: AppEmptyState in
// its two shapes, and the TextButton's states.
#include <vector>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "kit/empty_state.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// A view built with the messages and theme of the stage.
ViewRef withMessages(std::function<ViewRef(BuildContext&, const S&)> build) {
  // Deferring to a Builder makes S::of run with the context the view is mounted in, below the
  // providers the stage puts around it, and pageFrame then centres the result with its default
  // padding of 24 on all sides.
  return Builder{.builder = [build = std::move(build)](BuildContext& context) {
    return pageFrame(build(context, S::of(context)));
  }};
}

// A caption above a sample, for pages that show several.
ViewRef captioned(const std::string& caption, ViewRef sample) {
  // The theme is read at build time, so the caption colour follows the variant's light or dark
  // scheme.
  return Builder{.builder = [caption, sample = std::move(sample)](BuildContext& context) -> ViewRef {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // With mainAxisSize min the column is only as tall as caption, 8 of spacing and sample, so the
    // samples in textButtonStates stack without stretching.
    return Column{
        .mainAxisSize = MainAxisSize::min,
        .spacing = 8,
        .children = {Text{.text = caption, .style = {.color = scheme.onSurfaceVariant, .fontSize = 12}}, sample}};
  }};
}

// Four buttons, each under its caption, 24 apart: plain, tonal with an icon, one without onPressed
// for the disabled state, and one that takes focus on its own.
ViewRef textButtonStates(BuildContext& context, const S& s) {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const Color ink = scheme.secondary;
  // An empty handler gives the enabled samples an onPressed without any effect; the disabled
  // sample differs from them only by leaving it out.
  const auto pressed = [] {};
  return Column{.mainAxisSize = MainAxisSize::min,
                .spacing = 24,
                .children = {
                    captioned("plain", TextButton{.onPressed = pressed, .child = Text{.text = s.create_quib()}}),
                    captioned("tonal, radius borderM",
                              TextButton{.onPressed = pressed,
                                         .foregroundColor = ink,
                                         .backgroundColor = AppStyle::chipFill(scheme),
                                         .borderRadius = AppStyle::borderM,
                                         .padding = EdgeInsets::symmetric(16, 10),
                                         .child = Row{.mainAxisSize = MainAxisSize::min,
                                                      .spacing = 8,
                                                      .children = {Icon{.icon = AppIcons::refresh, .size = 18},
                                                                   Text{.text = s.refresh_action()}}}}),
                    captioned("disabled", TextButton{.child = Text{.text = s.save()}}),
                    captioned("focused from the keyboard",
                              TextButton{.onPressed = pressed, .autofocus = true, .child = Text{.text = s.cancel()}}),
                }};
}

// This namespace-scope constant registers the three entries during static initialisation, before
// main runs, so a repeated or empty name throws there; text_button.states alone asks for device
// scale 2 as well.
const GalleryRegistration kWidgets{{
    {.name = "empty_state.title_only",
     .build =
         [](GalleryStage&) {
           // The inner build ignores its context and uses only the messages that withMessages
           // passes in.
           return withMessages([](BuildContext&, const S& s) -> ViewRef {
             // Only an icon and a title: the smaller of the two shapes.
             return AppEmptyState{.icon = AppIcons::block, .title = s.blocked_empty()};
           });
         }},
    {.name = "empty_state.with_action",
     .build =
         [](GalleryStage&) {
           return withMessages([](BuildContext&, const S& s) -> ViewRef {
             // A label and an empty handler are given together, so the picture has the action
             // shape while a tap does nothing.
             return AppEmptyState{.icon = AppIcons::refresh,
                                  .title = s.tag_empty_title(),
                                  .message = s.feed_empty_message(),
                                  .actionLabel = s.retry(),
                                  .onAction = [] {}};
           });
         }},
    {.name = "text_button.states",
     .build = [](GalleryStage&) { return withMessages(textButtonStates); },
     .scales = GalleryScales::oneAndTwo},
}};

}  // namespace
}  // namespace quibs::gallery
