// 1,000 sequential small GETs over loopback against an in-process server:
// engine::HttpClient (each reply delivered through the event loop; on a loop
// with the real clock the exchanges run on the loop's own thread, on one
// with the manual clock on the transport's worker) against
// libcurl's multi interface called directly on one thread, and against
// curl's command-line tool fetching the same address 1,000 times in one run.
// All reuse one keep-alive connection. Run the peers interleaved:
// --benchmark_enable_random_interleaving=true --benchmark_repetitions=N.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/async/event_loop.h"
#include "engine/net/http_client.h"

namespace {

constexpr int kRequests = 1000;

class BenchServer {
 public:
  BenchServer() {
    server_.set_keep_alive_max_count(100000);
    server_.set_keep_alive_timeout(1);
    // Without it the server's separate head and body writes meet the
    // client's delayed acknowledgement: 40 ms per request for any client.
    server_.set_tcp_nodelay(true);
    server_.Get("/App/Version", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"success":true,"update_available":false})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~BenchServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/App/Version?platform=windows"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

BenchServer& server() {
  static BenchServer instance;
  return instance;
}

void sequentialGets(benchmark::State& state, engine::ClockKind clock) {
  engine::EventLoop loop(clock);
  engine::HttpClient client;
  const auto url = server().url();
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      auto reply = client.send({.url = url, .timeout = engine::HttpTimeout{std::chrono::seconds(30)}});
      loop.runUntil([&] { return reply.isCompleted(); }, std::chrono::seconds(30));
      if (reply.hasError() || reply.value().status != 200) {
        state.SkipWithError("request failed");
        return;
      }
    }
  }
  state.counters["requests/s"] =
      benchmark::Counter(double(kRequests) * double(state.iterations()), benchmark::Counter::kIsRate);
}
void HttpClientSequentialGets(benchmark::State& state) { sequentialGets(state, engine::ClockKind::real); }
BENCHMARK(HttpClientSequentialGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the worker thread: each request handed to it and each
// reply handed back.
void HttpClientOnWorkerSequentialGets(benchmark::State& state) { sequentialGets(state, engine::ClockKind::manual); }
BENCHMARK(HttpClientOnWorkerSequentialGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// libcurl alone, as a program that needs nothing more would call it: one
// multi handle and one easy handle reused for every request, the body
// collected into a string, the thread waiting in curl_multi_poll.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

void CurlMultiSequentialGets(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* multi = curl_multi_init();
  CURL* easy = curl_easy_init();
  const auto url = server().url();
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 30000L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(&body));
  auto get = [&] {
    body.clear();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return false;
    int running = 1;
    while (running > 0) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int queued = 0;
    CURLcode result = CURLE_RECV_ERROR;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    curl_multi_remove_handle(multi, easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return result == CURLE_OK && status == 200 && !body.empty();
  };
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      if (!get()) {
        state.SkipWithError("request failed");
        break;
      }
    }
  }
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  state.counters["requests/s"] =
      benchmark::Counter(double(kRequests) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CurlMultiSequentialGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// One curl process reading 1,000 "url"/"output" pairs from a config file.
void CurlToolSequentialGets(benchmark::State& state) {
  const auto config = std::filesystem::temp_directory_path() / "quibs_http_bench_curl.cfg";
  {
    std::ofstream out(config);
    for (int i = 0; i < kRequests; ++i) out << "url = \"" << server().url() << "\"\noutput = /dev/null\n";
  }
  const std::string command = "curl --silent --show-error --fail --config '" + config.string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("curl failed (is the curl tool installed?)");
      break;
    }
  }
  std::filesystem::remove(config);
  state.counters["requests/s"] =
      benchmark::Counter(double(kRequests) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CurlToolSequentialGets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
