// engine::SecureStore: the app's end of the encrypted key/value store.
//
// The store itself is the secure-storage plug-in (plugins/secure_storage),
// reached over the method channel kSecureStorageChannel:
//   "read"   {key}         -> the text stored under key, or null
//   "write"  {key, value}  -> null; replaces an earlier value
//   "delete" {key}         -> null; a missing key is not an error
// Every call is asynchronous and may fail: ChannelError with code
// "unavailable" (no keyring service, or it is locked), "failed" (the
// keyring refused) or "bad_arguments"; NotImplementedError when the
// plug-in is not registered.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/channels/binary_messenger.h"
#include "engine/channels/method_channel.h"
#include "engine/export.h"

namespace engine {

inline constexpr const char* kSecureStorageChannel = "quibs/secure_storage";

class ENGINE_API SecureStore {
 public:
  // `messenger`: the app's end of the engine's channels.
  explicit SecureStore(std::shared_ptr<BinaryMessenger> messenger);

  [[nodiscard]] Future<std::optional<std::string>> read(std::string key) const;
  [[nodiscard]] Future<void> write(std::string key, std::string value) const;
  // The channel method "delete".
  [[nodiscard]] Future<void> remove(std::string key) const;

 private:
  MethodChannel channel_;
};

}  // namespace engine
