// The plug-in's channel protocol and failures, over a keyring stand-in.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/channels/channel_errors.h"
#include "engine/channels/message_hub.h"
#include "engine/store/secure_store.h"
#include "secure_storage_plugin_impl.h"

namespace secure_storage {
namespace {

using namespace std::chrono_literals;
using engine::ChannelError;
using engine::EncodableMap;
using engine::EncodableValue;

// Values in memory; `failWith` makes every call fail with that code.
struct FakeKeyring final : SecretBackend {
  std::map<std::string, std::string>& values;
  std::string failWith;

  FakeKeyring(std::map<std::string, std::string>& v, std::string fail) : values(v), failWith(std::move(fail)) {}

  void maybeFail() const {
    if (!failWith.empty()) throw KeyringError(failWith, "the keyring said no");
  }
  std::optional<std::string> read(const std::string& key) override {
    maybeFail();
    auto it = values.find(key);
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

class SecureStorageChannelTest : public ::testing::Test {
 protected:
  void registerWith(std::string failWith = {}) {
    registerSecureStoragePlugin(registry.registrarFor("SecureStoragePlugin"),
                                std::make_unique<FakeKeyring>(values, std::move(failWith)));
  }

  template <class T>
  T finish(const engine::Future<T>& call) {
    EXPECT_TRUE(loop.runUntil([&] { return call.isCompleted(); }, 30s));
    return call.value();
  }

  // The error code a call failed with.
  template <class T>
  std::string failureCode(const engine::Future<T>& call) {
    EXPECT_TRUE(loop.runUntil([&] { return call.isCompleted(); }, 30s));
    try {
      call.value();
    } catch (const ChannelError& e) {
      return e.code();
    } catch (const std::exception& e) {
      return std::string("other: ") + e.what();
    }
    return "no failure";
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  engine::MessageHub hub;
  engine::PluginRegistry registry{hub.pluginMessenger()};
  engine::SecureStore store{hub.appMessenger()};
  engine::MethodChannel raw{hub.appMessenger(), engine::kSecureStorageChannel};
  std::map<std::string, std::string> values;  // touched by the worker only while a call runs
};

TEST_F(SecureStorageChannelTest, UnregisteredPluginIsNotImplemented) {
  auto read = store.read("auth_token");
  EXPECT_TRUE(loop.runUntil([&] { return read.isCompleted(); }, 30s));
  EXPECT_THROW(read.value(), engine::NotImplementedError);
}

TEST_F(SecureStorageChannelTest, RequestsRunOffTheUiThreadAndComeBackInOrder) {
  registerWith();
  auto write = store.write("auth_token", "t1");
  auto read = store.read("auth_token");
  auto missing = store.read("user_id");
  finish(write);
  EXPECT_EQ(finish(read), "t1");
  EXPECT_EQ(finish(missing), std::nullopt);
}

TEST_F(SecureStorageChannelTest, KeyringFailuresReachTheCallerWithTheirCode) {
  for (const std::string code : {"unavailable", "failed"}) {
    engine::PluginRegistry own(hub.pluginMessenger());
    registerSecureStoragePlugin(own.registrarFor("SecureStoragePlugin"), std::make_unique<FakeKeyring>(values, code));
    EXPECT_EQ(failureCode(store.read("auth_token")), code);
    EXPECT_EQ(failureCode(store.write("auth_token", "t")), code);
    EXPECT_EQ(failureCode(store.remove("auth_token")), code);
  }
}

TEST_F(SecureStorageChannelTest, BadArgumentsAndUnknownMethods) {
  registerWith();
  struct Case {
    const char* method;
    EncodableValue arguments;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"read", nullptr, "bad_arguments"},
      {"read", EncodableMap{{"key", 5}}, "bad_arguments"},
      {"read", EncodableMap{{"key", ""}}, "bad_arguments"},
      {"write", EncodableMap{{"key", "k"}}, "bad_arguments"},
      {"write", EncodableMap{{"key", "k"}, {"value", nullptr}}, "bad_arguments"},
      {"delete", EncodableMap{}, "bad_arguments"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureCode(raw.invokeMethod(c.method, c.arguments)), c.code) << c.method;
  auto unknown = raw.invokeMethod("readAll");
  EXPECT_TRUE(loop.runUntil([&] { return unknown.isCompleted(); }, 30s));
  EXPECT_THROW(unknown.value(), engine::NotImplementedError);
  EXPECT_TRUE(values.empty());
}

TEST_F(SecureStorageChannelTest, GoneWithItsRegistry) {
  {
    engine::PluginRegistry own(hub.pluginMessenger());
    registerSecureStoragePlugin(own.registrarFor("SecureStoragePlugin"), std::make_unique<FakeKeyring>(values, ""));
    finish(store.write("k", "v"));
  }
  auto read = store.read("k");
  EXPECT_TRUE(loop.runUntil([&] { return read.isCompleted(); }, 30s));
  EXPECT_THROW(read.value(), engine::NotImplementedError);
}

}  // namespace
}  // namespace secure_storage
