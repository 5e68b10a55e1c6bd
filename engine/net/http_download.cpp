#include "engine/net/http_download.h"

#include <cassert>

#include "net/download_state.h"

namespace engine {

Future<HttpDownloadResult> HttpDownload::result() const {
  assert(valid() && "result() of an empty HttpDownload");
  return state_->completer.future();
}

void HttpDownload::cancel() {
  if (!state_ || state_->ended || state_->cancelRequested) return;
  state_->cancelRequested = true;
  auto sink = state_->sink.lock();
  if (!sink) return;  // already ended on the transport's side; its result is on the way
  sink->requestCancel();
  state_->transport->cancel(state_->id);
}

}  // namespace engine
