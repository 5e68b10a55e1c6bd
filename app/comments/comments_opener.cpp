#include "comments/comments_opener.h"

#include "comments/comments_sheet.h"
#include "engine/async/future.h"
#include "kit/modals.h"

namespace quibs {

engine::Future<void> showCommentsModal(toolkit::BuildContext& context, std::string quibId) {
  auto closed = showAppModal(context, [quibId = std::move(quibId)](toolkit::BuildContext&) -> toolkit::ViewRef {
    return CommentsSheet{.quibId = quibId};
  });
  co_await closed;
}

}  // namespace quibs
