/*
 * Forwards reads, writes and removals of text entries over a method channel on the given
 * messenger, and turns each reply into a future. A read gives an empty optional on a null reply
 * and fails with a format error on any reply that is not text; a write or removal waits for the
 * reply and drops its value.
 */
#include "engine/store/secure_store.h"

#include "engine/error.h"

namespace engine {

namespace {

Future<std::optional<std::string>> readText(Future<EncodableValue> call) {
  const EncodableValue result = co_await call;
  if (result.isNull()) co_return std::nullopt;
  const auto* text = result.getIf<std::string>();
  if (!text) throw Error("The secure store answered read with something other than text", Error::Kind::format);
  co_return *text;
}

Future<void> ignoreResult(Future<EncodableValue> call) { (void)co_await call; }

}  // namespace

SecureStore::SecureStore(std::shared_ptr<BinaryMessenger> messenger)
    : channel_(std::move(messenger), kSecureStorageChannel) {}

Future<std::optional<std::string>> SecureStore::read(std::string key) const {
  return readText(channel_.invokeMethod("read", EncodableMap{{"key", std::move(key)}}));
}

Future<void> SecureStore::write(std::string key, std::string value) const {
  return ignoreResult(
      channel_.invokeMethod("write", EncodableMap{{"key", std::move(key)}, {"value", std::move(value)}}));
}

Future<void> SecureStore::remove(std::string key) const {
  // The platform method for removal is named "delete".
  return ignoreResult(channel_.invokeMethod("delete", EncodableMap{{"key", std::move(key)}}));
}

}  // namespace engine
