/*
 * Checks the process-wide clipboard. With nothing installed, clipboard() serves an in-memory board
 * that starts empty and keeps what was set, and setClipboard swaps an installed board in or out.
 */
#include "engine/platform/clipboard.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ClipboardTest, InMemoryStandInKeepsTheText) {
  EventLoop loop(ClockKind::manual);
  setClipboard(nullptr);
  auto board = clipboard();
  auto empty = board->getText();
  auto set = board->setText("https://example.org/l/1");
  auto text = board->getText();
  // The get and set calls answer as futures, and running the loop to idle settles them before
  // their values are read.
  loop.runUntilIdle();
  EXPECT_EQ(empty.value(), std::nullopt);
  EXPECT_EQ(text.value(), "https://example.org/l/1");
}

TEST(ClipboardTest, InstalledClipboardServesUntilRemoved) {
  EventLoop loop(ClockKind::manual);
  auto mine = std::make_shared<MemoryClipboard>();
  setClipboard(mine);
  EXPECT_EQ(clipboard(), mine);
  setClipboard(nullptr);
  EXPECT_NE(clipboard(), mine);
}

}  // namespace
}  // namespace engine
