// toolkit::RouterView: shows a Router: its root navigator, built from the
// router's stack of locations, rebuilt whenever the location changes.
// Below it, Router::of(context) finds the router.
//
//   static auto router = std::make_shared<Router>(config);   // once
//   Theme{.data = theme, .child = RouterView{.router = router}}
#pragma once

#include <memory>

#include "toolkit/core/view.h"
#include "toolkit/navigation/router.h"

namespace toolkit {

struct RouterView : StatefulView {
  std::shared_ptr<Router> router;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
