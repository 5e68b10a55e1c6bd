/*
 * Shows the comments screen for one quib in an app modal; the builder owns the moved-in id, and
 * the modal's future goes to engine::unawaited.
 */
#include "services/comments_modal.h"

#include "engine/async/future.h"
#include "screens/parts/sheets/comments_screen.h"
#include "theme/ui/modals.h"

namespace quibs {

void showCommentsModal(toolkit::BuildContext& context, std::string quibId) {
  engine::unawaited(showAppModal(
      context, [quibId = std::move(quibId)](toolkit::BuildContext&) -> toolkit::ViewRef {
        return CommentsScreen{.quibId = quibId};
      }));
}

}  // namespace quibs
