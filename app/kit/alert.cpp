#include "kit/alert.h"

#include <memory>
#include <utility>

#include "engine/async/future_utils.h"
#include "kit/glass.h"
#include "kit/theme/style.h"
#include "kit/wide_layout.h"
#include "toolkit/core/provider.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/overlay.h"
#include "toolkit/navigation/overlay_entry.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/announce.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr double kIconSize = 22;

ViewRef placed(BuildContext& context, ViewRef card) {
  const MediaQueryData& media = MediaQuery::of(context);
  // The shell's side bar shows, so the card sits beside it (the bar stands
  // at the start edge: the right in right-to-left languages). Its place
  // counts from the window's safe area: inside the shell the padding also
  // counts the bars.
  const bool wide = isWideLayout(media.size);
  return Positioned{.top = media.viewPadding.top + (wide ? 16.0 : 72.0),
                    .start = wide ? 280.0 : 16.0,
                    .end = 16,
                    .child = std::move(card)};
}

void removeEntry(const std::shared_ptr<OverlayEntry>& entry) {
  if (entry->inserted()) entry->remove();
}

}  // namespace

ViewRef Alert::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const Color ink = theme.colorScheme.secondary;
  ViewRef card = DecoratedBox{
      .decoration = {.borderRadius = AppStyle::borderL, .boxShadow = AppStyle::floatingShadow(theme.brightness)},
      .child = LiquidGlass{
          .borderRadius = AppStyle::borderL,
          .variant = GlassVariant::regular,
          .opaque = true,
          .child = Padding{
              .padding = EdgeInsets::symmetric(16, 14),
              .child = Row{
                  .spacing = 12,
                  .children = {
                      Icon{.icon = icon, .size = kIconSize, .color = ink},
                      Expanded{.child = Text{.text = message,
                                             .style = {.color = ink, .fontSize = 16, .fontWeight = FontWeight::w600}}},
                  }}}}};
  return Semantics{.properties = {.role = SemanticsRole::alert}, .mergeDescendants = true, .child = std::move(card)};
}

engine::Future<void> showAlert(BuildContext& context, IconData icon, std::string message, engine::Duration duration) {
  return showAlert(Overlay::maybeOf(context), icon, std::move(message), duration);
}

engine::Future<void> showAlert(OverlayState* overlay, IconData icon, std::string message, engine::Duration duration) {
  if (!overlay) co_return;
  AlertSlot& slot = read<AlertSlot>(overlay->context());
  if (auto shown = slot.shown.lock()) removeEntry(shown);
  // Read out as it appears (the card is an alert node too, for a reader
  // that looks).
  announce(overlay->context(), message);
  auto entry = OverlayEntry::make([icon, message = std::move(message)](BuildContext& inner) -> ViewRef {
    return placed(inner, Alert{.message = message, .icon = icon});
  });
  slot.shown = entry;
  overlay->insert(entry);

  co_await engine::delay(std::chrono::duration_cast<std::chrono::milliseconds>(duration));
  // Unless a newer alert took the slot and removed this one already.
  removeEntry(entry);
}

void closeModalWithAlert(BuildContext& context, IconData icon, std::string message) {
  ModalRoute* route = ModalRoute::enclosing(context);
  if (route && route->isLeaving()) return;
  if (route && route->isCurrent()) route->navigator()->pop();
  engine::unawaited(showAlert(context, icon, std::move(message)));
}

}  // namespace quibs
