// The plug-in's channel protocol and failures, over a keyring stand-in.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/store/secure_store.h"
#include "plugin_channel_fixture.h"
#include "secure_storage_plugin_impl.h"

namespace secure_storage {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;

// Values in memory; `failWith` makes every call fail with that code.
struct FakeKeyring final : SecretBackend {
  // A reference to the fixture's map, so every backend made in one test shares the same values and
  // the test can inspect what the worker wrote.
  std::map<std::string, std::string>& values;
  std::string failWith;

  FakeKeyring(std::map<std::string, std::string>& v, std::string fail) : values(v), failWith(std::move(fail)) {}

  // Checked before the map is touched, so a failing keyring never changes `values`.
  void maybeFail() const {
    if (!failWith.empty()) throw KeyringError(failWith, "the keyring said no");
  }
  std::optional<std::string> read(const std::string& key) override {
    maybeFail();
    auto it = values.find(key);
    // A key never written comes back as nullopt, which the plug-in passes on as a missing value.
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  void write(const std::string& key, const std::string& value) override {
    maybeFail();
    values[key] = value;
  }
  void remove(const std::string& key) override {
    maybeFail();
    values.erase(key);
  }
};

class SecureStorageChannelTest : public plugin_testing::PluginChannelFixture {
 protected:
  SecureStorageChannelTest()
      : PluginChannelFixture(engine::kSecureStorageChannel, plugin_testing::Answers::fromWorkers) {}

  // The default empty `failWith` gives a keyring that never fails.
  void registerWith(std::string failWith = {}) {
    registerSecureStoragePlugin(registry->registrarFor("SecureStoragePlugin"),
                                std::make_unique<FakeKeyring>(values, std::move(failWith)));
  }

  engine::SecureStore store{hub.appMessenger()};
  std::map<std::string, std::string> values;  // touched by the worker only while a call runs
};

TEST_F(SecureStorageChannelTest, UnregisteredPluginIsNotImplemented) {
  EXPECT_EQ(failureOf(store.read("auth_token")), "not implemented");
}

TEST_F(SecureStorageChannelTest, RequestsRunOffTheUiThreadAndComeBackInOrder) {
  registerWith();
  // All three requests are sent before any is awaited, so the read sees "t1" only if the plug-in
  // runs them in arrival order.
  auto write = store.write("auth_token", "t1");
  auto read = store.read("auth_token");
  auto missing = store.read("user_id");
  finish(write);
  EXPECT_EQ(finish(read), "t1");
  EXPECT_EQ(finish(missing), std::nullopt);
}

TEST_F(SecureStorageChannelTest, KeyringFailuresReachTheCallerWithTheirCode) {
  // Each pass registers into its own registry, which is destroyed at the end of the pass, so the
  // second code comes from a fresh plug-in.
  for (const std::string code : {"unavailable", "failed"}) {
    engine::PluginRegistry own(hub.pluginMessenger());
    registerSecureStoragePlugin(own.registrarFor("SecureStoragePlugin"), std::make_unique<FakeKeyring>(values, code));
    EXPECT_EQ(failureOf(store.read("auth_token")), code);
    EXPECT_EQ(failureOf(store.write("auth_token", "t")), code);
    EXPECT_EQ(failureOf(store.remove("auth_token")), code);
  }
}

TEST_F(SecureStorageChannelTest, BadArgumentsAndUnknownMethods) {
  registerWith();
  struct Case {
    const char* method;
    EncodableValue arguments;
    const char* code;
  };
  // Missing arguments, a non-string key, an empty key, a missing or null value and a delete
  // without a key are all rejected; an unknown method gets "not implemented".
  const std::vector<Case> cases = {
      {"read", nullptr, "bad_arguments"},
      {"read", EncodableMap{{"key", 5}}, "bad_arguments"},
      {"read", EncodableMap{{"key", ""}}, "bad_arguments"},
      {"write", EncodableMap{{"key", "k"}}, "bad_arguments"},
      {"write", EncodableMap{{"key", "k"}, {"value", nullptr}}, "bad_arguments"},
      {"delete", EncodableMap{}, "bad_arguments"},
      {"readAll", nullptr, "not implemented"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(raw.invokeMethod(c.method, c.arguments)), c.code) << c.method;
  // No malformed write reached the keyring.
  EXPECT_TRUE(values.empty());
}

TEST_F(SecureStorageChannelTest, GoneWithItsRegistry) {
  {
    engine::PluginRegistry own(hub.pluginMessenger());
    registerSecureStoragePlugin(own.registrarFor("SecureStoragePlugin"), std::make_unique<FakeKeyring>(values, ""));
    finish(store.write("k", "v"));
  }
  // Once its registry is gone the channel has no handler, so the answer matches a plug-in that was
  // never registered.
  EXPECT_EQ(failureOf(store.read("k")), "not implemented");
}

}  // namespace
}  // namespace secure_storage
