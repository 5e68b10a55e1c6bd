/*
 * Each setter notifies listeners only when the flag actually changes.
 */
#include "providers/modal_state.h"

namespace quibs {

void ModalState::showModal() {
  if (isModalVisible_) return;
  isModalVisible_ = true;
  notifyListeners();
}

void ModalState::hideModal() {
  if (!isModalVisible_) return;
  isModalVisible_ = false;
  notifyListeners();
}

}  // namespace quibs
