// Starting a downloaded installer: the stand-in (tests/platform/windows/
// stand_in_installer) starts only through startInstaller, only with its own
// digest, and openUrl / openFile still refuse it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "build_path.h"
#include "engine/platform/open_with_system.h"
#include "engine/platform/sha256.h"
#include "patience.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StartInstallerTest : public ::testing::Test {
 protected:
  StartInstallerTest() {
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(quibs::testing::buildPath(STAND_IN_INSTALLER), installer);
    digest = sha256Hex(readFile(installer));
  }

  bool finish(const Future<bool>& answer) {
    EXPECT_TRUE(loop.runUntil([&] { return answer.isCompleted(); }, quibs::testing::kPatience));
    return answer.isCompleted() && answer.value();
  }
  // Whether the installer has left its mark, waiting for it as long as
  // the program may take to start.
  bool ranWithin(std::chrono::steady_clock::duration patience) const {
    for (const auto until = std::chrono::steady_clock::now() + patience; std::chrono::steady_clock::now() < until;) {
      if (readFile(mark) == "ran") return true;
      std::this_thread::sleep_for(20ms);
    }
    return readFile(mark) == "ran";
  }

  EventLoop loop{ClockKind::manual};
  TempFolder temp;
  std::filesystem::path folder = temp.path() / u8"d\u00f6wnloads \u6587";
  std::filesystem::path installer = folder / "Setup 1.2.exe";
  std::filesystem::path mark = folder / "Setup 1.2.exe.ran";
  std::string digest;
};

TEST_F(StartInstallerTest, StartsTheVerifiedInstallerByItsPath) {
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(finish(startInstaller(installer, upper)));
  EXPECT_TRUE(ranWithin(quibs::testing::kPatience));
}

TEST_F(StartInstallerTest, AnythingButTheVerifiedFileIsRefused) {
  std::string other = digest;
  other[0] = other[0] == '0' ? '1' : '0';
  const std::filesystem::path elsewhere = std::filesystem::current_path();
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::string sha256;
  };
  const std::vector<Case> cases = {
      {"another digest", installer, other},
      {"a digest with a space", installer, digest + " "},
      {"no digest", installer, ""},
      {"a relative path", std::filesystem::relative(installer, elsewhere), digest},
      {"a missing file", folder / "Setup.exe", digest},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(finish(startInstaller(c.file, c.sha256))) << c.what;
  }
  // Changed after it was verified: the digest is taken again at the start.
  std::ofstream(installer, std::ios::binary | std::ios::app) << "tampered";
  EXPECT_FALSE(finish(startInstaller(installer, digest))) << "changed since";
  // The same installer handed to the general openers.
  const auto path = installer.generic_u8string();
  const std::string url = "file:///" + std::string(path.begin(), path.end());
  std::string escaped;
  for (char c : url) escaped += c == ' ' ? std::string("%20") : std::string(1, c);
  EXPECT_FALSE(finish(openFile(installer))) << "openFile";
  EXPECT_FALSE(finish(openUrl(escaped))) << escaped;
  // Each false came before the system was asked; nothing ran.
  EXPECT_FALSE(ranWithin(0s));
}

}  // namespace
}  // namespace engine
