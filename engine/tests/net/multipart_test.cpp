// Multipart uploads as a server parses them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/http_client.h"
#include "net/net_fixture.h"

namespace {

using namespace nettest;
using engine::HttpClient;
using engine::HttpMethod;
using engine::MultipartForm;

namespace fs = std::filesystem;

// One part as the server decoded it; plain fields leave filename and content type as empty
// strings, and the defaulted == lets a whole upload be compared at once.
struct ReceivedPart {
  std::string name, filename, contentType, content;
  bool operator==(const ReceivedPart&) const = default;
};

// gtest uses PrintTo in failure messages; printing the content's size instead of its bytes keeps a
// 300 KiB binary part out of the log.
void PrintTo(const ReceivedPart& p, std::ostream* os) {
  *os << "{" << p.name << ", " << p.filename << ", " << p.contentType << ", " << p.content.size() << " bytes}";
}

// Records the parts of every upload in the order they arrive.
class UploadServer {
 public:
  UploadServer() {
    server_.server().Post(
        "/upload", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
          std::vector<ReceivedPart> parts;
          read(
              [&](const httplib::MultipartFormData& part) {
                parts.push_back({part.name, part.filename, part.content_type, {}});
                return true;
              },
              [&](const char* data, std::size_t size) {
                parts.back().content.append(data, size);
                return true;
              });
          // The handler runs on the server thread while the test reads from its own, so every
          // member below is written and read under mutex_.
          std::lock_guard lock(mutex_);
          contentType_ = req.get_header_value("Content-Type");
          received_.push_back(std::move(parts));
          ++requests_;
          res.set_content(R"({"success":true})", "application/json");
        });
    server_.start();
  }
  std::string url() const { return server_.url("/upload"); }
  std::vector<ReceivedPart> last() {
    std::lock_guard lock(mutex_);
    // Empty when no upload has arrived yet.
    return received_.empty() ? std::vector<ReceivedPart>{} : received_.back();
  }
  std::string contentType() {
    std::lock_guard lock(mutex_);
    return contentType_;
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::vector<ReceivedPart>> received_;
  std::string contentType_;
  int requests_ = 0;
};

class MultipartTest : public ::testing::Test {
 protected:
  fs::path writeFile(const std::string& name, const std::string& content) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  HttpClient client;
  TempDir dir_{"quibs_multipart"};
};

TEST_F(MultipartTest, PartsArriveInOrderWithNamesFileNamesAndTypes) {
  UploadServer server;
  // 300 KiB where byte i is i * 7 cut to a char; since 7 and 256 share no factor, every 256 bytes
  // in a row hold each byte value once, zero included.
  std::string audio(300 * 1024, '\0');
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<char>(i * 7);
  // The space in the file name must survive into the part's filename.
  const auto audioPath = writeFile("take 1.m4a", audio);
  const auto extraPath = writeFile("waveform.json", "[0.1,0.5]");

  MultipartForm form;
  // A quoted value, an empty one and non-ASCII text check that field values arrive byte for byte.
  form.addField("title", "Morning \"take\"");
  form.addField("tags", "");
  form.addField("lang", "ru — тест");
  form.addFile("audio", audioPath);
  // The length constructor keeps the NUL and the bytes after it, which a plain C-string would cut
  // off.
  form.addFileBytes("cover", std::string("\xFF\xD8\xFF\x00jpeg", 8), "cover.jpg", "image/jpeg");
  form.addFile("waveform", extraPath);

  auto reply = client.send(
      {.method = HttpMethod::post, .url = server.url(), .headers = {{"User-Agent", "Quibs"}}, .body = std::move(form)});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().status, 200);
  // The client picks the boundary, so only the prefix can be checked.
  EXPECT_TRUE(server.contentType().starts_with("multipart/form-data; boundary=")) << server.contentType();
  // addFile parts arrive as application/octet-stream named after the file's base name;
  // addFileBytes sends the name and type it was given.
  const std::vector<ReceivedPart> expected{
      {"title", "", "", "Morning \"take\""},
      {"tags", "", "", ""},
      {"lang", "", "", "ru — тест"},
      {"audio", "take 1.m4a", "application/octet-stream", audio},
      {"cover", "cover.jpg", "image/jpeg", std::string("\xFF\xD8\xFF\x00jpeg", 8)},
      {"waveform", "waveform.json", "application/octet-stream", "[0.1,0.5]"},
  };
  EXPECT_EQ(server.last(), expected);
}

TEST_F(MultipartTest, UnreadableFileFailsBeforeAnythingIsSent) {
  UploadServer server;
  const auto missing = dir_ / "gone.m4a";
  // Two ways to be unreadable: a path that does not exist and a path that is a directory.
  for (const auto& path : {missing, dir_.path()}) {
    MultipartForm form;
    form.addField("title", "x");
    form.addFile("audio", path);
    auto reply = client.send({.method = HttpMethod::post, .url = server.url(), .body = std::move(form)});
    ASSERT_TRUE(settle(loop, reply));
    const auto error = errorOf(reply);
    // A file that cannot be read is a plain Error naming the path, not a client or connection
    // error.
    EXPECT_EQ(error.kind(), engine::Error::Kind::plain);
    EXPECT_NE(error.message().find("Cannot read file: " + path.string()), std::string::npos) << error.message();
  }
  // No request reached the server for either form, so the files were read before anything was
  // sent.
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
