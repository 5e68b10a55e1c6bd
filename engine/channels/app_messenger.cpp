#include "engine/channels/app_messenger.h"

namespace engine {
namespace {

// Read and written on the UI thread only.
std::shared_ptr<BinaryMessenger>& slot() {
  static std::shared_ptr<BinaryMessenger> messenger;
  return messenger;
}

}  // namespace

std::shared_ptr<BinaryMessenger> appMessenger() { return slot(); }

void setAppMessenger(std::shared_ptr<BinaryMessenger> messenger) { slot() = std::move(messenger); }

}  // namespace engine
