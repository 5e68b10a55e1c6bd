// Where the session's tokens are kept: the app's encrypted key/value store.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace quibs {

// Text values under text keys. Every call is asynchronous and may fail.
class TokenStorage {
 public:
  virtual ~TokenStorage() = default;
  [[nodiscard]] virtual engine::Future<std::optional<std::string>> read(std::string key) = 0;
  [[nodiscard]] virtual engine::Future<void> write(std::string key, std::string value) = 0;
  // A missing key is not an error.
  [[nodiscard]] virtual engine::Future<void> remove(std::string key) = 0;
};

// The encrypted store of the platform (the secure-storage plug-in), reached
// through the running engine's channels; fails when no engine runs.
class MobileTokenStorage final : public TokenStorage {
 public:
  engine::Future<std::optional<std::string>> read(std::string key) override;
  engine::Future<void> write(std::string key, std::string value) override;
  engine::Future<void> remove(std::string key) override;
};

std::unique_ptr<TokenStorage> getTokenStorage();

}  // namespace quibs
