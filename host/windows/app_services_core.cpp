/*
 * Every call on the channel goes to one shared, stateless handler. The exported entry gives
 * plugin_common a setup callback, which adds that handler as a channel plug-in on the registrar.
 * The handler answers each call exactly once, through success, error or notImplemented, and then
 * returns.
 */
#include "app_services_core.h"

#include <memory>
#include <string>

#include "channel_plugin.h"
#include "plugin_entry.h"

namespace quibs_host {
namespace {

class AppServicesCoreHandler {
 public:
  void handle(const engine::MethodCall& call, const engine::MethodResult& result) const {
    if (call.method == "initializeCore") {
      result.success(engine::EncodableList{});
      return;
    }
    if (call.method != "initializeApp") {
      result.notImplemented();
      return;
    }
    // The name must be present and hold a std::string. A missing name and a number both end in
    // "bad_arguments".
    const engine::EncodableValue* name = call.argument("name");
    if (name == nullptr || name->getIf<std::string>() == nullptr) {
      result.error("bad_arguments", "initializeApp needs a text name");
      return;
    }
    const engine::EncodableValue* options = call.argument("options");
    // A missing "options" comes back as an empty EncodableValue, so the reply always has both
    // keys. For example, {name: "[DEFAULT]"} alone gives {name: "[DEFAULT]", options: empty}.
    result.success(engine::EncodableMap{{"name", *name}, {"options", options ? *options : engine::EncodableValue()}});
  }
};

}  // namespace
}  // namespace quibs_host

extern "C" void AppServicesCorePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugin_common::registerAtEntry(kAppServicesCoreRegistrationName, registrar, [](engine::PluginRegistrar& r) {
    plugin_common::addChannelPlugin(r, kAppServicesCoreChannel, std::make_shared<quibs_host::AppServicesCoreHandler>());
  });
}
