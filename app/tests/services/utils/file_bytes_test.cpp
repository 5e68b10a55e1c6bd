// readFileBytes: a file's bytes, read away from the UI thread; null for what
// is not a readable file.
#include "services/utils/file_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/async/event_loop.h"
#include "patience.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

class FileBytesTest : public ::testing::Test {
 protected:
  // Drives the manual loop until the read is done; a timeout is recorded by the EXPECT, but
  // value() is still called.
  FileBytes read(const std::filesystem::path& file) {
    auto done = readFileBytes(file);
    EXPECT_TRUE(loop.runUntil([&] { return done.isCompleted(); }, quibs::testing::kPatience));
    return done.value();
  }
  void write(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode, so line ends are written exactly as given.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  testing::TempDir folder{"file-bytes"};
};

TEST_F(FileBytesTest, ReadsEveryByteAsItIs) {
  // A NUL byte, 100000 filler bytes and a CR LF with a control byte at the end show that the read
  // neither stops early nor alters any byte.
  std::string bytes = "\xFF\xD8\xFF";
  bytes.push_back('\0');
  bytes += std::string(100000, 'q') + "\r\n\x1A";
  write(folder / "picture.jpg", bytes);
  const FileBytes read1 = read(folder / "picture.jpg");
  ASSERT_TRUE(read1);
  EXPECT_EQ(std::string(read1->begin(), read1->end()), bytes);

  // An empty file gives an empty buffer, not null.
  write(folder / "empty", "");
  const FileBytes empty = read(folder / "empty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST_F(FileBytesTest, NothingWhereThereIsNoFileToRead) {
  // A missing file, a folder and an empty path each give null rather than an error.
  EXPECT_FALSE(read(folder / "missing.jpg"));
  EXPECT_FALSE(read(folder.path()));
  EXPECT_FALSE(read(""));
}

}  // namespace
}  // namespace quibs
