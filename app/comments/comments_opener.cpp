#include "comments/comments_opener.h"

#include "comments/comments_sheet.h"
#include "engine/async/future.h"
#include "kit/modals.h"

namespace quibs {

void showCommentsModal(toolkit::BuildContext& context, std::string quibId) {
  engine::unawaited(showAppModal(
      context, [quibId = std::move(quibId)](toolkit::BuildContext&) -> toolkit::ViewRef {
        return CommentsSheet{.quibId = quibId};
      }));
}

}  // namespace quibs
