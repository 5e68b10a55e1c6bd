// showCommentsModal: opens the comments sheet of a quib (CommentsSheet) as
// the app's modal (a bottom sheet in a tall window, a dialog in a wide one)
// and returns at once. It reports nothing back: the opener's comment count
// does not follow what the sheet adds or deletes.
#pragma once

#include <string>

#include "toolkit/core/view.h"

namespace quibs {

void showCommentsModal(toolkit::BuildContext& context, std::string quibId);

}  // namespace quibs
