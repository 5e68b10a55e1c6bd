/*
 * Tests privateTemporaryFolder on Windows: it makes or takes again a quibs folder under the
 * temporary folder that only the user may reach, narrows an existing open one, and throws Error
 * for a file or a symbolic link in its place. Each test points TMP at a fresh non-ASCII folder
 * inside a TempFolder, so the expected path is known and Unicode paths are exercised.
 */
#include "engine/platform/private_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "engine/error.h"
#include "support/temp_folder.h"
#include "support/user_only.h"

namespace engine {
namespace {

using testing::expectOnlyTheUserMayReach;
using testing::TempFolder;
using testing::whoElseMayReach;

// The user's temporary folder (TMP) set to one whose name is not ASCII for
// the life of the object. Win32's own environment, which GetTempPathW reads,
// in UTF-16.
class ScopedTemporaryFolder {
 public:
  explicit ScopedTemporaryFolder(const std::filesystem::path& folder) {
    wchar_t old[MAX_PATH + 1];
    // Zero means unset or failed, and a length above MAX_PATH means the buffer was too small;
    // either way old_ stays empty.
    const DWORD length = ::GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH) old_ = std::wstring(old, length);
    ::SetEnvironmentVariableW(L"TMP", folder.c_str());
  }
  // With old_ empty, the null value removes TMP rather than restoring a value.
  ~ScopedTemporaryFolder() { ::SetEnvironmentVariableW(L"TMP", old_ ? old_->c_str() : nullptr); }
  ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
  ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

 private:
  std::optional<std::wstring> old_;
};

class WindowsPrivateFilesTest : public ::testing::Test {
 protected:
  WindowsPrivateFilesTest() { std::filesystem::create_directory(temporary); }

  TempFolder temp;
  std::filesystem::path temporary = temp.path() / u8"t\u00e9mp-\u4e34\u65f6";
  // Declared after temporary so it is built from an initialised path; TMP points at the folder
  // briefly before the constructor body creates it.
  ScopedTemporaryFolder temporaryEnv{temporary};
  std::filesystem::path folder = temporary / "quibs";
};

TEST_F(WindowsPrivateFilesTest, TheFolderIsMadeForTheUserAloneUnderTheTemporaryFolder) {
  EXPECT_EQ(privateTemporaryFolder(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  expectOnlyTheUserMayReach(folder);
  EXPECT_EQ(privateTemporaryFolder(), folder) << "the one there is taken again";
}

TEST_F(WindowsPrivateFilesTest, AnOpenFolderOfTheUsersIsNarrowed) {
  std::filesystem::create_directory(folder);
  // Nothing under Wine, where no access list can be read back; elsewhere the fresh folder inherits
  // rights from above, so something must be reported before the call narrows it.
  if (const auto before = whoElseMayReach(folder)) {
    EXPECT_NE(*before, "") << "made as the folder above passes on";
  }
  EXPECT_EQ(privateTemporaryFolder(), folder);
  expectOnlyTheUserMayReach(folder);
}

TEST_F(WindowsPrivateFilesTest, WhatIsNotAFolderOfTheUsersOwnIsRefused) {
  temp.write(folder.lexically_relative(temp.path()), "a file");
  // The regular file is removed afterwards so the link can take its name.
  EXPECT_THROW((void)privateTemporaryFolder(), Error) << "a file";
  std::filesystem::remove(folder);

  const auto elsewhere = temp.path() / "shared";
  std::filesystem::create_directory(elsewhere);
  const auto before = whoElseMayReach(elsewhere);
  // Wine 8 makes no symbolic links (the call may even say it did).
  const bool linked = ::CreateSymbolicLinkW(
      folder.c_str(), elsewhere.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  // Skips when no real link exists: a failed call, no such path, or a plain folder without the
  // reparse-point attribute.
  if (!linked || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "no symbolic links here";
  }
  EXPECT_THROW((void)privateTemporaryFolder(), Error) << "a link to a folder";
  EXPECT_EQ(whoElseMayReach(elsewhere), before) << "the link's target is left alone";
}

}  // namespace
}  // namespace engine
