#include "engine/platform/folders.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The Known Folders of the test's user: Wine's prefix has all of them.
TEST(WindowsFoldersTest, KnownFoldersExist) {
  const auto temporary = temporaryFolder();
  EXPECT_TRUE(temporary.is_absolute()) << temporary;
  EXPECT_TRUE(std::filesystem::is_directory(temporary)) << temporary;

  const auto downloads = downloadsFolder();
  ASSERT_TRUE(downloads.has_value());
  EXPECT_TRUE(downloads->is_absolute()) << *downloads;

  const auto support = applicationSupportFolder();
  EXPECT_EQ(support.filename(), "quibs");
  EXPECT_EQ(support.parent_path().filename(), "Roaming");
  EXPECT_TRUE(std::filesystem::is_directory(support));
}

}  // namespace
}  // namespace engine
