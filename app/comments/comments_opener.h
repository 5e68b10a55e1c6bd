// showCommentsModal: opens the comments sheet of a quib (CommentsSheet) as
// the app's modal (a bottom sheet in a tall window, a dialog in a wide one),
// raising ModalState while it is open, and completes when it has closed. It
// reports nothing back: the opener's comment count does not follow what the
// sheet adds or deletes.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

[[nodiscard]] engine::Future<void> showCommentsModal(toolkit::BuildContext& context, std::string quibId);

}  // namespace quibs
