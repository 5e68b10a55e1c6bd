/*
 * Holds a random play order of item indices; insertion shifts indices at or after the insertion
 * point and appends the new ones unshuffled.
 */
#include "engine/audio/shuffle_order.h"

#include <algorithm>

namespace engine {

ShuffleOrder::~ShuffleOrder() = default;

DefaultShuffleOrder::DefaultShuffleOrder() : random_(std::random_device{}()) {}

void DefaultShuffleOrder::shuffle(std::optional<int> initialIndex) {
  std::shuffle(indices_.begin(), indices_.end(), random_);
  if (!initialIndex) return;
  const auto at = std::find(indices_.begin(), indices_.end(), *initialIndex);
  if (at == indices_.end()) return;
  // Rotates the chosen index to the front: 5,2,7 with 2 becomes 2,5,7.
  std::rotate(indices_.begin(), at, at + 1);
}

void DefaultShuffleOrder::insert(int index, int count) {
  if (count <= 0) return;
  for (auto& entry : indices_) {
    if (entry >= index) entry += count;
  }
  for (int added = index; added < index + count; ++added) indices_.push_back(added);
}

}  // namespace engine
