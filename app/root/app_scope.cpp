#include "root/app_scope.h"

#include <memory>

#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "toolkit/core/provider.h"

namespace quibs {

toolkit::ViewRef AppScope::build(toolkit::BuildContext&) const {
  using toolkit::BuildContext;
  return toolkit::Provider<ApiHandler>{
      .create = [](BuildContext&) { return std::make_shared<ApiHandler>(); },
      .child = toolkit::ChangeNotifierProvider<AuthState>{
          .value = AuthState::instance(),
          .child = child}};
}

}  // namespace quibs
