// DownloadSink: writes a 2xx reply body into "<target>.part" on the
// transport's thread, renames it to the target when complete, removes it on
// any failure, cancellation or a body over its limit, and reports progress
// and the result on the loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <variant>

#include "net/body_limit.h"
#include "net/client_sink.h"
#include "net/download_state.h"

namespace engine::net {

class DownloadSink final : public ClientSink {
 public:
  DownloadSink(TaskPoster poster, std::shared_ptr<HttpDownload::State> state, std::filesystem::path target,
               BodyLimit limit);

  // HttpResponseSink:
  SinkAnswer onHead(int status, HttpHeaders headers) override;
  SinkAnswer onBody(std::string_view bytes) override;
  void onEnd(std::optional<Error> failure) override;

 private:
  // Shared with the queued progress report, which reads the latest figures.
  struct Progress {
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<bool> queued{false};
  };
  using Outcome = std::variant<HttpDownloadResult, Error>;

  Outcome settle(std::optional<Error> transportFailure);
  std::optional<Error> commitFile();
  void discardFile();
  void queueProgress();
  Error writeError() const;

  std::shared_ptr<HttpDownload::State> state_;
  std::filesystem::path target_;
  std::filesystem::path partial_;
  std::ofstream file_;
  bool headSeen_ = false;
  bool saving_ = false;  // a 2xx reply whose body goes to the file
  HttpDownloadResult result_;
  BodyLimit limit_;
  std::optional<Error> failure_;  // this sink's own: the file, the body's limit
  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
};

}  // namespace engine::net
