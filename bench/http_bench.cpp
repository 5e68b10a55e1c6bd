// 1,000 sequential small GETs over loopback against an in-process server:
// engine::HttpClient (each reply delivered through the event loop) against
// curl's command-line tool fetching the same address 1,000 times in one run.
// Both reuse one keep-alive connection.
#include <benchmark/benchmark.h>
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

void HttpClientSequentialGets(benchmark::State& state) {
  engine::EventLoop loop;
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
BENCHMARK(HttpClientSequentialGets)->Unit(benchmark::kMillisecond)->UseRealTime();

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
