/*
 * Starts HTTP exchanges on a transport and tracks them so that close() can cancel any still
 * running. send() pairs each request with a reply sink and returns its future. download() builds
 * the loop-side state first, so an invalid path or request fails it at once, then hands a download
 * sink to the transport. Both post to the loop that was current at construction, and each tracked
 * entry holds only weak references, letting finished exchanges drop out.
 */
#include "engine/net/http_client.h"

#include <vector>

#include "net/download_sink.h"
#include "net/download_state.h"
#include "net/reply_sink.h"
#include "net/request_preparation.h"
#include "net/url_text.h"

namespace engine {

namespace {

net::BodyLimit bodyLimitOf(const OutgoingRequest& request, std::int64_t maxBytes) {
  return net::BodyLimit(maxBytes, net::describeRequest(request.method, request.url));
}

}  // namespace

struct HttpClient::State {
  std::shared_ptr<HttpTransport> transport;
  TaskPoster poster;

  // Exchanges that may still run, for close(). An entry is stale once the
  // transport has let go of its sink.
  struct Running {
    std::weak_ptr<net::ClientSink> sink;
    std::function<void()> cancel;
  };
  std::vector<Running> running;

  void track(std::weak_ptr<net::ClientSink> sink, std::function<void()> cancel) {
    // Stale entries are pruned on each new start, so the list does not keep one entry for every
    // exchange ever started.
    std::erase_if(running, [](const Running& r) { return r.sink.expired(); });
    running.push_back({std::move(sink), std::move(cancel)});
  }
};

HttpClient::HttpClient() : HttpClient(systemHttpTransport()) {}

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport) : state_(std::make_shared<State>()) {
  state_->transport = std::move(transport);
  state_->poster = EventLoop::current().poster();
}

HttpClient::~HttpClient() = default;

Future<HttpReply> HttpClient::send(HttpRequest request) {
  // The request's own cap wins; otherwise replies use kReplyBodyLimit and downloads use
  // kDownloadBodyLimit.
  const auto maxBodyBytes = request.maxBodyBytes.value_or(kReplyBodyLimit);
  OutgoingRequest outgoing;
  try {
    outgoing = net::prepareRequest(std::move(request));
  } catch (const Error&) {
    return Future<HttpReply>::failed(std::current_exception());
  }
  auto sink = std::make_shared<net::ReplySink>(state_->poster, bodyLimitOf(outgoing, maxBodyBytes));
  auto future = sink->future();
  const auto id = state_->transport->start(std::move(outgoing), sink);
  std::weak_ptr<net::ReplySink> weak = sink;
  // The cancel marks the sink first, so whatever the transport delivers afterwards ends as
  // cancelled, and then asks the transport to stop id.
  state_->track(sink, [weak, transport = state_->transport, id] {
    auto live = weak.lock();
    if (!live) return;
    live->requestCancel();
    transport->cancel(id);
  });
  return future;
}

HttpDownload HttpClient::download(HttpRequest request, std::filesystem::path target,
                                  std::function<void(const DownloadProgress&)> onProgress) {
  auto state = std::make_shared<HttpDownload::State>();
  state->onProgress = std::move(onProgress);
  state->transport = state_->transport;
  HttpDownload handle(state);
  // A path without a filename leaves nothing to write to, so the download fails before any request
  // is made.
  if (!target.has_filename()) {
    state->ended = true;
    state->completer.completeError(Error("Invalid download path: " + target.string()));
    return handle;
  }
  const auto maxBodyBytes = request.maxBodyBytes.value_or(kDownloadBodyLimit);
  OutgoingRequest outgoing;
  try {
    outgoing = net::prepareRequest(std::move(request));
  } catch (const Error&) {
    state->ended = true;
    state->completer.completeError(std::current_exception());
    return handle;
  }
  auto sink = std::make_shared<net::DownloadSink>(state_->poster, state, std::move(target),
                                                  bodyLimitOf(outgoing, maxBodyBytes));
  state->sink = sink;
  state->id = state_->transport->start(std::move(outgoing), sink);
  // Downloads cancel through HttpDownload, so its state records the request and a later cancel()
  // is ignored.
  state_->track(sink, [weak = std::weak_ptr<HttpDownload::State>(state)] {
    if (auto live = weak.lock()) HttpDownload(live).cancel();
  });
  return handle;
}

void HttpClient::close() {
  auto running = std::move(state_->running);
  state_->running.clear();
  for (auto& entry : running) entry.cancel();
}

}  // namespace engine
