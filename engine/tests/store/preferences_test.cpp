/*
 * Tests Preferences, a key-value store kept as one JSON object in a file. Typed setters change the
 * copy in memory and return a Future<void> that completes once a worker has written the file;
 * getters read memory and give nullopt for a missing key or another type. Each test uses a manual
 * EventLoop and a TempFolder, and finish waits on the loop for a write. Also covered are unusable
 * files, failed writes, non-ASCII paths, refused numbers and the process-wide instance.
 */
#include "engine/store/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/error.h"
#include "engine/platform/folders.h"
#include "scoped_env.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using quibs::testing::ScopedEnv;
using testing::TempFolder;

class PreferencesTest : public ::testing::Test {
 protected:
  // Waits (in real time: the writes run on a worker) for `write` and
  // rethrows its failure.
  void finish(const Future<void>& write) {
    ASSERT_TRUE(loop.runUntil([&] { return write.isCompleted(); }, 30s));
    write.value();
  }

  std::string fileText() const {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  EventLoop loop{ClockKind::manual};
  TempFolder folder;
  std::filesystem::path file = folder.path() / "preferences.json";
};

TEST_F(PreferencesTest, EachTypeRoundTripsAndPersistsAcrossReopen) {
  {
    auto prefs = Preferences::open(file);
    EXPECT_FALSE(prefs->contains("app_language"));
    finish(prefs->setString("app_language", "pt"));
    finish(prefs->setBool("glass_lite", true));
    // Below the 32-bit range (about -2.1 billion), so the store must keep 64-bit integers.
    finish(prefs->setInt("count", -9'000'000'000));
    finish(prefs->setDouble("playback_speed", 2.0));
    EXPECT_EQ(prefs->getString("app_language"), "pt");
    EXPECT_EQ(prefs->getBool("glass_lite"), true);
  }
  auto reopened = Preferences::open(file);
  EXPECT_EQ(reopened->getString("app_language"), "pt");
  EXPECT_EQ(reopened->getBool("glass_lite"), true);
  EXPECT_EQ(reopened->getInt("count"), -9'000'000'000);
  EXPECT_EQ(reopened->getDouble("playback_speed"), 2.0);
  // 2.0 stays a real in the file, so it does not come back as a whole number.
  EXPECT_EQ(reopened->getInt("playback_speed"), std::nullopt);
  // Keys stay in the order they were first set, and the object is written with no spaces.
  EXPECT_EQ(fileText(), R"({"app_language":"pt","glass_lite":true,"count":-9000000000,"playback_speed":2.0})");
}

TEST_F(PreferencesTest, ReadsOfAnotherTypeAreAbsent) {
  auto prefs = Preferences::open(file);
  finish(prefs->setString("theme_mode", "dark"));
  finish(prefs->setInt("whole", 3));
  EXPECT_TRUE(prefs->contains("theme_mode"));
  EXPECT_EQ(prefs->getBool("theme_mode"), std::nullopt);
  EXPECT_EQ(prefs->getInt("theme_mode"), std::nullopt);
  EXPECT_EQ(prefs->getDouble("theme_mode"), std::nullopt);
  EXPECT_EQ(prefs->getString("whole"), std::nullopt);
  // A whole number widens to a double when read, while nothing reads as a string but a string.
  EXPECT_EQ(prefs->getDouble("whole"), 3.0);
  EXPECT_EQ(prefs->getString("missing"), std::nullopt);
}

TEST_F(PreferencesTest, RemoveTakesTheKeyOffDisk) {
  auto prefs = Preferences::open(file);
  finish(prefs->setString("feed_mode", "mixed"));
  finish(prefs->remove("feed_mode"));
  EXPECT_FALSE(prefs->contains("feed_mode"));
  EXPECT_FALSE(Preferences::open(file)->contains("feed_mode"));
}

TEST_F(PreferencesTest, WriteLeavesNoTemporaryFileBehind) {
  auto prefs = Preferences::open(file);
  for (int i = 0; i < 3; ++i) finish(prefs->setInt("n", i));
  // Three writes in a row leave only the target: no temporary file remains beside it.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, QueuedChangesAllReachTheDiskAndEveryWaiterIsAnswered) {
  auto prefs = Preferences::open(file);
  std::vector<Future<void>> writes;
  // Fifty sets over five keys: each key last gets the highest i with its remainder, so key4 ends
  // at 49, and key0's 45 is then removed.
  for (int i = 0; i < 50; ++i) writes.push_back(prefs->setInt("key" + std::to_string(i % 5), i));
  writes.push_back(prefs->remove("key0"));
  ASSERT_TRUE(loop.runUntil([&] { return writes.back().isCompleted(); }, 30s));
  // Lets every earlier completion be delivered before each future is checked.
  loop.runUntilIdle();
  for (const auto& w : writes) {
    ASSERT_TRUE(w.isCompleted());
    EXPECT_FALSE(w.hasError());
  }
  auto reopened = Preferences::open(file);
  EXPECT_FALSE(reopened->contains("key0"));
  EXPECT_EQ(reopened->getInt("key4"), 49);
}

TEST_F(PreferencesTest, ClosingWithWritesPendingLosesNothing) {
  {
    auto prefs = Preferences::open(file);
    // The future is dropped and the store destroyed with the write still pending; the reopen shows
    // it reached the disk.
    unawaited(prefs->setString("app_language", "de"));
  }
  EXPECT_EQ(Preferences::open(file)->getString("app_language"), "de");
}

TEST_F(PreferencesTest, UnusableFileIsReportedOnceAndReadAsEmpty) {
  struct Case {
    const char* name;
    std::string contents;
  };
  const std::vector<Case> cases = {
      {"garbage", "\x01\xff not json"},
      {"cut short", R"({"app_language":"d)"},
      {"not an object", "[1, 2]"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    folder.write("preferences.json", c.contents);
    ::testing::internal::CaptureStderr();
    auto prefs = Preferences::open(file);
    EXPECT_FALSE(prefs->contains("app_language"));
    EXPECT_EQ(prefs->getString("app_language"), std::nullopt);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Exactly one line per open: the bad file is reported once, not again on each read.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.name << ": " << printed;
    EXPECT_NE(printed.find("Preferences: ignoring " + file.string()), std::string::npos) << c.name;
    // The next write replaces the broken file with a good one.
    finish(prefs->setString("app_language", "uk"));
    EXPECT_EQ(Preferences::open(file)->getString("app_language"), "uk") << c.name;
  }
}

TEST_F(PreferencesTest, FileThatIsAFolderIsReportedAndReadAsEmpty) {
  // A folder at the file's path makes reading fail for another reason than bad content.
  std::filesystem::create_directories(file);
  ::testing::internal::CaptureStderr();
  auto prefs = Preferences::open(file);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Preferences: ignoring"), std::string::npos);
  // Writing over a folder fails, and the temporary file goes again.
  auto write = prefs->setBool("glass_lite", true);
  EXPECT_THROW(finish(write), Error);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, UnwritableFolderFailsTheSetButKeepsTheValueInMemory) {
  // A file where the folder should be: no user, root included, can write there.
  folder.write("not-a-folder", "");
  auto prefs = Preferences::open(folder.path() / "not-a-folder" / "preferences.json");
  auto write = prefs->setDouble("playback_speed", 1.25);
  try {
    finish(write);
    FAIL() << "the write succeeded";
  } catch (const Error& e) {
    EXPECT_NE(e.message().find("preferences.json"), std::string::npos) << e.message();
  }
  // The failed write does not undo the change: memory still holds 1.25.
  EXPECT_EQ(prefs->getDouble("playback_speed"), 1.25);
}

// The path reaches the system as Unicode (UTF-16 on Windows): a folder and
// a file named in three scripts hold the store and its replacement.
TEST_F(PreferencesTest, PathsWithNonAsciiNamesWork) {
  const auto named = folder.path() / u8"Zoë – 日本語 – Ωμέγα" / u8"réglages.json";
  std::filesystem::create_directories(named.parent_path());
  finish(Preferences::open(named)->setString("app_language", "ja"));
  finish(Preferences::open(named)->setBool("glass_lite", true));
  EXPECT_EQ(Preferences::open(named)->getString("app_language"), "ja");
  EXPECT_TRUE(std::filesystem::is_regular_file(named));
  // One entry only: the second open's write replaced the file and left no temporary file beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(named.parent_path()), {}), 1);
}

TEST_F(PreferencesTest, NonFiniteNumbersAreRefused) {
  auto prefs = Preferences::open(file);
  auto write = prefs->setDouble("playback_speed", std::nan(""));
  // Only runUntilIdle, not finish's real-time wait: the refusal comes without a write on the
  // worker.
  loop.runUntilIdle();
  const Error* error = asError(write.error());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), Error::Kind::format);
  EXPECT_FALSE(prefs->contains("playback_speed"));
}

TEST_F(PreferencesTest, ProcessWideStoreLivesInTheApplicationSupportFolder) {
#if !defined(_WIN32)
  // Moves Linux's application support folder into the test's folder so the process-wide file lands
  // there.
  ScopedEnv data("XDG_DATA_HOME", folder.path().string());
  EXPECT_EQ(applicationSupportFolder(), folder.path() / "quibs");
#endif
  // Clears any instance left by another test so instance opens the default file.
  Preferences::setInstanceForTesting(nullptr);
  auto first = Preferences::instance();
  auto second = Preferences::instance();
  loop.runUntilIdle();
  EXPECT_EQ(first.value()->file(), applicationSupportFolder() / "preferences.json");
  // Two calls made before the loop ran still resolve to one shared store.
  EXPECT_EQ(first.value(), second.value());

  auto mine = Preferences::open(file);
  Preferences::setInstanceForTesting(mine);
  auto third = Preferences::instance();
  loop.runUntilIdle();
  EXPECT_EQ(third.value(), mine);
  // Reset so later tests do not get this store, whose file goes with this fixture's TempFolder.
  Preferences::setInstanceForTesting(nullptr);
}

#if !defined(_WIN32)
// Linux's application support folder follows XDG_DATA_HOME; Windows's is a
// Known Folder a test cannot move.
TEST_F(PreferencesTest, ProcessWideStoreFailsWhenItsFolderCannotBeMade) {
  // A file named blocked stands where XDG_DATA_HOME points, so the quibs folder cannot be made
  // below it.
  folder.write("blocked", "");
  ScopedEnv data("XDG_DATA_HOME", (folder.path() / "blocked").string());
  Preferences::setInstanceForTesting(nullptr);
  auto prefs = Preferences::instance();
  loop.runUntilIdle();
  EXPECT_TRUE(prefs.hasError());
  (void)prefs.error();
}
#endif

}  // namespace
}  // namespace engine
