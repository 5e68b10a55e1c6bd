/*
 * Wraps `child` in the app-wide providers, outermost first: a new ApiHandler, the AuthState from
 * AuthState::instance() as a change notifier, and a new ModalState as a change notifier, so every
 * view below can read them.
 */
#include "app/app_scope.h"

#include <memory>

#include "api/api_handler.h"
#include "api/auth_state.h"
#include "providers/modal_state.h"
#include "toolkit/core/provider.h"

namespace quibs {

toolkit::ViewRef AppScope::build(toolkit::BuildContext&) const {
  using toolkit::BuildContext;
  return toolkit::Provider<ApiHandler>{
      .create = [](BuildContext&) { return std::make_shared<ApiHandler>(); },
      .child = toolkit::ChangeNotifierProvider<AuthState>{
          .value = AuthState::instance(),
          .child = toolkit::ChangeNotifierProvider<ModalState>{
              .create = [](BuildContext&) { return std::make_shared<ModalState>(); },
              .child = child}}};
}

}  // namespace quibs
