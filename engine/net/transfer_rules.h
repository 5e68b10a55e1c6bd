// What every OS's transport does alike: the redirect rules, reading header
// lines, and the words of its time-limit failures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_transport.h"

namespace engine::net {

// Followed redirects of one exchange, at most.
inline constexpr int kMaxRedirects = 5;
// A followed redirect's own body is read (so its connection can be kept)
// up to this much, then the hop is cut short.
inline constexpr std::size_t kMaxRedirectBody = 64 * 1024;

bool isRedirect(int status);

// The Location a followed redirect leads to: `status` is a redirect,
// `request` follows them, and the head has a non-empty Location.
std::optional<std::string> redirectLocation(const OutgoingRequest& request, int status,
                                            const std::vector<HttpHeader>& fields);

// The failures of an exchange's time limits.
Error timeoutError(const OutgoingRequest& request);
// The idle limit ran out: before the head a timeout, after it plain (the
// server has answered, so nobody takes it for a connection to try again).
Error stalledError(const OutgoingRequest& request, bool headDelivered);
// A POST went out and its connection died before the reply.
Error connectionLostError(const OutgoingRequest& request);

}  // namespace engine::net
