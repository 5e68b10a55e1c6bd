// The plug-ins' registration through a test engine: the engine's own
// registry of plug-ins and message hub on a manual loop, without a window.
#include "native_plugins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app_services_core.h"
#include "engine/async/event_loop.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/method_channel.h"
#include "engine/platform/file_picker.h"
#include "engine/platform/share_sheet.h"
#include "engine/store/secure_store.h"

namespace quibs_host {
namespace {

using namespace std::chrono_literals;

class NativePluginsTest : public ::testing::Test {
 protected:
  // The registry, and every plug-in registered in it, ends here, before the fixture's other
  // members are destroyed.
  void TearDown() override { registry.reset(); }

  // Registers through a lookup that notes the names asked for, in order.
  std::vector<std::string> registerAll() {
    std::vector<std::string> asked;
    registerNativePlugins([&](std::string_view name) {
      asked.emplace_back(name);
      // Each plug-in gets the registrar the test registry keeps under its name. `asked` records
      // the lookups in the order the table makes them.
      return &registry->registrarFor(name);
    });
    return asked;
  }

  // The code a call fails with, "no failure" or "not implemented".
  std::string answerOf(const char* channelName, const std::string& method, engine::EncodableMap arguments) {
    // The call goes out on the app's side of the hub. The registry, built on the plug-in
    // messenger, is what a registered plug-in answers from.
    engine::MethodChannel channel(hub.appMessenger(), channelName);
    auto call = channel.invokeMethod(method, std::move(arguments));
    // The calls complete only while runUntil drives the manual loop. "no answer" sets apart a call
    // that never completes within 30 seconds from one that fails.
    if (!loop.runUntil([&] { return call.isCompleted(); }, 30s)) return "no answer";
    try {
      (void)call.value();
    } catch (const engine::ChannelError& e) {
      // ChannelError carries the plug-in's code, such as "bad_arguments".
      return e.code();
    } catch (const engine::NotImplementedError&) {
      return "not implemented";
    }
    return "no failure";
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  engine::MessageHub hub;
  // This is declared after the hub, so the hub already exists when its plug-in messenger is taken.
  std::unique_ptr<engine::PluginRegistry> registry = std::make_unique<engine::PluginRegistry>(hub.pluginMessenger());
};

TEST_F(NativePluginsTest, RegistersTheSevenPluginsInTheirFixedOrder) {
  const std::vector<std::string> expected = {"FilePickerPlugin",    "AppServicesCorePlugin", "SecureStoragePlugin",
                                             "AudioPlaybackPlugin", "AudioRecorderPlugin",   "SharePlugin",
                                             "UrlLauncherPlugin"};
  // The lookup order and the registry's own record of names must both equal the table's order.
  EXPECT_EQ(registerAll(), expected);
  EXPECT_EQ(registry->names(), expected);
}

TEST_F(NativePluginsTest, EachChannelIsAnsweredOnceRegistered) {
  // Before: nobody answers.
  EXPECT_EQ(answerOf(engine::kShareChannel, "share", {}), "not implemented");
  (void)registerAll();
  // Calls each plug-in refuses without showing anything or touching a store.
  EXPECT_EQ(answerOf(engine::kFilePickerChannel, "pick", {{"kind", "none"}}), "bad_arguments");
  // An empty key is refused as "bad_arguments" before any store is reached.
  EXPECT_EQ(answerOf(engine::kSecureStorageChannel, "read", {{"key", ""}}), "bad_arguments");
  EXPECT_EQ(answerOf(engine::kShareChannel, "share", {}), "bad_arguments");
  // initializeCore is the one call here that succeeds.
  EXPECT_EQ(answerOf(kAppServicesCoreChannel, "initializeCore", {}), "no failure");
}

TEST_F(NativePluginsTest, AppServicesCoreAnswersItsInitialisationMessages) {
  (void)registerAll();
  engine::MethodChannel channel(hub.appMessenger(), kAppServicesCoreChannel);
  auto core = channel.invokeMethod("initializeCore", {});
  const engine::EncodableMap options{{"projectId", "quibs"}};
  // Both calls are sent before the loop runs, so a single runUntil completes them together.
  auto app = channel.invokeMethod("initializeApp", engine::EncodableMap{{"name", "[DEFAULT]"}, {"options", options}});
  ASSERT_TRUE(loop.runUntil([&] { return core.isCompleted() && app.isCompleted(); }, 30s));
  EXPECT_EQ(core.value(), engine::EncodableValue(engine::EncodableList{}));
  EXPECT_EQ(app.value(), engine::EncodableValue(engine::EncodableMap{{"name", "[DEFAULT]"}, {"options", options}}));
  // Options without a name are refused. Any other method, such as deleteApp, is not implemented.
  EXPECT_EQ(answerOf(kAppServicesCoreChannel, "initializeApp", {{"options", options}}), "bad_arguments");
  EXPECT_EQ(answerOf(kAppServicesCoreChannel, "deleteApp", {}), "not implemented");
}

TEST_F(NativePluginsTest, ShareAnswersUnavailableOnWindows) {
  (void)registerAll();
  engine::MethodChannel channel(hub.appMessenger(), engine::kShareChannel);
  auto shared = channel.invokeMethod("share", engine::EncodableMap{{"text", "a quib"}});
  ASSERT_TRUE(loop.runUntil([&] { return shared.isCompleted(); }, 30s));
  // Share answers with the value "unavailable" as a success, not with a channel error.
  EXPECT_EQ(shared.value(), engine::EncodableValue("unavailable"));
}

}  // namespace
}  // namespace quibs_host
