// ForwardOnlyShuffleOrder: the shuffle order of every queue the app loads.
//
// Reshuffled around the current item, it lists the items before it in
// queue order, then the current item, then the items after it in random
// order; so going back walks the earlier items as they were, and only what
// lies ahead is shuffled. Appended items go to the end in queue order.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "engine/audio/shuffle_order.h"

namespace quibs {

class ForwardOnlyShuffleOrder final : public engine::ShuffleOrder {
 public:
  // A fresh generator (not seeded by the caller) and the given play order.
  explicit ForwardOnlyShuffleOrder(std::vector<int> indices = {});

  const std::vector<int>& indices() const override { return indices_; }
  // Nothing when the list is empty; an absent index counts as 0.
  void shuffle(std::optional<int> initialIndex) override;
  void insert(int index, int count) override;
  void clear() override { indices_.clear(); }

 private:
  std::mt19937 random_;
  std::vector<int> indices_;
};

}  // namespace quibs
