/*
 * Tests the Linux folder lookups against a temporary HOME with the XDG data and config variables
 * unset. applicationSupportFolder makes and returns quibs under the data home, downloadsFolder
 * reads XDG_DOWNLOAD_DIR from user-dirs.dirs, and temporaryFolder follows TMPDIR.
 */
#include "engine/platform/folders.h"

#include <gtest/gtest.h>

#include "engine/error.h"
#include "scoped_env.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using quibs::testing::ScopedEnv;
using testing::TempFolder;

// Each ScopedEnv sets a variable, or removes it when given nullopt, for as long as it lives.
// Members are made in order, so HOME points at the temp folder before any test runs.
class FoldersTest : public ::testing::Test {
 protected:
  TempFolder home;
  ScopedEnv homeEnv{"HOME", home.path().string()};
  // With XDG_CONFIG_HOME unset, user-dirs.dirs is read from HOME/.config, which is where the
  // downloads cases write it.
  ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnv data{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(FoldersTest, ApplicationSupportIsMadeUnderTheDataHome) {
  ScopedEnv custom("XDG_DATA_HOME", (home.path() / "data").string());
  const auto folder = applicationSupportFolder();
  EXPECT_EQ(folder, home.path() / "data" / "quibs");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FoldersTest, ApplicationSupportDefaultsToLocalShareAndIgnoresRelativeDataHome) {
  ScopedEnv relative("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(applicationSupportFolder(), home.path() / ".local" / "share" / "quibs");
}

TEST_F(FoldersTest, ApplicationSupportThatCannotBeMadeFails) {
  // A plain file where the data home should be means the folder cannot be made, so the call throws
  // Error instead of returning a path.
  home.write("blocked", "a file where a folder should go");
  ScopedEnv blocked("XDG_DATA_HOME", (home.path() / "blocked").string());
  EXPECT_THROW((void)applicationSupportFolder(), Error);
}

TEST_F(FoldersTest, DownloadsFollowUserDirs) {
  // All three folders exist so that each case is decided by the file alone. Downloads is the
  // fallback when the file names no download folder.
  std::filesystem::create_directories(home.path() / "Fetched");
  std::filesystem::create_directories(home.path() / "My \"Downloads\"");
  std::filesystem::create_directories(home.path() / "Downloads");
  const std::string absolute = (home.path() / "Fetched").string();
  struct Case {
    const char* name;
    std::string userDirs;  // empty: no user-dirs.dirs at all
    std::optional<std::filesystem::path> expected;
  };
  // $HOME is replaced by the home path. A value naming home itself, or a folder that does not
  // exist, gives no folder at all instead of falling back to Downloads.
  const std::vector<Case> cases = {
      {"relative to home", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n", home.path() / "Fetched"},
      {"absolute", "# comment\nXDG_DOWNLOAD_DIR=\"" + absolute + "\"\n", home.path() / "Fetched"},
      {"escaped quotes", "XDG_DOWNLOAD_DIR=\"$HOME/My \\\"Downloads\\\"\"\n", home.path() / "My \"Downloads\""},
      {"set to home means none", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n", std::nullopt},
      {"folder missing", "XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\n", std::nullopt},
      {"other keys only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", home.path() / "Downloads"},
      {"no file", "", home.path() / "Downloads"},
  };
  for (const auto& c : cases) {
    const auto file = home.path() / ".config" / "user-dirs.dirs";
    // Removing the file first keeps a case from seeing the previous case's file. remove does
    // nothing when the file is absent.
    std::filesystem::remove(file);
    if (!c.userDirs.empty()) home.write(".config/user-dirs.dirs", c.userDirs);
    EXPECT_EQ(downloadsFolder(), c.expected) << c.name;
  }
}

// The fresh home has no user-dirs.dirs and no Downloads folder, so there is nothing to return.
TEST_F(FoldersTest, NoDownloadsFolderAtAll) { EXPECT_EQ(downloadsFolder(), std::nullopt); }

TEST_F(FoldersTest, TemporaryFolderFollowsTmpdir) {
  // TMPDIR is taken as given, and here it points at the home folder.
  ScopedEnv tmp("TMPDIR", home.path().string());
  EXPECT_EQ(temporaryFolder(), home.path());
}

}  // namespace
}  // namespace engine
