/*
 * Sends the app's REST requests and uploads. request and multipartRequest wrap an attempt
 * coroutine in withRetry, which repeats the whole attempt after the offline prompt's "Try again".
 * Each attempt builds the address, refreshes the session token and sends through sendOnce. It
 * resends once after a 401 when a forced refresh succeeds, then decodes the reply with
 * decodeReply. Sender carries the weak HTTP client and the shared session into every attempt, so
 * the attempt lambda can start new attempts from its own copies.
 */
#include "services/rest/api_handler.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/error.h"
#include "engine/net/http_client.h"
#include "engine/value/json.h"

namespace quibs {
namespace {

using engine::Error;
using engine::Future;
using engine::HttpReply;
using engine::HttpRequest;
using engine::Value;

// An address the HTTP client can take: http(s)://host...
bool isRequestAddress(const std::string& url) {
  for (const char* scheme : {"https://", "http://"}) {
    const std::string_view prefix(scheme);
    if (url.starts_with(prefix) && url.size() > prefix.size() && url[prefix.size()] != '/') return true;
  }
  return false;
}

std::string requestAddress(const std::string& baseUrl, const std::string& module, const std::string& action) {
  std::string url = baseUrl + module + "/" + action;
  if (!isRequestAddress(url)) throw Error("Invalid response format");
  return url;
}

// The reply object, or the failure the client's rules give.
Value decodeReply(const HttpReply& reply, bool utf8Only) {
  Value json;
  try {
    // Uploads force a UTF-8 decode of the body; JSON requests parse reply.text() as it comes.
    json = engine::parseJson(utf8Only ? reply.textAs("utf-8") : reply.text());
  } catch (const Error& e) {
    // Only a parse format error is renamed; any other Error propagates unchanged.
    if (e.kind() == Error::Kind::format) throw Error("Invalid response format");
    throw;
  }
  // A JSON array or scalar fails here; an object whose error member is not null fails with that
  // member's text form after "API error: ".
  if (!json.isMap()) throw Error("Invalid API response format");
  const Value& error = json["error"];
  if (!error.isNull()) throw Error("API error: " + error.toText());
  return json;
}

bool asksForPrompt(const std::exception_ptr& failure) {
  const Error* error = engine::asError(failure);
  // A non-Error exception gives null here, so it never opens the prompt and withRetry rethrows it.
  if (!error) return false;
  return error->isConnectionFailure() || error->kind() == Error::Kind::timeout;
}

// What one request sends with; shared by its attempts.
struct Sender {
  // Once this expires, sendOnce fails with a socket-kind Error instead of sending.
  std::weak_ptr<AppHttp> http;
  // Shared, so the session stays alive through every attempt of the request.
  std::shared_ptr<AuthState> session;
};

using RepeatCheck = std::function<Future<std::optional<Value>>()>;

// The retry loop: one attempt; a connection failure of a foreground request
// asks the offline prompt and repeats everything on "Try again", unless
// `beforeRepeat` finds the service already answered it.
Future<Value> withRetry(std::weak_ptr<OfflineGate> offline, std::function<Future<Value>()> attempt, bool background,
                        RepeatCheck beforeRepeat = nullptr) {
  // Each pass is one full attempt; the loop ends only by returning a reply or rethrowing.
  for (;;) {
    std::exception_ptr failure;
    try {
      co_return co_await attempt();
    } catch (...) {
      // The failure is kept and rethrown after the co_awaits below, because a co_await cannot
      // appear inside a catch handler.
      failure = std::current_exception();
    }
    // Background requests, and failures that are neither connection failures nor time-outs, reach
    // the caller unchanged.
    if (background || !asksForPrompt(failure)) std::rethrow_exception(failure);
    // The gate holds the prompt that this request then waits for.
    std::optional<Future<bool>> asked;
    // When the gate is already gone, asked stays empty and the original failure is rethrown.
    if (auto gate = offline.lock()) asked = gate->promptRetry();
    if (!asked) std::rethrow_exception(failure);
    const bool retry = co_await *asked;
    // A refusal, including the quiet period's immediate false, rethrows the original failure
    // rather than a new one.
    if (!retry) std::rethrow_exception(failure);
    if (beforeRepeat) {
      auto checking = beforeRepeat();
      // A value from the check ends the loop as if the repeat had succeeded; none loops back to
      // send again; a failing check propagates out of withRetry.
      if (std::optional<Value> answered = co_await checking) co_return std::move(*answered);
    }
  }
}

// One send. Only a POST's (or an upload's) time-out is a time-out error (the
// offline prompt opens for it); a GET's is a plain one.
Future<HttpReply> sendOnce(std::weak_ptr<AppHttp> http, HttpRequest request) {
  // Read before the request is moved into the client.
  const bool isPost = request.method == engine::HttpMethod::post;
  try {
    // The client holds the request, not the other way round.
    std::optional<Future<HttpReply>> sent;
    // The client is looked up at each send, so a send on another event loop gets that loop's
    // client from AppHttp::client.
    if (auto client = http.lock()) sent = client->client().send(std::move(request));
    if (!sent) throw Error("Connection closed", Error::Kind::socket);
    co_return co_await *sent;
  } catch (const Error& e) {
    // Only time-outs are rewritten; every other Error propagates as it is.
    if (e.kind() != Error::Kind::timeout) throw;
  }
  // Example: a POST that times out is rethrown with kind timeout, which asksForPrompt accepts; a
  // GET gets kind plain and fails without a prompt.
  throw Error("Request timeout", isPost ? Error::Kind::timeout : Error::Kind::plain);
}

Future<Value> jsonAttempt(Sender sender, std::string baseUrl, std::string action, std::string module, Value params,
                          bool isPost) {
  // The address is checked before any token work, so a bad base address fails without a refresh.
  const std::string url = requestAddress(baseUrl, module, action);
  (void)co_await sender.session->ensureFreshToken();
  // Converted once per attempt and reused when the request is rebuilt after a 401.
  const auto texts = ApiHandler::convertParams(params);

  // A lambda, so the resend after a 401 rebuilds headers that carry the refreshed tokens.
  auto build = [&] {
    HttpRequest request;
    request.url = url;
    request.headers = ApiHandler::baseHeaders(*sender.session);
    request.timeout = engine::HttpTimeout{ApiHandler::kTimeout, engine::TimeoutScope::wholeRequest};
    request.maxBodyBytes = ApiHandler::kReplyLimit;
    if (isPost) {
      request.method = engine::HttpMethod::post;
      Value body = Value::map();
      // Every value goes as a JSON string from serializeValue, so a flag true is sent as "1".
      for (const auto& [key, text] : texts) body.set(key, text);
      request.body = engine::toJson(body);
    } else {
      request.method = engine::HttpMethod::get;
      // GET sends the same texts as query pairs, in the same order.
      request.query.assign(texts.begin(), texts.end());
    }
    return request;
  };

  HttpReply reply = co_await sendOnce(sender.http, build());
  // Only one resend: a second 401, or a forced refresh that reports failure, leaves the 401 reply
  // to decodeReply, which does not look at the status.
  if (reply.status == 401 && co_await sender.session->ensureFreshToken(/*force=*/true)) {
    reply = co_await sendOnce(sender.http, build());
  }
  co_return decodeReply(reply, /*utf8Only=*/false);
}

Future<Value> uploadAttempt(Sender sender, std::string baseUrl, std::string action, std::string fileField,
                            std::string module, Value fields, UploadOptions options) {
  const std::string url = requestAddress(baseUrl, module, action);
  (void)co_await sender.session->ensureFreshToken();
  // These throws happen inside the coroutine, so they reach the caller through the returned
  // future.
  if (!options.file && !options.fileBytes) throw Error("multipartRequest: either file or fileBytes required");
  // Both lists must be present or both absent, and of equal length, because files are paired with
  // field names by index.
  if (options.extraFiles.has_value() != options.extraFileFields.has_value() ||
      (options.extraFiles && options.extraFiles->size() != options.extraFileFields->size())) {
    throw Error("extraFiles and extraFileFields must be non-null and same length");
  }

  // Each send builds the form anew.
  auto build = [&] {
    HttpRequest request;
    request.method = engine::HttpMethod::post;
    request.url = url;
    request.headers = ApiHandler::baseHeaders(*sender.session, /*json=*/false);
    // 30 seconds for the status and headers, then an idle limit on the body:
    // a reply that stalls after the service answered ends with the client's
    // plain Error (no prompt, no second upload); a slow one is read to its end.
    request.timeout = engine::HttpTimeout{ApiHandler::kTimeout, engine::TimeoutScope::untilHeaders};
    request.idleTimeout = ApiHandler::kUploadIdleLimit;
    request.maxBodyBytes = ApiHandler::kReplyLimit;
    engine::MultipartForm form;
    // Non-string values go in their text form; a fields value that is not a map adds no fields.
    if (fields.isMap()) {
      for (const auto& [key, value] : *fields.asMap())
        form.addField(key, value.isString() ? value.asString() : value.toText());
    }
    // When both file and fileBytes are set, the disk file is sent and the bytes are ignored.
    if (options.file) {
      form.addFile(fileField, *options.file);
    } else {
      form.addFileBytes(fileField, *options.fileBytes, options.fileName.value_or("file"));
    }
    if (options.extraFiles) {
      for (std::size_t i = 0; i < options.extraFiles->size(); ++i) {
        form.addFile((*options.extraFileFields)[i], (*options.extraFiles)[i]);
      }
    }
    request.body = std::move(form);
    return request;
  };

  HttpReply reply = co_await sendOnce(sender.http, build());
  if (reply.status == 401 && co_await sender.session->ensureFreshToken(/*force=*/true)) {
    reply = co_await sendOnce(sender.http, build());
  }
  co_return decodeReply(reply, /*utf8Only=*/true);
}

}  // namespace

Future<Value> ApiHandler::request(std::string action, std::string module, RequestOptions options) const {
  // Taken before options is moved into the lambda, whose capture would otherwise leave it
  // unreadable.
  const bool background = options.background;
  return withRetry(
      offline_,
      [sender = Sender{http_, session_}, base = baseUrl, action = std::move(action), module = std::move(module),
       options = std::move(options)] {
        // Each call starts a new attempt from the captured copies, so a repeat sends the same
        // action, module and parameters.
        return jsonAttempt(sender, base, action, module, options.params, options.isPost);
      },
      background);
}

Future<Value> ApiHandler::multipartRequest(std::string action, std::string fileField, std::string module, Value fields,
                                           UploadOptions options) const {
  // Taken out before options is moved into the attempt lambda, so withRetry receives the check
  // directly.
  RepeatCheck beforeRepeat = std::move(options.beforeRepeat);
  return withRetry(
      offline_,
      [sender = Sender{http_, session_}, base = baseUrl, action = std::move(action), fileField = std::move(fileField),
       module = std::move(module), fields = std::move(fields), options = std::move(options)] {
        return uploadAttempt(sender, base, action, fileField, module, fields, options);
      },
      /*background=*/false, std::move(beforeRepeat));
}

std::vector<std::pair<std::string, std::string>> ApiHandler::convertParams(const Value& params) {
  std::vector<std::pair<std::string, std::string>> texts;
  // Null or non-map parameters send nothing.
  if (!params.isMap()) return texts;
  texts.reserve(params.size());
  for (const auto& [key, value] : *params.asMap()) texts.emplace_back(key, serializeValue(value));
  return texts;
}

std::string ApiHandler::serializeValue(const Value& value) {
  switch (value.type()) {
    case Value::Type::null:
      return "";
    case Value::Type::boolean:
      // Flags go as "1"/"0", not "true"/"false".
      return value.asBool() ? "1" : "0";
    case Value::Type::string:
      return value.asString();
    default:
      return value.toText();
  }
}

engine::HttpHeaders ApiHandler::baseHeaders(const AuthState& session, bool json) {
  engine::HttpHeaders headers;
  // Uploads pass json=false and go without the JSON Content-Type.
  if (json) headers.add("Content-Type", "application/json");
  headers.add("User-Agent", "Quibs");
  headers.add("X-Requested-With", "XMLHttpRequest");
  // Tokens are read from the session at each call, so headers built after a refresh carry the new
  // ones.
  if (session.accessToken()) headers.add("Authorization", "Bearer " + *session.accessToken());
  if (session.refreshToken()) headers.add("X-Refresh-Token", *session.refreshToken());
  return headers;
}

}  // namespace quibs
