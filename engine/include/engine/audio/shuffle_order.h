// engine::ShuffleOrder: the play order the player follows in shuffle mode.
//
// The order is a list of indices into the player's sequence. The player
// owns the calls: when it loads a list it calls clear() and then
// insert(0, count); when it appends it calls insert(old length, appended);
// when asked to reshuffle it calls shuffle(current index). Other code only
// reads indices(). Implementations keep every index of the sequence exactly
// once.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "engine/export.h"

namespace engine {

class ENGINE_API ShuffleOrder {
 public:
  virtual ~ShuffleOrder();

  virtual const std::vector<int>& indices() const = 0;
  // Reorders the list; `initialIndex` is the item playing now (if any).
  virtual void shuffle(std::optional<int> initialIndex) = 0;
  // `count` new items now sit at sequence position `index`: every entry at
  // or after `index` moves up by `count` and the new indices join the list.
  virtual void insert(int index, int count) = 0;
  virtual void clear() = 0;
};

// The player's own order when none is given: it starts in sequence order;
// shuffling puts the current item first and the others in random order;
// inserted items go to the end of the order, in sequence order.
class ENGINE_API DefaultShuffleOrder final : public ShuffleOrder {
 public:
  DefaultShuffleOrder();

  const std::vector<int>& indices() const override { return indices_; }
  void shuffle(std::optional<int> initialIndex) override;
  void insert(int index, int count) override;
  void clear() override { indices_.clear(); }

 private:
  std::mt19937 random_;
  std::vector<int> indices_;
};

}  // namespace engine
