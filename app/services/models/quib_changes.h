// QuibChanges: tells the views that list the signed-in user's quibs that
// one was published or edited, so that they show it.
//
//   read<QuibChanges>(context()).published();                  // the create screen, after a success
//   listenTo(read<QuibChanges>(context()), [this] { ... });   // the own profile reloads
//
// One per run (AppServices), provided to the views by AppScope.
#pragma once

#include "engine/async/change_notifier.h"

namespace quibs {

class QuibChanges final : public engine::ChangeNotifier {
 public:
  // A quib was sent (new or edited); listeners hear it at once.
  void published() {
    ++count_;
    notifyListeners();
  }
  // How many were sent in this run.
  [[nodiscard]] int count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace quibs
