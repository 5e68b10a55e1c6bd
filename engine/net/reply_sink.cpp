/*
 * Implements ReplySink's callbacks, which run on the transport's thread. onHead and onBody check
 * for cancellation and ask BodyLimit, keeping the first limit failure in failure_. onEnd then
 * posts the outcome to the loop.
 */
#include "net/reply_sink.h"

namespace engine::net {

ReplySink::ReplySink(TaskPoster poster, BodyLimit limit)
    : ClientSink(std::move(poster)), completer_(std::in_place), limit_(std::move(limit)) {}

SinkAnswer ReplySink::onHead(int status, HttpHeaders headers) {
  if (cancelled()) return SinkAnswer::stop;
  // Assigns and tests in one step. A failure kept in failure_ is reported by onEnd in place of the
  // transport's failure.
  if ((failure_ = limit_.checkHead(headers))) return SinkAnswer::stop;
  reply_.status = status;
  reply_.headers = std::move(headers);
  return SinkAnswer::proceed;
}

SinkAnswer ReplySink::onBody(std::string_view bytes) {
  if (cancelled()) return SinkAnswer::stop;
  if ((failure_ = limit_.add(bytes.size()))) {
    std::string().swap(reply_.body);  // give the memory back now, not when the reply dies
    return SinkAnswer::stop;
  }
  reply_.body.append(bytes);
  return SinkAnswer::proceed;
}

void ReplySink::onEnd(std::optional<Error> failure) {
  // A second onEnd finds completer_ empty and does nothing. Cancellation outranks this sink's own
  // failure, which in turn outranks the transport's.
  if (!completer_) return;
  if (cancelled()) {
    failure = Error("Request cancelled");
  } else if (failure_) {
    failure = std::move(failure_);
  }
  auto completer = std::move(*completer_);
  completer_.reset();
  if (failure) {
    post([completer = std::move(completer), error = std::move(*failure)]() mutable {
      completer.completeError(std::move(error));
    });
    return;
  }
  post([completer = std::move(completer), reply = std::move(reply_)]() mutable {
    completer.complete(std::move(reply));
  });
}

}  // namespace engine::net
