// ModalState: an observable flag that a modal sheet is open. The root
// provides one for the whole tree; the sheet openers raise and lower their
// own instance around opening a sheet.
#pragma once

#include "engine/async/change_notifier.h"

namespace quibs {

class ModalState : public engine::ChangeNotifier {
 public:
  bool isModalVisible() const { return isModalVisible_; }

  // Set the flag and notify; nothing when it is already set.
  void showModal();
  // Clear the flag and notify; nothing when it is already clear.
  void hideModal();

 private:
  bool isModalVisible_ = false;
};

}  // namespace quibs
