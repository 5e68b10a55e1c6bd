/*
 * Registers the test-only /__control routes on the HTTP server: two GET reads, plus POST calls
 * whose JSON bodies go through handleJson to a handler taking the body and the shared ControlDeps.
 * Handlers that touch store data hold the store's lock for their whole run. After changing that
 * data, they save through saveIfChanged with statePath. Fault-plan and request-log calls rely on
 * those objects' own handling.
 */
#include "control/control_routes.h"

#include "control/crowd.h"
#include "http/dispatcher.h"
#include "http/request_gate.h"
#include "seed/seeder.h"
#include "store/moderation.h"

namespace quibs_service {

namespace {

using Json = nlohmann::json;
using Route = std::function<Reply(const Json&, ControlDeps&)>;

Reply bad(const std::string& text) { return Reply::error(text, 400); }

// A missing key and a value of any other JSON type both read as an empty string.
std::string text(const Json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Runs a control call with its JSON body (an empty body is {}).
void handleJson(ControlDeps& deps, const Route& route, const httplib::Request& request, httplib::Response& response) {
  // Parses without exceptions, so malformed text comes back as a discarded value instead of
  // throwing; arrays and scalars are refused as well.
  Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return writeReply(bad("The body must be a JSON object"), response);
  writeReply(route(body, deps), response);
}

Reply state(const Json&, ControlDeps& deps) {
  // The counts, the update offer and the desk's codes are all read while this one lock is held.
  auto lock = deps.context.store.lock();
  const Data& data = deps.context.store.data();
  const UpdateOffer& update = deps.context.update;
  // The demo username is the first user's, or empty when there are no users.
  return Reply::ok({
      {"seed", data.seed},
      {"test_mode", deps.context.options.testMode},
      {"now", deps.context.clock.now()},
      {"counts",
       {{"users", data.users.size()},
        {"quibs", data.quibs.size()},
        {"comments", data.comments.size()},
        {"stations", data.stations.size()},
        {"notifications", data.notifications.size()},
        {"sessions", data.sessions.size()},
        {"feedback", data.feedback.size()},
        {"reports", data.reports.size()}}},
      {"demo",
       {{"username", data.users.empty() ? "" : data.users.front().username},
        {"email", kDemoEmail},
        {"phone", kDemoPhone}}},
      {"codes", deps.context.desk.lastCodes()},
      {"bot_code", deps.context.desk.botCode()},
      {"faults", deps.faults.describe()},
      {"update", {{"mode", update.mode}, {"version", update.version}, {"notes", update.notes}, {"url", update.url}}},
      {"feedback", data.feedback.size()},
      {"reports", data.reports.size()},
  });
}

Reply armFault(const Json& body, ControlDeps& deps) {
  FaultParse parsed = parseFault(body);
  // parseFault's message becomes the text of the 400.
  if (!parsed.fault) return bad(parsed.message);
  return Reply::ok({{"id", deps.faults.arm(*parsed.fault)}});
}

Reply clearFaults(const Json&, ControlDeps& deps) {
  deps.faults.clear();
  return Reply::ok();
}

Reply tokens(const Json& body, ControlDeps& deps) {
  auto lock = deps.context.store.lock();
  DataStore& store = deps.context.store;
  std::string userId = text(body, "user_id");
  // A username, when given, replaces user_id; an unknown name is refused before any token changes.
  if (const std::string name = text(body, "username"); !name.empty()) {
    const User* user = store.userByName(name);
    if (user == nullptr) return bad("No such user: " + name);
    userId = user->id;
  }
  const std::string sessionId = text(body, "session_id");
  const std::string action = text(body, "action");
  const int64_t now = deps.context.clock.now();
  int sessions = 0;
  // With both filters empty, the chosen action applies to every session that is not revoked.
  if (action == "expire_access")
    sessions = TokenService::expireAccess(store, userId, sessionId, now);
  else if (action == "expire_refresh")
    sessions = TokenService::expireRefresh(store, userId, sessionId, now);
  else if (action == "revoke")
    sessions = TokenService::revokeMatching(store, userId, sessionId);
  else
    return bad("`action` must be expire_access, expire_refresh or revoke");
  store.saveIfChanged(deps.statePath);
  return Reply::ok({{"sessions", sessions}});
}

Reply reset(const Json&, ControlDeps& deps) {
  auto lock = deps.context.store.lock();
  // Runs with the lock taken above, as resetData expects; the faults and the request log are then
  // emptied and the fresh data saved.
  deps.resetData();
  deps.faults.clear();
  deps.log.clear();
  deps.context.store.saveIfChanged(deps.statePath);
  return Reply::ok();
}

Reply update(const Json& body, ControlDeps& deps) {
  const std::string mode = text(body, "mode");
  // The mode is checked before locking; an invalid one leaves the offer untouched.
  if (mode != "none" && mode != "store" && mode != "direct") return bad("`mode` must be none, store or direct");
  auto lock = deps.context.store.lock();
  UpdateOffer& offer = deps.context.update;
  offer.mode = mode;
  // Only fields present in the body are replaced, so a call sending only mode keeps the earlier
  // version, notes, url and sha256; a present field that is not a string becomes empty. The offer
  // is not written to statePath here.
  if (body.contains("version")) offer.version = text(body, "version");
  if (body.contains("notes")) offer.notes = text(body, "notes");
  if (body.contains("url")) offer.url = text(body, "url");
  if (body.contains("sha256")) offer.sha256 = text(body, "sha256");
  return Reply::ok();
}

Reply moderate(const Json& body, ControlDeps& deps) {
  const std::string decision = text(body, "decision");
  if (decision != "approve" && decision != "reject") return bad("`decision` must be approve or reject");
  auto lock = deps.context.store.lock();
  Quib* quib = deps.context.store.quib(text(body, "quib_id"));
  if (quib == nullptr) return bad("No such quib");
  // The reason defaults to "rules" only when the key is absent; a non-string reason becomes empty.
  const std::string reason = body.contains("reason") ? text(body, "reason") : "rules";
  if (!decideQuib(deps.context.store, *quib, decision == "approve", reason, deps.context.clock.now())) {
    return bad("The quib has nothing waiting for review");
  }
  deps.context.store.saveIfChanged(deps.statePath);
  return Reply::ok({{"status", quib->status}});
}

Reply notifyUser(const Json& body, ControlDeps& deps) {
  auto lock = deps.context.store.lock();
  DataStore& store = deps.context.store;
  const User* user = store.userByName(text(body, "username"));
  if (user == nullptr || text(body, "type").empty()) return bad("`username` (existing) and `type` are needed");
  std::string sourceId;
  if (const std::string source = text(body, "source"); !source.empty()) {
    const User* sender = store.userByName(source);
    if (sender == nullptr) return bad("No such user: " + source);
    sourceId = sender->id;
  }
  // notify may add nothing, as for a blocked sender, so success is judged by the list's length
  // before and after.
  const size_t before = store.data().notifications.size();
  notify(store,
         {user->id, text(body, "type"), sourceId, text(body, "quib_id"), text(body, "extra"),
          body.value("is_read", false)},
         deps.context.clock.now());
  if (store.data().notifications.size() == before) return bad("The notification was not added (blocked sender?)");
  store.saveIfChanged(deps.statePath);
  // Answers the id of the list's last notification.
  return Reply::ok({{"id", store.data().notifications.back().id}});
}

Reply clock(const Json& body, ControlDeps& deps) {
  const auto it = body.find("advance_seconds");
  // Zero is allowed and only reads the clock; negative, fractional or non-number values are
  // refused.
  if (it == body.end() || !it->is_number_integer() || it->get<int64_t>() < 0) {
    return bad("`advance_seconds` must be a whole number of 0 or more");
  }
  deps.context.clock.advance(it->get<int64_t>());
  return Reply::ok({{"now", deps.context.clock.now()}});
}

Reply clearRequests(const Json&, ControlDeps& deps) {
  deps.log.clear();
  return Reply::ok();
}

}  // namespace

void addControlRoutes(httplib::Server& server, ControlDeps& deps) {
  // Wraps each handler so its body is read within maxUploadBytes. route is copied into the closure
  // because the parameter ends with this lambda, while deps is kept by reference and must outlive
  // the server.
  auto post = [&](const std::string& path, Route route) {
    server.Post(path, readingBodyWithin(deps.context.options.maxUploadBytes,
                                        [&deps, route](const httplib::Request& request, httplib::Response& response) {
                                          handleJson(deps, route, request, response);
                                        }));
  };
  server.Get("/__control/state", [&deps](const httplib::Request&, httplib::Response& response) {
    // The state handler is given an empty body, like a POST with none.
    writeReply(state(Json::object(), deps), response);
  });
  server.Get("/__control/requests", [&deps](const httplib::Request& request, httplib::Response& response) {
    // get_param_value gives an empty string when target is absent.
    writeReply(Reply::data(deps.log.entries(request.get_param_value("target"))), response);
  });
  post("/__control/faults", armFault);
  post("/__control/faults/clear", clearFaults);
  post("/__control/tokens", tokens);
  post("/__control/reset", reset);
  post("/__control/update", update);
  post("/__control/moderate", moderate);
  post("/__control/notify", notifyUser);
  post("/__control/clock", clock);
  post("/__control/requests/clear", clearRequests);
  post("/__control/users", addCrowd);
}

}  // namespace quibs_service
