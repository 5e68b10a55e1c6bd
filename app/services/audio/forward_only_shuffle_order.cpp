/*
 * Maintains the player's play order as a list of queue positions. shuffle rebuilds it around a
 * current position: the earlier positions in ascending order, then that position, then the later
 * ones in an order drawn from the generator seeded at construction. insert renumbers the existing
 * positions to open a gap and puts the new ones, in order, at that slot.
 */
#include "services/audio/forward_only_shuffle_order.h"

#include <algorithm>
#include <utility>

namespace quibs {

ForwardOnlyShuffleOrder::ForwardOnlyShuffleOrder(std::vector<int> indices)
    : random_(std::random_device{}()), indices_(std::move(indices)) {}

void ForwardOnlyShuffleOrder::shuffle(std::optional<int> initialIndex) {
  if (indices_.empty()) return;
  const int current = initialIndex.value_or(0);
  std::vector<int> before;
  std::vector<int> after;
  bool hasCurrent = false;
  for (int entry : indices_) {
    if (entry < current) {
      before.push_back(entry);
    } else if (entry > current) {
      after.push_back(entry);
    } else {
      hasCurrent = true;
    }
  }
  // Earlier positions come back ascending, whatever order they had before.
  std::sort(before.begin(), before.end());
  // Fisher-Yates, from the back.
  for (std::size_t i = after.size(); i > 1; --i) {
    std::uniform_int_distribution<std::size_t> pick(0, i - 1);
    std::swap(after[i - 1], after[pick(random_)]);
  }
  indices_ = std::move(before);
  if (hasCurrent) indices_.push_back(current);
  indices_.insert(indices_.end(), after.begin(), after.end());
}

void ForwardOnlyShuffleOrder::insert(int index, int count) {
  for (auto& entry : indices_) {
    // For [0,2,1] and insert(1,2), the shift gives [0,4,3], then [1,2] goes in at slot 1, giving
    // [0,1,2,4,3].
    if (entry >= index) entry += count;
  }
  std::vector<int> run;
  run.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) run.push_back(index + i);
  const auto place = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), indices_.size());
  indices_.insert(indices_.begin() + static_cast<std::ptrdiff_t>(place), run.begin(), run.end());
}

}  // namespace quibs
