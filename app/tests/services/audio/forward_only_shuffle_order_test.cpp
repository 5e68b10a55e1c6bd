/*
 * Checks ForwardOnlyShuffleOrder, a list of queue indices that a shuffle reorders only ahead of
 * the current item. shuffle(initial) keeps every index up to the current one in ascending queue
 * order, with the current one last, and randomises the indices after it. Parameterised cases pin
 * that split exactly, a repeated draw shows the tail really moves, and separate cases cover insert
 * and clear.
 */
#include "services/audio/forward_only_shuffle_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quibs {
namespace {

// Expected outcome of one shuffle. shuffledRest must be listed in ascending order, because the
// test sorts the produced tail before comparing it.
struct ShuffleCase {
  const char* name;
  std::vector<int> indices;
  std::optional<int> initialIndex;
  std::vector<int> fixedPrefix;   // before in queue order, then the current one
  std::vector<int> shuffledRest;  // any order of these
};

class ForwardOnlyShuffleTest : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(ForwardOnlyShuffleTest, KeepsEarlierItemsInOrderAndTheCurrentNext) {
  const auto& c = GetParam();
  ForwardOnlyShuffleOrder order(c.indices);
  order.shuffle(c.initialIndex);
  const auto& result = order.indices();
  // Prefix and tail together must account for every input index, so a shuffle can neither drop nor
  // duplicate entries.
  ASSERT_EQ(result.size(), c.fixedPrefix.size() + c.shuffledRest.size());
  EXPECT_EQ(std::vector<int>(result.begin(), result.begin() + static_cast<std::ptrdiff_t>(c.fixedPrefix.size())),
            c.fixedPrefix);
  std::vector<int> rest(result.begin() + static_cast<std::ptrdiff_t>(c.fixedPrefix.size()), result.end());
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, c.shuffledRest);
}

// Values below a current index that is not in the list still form the ordered prefix: {0,1,3,4}
// around 2 gives {0,1}, then {3,4} in any order. With no index the current counts as 0. A single
// trailing item may be listed in the prefix, since it has only one order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardOnlyShuffleTest,
    ::testing::Values(ShuffleCase{"MiddleOfTheQueue", {0, 1, 2, 3, 4, 5}, 2, {0, 1, 2}, {3, 4, 5}},
                      ShuffleCase{"EarlierItemsBackInQueueOrder", {0, 4, 1, 2, 5, 3}, 4, {0, 1, 2, 3, 4, 5}, {}},
                      ShuffleCase{"EmptyListStaysEmpty", {}, 3, {}, {}},
                      ShuffleCase{"AbsentIndexCountsAsZero", {3, 1, 0, 2}, std::nullopt, {0}, {1, 2, 3}},
                      ShuffleCase{"CurrentNotInTheList", {0, 1, 3, 4}, 2, {0, 1}, {3, 4}},
                      ShuffleCase{"LastItemCurrent", {2, 0, 1}, 2, {0, 1, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardOnlyShuffleOrderTest, TheItemsAheadReallyChangeOrder) {
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 200; ++run) {
    ForwardOnlyShuffleOrder order({0, 1, 2, 3, 4});
    order.shuffle(0);
    seen.insert(order.indices());
  }
  EXPECT_GT(seen.size(), 1u);  // 24 orders are possible; 200 draws all alike is no shuffle
}

struct InsertCase {
  const char* name;
  std::vector<int> indices;
  int index;
  int count;
  std::vector<int> expected;
};

class ForwardOnlyInsertTest : public ::testing::TestWithParam<InsertCase> {};

// insert(index, count) raises every entry at or above index by count and fits the new run in
// ascending order. For example, {0,2,1} with index 1 and count 1 turns 2 and 1 into 3 and 2 and
// places the new 1 at position 1, giving {0,1,3,2}.
TEST_P(ForwardOnlyInsertTest, MovesLaterEntriesUpAndPlacesTheRunInOrder) {
  const auto& c = GetParam();
  ForwardOnlyShuffleOrder order(c.indices);
  order.insert(c.index, c.count);
  EXPECT_EQ(order.indices(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForwardOnlyInsertTest,
                         ::testing::Values(InsertCase{"AppendedAtTheEnd", {0, 2, 1}, 3, 2, {0, 2, 1, 3, 4}},
                                           InsertCase{"InsertedInside", {0, 2, 1}, 1, 1, {0, 1, 3, 2}},
                                           InsertCase{"IntoAnEmptyOrder", {}, 0, 3, {0, 1, 2}},
                                           InsertCase{"AfterAShuffle", {0, 1, 4, 2, 3}, 5, 2, {0, 1, 4, 2, 3, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardOnlyShuffleOrderTest, ClearEmptiesTheList) {
  ForwardOnlyShuffleOrder order({1, 0});
  order.clear();
  EXPECT_TRUE(order.indices().empty());
}

}  // namespace
}  // namespace quibs
