/*
 * Answers module/action requests: it looks the action up, builds a Call from the request, makes a
 * log entry, and lets an armed fault answer first. Otherwise it runs the handler under the store
 * lock after moderation and token pruning, saves the store and writes the reply as JSON or raw
 * bytes. Log entries record only whether the token headers were present, never their values.
 */
#include "http/dispatcher.h"

#include <iostream>

#include "http/connection_drop.h"
#include "http/request_reader.h"
#include "store/moderation.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// A Host outside these characters or over 255 long is not used in the base URL.
bool validHost(const std::string& host) {
  if (host.empty() || host.size() > 255) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

Json logEntry(const httplib::Request& request, const Call& call) {
  Json files = Json::array();
  for (const auto& f : call.files) {
    files.push_back(
        {{"field", f.field}, {"file_name", f.fileName}, {"content_type", f.contentType}, {"size", f.data.size()}});
  }
  // Indexed by Form's order (query, json, multipart), so a new Form value needs an entry here.
  static const char* kForms[] = {"query", "json", "multipart"};
  return {
      {"target", call.module + "/" + call.action},
      {"method", request.method},
      {"form", kForms[static_cast<int>(call.form)]},
      {"params", call.params},
      {"files", files},
      {"headers",
       {{"content_type", request.get_header_value("Content-Type")},
        {"user_agent", request.get_header_value("User-Agent")},
        {"x_requested_with", request.get_header_value("X-Requested-With")},
        {"authorization", request.has_header("Authorization")},
        {"refresh_token", request.has_header("X-Refresh-Token")}}},
  };
}

}  // namespace

std::string Dispatcher::baseUrlOf(const httplib::Request& request) {
  std::string host = request.get_header_value("Host");
  if (!validHost(host)) host = "127.0.0.1:" + std::to_string(request.local_port);
  // The https mode's connections carry their TLS session.
  return std::string(request.ssl != nullptr ? "https://" : "http://") + host + "/";
}

void writeReply(const Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.contentType.empty()) {
    response.set_content(reply.raw, reply.contentType);
    return;
  }
  // The replace handler swaps invalid UTF-8 in strings for a replacement character instead of
  // throwing.
  response.set_content(reply.body.dump(-1, ' ', false, Json::error_handler_t::replace),
                       "application/json; charset=utf-8");
}

bool Dispatcher::applyFault(const Fault& fault, const httplib::Request& request, httplib::Response& response) const {
  // The delay runs first for every kind; when stop() cuts it short the client gets 503 and the
  // kind itself is not applied.
  if (fault.delayMs > 0 && !faults_.wait(fault.delayMs)) {
    writeReply(Reply::error("The service is stopping", 503), response);
    return true;
  }
  switch (fault.kind) {
    case FaultKind::delay:
      // A pure delay answers false, so the request then goes on normally.
      return false;
    case FaultKind::status:
      writeReply(
          Reply::json(fault.body.is_null() ? Json{{"success", false}, {"message", "injected_status"}} : fault.body,
                      fault.status),
          response);
      return true;
    case FaultKind::drop:
      if (!dropConnection(request.remote_addr, request.remote_port, request.local_port)) {
        std::cerr << "quibs-service: could not find the connection to drop\n";
      }
      // This 500 only reaches the log entry; the shut-down socket carries no reply.
      response.status = 500;
      return true;
    case FaultKind::notJson:
      response.status = fault.status;
      response.set_content("<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
      return true;
    case FaultKind::jsonArray:
      // A body that is not an array is replaced by [{"success": true}].
      writeReply(Reply::json(fault.body.is_array() ? fault.body : Json::array({{{"success", true}}}), fault.status),
                 response);
      return true;
    case FaultKind::error:
      writeReply(Reply::json({{"success", false}, {"error", fault.error}}, fault.status), response);
      return true;
    case FaultKind::reply:
      writeReply(Reply::json(fault.body, fault.status), response);
      return true;
  }
  // Reached only by a value outside the listed kinds, which leaves the request to run normally.
  return false;
}

Reply Dispatcher::run(const Action& action, Call& call, const httplib::Request& request) const {
  // The lock is held through approval, pruning, authentication, the handler and the save, so
  // actions run one at a time.
  auto lock = context_.store.lock();
  if (context_.options.moderation == "auto") {
    approveDue(context_.store, context_.options.approveAfterSeconds, call.now);
  }
  TokenService::prune(context_.store, call.now);
  // Open actions skip authentication, so their userId stays empty whatever token was sent.
  if (action.access != Access::open) {
    const Identity identity =
        context_.tokens.authenticate(context_.store, request.get_header_value("Authorization"), call.now);
    // A rejected token answers 401 for both anyone and signedIn actions.
    if (identity.check == TokenCheck::rejected) return Reply::refuse("invalid_token", 401);
    call.userId = identity.userId;
    call.sessionId = identity.sessionId;
  }
  // Unlike a bad token, a missing user answers with status 200.
  if (action.access == Access::signedIn && call.userId.empty()) return Reply::refuse("unauthorized");
  Reply reply;
  try {
    reply = action.handler(call, context_);
  } catch (const std::exception& e) {
    std::cerr << "quibs-service: " << call.module << "/" << call.action << " failed: " << e.what() << "\n";
    reply = Reply::error(std::string("Internal error: ") + e.what(), 500);
  }
  // Saved while the lock is still held, so no other call sees an unsaved state.
  context_.store.saveIfChanged(statePath_);
  return reply;
}

void Dispatcher::handle(const httplib::Request& request, httplib::Response& response, const std::string& module,
                        const std::string& actionName) const {
  const Action* action = table_.find(module, actionName);
  if (action == nullptr) {
    writeReply(Reply::error("Unknown action " + module + "/" + actionName, 404), response);
    return;
  }
  Call call;
  call.module = module;
  call.action = actionName;
  call.baseUrl = baseUrlOf(request);
  call.userAgent = request.get_header_value("User-Agent");
  call.remoteAddr = request.remote_addr;
  call.refreshToken = request.get_header_value("X-Refresh-Token");
  call.now = context_.clock.now();
  // The log entry is built from the call even when reading failed, so a refused request is logged
  // with what was read.
  const ReadResult read = readRequest(request, action->forms, context_.options, call);
  Json entry = logEntry(request, call);

  Reply reply;
  // Faults are taken before read errors and authentication are looked at; a delay fault is used up
  // but, since it answers false, is not recorded in the entry.
  if (auto fault = faults_.take(module + "/" + actionName); fault && applyFault(*fault, request, response)) {
    entry["fault"] = describeFault(*fault);
    entry["status"] = response.status;
    log_.add(std::move(entry));
    return;
  }
  // A read error answers without taking the store lock, authenticating or saving.
  reply = read.error ? *read.error : run(*action, call, request);
  writeReply(reply, response);
  // The entry records the reply's status; the fault path above records the response's.
  entry["status"] = reply.status;
  if (context_.options.verbose) {
    std::cerr << request.method << " " << module << "/" << actionName << " → " << reply.status << "\n";
  }
  log_.add(std::move(entry));
}

}  // namespace quibs_service
