#include "signin/login_opener.h"

#include "kit/modal_state.h"
#include "kit/modals.h"
#include "signin/sign_in_screen.h"
#include "toolkit/core/provider.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/theme/media_query.h"

namespace quibs {

using namespace toolkit;

namespace {

constexpr Radius kCorner = Radius::circular(24);
constexpr BorderRadius kSheetShape{.topLeft = kCorner, .topRight = kCorner};

}  // namespace

engine::Future<void> showLoginModal(BuildContext& context) {
  // The run's, from AppScope: it outlives the sheet.
  ModalState& modalState = read<ModalState>(context);
  modalState.showModal();
  auto closed = showAppModal(
      context,
      [](BuildContext& modal) -> ViewRef {
        const Size window = MediaQuery::sizeOf(modal);
        // The screen's own colour fills the modal's outline: the dialog's
        // four corners, or the sheet's top ones.
        return ClipRRect{.borderRadius = window.width > window.height ? BorderRadius::all(kCorner) : kSheetShape,
                         .child = SignInScreen{}};
      },
      {.backgroundColor = Color::transparent(), .sheetShape = kSheetShape});
  co_await closed;
  modalState.hideModal();
}

}  // namespace quibs
