// The offline sheet: the prompt the offline gate shows when a request
// cannot reach the service ("No internet connection" … "Try again").
//
// - showOfflineSheet(context): opens the sheet through showAppModal (a
//   bottom sheet in a tall window, a centred dialog in a wide one) and
//   answers true only when it closed through "Try again"; a tap outside,
//   Escape or a drag down answer false.
// - installOfflineSheet(gate): makes the sheet the gate's prompt. Start-up
//   calls it once before the first request. The prompt waits for the next
//   frame, then opens on the root navigator (rootNavigatorKey), so it shows
//   above the shell and any open sheet; with no navigator mounted it
//   answers none (the gate refuses without a quiet period).
#pragma once

#include <optional>

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

[[nodiscard]] engine::Future<bool> showOfflineSheet(toolkit::BuildContext& context);

// The prompt step itself (what installOfflineSheet plugs into the gate).
[[nodiscard]] engine::Future<std::optional<bool>> presentOfflineSheet();

class OfflineGate;

void installOfflineSheet(OfflineGate& gate);

}  // namespace quibs
