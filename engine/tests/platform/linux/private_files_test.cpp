/*
 * Tests where privateTemporaryFolder puts its folder on Linux. It prefers quibs under an absolute,
 * existing XDG_RUNTIME_DIR, or else quibs/tmp under the cache home, and it leaves the folder at
 * mode 0700. It also narrows an open folder the user owns and throws Error for a link, a file or
 * another user's folder.
 */
#include "engine/platform/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "engine/error.h"
#include "scoped_env.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using quibs::testing::ScopedEnv;
using testing::TempFolder;

// lstat reads the entry itself, not a link's target. Masking with 07777 keeps the permission,
// setuid, setgid and sticky bits and drops the file type.
unsigned modeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Where the folder goes and what is taken for it; the files in it are the
// shared tests' (engine/tests/platform/private_files_test.cpp).
class PrivateFilesTest : public ::testing::Test {
 protected:
  TempFolder home;
  ScopedEnv homeEnv{"HOME", home.path().string()};
  ScopedEnv runtime{"XDG_RUNTIME_DIR", (home.path() / "run").string()};
  // XDG_CACHE_HOME starts unset, so the cache home falls back to HOME/.cache.
  ScopedEnv cache{"XDG_CACHE_HOME", std::nullopt};

  // The runtime folder must exist for the first choice to be taken.
  PrivateFilesTest() { std::filesystem::create_directory(home.path() / "run"); }
};

TEST_F(PrivateFilesTest, TheFolderIsMadeForTheUserAloneUnderTheRuntimeOrCacheFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> runtimeDir, cacheHome;
    std::filesystem::path expected;
  };
  // A runtime folder that does not exist falls back to HOME/.cache/quibs/tmp. Relative values for
  // both variables are ignored and give the same default.
  const std::vector<Case> cases = {
      {"runtime folder", (home.path() / "run").string(), std::nullopt, home.path() / "run" / "quibs"},
      {"runtime folder missing: the cache", (home.path() / "gone").string(), std::nullopt,
       home.path() / ".cache" / "quibs" / "tmp"},
      {"no runtime folder: the cache home", std::nullopt, (home.path() / "c").string(),
       home.path() / "c" / "quibs" / "tmp"},
      {"relative ones are ignored", "run", "c", home.path() / ".cache" / "quibs" / "tmp"},
  };
  for (const auto& c : cases) {
    // Each round sets or unsets both variables before asking for the folder.
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
    ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
    EXPECT_EQ(privateTemporaryFolder(), c.expected) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.name;
    EXPECT_EQ(modeOf(c.expected), 0700u) << c.name;
  }
}

TEST_F(PrivateFilesTest, AnOpenFolderOfTheUsersIsNarrowed) {
  const auto folder = home.path() / "run" / "quibs";
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0777);
  EXPECT_EQ(privateTemporaryFolder(), folder);
  EXPECT_EQ(modeOf(folder), 0700u);
}

TEST_F(PrivateFilesTest, WhatIsNotAFolderOfTheUsersOwnIsRefused) {
  const auto folder = home.path() / "run" / "quibs";
  const auto elsewhere = home.path() / "shared";
  std::filesystem::create_directory(elsewhere);
  ::chmod(elsewhere.c_str(), 0777);

  // A link in place of the folder is refused, and its world-writable target keeps its mode, so the
  // check does not follow the link.
  std::filesystem::create_directory_symlink(elsewhere, folder);
  EXPECT_THROW((void)privateTemporaryFolder(), Error) << "a link to a folder";
  EXPECT_EQ(modeOf(elsewhere), 0777u) << "the link's target is left alone";
  std::filesystem::remove(folder);

  home.write("run/quibs", "a file");
  EXPECT_THROW((void)privateTemporaryFolder(), Error) << "a file";
  std::filesystem::remove(folder);

  std::filesystem::create_directory(folder);
  // Giving the folder to another id needs root, and without it the last case is skipped.
  if (::chown(folder.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "giving a folder away needs root";
  EXPECT_THROW((void)privateTemporaryFolder(), Error) << "another user's folder";
}

}  // namespace
}  // namespace engine
