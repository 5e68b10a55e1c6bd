/*
 * Holds the redirect decision the transports share and the text of their time-limit and
 * lost-connection errors; every message ends with the method and the URL as describeRequest
 * shortens it, so no query or fragment shows in it.
 */
#include "net/transfer_rules.h"

#include <algorithm>

#include "net/url_text.h"

namespace engine::net {

namespace {

std::string describe(const OutgoingRequest& request) { return describeRequest(request.method, request.url); }

}  // namespace

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::string> redirectLocation(const OutgoingRequest& request, int status,
                                            const std::vector<HttpHeader>& fields) {
  // Only these five codes redirect, and only when the request asked to follow them; any other
  // status gives nothing, so the reply goes to the caller as it is.
  if (request.redirects != Redirects::follow || !isRedirect(status)) return std::nullopt;
  const auto location = std::find_if(fields.begin(), fields.end(),
                                     [](const HttpHeader& f) { return sameHeaderName(f.name, "Location"); });
  // The first Location field decides; an empty one counts as none.
  if (location == fields.end() || location->value.empty()) return std::nullopt;
  return location->value;
}

Error timeoutError(const OutgoingRequest& request) {
  // Without a whole-exchange limit the message reads 0 ms.
  const auto limit = request.timeout ? request.timeout->limit.count() : 0;
  return Error("Timed out after " + std::to_string(limit) + " ms (" + describe(request) + ")", Error::Kind::timeout);
}

Error stalledError(const OutgoingRequest& request, bool headDelivered) {
  const auto limit = std::to_string(request.idleTimeout ? request.idleTimeout->count() : 0);
  if (!headDelivered) {
    return Error("Timed out: nothing moved for " + limit + " ms (" + describe(request) + ")", Error::Kind::timeout);
  }
  return Error("The reply stalled: nothing arrived for " + limit + " ms (" + describe(request) + ")");
}

Error connectionLostError(const OutgoingRequest& request) {
  return Error("Connection lost after the request was sent (" + describe(request) + ")", Error::Kind::socket);
}

}  // namespace engine::net
