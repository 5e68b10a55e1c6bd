// Feedback/Create, Reports/Create and App/Version (the update manifest).
#include <array>

#include "media/installer.h"
#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "util/text.h"

namespace quibs_service {

namespace {

Reply feedback(Call& call, ServiceContext& context) {
  const std::string kind = call.get("kind");
  const std::string message = trim(call.get("message"));
  // kind must be exactly one of three words, and message must be 1 to 1000 characters after
  // trimming.
  if (kind != "bug" && kind != "idea" && kind != "other") return Reply::refuse("invalid_value");
  if (message.empty() || utf8Length(message) > 1000) return Reply::refuse("invalid_value");
  Feedback entry{call.userId, kind, message, {}, call.now};
  // Each diagnostic key that is present is cut to its first 200 characters. Absent keys stay out
  // of the map rather than being stored empty.
  for (const char* key : {"app_version", "platform", "os_version", "locale", "route"}) {
    if (call.has(key)) entry.diagnostics[key] = utf8Prefix(call.get(key), 200);
  }
  context.store.data().feedback.push_back(std::move(entry));
  context.store.markChanged();
  return Reply::ok();
}

// Only these four entity types are known; any other type yields false, and the report is answered
// as not found.
bool entityExists(DataStore& store, const std::string& type, const std::string& id) {
  if (type == "quib") return store.quib(id) != nullptr;
  if (type == "comment") return store.comment(id) != nullptr;
  if (type == "user") return store.user(id) != nullptr;
  if (type == "station") return store.station(id) != nullptr;
  return false;
}

Reply report(Call& call, ServiceContext& context) {
  static constexpr std::array<const char*, 7> kReasons = {"spam",      "abuse",          "child_safety", "explicit",
                                                          "copyright", "misinformation", "other"};
  const std::string type = call.get("entity_type");
  const std::string id = call.get("entity_id");
  const std::string reason = call.get("reason");
  // Existence is checked before the reason, so a report on an unknown type or id is not found even
  // when its reason is also invalid.
  if (!entityExists(context.store, type, id)) return notFound();
  if (std::find(kReasons.begin(), kReasons.end(), reason) == kReasons.end()) return Reply::refuse("invalid_value");
  const std::string details = trim(call.get("details"));
  // details may be empty; only text over 500 characters after trimming is refused.
  if (utf8Length(details) > 500) return Reply::refuse("invalid_value");
  context.store.data().reports.push_back({call.userId, type, id, reason, details, call.now});
  context.store.markChanged();
  return Reply::ok();
}

// Compares dotted versions number by number ("1.10" after "1.9"); parts that
// are not numbers count as 0.
int compareVersions(const std::string& a, const std::string& b) {
  // Worked example: "1.10" against "1.9" gives parts 1=1, then 10>9, so 1 is returned. "2.0"
  // against "2" pads the missing part with 0 and compares equal.
  auto as = splitList(a, '.'), bs = splitList(b, '.');
  for (size_t i = 0; i < std::max(as.size(), bs.size()); ++i) {
    int64_t x = i < as.size() ? parseInt(as[i]).value_or(0) : 0;
    int64_t y = i < bs.size() ? parseInt(bs[i]).value_or(0) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The manifest offers the configured version to any client that is older
// (or does not say its version).
Reply versionManifest(const Call& call, const UpdateOffer& offer, const std::string& urlBase) {
  const std::string clientVersion = trim(call.get("version"));
  // No update is offered when the mode is "none", or when the client's version is equal to or
  // newer than the offered one. With "2.0.0" offered and "2.0" sent, the result is equal, so
  // update_available is false.
  if (offer.mode == "none" || (!clientVersion.empty() && compareVersions(clientVersion, offer.version) >= 0)) {
    return Reply::ok({{"update_available", false}});
  }
  Json reply = {
      {"update_available", true}, {"version", offer.version}, {"channel", offer.mode}, {"notes", offer.notes}};
  // In direct mode the installer is built for the offered version. A configured url or sha256
  // overrides the built one, but size always comes from the built installer's bytes.
  if (offer.mode == "direct") {
    const Installer installer = makeInstaller(offer.version);
    reply["url"] = offer.url.empty() ? urlBase + "downloads/" + installer.fileName : offer.url;
    reply["sha256"] = offer.sha256.empty() ? installer.sha256 : offer.sha256;
    reply["size"] = static_cast<int64_t>(installer.bytes.size());
  } else {
    // Any other mode points to the configured url, or to a fixed store address when none is set.
    reply["url"] = offer.url.empty() ? "https://example.com/quibs/store" : offer.url;
  }
  return Reply::ok(reply);
}

Reply version(Call& call, ServiceContext& context) {
  // The updateUrlBase option wins over the call's own base URL. The chosen base is joined directly
  // to "downloads/" with no separator added.
  const std::string base = context.options.updateUrlBase.empty() ? call.baseUrl : context.options.updateUrlBase;
  return versionManifest(call, context.update, base);
}

}  // namespace

void addMiscRoutes(ActionTable& table) {
  table.add("Feedback", "Create", kJson, Access::anyone, feedback);
  table.add("Reports", "Create", kJson, Access::signedIn, report);
  table.add("App", "Version", kQuery, Access::open, version);
}

}  // namespace quibs_service
