// showConfirmation: asks a yes-or-no question about a destructive action.
//
//   if (co_await showConfirmation(context, {.message = s.delete_comment_confirm()})) remove();
//
// A dialog on the root navigator over a black barrier at alpha 0.55: the
// message (default S::action_cannot_be_undone) centred, then two buttons of
// equal width, Cancel (S::cancel; ink at 0.08, ink text) and the confirm
// button (default S::delete_; ink, page-colour text), each 48 high with
// AppStyle::borderM corners. The surface is the page colour, radius 24,
// no elevation, at most 320 wide and at least 40 from the window's sides;
// never glass.
//
// Answers true only for the confirm button; Cancel, a tap on the barrier
// and Escape answer false. It never fails.
#pragma once

#include <optional>
#include <string>

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

struct ConfirmationOptions {
  std::optional<std::string> message;
  std::optional<std::string> confirmText;
};

[[nodiscard]] engine::Future<bool> showConfirmation(toolkit::BuildContext& context, ConfirmationOptions options = {});

}  // namespace quibs
