// Small URL helpers for the HTTP client: checking, query building, and the
// short form used in error messages.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/http_request.h"

namespace engine::net {

// Throws a client Error unless `url` is an absolute http:// or https://
// address with a host and without spaces or control characters.
void checkHttpUrl(std::string_view url);

bool isHttpsUrl(std::string_view url);

// `url` with its query replaced by `query` (form-encoded, in order) and its
// fragment dropped; `url` itself when `query` is empty.
std::string replaceQuery(std::string_view url, const HttpQuery& query);

// Percent-encodes all but unreserved characters; spaces become "+".
std::string encodeQueryComponent(std::string_view text);

// "<scheme>://<host>/<path>": no user info, query or fragment, for messages.
std::string describeUrl(std::string_view url);

// "GET <describeUrl(url)>", for messages.
std::string describeRequest(HttpMethod method, std::string_view url);

}  // namespace engine::net
