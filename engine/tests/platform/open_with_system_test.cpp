#include "engine/platform/open_with_system.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace engine {
namespace {

// What is no absolute address, a file: address of another machine (or of no
// file) and a file that does not exist are refused at once: the answer is
// ready before any system is asked.
TEST(OpenWithSystemRefusalTest, NonAddressesAndMissingFilesAreRefusedUnasked) {
  EventLoop loop{ClockKind::manual};
  for (const std::string text :
       {"", "--help", "no scheme here", "/etc/passwd", "1http://x", "http://a b", "https://ok.example/\nsecond-line",
        ":", "C:\\Windows\\notepad.exe", "file://elsewhere/etc/passwd", "FILE://Server/share/run.exe",
        "file://localhost", "file:relative"}) {
    auto opened = openUrl(text);
    ASSERT_TRUE(opened.isCompleted()) << text;
    EXPECT_FALSE(opened.value()) << text;
  }
  testing::TempFolder folder;
  auto opened = openFile(folder.path() / u8"fehlt-\u00fc.txt");
  ASSERT_TRUE(opened.isCompleted());
  EXPECT_FALSE(opened.value());
}

}  // namespace
}  // namespace engine
