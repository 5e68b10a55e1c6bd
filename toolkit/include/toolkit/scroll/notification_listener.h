// toolkit::NotificationListener<T>: sees the notifications of type T (or
// derived from it) that bubble up from its subtree. Returning true stops
// them there; false lets them go on to listeners further up.
//
//   NotificationListener<ScrollNotification>{
//       .onNotification = [this](const ScrollNotification& n) { onScroll(n); return false; },
//       .child = list}
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/proxy_node.h"
#include "toolkit/core/view.h"
#include "toolkit/scroll/notification.h"

namespace toolkit {

// The untyped listener every NotificationListener<T> builds.
struct NotificationScope : CustomNodeView {
  std::function<bool(Notification&)> onNotification;
  ViewRef child;
  Key key;

  std::unique_ptr<Node> createNode() const;
};

// The node of a NotificationScope; dispatchNotification looks for these.
class NotificationScopeNode final : public ProxyNode {
 public:
  bool handle(Notification& notification) const;

 protected:
  const ViewRef& childView() const override;
  void updated(const ViewRef&) override {}
};

template <class T>
struct NotificationListener : StatelessView {
  std::function<bool(const T&)> onNotification;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext&) const {
    auto handler = onNotification;
    return NotificationScope{.onNotification =
                                 [handler](Notification& n) {
                                   const T* typed = dynamic_cast<const T*>(&n);
                                   return typed && handler && handler(*typed);
                                 },
                             .child = child};
  }
};

}  // namespace toolkit
