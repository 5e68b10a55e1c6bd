/*
 * Wires up the offline prompt. presentOfflineSheet, which installOfflineSheet hands to the gate,
 * waits one frame and finds the root navigator through rootNavigatorKey. It then calls
 * showOfflineSheet with that navigator's context, which opens OfflineSheet through showAppModal.
 * Only the retry button pops true; other dismissals complete with none, which showOfflineSheet
 * turns into false.
 */
#include "kit/offline_sheet.h"

#include "kit/buttons/primary.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/network/offline_gate.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// The sheet's content; the same in every prompt.
struct OfflineSheet : StatelessView {
  Key key;

  // Colours come from the theme's secondary ink, faded for the handle and icon; the retry button
  // pops the enclosing route with true.
  ViewRef build(BuildContext& context) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    return SafeArea{
        .child = Padding{
            .padding = EdgeInsets{.left = 24, .top = 12, .right = 24, .bottom = 24},
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {
                    Center{.child = sheetHandle(ink.withOpacity(0.25))},
                    SizedBox{.height = 28},
                    Center{.child = Icon{.icon = AppIcons::wifi_off, .size = 72, .color = ink.withOpacity(0.55)}},
                    SizedBox{.height = 20},
                    Text{.text = s.offline_title(),
                         .style = {.fontSize = 20, .fontWeight = FontWeight::w700},
                         .textAlign = TextAlign::center},
                    SizedBox{.height = 10},
                    Text{.text = s.offline_message(),
                         .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.4},
                         .textAlign = TextAlign::center},
                    SizedBox{.height = 28},
                    PrimaryButton{.label = s.offline_retry(),
                                  .onPressed = [&context] { Navigator::of(context).pop(true); }},
                }}}};
  }
};

}  // namespace

engine::Future<bool> showOfflineSheet(BuildContext& context) {
  auto shown = showAppModal<bool>(context, [](BuildContext&) -> ViewRef { return OfflineSheet{}; });
  const std::optional<bool> answer = co_await shown;
  // Compares the optional with true, so both none and false give false.
  co_return answer == true;
}

engine::Future<std::optional<bool>> presentOfflineSheet() {
  // Without a view binding there is nothing to draw on, so the gate gets none at once.
  ViewBinding* binding = ViewBinding::instanceOrNull();
  if (!binding) co_return std::nullopt;
  // After the next frame: the failure may come while a frame is being
  // built, and the navigator may be about to mount.
  engine::Completer<void> drawn;
  // Completing drawn from the post-frame callback resumes the await below once the frame is done.
  binding->scheduler().addPostFrameCallback([drawn](engine::TimePoint) mutable { drawn.complete(); });
  co_await drawn.future();

  NavigatorState* navigator = rootNavigatorKey().currentState();
  // Checked after the wait, since the navigator may only mount, or may unmount, during that frame.
  if (!navigator || !navigator->mounted()) co_return std::nullopt;
  // A shown sheet's bool is wrapped into the optional, so from here on only none means no sheet
  // was shown.
  co_return co_await showOfflineSheet(navigator->context());
}

// Registers the function as the gate's presenter; nothing shows until the gate calls it.
void installOfflineSheet(OfflineGate& gate) { gate.setPresenter(presentOfflineSheet); }

}  // namespace quibs
