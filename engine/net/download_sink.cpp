/*
 * Saves a 2xx reply body on the transport's thread to a sibling file with a ".part" suffix, then
 * renames it over the target when the exchange ends cleanly. onHead decides whether to save and
 * opens the file, and onBody counts each chunk against the limit before writing it. onEnd turns
 * the sink's own failure, a cancellation or the transport's error into one outcome and posts it to
 * the loop. Progress figures live in atomics shared with at most one queued report at a time.
 */
#include "net/download_sink.h"

#include <cerrno>
#include <system_error>

#include "net/content_length.h"
#include "platform/path_text.h"

namespace engine::net {

namespace {

std::filesystem::path partialPathFor(const std::filesystem::path& target) {
  auto partial = target;
  partial += ".part";
  return partial;
}

}  // namespace

DownloadSink::DownloadSink(TaskPoster poster, std::shared_ptr<HttpDownload::State> state, std::filesystem::path target,
                           BodyLimit limit)
    : ClientSink(std::move(poster)),
      state_(std::move(state)),
      target_(std::move(target)),
      partial_(partialPathFor(target_)),
      limit_(std::move(limit)) {}

Error DownloadSink::writeError() const {
  const auto reason = errno != 0 ? std::generic_category().message(errno) : std::string("write failed");
  return Error("Cannot write file: " + pathText(target_) + " (" + reason + ")");
}

SinkAnswer DownloadSink::onHead(int status, HttpHeaders headers) {
  if (cancelled()) return SinkAnswer::stop;
  headSeen_ = true;
  result_.status = status;
  result_.headers = std::move(headers);
  // Error pages are not what the caller asked to save.
  if (!result_.saved()) return SinkAnswer::stop;
  if ((failure_ = limit_.checkHead(result_.headers))) return SinkAnswer::stop;
  // errno is cleared so that writeError reports only a cause set by this open, and falls back to a
  // plain text otherwise.
  errno = 0;
  file_.open(partial_, std::ios::binary | std::ios::trunc);
  if (!file_.is_open()) {
    failure_ = writeError();
    return SinkAnswer::stop;
  }
  saving_ = true;
  // total stays -1 when the head gives no usable Content-Length, and the progress report turns
  // that into an empty total.
  progress_->total.store(contentLengthOf(result_.headers).value_or(-1));
  return SinkAnswer::proceed;
}

SinkAnswer DownloadSink::onBody(std::string_view bytes) {
  if (cancelled() || !saving_) return SinkAnswer::stop;
  if ((failure_ = limit_.add(bytes.size()))) return SinkAnswer::stop;
  errno = 0;
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file_) {
    failure_ = writeError();
    return SinkAnswer::stop;
  }
  result_.size += static_cast<std::int64_t>(bytes.size());
  progress_->received.store(result_.size);
  queueProgress();
  return SinkAnswer::proceed;
}

void DownloadSink::queueProgress() {
  // Only one report is queued at a time: later chunks just update the figures, which the queued
  // report reads when it runs. The flag is cleared before reading, so a chunk arriving meanwhile
  // queues another.
  if (progress_->queued.exchange(true)) return;
  post([weak = std::weak_ptr<HttpDownload::State>(state_), progress = progress_] {
    progress->queued.store(false);
    auto state = weak.lock();
    if (!state || state->ended || state->cancelRequested || !state->onProgress) return;
    const auto total = progress->total.load();
    state->onProgress(
        DownloadProgress{progress->received.load(), total < 0 ? std::nullopt : std::optional<std::int64_t>(total)});
  });
}

void DownloadSink::onEnd(std::optional<Error> failure) {
  // state_ is moved into the final post, so a second onEnd does nothing.
  if (!state_) return;
  auto outcome = settle(std::move(failure));
  post([state = std::move(state_), outcome = std::move(outcome)]() mutable {
    state->ended = true;
    if (auto* error = std::get_if<Error>(&outcome)) {
      state->completer.completeError(std::move(*error));
      return;
    }
    state->completer.complete(std::move(std::get<HttpDownloadResult>(outcome)));
  });
}

DownloadSink::Outcome DownloadSink::settle(std::optional<Error> transportFailure) {
  if (cancelled()) {
    discardFile();
    return Error("Download cancelled");
  }
  if (failure_) {
    discardFile();
    return *failure_;
  }
  // Without a head nothing was saved, so the transport's error is passed on, or a client error
  // when it gave none.
  if (!headSeen_) return transportFailure.value_or(Error("No reply arrived", Error::Kind::client));
  // A non-2xx reply was stopped on purpose after its head: that is the result.
  if (!saving_) return result_;
  if (transportFailure) {
    discardFile();
    return *transportFailure;
  }
  if (auto error = commitFile()) return *error;
  return result_;
}

std::optional<Error> DownloadSink::commitFile() {
  errno = 0;
  file_.close();
  if (file_.fail()) {
    auto error = writeError();
    discardFile();
    return error;
  }
  std::error_code ec;
  std::filesystem::rename(partial_, target_, ec);
  if (ec) {
    discardFile();
    return Error("Cannot write file: " + pathText(target_) + " (" + ec.message() + ")");
  }
  return std::nullopt;
}

void DownloadSink::discardFile() {
  // Before saving began no file was opened, so there is nothing to remove.
  if (!saving_) return;
  if (file_.is_open()) file_.close();
  std::error_code ignored;  // nothing more can be done about a leftover we cannot delete
  std::filesystem::remove(partial_, ignored);
}

}  // namespace engine::net
