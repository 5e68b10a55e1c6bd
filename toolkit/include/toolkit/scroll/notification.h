// toolkit::Notification: a message that bubbles up the tree from a view to
// the NotificationListeners above it (scroll notifications are the main
// kind). Each listener whose type matches sees it, nearest first, until one
// returns true ("handled, stop here").
//
//   ScrollStartNotification n{...};
//   dispatchNotification(context, n);
#pragma once

namespace toolkit {

class BuildContext;
class Node;

class Notification {
 public:
  virtual ~Notification() = default;

 protected:
  // Called for each ancestor node on the way up, before the listeners of
  // that node (scroll notifications count the scrollables they pass).
  virtual void visitAncestor(const Node& node) { (void)node; }

  friend void dispatchNotification(BuildContext& from, Notification& notification);
};

// Sends `notification` up from `from` (a mounted view's context).
void dispatchNotification(BuildContext& from, Notification& notification);

}  // namespace toolkit
