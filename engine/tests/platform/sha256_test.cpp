/*
 * Tests SHA-256 digests against known values, over bytes, over pieces fed through update, and over
 * files read on the event loop. A file that cannot be read fails with an Error that names its
 * path.
 */
#include "engine/platform/sha256.h"

#include <gtest/gtest.h>

#include "engine/error.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

constexpr const char* kEmpty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// One million times "a": spans many read chunks.
constexpr const char* kMillionA = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

TEST(Sha256Test, KnownDigestsOfBytes) {
  EXPECT_EQ(sha256Hex(""), kEmpty);
  EXPECT_EQ(sha256Hex("abc"), kAbc);
  Sha256 pieces;
  // Feeding "a" and then "bc" must give the same digest as "abc" at once.
  pieces.update("a");
  pieces.update("bc");
  EXPECT_EQ(pieces.finishHex(), kAbc);
}

class Sha256FileTest : public ::testing::Test {
 protected:
  std::string digestOf(const std::filesystem::path& file) {
    auto digest = sha256OfFile(file);
    // The loop runs until the future completes or 30 seconds pass. value() rethrows a failure,
    // which the unreadable-file test catches.
    EXPECT_TRUE(loop.runUntil([&] { return digest.isCompleted(); }, 30s));
    return digest.value();
  }
  EventLoop loop{ClockKind::manual};
  TempFolder folder;
};

TEST_F(Sha256FileTest, KnownDigestsOfFiles) {
  EXPECT_EQ(digestOf(folder.write("empty", "")), kEmpty);
  EXPECT_EQ(digestOf(folder.write("abc", "abc")), kAbc);
  EXPECT_EQ(digestOf(folder.write("million", std::string(1'000'000, 'a'))), kMillionA);
  // A non-ASCII file name must still open.
  EXPECT_EQ(digestOf(folder.write(u8"Ünïcödé 日本語", "abc")), kAbc);
}

TEST_F(Sha256FileTest, UnreadableFilesFailWithTheirName) {
  // A folder cannot be read as a file, so it fails just like a missing one.
  for (const auto& path : {folder.path() / "missing", folder.path() / u8"fehlt-ü", folder.path()}) {
    try {
      digestOf(path);
      ADD_FAILURE() << path << " gave a digest";
    } catch (const Error& e) {
      EXPECT_NE(e.message().find(path.string()), std::string::npos) << e.message();
    }
  }
}

}  // namespace
}  // namespace engine
