#include "update/updates_api.h"

#include "engine/platform/app_version.h"
#include "services/rest/reply_rules.h"

namespace quibs {

engine::Future<UpdateCheck> UpdatesApi::check(std::string language) const {
  // The product's protocol name for its platform: offers are made for the
  // Windows build, whatever system this one runs on.
  const engine::Value params = engine::Value::map(
      {{"platform", "windows"}, {"version", engine::appVersion().version}, {"locale", std::move(language)}});
  auto reply = api_.request("Version", "App", {.params = params, .background = true});
  return applyRule(std::move(reply), [](const engine::Value& r) { return UpdateCheck{AppUpdate::fromResponse(r)}; });
}

}  // namespace quibs
