// ModalState: whether one of the app's sheets that need the whole user's
// attention (comments, sign-in) is open. The root makes one for the run
// and provides it (AppScope); the sheets' openers raise it just before the
// sheet opens and lower it when the sheet has closed.
//
//   ModalState& modal = read<ModalState>(context);
//   modal.showModal();
//   co_await showAppModal(context, builder);
//   modal.hideModal();
//
// Listeners hear each change of isModalVisible() and nothing else: raising
// a raised flag, or lowering a lowered one, notifies nobody. UI thread only.
#pragma once

#include "engine/async/change_notifier.h"

namespace quibs {

class ModalState : public engine::ChangeNotifier {
 public:
  bool isModalVisible() const { return visible_; }

  void showModal();
  void hideModal();

 private:
  bool visible_ = false;
};

}  // namespace quibs
