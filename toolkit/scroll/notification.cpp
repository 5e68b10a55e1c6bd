/*
 * Sends a notification up the node tree to the nearest NotificationScope whose callback accepts
 * it.
 */
#include "toolkit/scroll/notification.h"

#include "toolkit/core/node.h"
#include "toolkit/scroll/notification_listener.h"

namespace toolkit {

std::unique_ptr<Node> NotificationScope::createNode() const { return std::make_unique<NotificationScopeNode>(); }

const ViewRef& NotificationScopeNode::childView() const { return viewAs<NotificationScope>(*view()).child; }

// A scope with no callback never stops the notification.
bool NotificationScopeNode::handle(Notification& notification) const {
  const auto& scope = viewAs<NotificationScope>(*view());
  return scope.onNotification && scope.onNotification(notification);
}

// Contexts that are not mounted Nodes send nothing.
void dispatchNotification(BuildContext& from, Notification& notification) {
  auto* start = dynamic_cast<Node*>(&from);
  if (!start || !start->mounted()) return;
  // The walk starts at the parent, so a scope at the starting context itself never sees the
  // notification. Every ancestor is visited, up to and including the scope that handles it.
  for (Node* node = start->parent(); node; node = node->parent()) {
    notification.visitAncestor(*node);
    if (auto* scope = dynamic_cast<NotificationScopeNode*>(node); scope && scope->handle(notification)) return;
  }
}

}  // namespace toolkit
