/*
 * Checks that PluginRegistry gives out one PluginRegistrar per name, creates it on first request,
 * keeps the names in that order and gives every registrar the registry's messenger. It also checks
 * that plugins added through registrars are destroyed only with the registry, the last one added
 * going first.
 */
#include "engine/channels/plugin_registrar.h"

#include <gtest/gtest.h>

#include "engine/channels/message_hub.h"

namespace engine {
namespace {

// Writes its name to a shared log when destroyed, so the test can read the order of destruction.
class LoggingPlugin : public Plugin {
 public:
  LoggingPlugin(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  ~LoggingPlugin() override { log_.push_back(name_); }

 private:
  // Held by reference, so the log must outlive the plugin.
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(PluginRegistryTest, OneRegistrarPerNameKeptInOrder) {
  EventLoop loop(ClockKind::manual);
  MessageHub hub;
  PluginRegistry registry(hub.pluginMessenger());
  PluginRegistrar& files = registry.registrarFor("FileSelectorPlugin");
  PluginRegistrar& storage = registry.registrarFor("SecureStoragePlugin");
  // Asking again for a name returns the same object, not a new registrar.
  EXPECT_EQ(&registry.registrarFor("FileSelectorPlugin"), &files);
  EXPECT_NE(&files, &storage);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"FileSelectorPlugin", "SecureStoragePlugin"}));
  EXPECT_EQ(storage.messenger(), hub.pluginMessenger());
}

TEST(PluginRegistryTest, PluginsLiveAsLongAsTheRegistryAndGoInReverseOrder) {
  EventLoop loop(ClockKind::manual);
  MessageHub hub;
  std::vector<std::string> destroyed;
  {
    PluginRegistry registry(hub.pluginMessenger());
    registry.registrarFor("a").addPlugin(std::make_unique<LoggingPlugin>(destroyed, "a"));
    registry.registrarFor("b").addPlugin(std::make_unique<LoggingPlugin>(destroyed, "b1"));
    registry.registrarFor("b").addPlugin(std::make_unique<LoggingPlugin>(destroyed, "b2"));
    EXPECT_TRUE(destroyed.empty());
  }
  // Destruction runs last-added first across registrars, so b2 and b1 of "b" go before "a".
  EXPECT_EQ(destroyed, (std::vector<std::string>{"b2", "b1", "a"}));
}

}  // namespace
}  // namespace engine
