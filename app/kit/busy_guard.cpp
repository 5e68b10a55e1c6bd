/*
 * Implements BusyGuard's claims. tryHold inserts the key into the shared set and returns a Hold
 * only when that insert added it. Each Hold erases its key on release.
 */
#include "kit/busy_guard.h"

#include <utility>

namespace quibs {

BusyGuard::Hold::Hold(std::shared_ptr<std::set<std::string>> keys, std::string key)
    : keys_(std::move(keys)), key_(std::move(key)) {}

BusyGuard::Hold::Hold(Hold&& other) noexcept : keys_(std::move(other.keys_)), key_(std::move(other.key_)) {}

BusyGuard::Hold& BusyGuard::Hold::operator=(Hold&& other) noexcept {
  if (this == &other) return *this;
  // Frees this hold's own key before taking over the other's, so reassigning a hold never leaves
  // the old key busy.
  release();
  keys_ = std::move(other.keys_);
  key_ = std::move(other.key_);
  return *this;
}

BusyGuard::Hold::~Hold() { release(); }

void BusyGuard::Hold::release() {
  // A moved-from hold holds nothing.
  if (keys_) keys_->erase(key_);
  // Dropping the pointer makes a later release, such as the destructor after a move-assign, erase
  // nothing.
  keys_.reset();
}

std::optional<BusyGuard::Hold> BusyGuard::tryHold(std::string key) {
  if (!keys_->insert(key).second) return std::nullopt;
  return Hold(keys_, std::move(key));
}

bool BusyGuard::isBusy(const std::string& key) const { return keys_->contains(key); }

}  // namespace quibs
