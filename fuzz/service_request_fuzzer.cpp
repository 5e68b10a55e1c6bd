// The stand-in service's reading of requests: the input is one request as
// a client sends it (request line, head, body). cpp-httplib reads it as the
// service's server does, then the service reads it into a call
// (readRequest) and, from that, a quib's form (readQuibForm). Checks: a
// request is either refused with a client error in JSON or read in the
// form its method and Content-Type name; every parameter is valid UTF-8;
// no more files than allowed; a quib's form keeps within its limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <httplib.h>

#include "fuzz_check.h"
#include "http/dispatcher.h"
#include "http/request_reader.h"
#include "routes/quib_form.h"
#include "util/text.h"

namespace {

using namespace quibs_service;

// The input as a connection: read once, what is written is dropped.
class InputStream final : public httplib::Stream {
 public:
  explicit InputStream(std::string_view bytes) : bytes_(bytes) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* out, size_t size) override {
    const size_t n = std::min(size, bytes_.size());
    std::memcpy(out, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 40000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 8080;
  }
  socket_t socket() const override { return 0; }

 private:
  std::string_view bytes_;
};

void checkCall(const httplib::Request& request, const Options& options) {
  Call call;
  call.module = request.matches[1];
  call.action = request.matches[2];
  const ReadResult read = readRequest(request, kQuery | kJson | kMultipart, options, call);
  if (read.error) {
    FUZZ_CHECK(read.error->status >= 400 && read.error->status < 500, "a refusal is a client error");
    FUZZ_CHECK(read.error->body["success"] == false && read.error->body["error"].is_string(),
               "a refusal says why in JSON");
    return;
  }
  const Form expected = request.method == "GET"            ? Form::query
                        : request.is_multipart_form_data() ? Form::multipart
                                                           : Form::json;
  FUZZ_CHECK(call.form == expected, "the form is the one the method and Content-Type name");
  for (const auto& [key, value] : call.params) {
    FUZZ_CHECK(validUtf8(key) && validUtf8(value), "parameters are UTF-8 text");
  }
  FUZZ_CHECK(call.files.size() <= options.maxFiles, "no more files than allowed");

  DataStore store;
  const auto lock = store.lock();
  const QuibFormResult quib = readQuibForm(call, store);
  if (!quib.form) {
    FUZZ_CHECK(!quib.message.empty(), "a refused form says why");
    return;
  }
  FUZZ_CHECK(utf8Length(quib.form->title) >= 3 && utf8Length(quib.form->title) <= 100, "a title of 3 to 100");
  FUZZ_CHECK(quib.form->tagIds.size() <= 10, "at most ten tags");
  FUZZ_CHECK(quib.form->tagIds.size() <= store.data().tags.size(), "every tag is in the store");
  FUZZ_CHECK(quib.form->transcript.size() <= 500, "at most 500 transcript lines");
  for (const auto& line : quib.form->transcript) {
    FUZZ_CHECK(line.t >= 0 && line.t <= 3600 && validUtf8(line.text), "transcript lines within the hour, in UTF-8");
  }
}

// The service's server as far as reading goes: its size limit and its
// action paths, each answered by reading the call.
class ReadingServer final : public httplib::Server {
 public:
  ReadingServer() {
    set_payload_max_length(options_.maxUploadBytes);
    const auto read = [this](const httplib::Request& request, httplib::Response&) { checkCall(request, options_); };
    Get(kActionPathPattern, read);
    Post(kActionPathPattern, read);
  }

  void serve(std::string_view bytes) {
    InputStream stream(bytes);
    bool closed = false;
    process_request(stream, /*close_connection=*/true, closed, nullptr);
  }

 private:
  quibs_service::Options options_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ReadingServer server;
  server.serve({reinterpret_cast<const char*>(data), size});
  return 0;
}
