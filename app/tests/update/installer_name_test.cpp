// The installer's file name: only a plain name from the address's last
// segment, else "quibs-" and the version; and a free name beside files the
// downloader did not write.
#include "update/installer_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace quibs {
namespace {

// Each case pairs a download address and a version with the expected name; the last two cases show
// the version fallback dropping separators and colons while keeping the points ("1.0/../../x"
// gives "quibs-1.0....x").
TEST(InstallerNameTest, NameFromTheAddressOrTheVersion) {
  struct Case {
    std::string url;
    std::string version;
    std::string name;
  };
  // Any segment whose escapes decode to separators, drive prefixes, control characters, reserved
  // device names or a leading point falls back to "quibs-" and the version; "com10" is not
  // reserved, so it is kept.
  const Case cases[] = {
      {"https://h/dl/Setup%201.2.exe", "1.2", "Setup1.2.exe"},
      {"https://h/dl/Setup.exe?x=1#y", "1.2", "Setup.exe"},
      {"https://h/dl/", "1.2.0", "quibs-1.2.0"},
      {"https://h", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/.hidden.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/..%2F..%2Fx.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/..%5C..%5Cx.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/C:%5Cx.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/C:x.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/a..b.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/x%0A.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/x%00.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/NUL.exe", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/com1", "1.2.0", "quibs-1.2.0"},
      {"https://h/dl/com10.exe", "1.2.0", "com10.exe"},
      {"https://h/dl/%20.exe", "1.2.0", "quibs-1.2.0"},    // only ".exe" is left
      {"https://h/dl/%E2%9C%93", "1.2.0", "quibs-1.2.0"},  // nothing is left
      {"https://h/dl/Setup%zz.exe", "1", "Setupzz.exe"},   // not an escape
      {"https://h/dl/", "1.0/../../x", "quibs-1.0....x"},
      {"https://h/dl/", "1.0\\..\\C:x", "quibs-1.0..Cx"},
  };
  for (const Case& c : cases) {
    const std::string name = installerFileName(c.url, c.version);
    EXPECT_EQ(name, c.name) << c.url << " " << c.version;
    // Whatever the input, the result must be one path component: taking its filename() must give
    // back the whole name.
    EXPECT_EQ(std::filesystem::path(name).filename().string(), name) << "a single name";
  }
}

// A free name numbers from 2, before the extension; a ".part" file of that number also makes it
// taken.
TEST(InstallerNameTest, FreeNameLeavesOtherFilesAlone) {
  const testing::TempDir folder("installer-name");
  auto touch = [&](const std::string& name) { std::ofstream(folder / name) << "theirs"; };
  EXPECT_EQ(freeFileIn(folder.path(), "Setup.exe"), folder / "Setup.exe");
  touch("Setup.exe");
  EXPECT_EQ(freeFileIn(folder.path(), "Setup.exe"), folder / "Setup-2.exe");
  touch("Setup-2.exe.part");  // another download's partial file
  EXPECT_EQ(freeFileIn(folder.path(), "Setup.exe"), folder / "Setup-3.exe");
  touch("quibs-1.2.0");
  // With no letters after the last point, ".0" is not an extension, so the number goes at the end.
  EXPECT_EQ(freeFileIn(folder.path(), "quibs-1.2.0"), folder / "quibs-1.2.0-2") << "no letters after the point";
}

}  // namespace
}  // namespace quibs
