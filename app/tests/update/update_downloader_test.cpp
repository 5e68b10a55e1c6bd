// The downloader against a loopback server (libcurl for real): the stages,
// the digest check, and that it never leaves a partial or unverified file
// nor touches a file it did not write.
#include "update/update_downloader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/platform/sha256.h"
#include "patience.h"
#include "scoped_env.h"
#include "services/utils/system_openers.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;

// Reads the whole file in binary mode, so the tests compare the bytes exactly as they were saved.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Installers served on 127.0.0.1: whole (with a length), chunked (without
// one), missing, failing once, and one whose body stops halfway until the
// test lets it go on.
class InstallerServer {
 public:
  // The routes are registered before binding. The server then listens on its own thread, and the
  // constructor spins until it runs, so no test connects before the server listens.
  explicit InstallerServer(std::string body) : body_(std::move(body)) {
    server_.Get("/dl/Setup.exe", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/octet-stream");
    });
    server_.Get("/chunked/Setup.exe", [this](const httplib::Request&, httplib::Response& res) {
      // No length is announced, so the client learns the size only at the end. Each call writes
      // the whole body in two halves and then ends it: for 307207 bytes that is 153603 bytes, then
      // 153604.
      res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
        const std::size_t half = body_.size() / 2;
        sink.write(body_.data(), half);
        sink.write(body_.data() + half, body_.size() - half);
        sink.done();
        return true;
      });
    });
    server_.Get("/flaky/Setup.exe", [this](const httplib::Request&, httplib::Response& res) {
      // The post-increment makes only the first request answer 500, and every later one gets the
      // body. The counter is atomic because handlers run on the server's threads.
      if (flakyCalls_++ == 0) {
        res.status = 500;
        return;
      }
      res.set_content(body_, "application/octet-stream");
    });
    server_.Get("/slow/Setup.exe", [this](const httplib::Request&, httplib::Response& res) {
      // The full length is announced up front, so the client knows the size. The call at offset 0
      // sends half the body. The next call blocks on released_ until the destructor sets release_.
      res.set_content_provider(body_.size(), "application/octet-stream",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) return sink.write(body_.data(), body_.size() / 2);
                                 std::unique_lock lock(mutex_);
                                 released_.wait(lock, [this] { return release_; });
                                 return false;  // the client is gone by now
                               });
    });
    // One request a connection: no kept-alive connection holds stop() up.
    server_.set_keep_alive_max_count(1);
    // Binds a free port on loopback only; url() builds every address from it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The slow route is released before stop(). A provider still blocked on released_ would keep the
  // server thread alive, and join() would then hang.
  ~InstallerServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Counts requests to the flaky route across connections.
  std::atomic<int> flakyCalls_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by mutex_; once set, it lets the blocked slow provider return.
  bool release_ = false;
};

class UpdateDownloaderTest : public ::testing::Test {
 protected:
  // The body runs after every member is built, so home and the environment variables already exist
  // here.
  UpdateDownloaderTest() { fs::create_directories(downloads()); }

  fs::path downloads() const { return home / "Downloads"; }
  // Sorted, so that comparing with an expected list does not depend on the directory's iteration
  // order.
  std::vector<std::string> filesInDownloads() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(downloads())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A size of 0 means the offer states no size, which is the "neither" case of the progress test.
  AppUpdate offer(const std::string& path, std::string sha256, std::int64_t size = 0) const {
    return AppUpdate{
        .version = "1.2.0", .channel = "direct", .url = server.url(path), .sha256 = std::move(sha256), .size = size};
  }
  // Every progress value a downloader publishes lands in progressSeen. The handle is kept in
  // listeners so the listener stays registered, and the listener captures a raw pointer rather
  // than the shared_ptr.
  std::shared_ptr<UpdateDownloader> downloaderFor(AppUpdate update) {
    auto made = std::make_shared<UpdateDownloader>(std::move(update), engine::systemHttpTransport(), startInstaller);
    listeners.push_back(
        made->progress.addListener([this, raw = made.get()] { progressSeen.push_back(raw->progress.value()); }));
    return made;
  }
  // Runs one start() to its end.
  void download(UpdateDownloader& downloader) {
    // Asserting within runUntil ends the test if the download does not finish within the patience.
    auto started = downloader.start();
    ASSERT_TRUE(loop.runUntil([&] { return started.isCompleted(); }, testing::kPatience));
  }

  // The clock is real because libcurl and the loopback server run in real time.
  engine::EventLoop loop{engine::ClockKind::real};
  // The body is 300 KiB of 'q' plus "the end", 307207 bytes, so a file cut short or padded reads
  // differently.
  const std::string body = std::string(300 * 1024, 'q') + "the end";
  const std::string digest = engine::sha256Hex(body);
  // This is declared after body, and members are built in order, so the server copies the finished
  // body.
  InstallerServer server{body};
  const testing::TempDir home{"update-home"};
  // HOME and the XDG directories point into the temp home, which is where downloads() looks for
  // the saved file.
  const ScopedEnv homeEnv{"HOME", home.path().string()};
  const ScopedEnv configEnv{"XDG_CONFIG_HOME", (home / ".config").string()};
  const ScopedEnv dataEnv{"XDG_DATA_HOME", (home / ".data").string()};
  std::vector<double> progressSeen;
  std::vector<engine::ListenerHandle> listeners;
  // What the downloaders made from now on start their installer with.
  InstallerStarter startInstaller = [](fs::path, std::string) { return engine::Future<bool>::ready(false); };
};

std::string upper(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative char
  // values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// An upper-case digest is accepted, so the comparison ignores case. A leading space is rejected,
// so nothing is trimmed.
TEST_F(UpdateDownloaderTest, OnlyAMatchingDigestIsKept) {
  struct Case {
    const char* what;
    std::string sha256;
    bool ready;
  };
  const Case cases[] = {
      {"the same digest", digest, true},
      {"in upper case", upper(digest), true},
      {"with a space around it", " " + digest, false},
      {"another file's", engine::sha256Hex("other"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto downloader = downloaderFor(offer("/dl/Setup.exe", c.sha256));
    download(*downloader);
    if (c.ready) {
      EXPECT_EQ(downloader->stage.value(), UpdateStage::ready);
      EXPECT_EQ(downloader->progress.value(), 1.0);
      ASSERT_TRUE(downloader->savedPath);
      EXPECT_EQ(*downloader->savedPath, downloads() / "Setup.exe");
      EXPECT_EQ(readFile(*downloader->savedPath), body);
      // Removing the file makes the next case save to Setup.exe again instead of Setup-2.exe.
      fs::remove(*downloader->savedPath);
    } else {
      EXPECT_EQ(downloader->stage.value(), UpdateStage::failed);
      EXPECT_FALSE(downloader->savedPath);
      EXPECT_TRUE(filesInDownloads().empty()) << "a file that does not match is deleted";
    }
  }
}

TEST_F(UpdateDownloaderTest, ProgressFromTheLengthTheOfferedSizeOrNeither) {
  // With a length: fractions of it.
  download(*downloaderFor(offer("/dl/Setup.exe", digest)));
  // With a length, every value stays within 0..1.
  for (const double p : progressSeen) EXPECT_TRUE(p >= 0 && p <= 1) << p;
  // The file is removed so the next download is saved under the same name again.
  fs::remove(downloads() / "Setup.exe");

  // Chunked, the offer states the size: fractions of that.
  progressSeen.clear();
  download(*downloaderFor(offer("/chunked/Setup.exe", digest, static_cast<std::int64_t>(body.size()))));
  // -1.0 is the value the tests read as "no fraction known".
  EXPECT_TRUE(std::find(progressSeen.begin(), progressSeen.end(), -1.0) == progressSeen.end());
  EXPECT_EQ(progressSeen.back(), 1.0);
  fs::remove(downloads() / "Setup.exe");

  // Neither: no fraction until it is verified.
  progressSeen.clear();
  download(*downloaderFor(offer("/chunked/Setup.exe", digest)));
  ASSERT_GE(progressSeen.size(), 2u);
  // The value stays unknown right up to verification and turns to 1.0 only once the digest
  // matches.
  EXPECT_EQ(progressSeen[progressSeen.size() - 2], -1.0);
  EXPECT_EQ(progressSeen.back(), 1.0);
}

// An unregistered path answers 404. The flaky case runs start() twice on the same downloader,
// showing a failed downloader can fetch again and succeed.
TEST_F(UpdateDownloaderTest, AnErrorStatusFailsWithNoFileAndDownloadAgainFetchesItAnew) {
  auto missing = downloaderFor(offer("/missing.exe", digest));
  download(*missing);
  EXPECT_EQ(missing->stage.value(), UpdateStage::failed);
  EXPECT_TRUE(filesInDownloads().empty());

  auto flaky = downloaderFor(offer("/flaky/Setup.exe", digest));
  download(*flaky);
  EXPECT_EQ(flaky->stage.value(), UpdateStage::failed);
  EXPECT_TRUE(filesInDownloads().empty());
  download(*flaky);
  EXPECT_EQ(flaky->stage.value(), UpdateStage::ready);
  EXPECT_EQ(filesInDownloads(), std::vector<std::string>{"Setup.exe"});
}

TEST_F(UpdateDownloaderTest, AUsersOwnFileOfTheSameNameIsLeftAlone) {
  std::ofstream(downloads() / "Setup.exe") << "the user's own";
  auto downloader = downloaderFor(offer("/dl/Setup.exe", digest));
  download(*downloader);
  EXPECT_EQ(downloader->stage.value(), UpdateStage::ready);
  EXPECT_EQ(readFile(downloads() / "Setup.exe"), "the user's own");
  // The name is taken, so the file goes to Setup-2.exe.
  EXPECT_EQ(downloader->savedPath, downloads() / "Setup-2.exe");

  // A second run deletes only its own earlier file.
  download(*downloader);
  EXPECT_EQ(filesInDownloads(), (std::vector<std::string>{"Setup-2.exe", "Setup.exe"}));
  EXPECT_EQ(readFile(downloads() / "Setup.exe"), "the user's own");

  // A failure with the user's file in the way removes nothing of theirs.
  auto failing = downloaderFor(offer("/dl/Setup.exe", engine::sha256Hex("other")));
  download(*failing);
  EXPECT_EQ(failing->stage.value(), UpdateStage::failed);
  EXPECT_EQ(filesInDownloads(), (std::vector<std::string>{"Setup-2.exe", "Setup.exe"}));
}

TEST_F(UpdateDownloaderTest, ClosingMidDownloadLeavesNoFileAndPublishesNothing) {
  auto downloader = downloaderFor(offer("/slow/Setup.exe", digest));
  auto started = downloader->start();
  // The slow route sends only half and then blocks, so a progress above 0 means the download is
  // mid-way.
  ASSERT_TRUE(loop.runUntil([&] { return downloader->progress.value() > 0; }, testing::kPatience))
      << "the first half arrives";
  downloader->dispose();
  ASSERT_TRUE(loop.runUntil([&] { return started.isCompleted(); }, testing::kPatience));
  // Disposal ends start(), yet the stage stays at the one it had.
  EXPECT_EQ(downloader->stage.value(), UpdateStage::downloading) << "no stage after disposal";
  EXPECT_TRUE(filesInDownloads().empty());
}

TEST_F(UpdateDownloaderTest, InstallStartsOnlyTheVerifiedFile) {
  struct Start {
    fs::path file;
    std::string sha256;
    bool operator==(const Start&) const = default;
  };
  std::vector<Start> started;
  bool answer = true;
  // Set before downloaderFor, since each downloader takes the starter at its creation. The lambda
  // captures answer by reference, so flipping it changes later replies.
  startInstaller = [&](fs::path file, std::string sha256) {
    started.push_back({std::move(file), std::move(sha256)});
    return engine::Future<bool>::ready(answer);
  };
  auto downloader = downloaderFor(offer("/dl/Setup.exe", digest));
  // Before any download, install() answers false without calling the starter, as started stays
  // empty until after download().
  auto early = downloader->install();
  loop.runUntil([&] { return early.isCompleted(); }, testing::kPatience);
  EXPECT_FALSE(early.value()) << "nothing verified yet";

  download(*downloader);
  auto installed = downloader->install();
  loop.runUntil([&] { return installed.isCompleted(); }, testing::kPatience);
  EXPECT_TRUE(installed.value());
  EXPECT_EQ(started, (std::vector<Start>{{downloads() / "Setup.exe", digest}})) << "by its path, with the digest";

  answer = false;
  auto refused = downloader->install();
  loop.runUntil([&] { return refused.isCompleted(); }, testing::kPatience);
  EXPECT_FALSE(refused.value()) << "the system's answer";
}

}  // namespace
}  // namespace quibs
