/*
 * Tests writeNewPrivateFile. It writes bytes to a new file in a given folder, named by a prefix,
 * twelve characters and a suffix, and only the user can reach it. When the folder is missing, it
 * throws Error and leaves nothing behind.
 */
#include "engine/platform/private_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/error.h"
#include "support/temp_folder.h"
#include "support/user_only.h"

namespace engine {
namespace {

using testing::expectOnlyTheUserMayReach;
using testing::TempFolder;

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The file is read whole in binary mode, so no bytes are changed.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// In a folder whose name is not ASCII: the path reaches the system whole.
TEST(PrivateFilesTest, EachWriteMakesANewFileOnlyTheUserCanReach) {
  TempFolder temp;
  const auto folder = temp.path() / u8"k\u00e4rtchen-\u540d\u7247";
  std::filesystem::create_directory(folder);
  const auto first = writeNewPrivateFile(folder, "card_", ".png", bytesOf("first"));
  const auto second = writeNewPrivateFile(folder, "card_", ".png", bytesOf(""));
  // Two writes with the same prefix and suffix give different files, so each call picks a fresh
  // name.
  EXPECT_NE(first, second);
  for (const auto& file : {first, second}) {
    EXPECT_EQ(file.parent_path(), folder);
    const std::string name = file.filename().string();
    // For example, "card_" (5) plus 12 plus ".png" (4) gives a 21-character name.
    ASSERT_EQ(name.size(), std::string("card_").size() + 12 + std::string(".png").size()) << name;
    EXPECT_TRUE(name.starts_with("card_") && name.ends_with(".png")) << name;
    expectOnlyTheUserMayReach(file);
  }
  EXPECT_EQ(contentsOf(first), "first");
  EXPECT_EQ(contentsOf(second), "");
}

TEST(PrivateFilesTest, AFileThatCannotBeMadeFails) {
  TempFolder temp;
  EXPECT_THROW((void)writeNewPrivateFile(temp.path() / "missing", "card_", ".png", bytesOf("x")), Error);
  // The failed write leaves the temp folder empty, so nothing was made in place of the missing
  // folder.
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
}  // namespace engine
