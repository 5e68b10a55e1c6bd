/*
 * Opens a quib's CommentsSheet through showAppModal and keeps ModalState raised for as long as it
 * is open: showModal runs before opening, and hideModal runs after the close future completes.
 */
#include "comments/comments_opener.h"

#include "comments/comments_sheet.h"
#include "engine/async/future.h"
#include "kit/modal_state.h"
#include "kit/modals.h"
#include "toolkit/core/provider.h"

namespace quibs {

engine::Future<void> showCommentsModal(toolkit::BuildContext& context, std::string quibId) {
  // The run's, from AppScope: it outlives the sheet.
  ModalState& modal = toolkit::read<ModalState>(context);
  modal.showModal();
  // The id is moved into the builder, so each build of the sheet gets its own copy.
  auto closed = showAppModal(context, [quibId = std::move(quibId)](toolkit::BuildContext&) -> toolkit::ViewRef {
    return CommentsSheet{.quibId = quibId};
  });
  co_await closed;
  modal.hideModal();
}

}  // namespace quibs
