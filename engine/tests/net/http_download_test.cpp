// Downloads into files: completion with a digest check, progress, cancel,
// error statuses and files that cannot be written.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "net/net_fixture.h"

namespace {

using namespace nettest;
using engine::DownloadProgress;
using engine::HttpClient;
using engine::HttpDownload;

namespace fs = std::filesystem;

// Unit of the streamed and partial bodies below: 4 * kChunk is 262144 bytes.
constexpr std::size_t kChunk = 64 * 1024;

// Hex SHA-256 through OpenSSL's one-shot EVP_Digest. Each byte is printed as two zero-padded
// lowercase digits, so 32 digest bytes make 64 characters.
std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::ostringstream hex;
  for (unsigned int i = 0; i < length; ++i) hex << std::hex << std::setw(2) << std::setfill('0') << int(digest[i]);
  return hex.str();
}

// Reads the whole file as binary; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Xorshift bytes from a fixed seed: the same on every run, yet without a short repeating pattern,
// so a lost or misplaced chunk changes the digest.
std::string payload(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 2463534242u;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<char>(x);
  }
  return bytes;
}

// dir_ is a temporary folder for this test. filesInDir lists its entries by name, so a test can
// check that no partial or stray file was left.
class HttpDownloadTest : public ::testing::Test {
 protected:
  std::vector<fs::path> filesInDir() const { return dir_.entries(); }

  engine::EventLoop loop{engine::ClockKind::manual};
  HttpClient client;
  TempDir dir_{"quibs_download"};
};

TEST_F(HttpDownloadTest, CompleteDownloadMatchesItsDigest) {
  // 3 MiB plus 17 bytes spans many reads and ends on a partial one.
  const auto body = payload(3 * 1024 * 1024 + 17);
  LoopbackServer server;
  server.server().Get("/Setup.exe", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/octet-stream");
  });
  server.start();
  std::vector<DownloadProgress> reports;
  const auto target = dir_ / "Setup.exe";
  auto download = client.download({.url = server.url("/Setup.exe")}, target,
                                  [&](const DownloadProgress& p) { reports.push_back(p); });
  auto result = download.result();
  ASSERT_TRUE(settle(loop, result));
  EXPECT_EQ(result.value().status, 200);
  EXPECT_EQ(result.value().size, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(sha256Hex(readFile(target)), sha256Hex(body));
  // The folder must hold only the target's own name, with no temporary file left beside it.
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"Setup.exe"});
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().received, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(reports.back().total, static_cast<std::int64_t>(body.size()));
  // Progress must never go backwards.
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].received, reports[i - 1].received);
}

// The provider writes one 64 KiB chunk per call until 4 chunks have gone out, then ends the
// stream. Chunked encoding sends no Content-Length, so the last report has a received count but no
// total.
TEST_F(HttpDownloadTest, ChunkedReplyHasNoTotal) {
  LoopbackServer server;
  server.server().Get("/stream", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= 4 * kChunk) {
        sink.done();
        return true;
      }
      const std::string chunk(kChunk, 'x');
      sink.write(chunk.data(), chunk.size());
      return true;
    });
  });
  server.start();
  std::optional<DownloadProgress> last;
  auto download = client.download({.url = server.url("/stream")}, dir_ / "stream.bin",
                                  [&](const DownloadProgress& p) { last = p; });
  auto result = download.result();
  ASSERT_TRUE(settle(loop, result));
  EXPECT_EQ(fs::file_size(dir_ / "stream.bin"), 4 * kChunk);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->received, static_cast<std::int64_t>(4 * kChunk));
  EXPECT_FALSE(last->total.has_value());
}

// The body promises 8 chunks, but the provider blocks after 4. Waiting until 4 chunks are reported
// makes sure the ".part" file exists before cancel. After cancelling, progress must not move, and
// the folder must end up empty.
TEST_F(HttpDownloadTest, CancelHalfWayRemovesThePartialFile) {
  Gate finished;
  LoopbackServer server;
  // Sends half of the promised body, then waits until the client is gone.
  server.server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(8 * kChunk, "application/octet-stream",
                             [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset < 4 * kChunk) {
                                 const std::string chunk(kChunk, 'y');
                                 return sink.write(chunk.data(), chunk.size());
                               }
                               // Holds the server's side until the test opens the gate after the
                               // result has settled, or for 5 s at most.
                               finished.wait(5s);
                               return false;
                             });
  });
  server.start();
  const auto target = dir_ / "big.bin";
  std::int64_t received = 0;
  auto download =
      client.download({.url = server.url("/big")}, target, [&](const DownloadProgress& p) { received = p.received; });
  ASSERT_TRUE(loop.runUntil([&] { return received >= static_cast<std::int64_t>(4 * kChunk); }, 10s));
  EXPECT_TRUE(fs::exists(dir_ / "big.bin.part"));
  download.cancel();
  const auto reportsBefore = received;
  auto result = download.result();
  ASSERT_TRUE(settle(loop, result));
  finished.open();
  EXPECT_EQ(errorOf(result).message(), "Download cancelled");
  EXPECT_EQ(received, reportsBefore);
  EXPECT_TRUE(filesInDir().empty());
}

// A 404 comes back as a result, not an error. saved() is false, the existing file still reads
// "previous", and no other file appears.
TEST_F(HttpDownloadTest, ErrorStatusWritesNothing) {
  LoopbackServer server;
  server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  server.start();
  std::ofstream(dir_ / "old.exe") << "previous";
  auto download = client.download({.url = server.url("/missing")}, dir_ / "old.exe");
  auto result = download.result();
  ASSERT_TRUE(settle(loop, result));
  EXPECT_EQ(result.value().status, 404);
  EXPECT_FALSE(result.value().saved());
  EXPECT_EQ(readFile(dir_ / "old.exe"), "previous");
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"old.exe"});
}

TEST_F(HttpDownloadTest, TargetThatCannotBeWrittenFails) {
  LoopbackServer server;
  server.server().Get("/file", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("data", "application/octet-stream");
  });
  server.start();
  // A regular file where a folder should be: unwritable even for root.
  std::ofstream(dir_ / "not-a-folder") << "x";
  // Its parent is a regular file, so the path can never be created. The error is plain, names the
  // full target path, and leaves only the blocking file behind.
  const auto target = dir_ / "not-a-folder" / "file.bin";
  auto download = client.download({.url = server.url("/file")}, target);
  auto result = download.result();
  ASSERT_TRUE(settle(loop, result));
  const auto error = errorOf(result);
  EXPECT_EQ(error.kind(), engine::Error::Kind::plain);
  EXPECT_NE(error.message().find("Cannot write file: " + target.string()), std::string::npos) << error.message();
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"not-a-folder"});
}

// The head promises 100000 bytes, but only 50000 are written before the handler returns. The
// download must fail as a connection failure and remove the bytes it had written.
TEST_F(HttpDownloadTest, ConnectionLostMidwayRemovesThePartialFile) {
  RawServer server([](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    c.write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    c.write(std::string(50000, 'z'));
  });
  auto download = client.download({.url = server.url("/cut")}, dir_ / "cut.bin");
  auto result = download.result();
  ASSERT_TRUE(settle(loop, result));
  EXPECT_TRUE(errorOf(result).isConnectionFailure());
  EXPECT_TRUE(filesInDir().empty());
}

}  // namespace
