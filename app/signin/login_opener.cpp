#include "signin/login_opener.h"

#include "kit/modals.h"
#include "signin/sign_in_screen.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/theme/media_query.h"

namespace quibs {

using namespace toolkit;

namespace {

constexpr Radius kCorner = Radius::circular(24);
constexpr BorderRadius kSheetShape{.topLeft = kCorner, .topRight = kCorner};

}  // namespace

engine::Future<void> showLoginModal(BuildContext& context) {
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
}

}  // namespace quibs
