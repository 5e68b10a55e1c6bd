/*
 * Checks that ModalState notifies its listeners only when the visible flag actually flips, and
 * never on a repeated show or hide.
 */
#include "providers/modal_state.h"

#include <gtest/gtest.h>

namespace quibs {
namespace {

TEST(ModalState, NotifiesOnlyWhenTheFlagChanges) {
  ModalState state;
  int notices = 0;
  const auto listener = state.addListener([&] { ++notices; });

  // A hide before any show leaves the flag already cleared, so no notice goes out.
  state.hideModal();
  EXPECT_EQ(notices, 0) << "hiding a cleared flag";
  state.showModal();
  state.showModal();
  EXPECT_TRUE(state.isModalVisible());
  EXPECT_EQ(notices, 1);
  state.hideModal();
  state.hideModal();
  EXPECT_FALSE(state.isModalVisible());
  EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace quibs
