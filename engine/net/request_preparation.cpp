/*
 * prepareRequest checks an HttpRequest and then builds the OutgoingRequest: the URL with its
 * query, the time limits, the redirect rule, and a body chosen by visiting the request's body
 * variant. The checks run before any body is encoded, so a bad address or header throws before any
 * upload file is opened.
 */
#include "net/request_preparation.h"

#include <algorithm>
#include <type_traits>

#include "engine/error.h"
#include "net/media_type.h"
#include "net/multipart_encoding.h"
#include "net/url_text.h"

namespace engine::net {

namespace {

bool isValidHeaderValue(std::string_view value) {
  // A CR, LF or NUL in a value could end the header line, or the string, early.
  return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void checkHeaders(const HttpHeaders& headers) {
  for (const auto& field : headers) {
    const bool nameOk = !field.name.empty() && std::all_of(field.name.begin(), field.name.end(), isTokenChar);
    if (!nameOk || !isValidHeaderValue(field.value)) {
      throw Error("Invalid header field: \"" + field.name + "\"", Error::Kind::client);
    }
  }
}

void checkLimits(const HttpRequest& request) {
  // Zero counts as invalid for both time limits, but a body limit of zero passes.
  const bool badTimeout = request.timeout && request.timeout->limit.count() <= 0;
  const bool badIdle = request.idleTimeout && request.idleTimeout->count() <= 0;
  if (badTimeout || badIdle) throw Error("Invalid time limit", Error::Kind::client);
  if (request.maxBodyBytes && *request.maxBodyBytes < 0) throw Error("Invalid body limit", Error::Kind::client);
}

[[noreturn]] void bodyOnGet() { throw Error("A GET request cannot have a body", Error::Kind::client); }

}  // namespace

OutgoingRequest prepareRequest(HttpRequest request) {
  checkHttpUrl(request.url);
  checkHeaders(request.headers);
  checkLimits(request);
  // The length is the body's own; a caller's value could only break framing.
  request.headers.remove("Content-Length");

  OutgoingRequest out;
  out.method = request.method;
  out.url = replaceQuery(request.url, request.query);
  out.timeout = request.timeout;
  out.idleTimeout = request.idleTimeout;
  out.redirects = request.method == HttpMethod::get ? Redirects::follow : Redirects::refuse;
  const bool isGet = request.method == HttpMethod::get;
  std::visit(
      [&](auto& body) {
        using Body = std::decay_t<decltype(body)>;
        if constexpr (std::is_same_v<Body, std::monostate>) {
          // A non-GET request without a body gets an empty body of size 0; a GET gets no body at
          // all.
          if (!isGet) out.body = std::make_unique<SegmentBody>();
        } else if constexpr (std::is_same_v<Body, std::string>) {
          if (isGet) bodyOnGet();
          auto bytes = std::make_unique<SegmentBody>();
          bytes->addBytes(std::move(body));
          out.body = std::move(bytes);
        } else {
          if (isGet) bodyOnGet();
          auto form = encodeMultipart(body, makeBoundary());
          // The form's own Content-Type, with its fresh boundary, replaces any Content-Type the
          // caller set. This is why the headers are moved into out only after the visit.
          request.headers.set("Content-Type", std::move(form.contentType));
          out.body = std::move(form.body);
        }
      },
      request.body);
  out.headers = std::move(request.headers);
  return out;
}

}  // namespace engine::net
