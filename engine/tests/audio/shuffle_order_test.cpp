/*
 * Checks DefaultShuffleOrder: inserting 8 items gives 0 to 7 in order, shuffle(5) puts 5 first and
 * keeps every index once, and items inserted after a shuffle follow in order at the end.
 */
#include "engine/audio/shuffle_order.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(DefaultShuffleOrderTest, StartsInOrderAndShufflesWithTheCurrentItemFirst) {
  DefaultShuffleOrder order;
  order.insert(0, 8);
  EXPECT_EQ(order.indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  order.shuffle(5);
  ASSERT_EQ(order.indices().size(), 8u);
  EXPECT_EQ(order.indices().front(), 5);
  auto sorted = order.indices();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(DefaultShuffleOrderTest, AppendedItemsGoToTheEndInOrder) {
  DefaultShuffleOrder order;
  order.insert(0, 3);
  order.shuffle(1);
  const auto before = order.indices();
  // insert(3, 2) adds indices 3 and 4 after the three shuffled ones.
  order.insert(3, 2);
  auto expected = before;
  expected.push_back(3);
  expected.push_back(4);
  EXPECT_EQ(order.indices(), expected);
  order.clear();
  EXPECT_TRUE(order.indices().empty());
}

}  // namespace
}  // namespace engine
