/*
 * Backs MobileTokenStorage with the engine's encrypted store. Each read, write or removal builds a
 * new SecureStore on the running engine's messenger and passes the key and value straight through.
 */
#include "services/session/token_storage.h"

#include "engine/channels/app_messenger.h"
#include "engine/error.h"
#include "engine/store/secure_store.h"

namespace quibs {
namespace {

// Throws instead of returning a store, so a call made while no engine runs fails.
engine::SecureStore secureStore() {
  auto messenger = engine::appMessenger();
  if (!messenger) throw engine::Error("The encrypted store is not available: no engine is running");
  return engine::SecureStore(std::move(messenger));
}

}  // namespace

engine::Future<std::optional<std::string>> MobileTokenStorage::read(std::string key) {
  co_return co_await secureStore().read(std::move(key));
}

engine::Future<void> MobileTokenStorage::write(std::string key, std::string value) {
  co_await secureStore().write(std::move(key), std::move(value));
}

engine::Future<void> MobileTokenStorage::remove(std::string key) { co_await secureStore().remove(std::move(key)); }

std::unique_ptr<TokenStorage> getTokenStorage() { return std::make_unique<MobileTokenStorage>(); }

}  // namespace quibs
