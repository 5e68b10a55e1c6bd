// The whole service: the data (seeded, or loaded from the data folder),
// the HTTP server on 127.0.0.1 with the module/action calls, the static
// files and the control endpoint. bind() then run() serves until stop().
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "service/options.h"

namespace quibs_service {

class Service {
 public:
  explicit Service(Options options);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Binds 127.0.0.1 at the configured port (0: any free one); answers the
  // port, or -1 when it cannot be bound.
  [[nodiscard]] int bind();
  // Serves until stop(); call after a successful bind().
  void run();
  // Ends run() and any delay a fault is holding; safe from any thread.
  void stop();

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string baseUrl() const {
    return (options_.https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + "/";
  }
  // The https mode's certificate as PEM (a client trusts it to reach the
  // service); empty in plain http.
  [[nodiscard]] std::filesystem::path certificateFile() const;
  // Lines for the console: the demo account, how codes arrive.
  [[nodiscard]] std::string welcome() const;
  // Computes the seeded quibs' spectra on a background thread, so the first
  // pages of a demo come quickly (tests leave this off).
  void prewarm();

 private:
  struct Parts;
  Options options_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<Parts> parts_;
  int port_ = -1;
  std::thread prewarmThread_;
  std::atomic<bool> stopping_{false};
};

}  // namespace quibs_service
