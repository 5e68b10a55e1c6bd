#include "update/updates_api.h"

#include "engine/platform/app_version.h"
#include "services/rest/reply_rules.h"
#include "services/settings/language_controller.h"

namespace quibs {

engine::Future<UpdateCheck> UpdatesApi::check() const {
  // The product's protocol name for its platform: offers are made for the
  // Windows build, whatever system this one runs on.
  const engine::Value params = engine::Value::map({{"platform", "windows"},
                                                   {"version", engine::appVersion().version},
                                                   {"locale", LanguageController::instance()->language.value()}});
  auto reply = api_.request("Version", "App", {.params = params, .background = true});
  return applyRule(std::move(reply),
                   [](const engine::Value& r) {
                     return UpdateCheck{AppUpdate::fromResponse(r)};
                   });
}

}  // namespace quibs
