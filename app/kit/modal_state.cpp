/*
 * Flips the flag and notifies listeners only when its value actually changes.
 */
#include "kit/modal_state.h"

namespace quibs {

void ModalState::showModal() {
  if (visible_) return;
  visible_ = true;
  notifyListeners();
}

void ModalState::hideModal() {
  if (!visible_) return;
  visible_ = false;
  notifyListeners();
}

}  // namespace quibs
