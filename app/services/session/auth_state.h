// AuthState: the signed-in user's session.
//
// The one owner of the session's tokens: restores them at start, stores a
// sign-in's tokens, keeps the access token fresh with the service's
// token-refresh call (one refresh at a time, shared by every caller) and ends
// the session. The root makes one for the run and provides it (AppScope);
// views watch it (ChangeNotifier) or its `loggedIn` flag alone, and what
// needs it outside the tree (the REST client) is handed it.
//
// Expiries are seconds since the epoch. "Now" is the UI loop's wall clock, so
// tests move it with the manual clock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/value/value.h"
#include "services/rest/app_http.h"
#include "services/session/token_storage.h"

namespace quibs {

// The named identity arguments of AuthState::login; each optional and each,
// when given, must be a text.
struct LoginIdentity {
  engine::Value userId;
  engine::Value userName;
  engine::Value sessionId;
};

class AuthState : public engine::ChangeNotifier, public std::enable_shared_from_this<AuthState> {
 public:
  // Keys of the encrypted store; every value is a text.
  static constexpr const char* kAuthToken = "auth_token";
  static constexpr const char* kTokenExpiry = "token_expiry";
  static constexpr const char* kRefreshToken = "refresh_token";
  static constexpr const char* kRefreshTokenExpiry = "refresh_token_expiry";
  static constexpr const char* kUsername = "username";
  static constexpr const char* kUserId = "user_id";
  static constexpr const char* kSessionId = "session_id";

  // Refresh when the access token has this long left, or less.
  static constexpr std::int64_t kRefreshMarginSeconds = 600;
  // Lifetimes below this are seconds from now, others epoch seconds.
  static constexpr std::int64_t kEpochThreshold = 1'000'000'000;

  // Signed out until loadTokens() or login(); refreshes through `http`
  // (held weakly: the client holds the refresh) at `apiBaseUrl` +
  // "User/RefreshToken". Held by a shared_ptr (its requests keep it alive).
  AuthState(std::unique_ptr<TokenStorage> storage, const std::shared_ptr<AppHttp>& http, std::string apiBaseUrl);

  bool isLoggedIn() const { return isLoggedIn_; }
  const std::optional<std::string>& accessToken() const { return accessToken_; }
  const std::optional<std::int64_t>& tokenExpiresAt() const { return tokenExpiresAt_; }
  const std::optional<std::string>& refreshToken() const { return refreshToken_; }
  const std::optional<std::int64_t>& refreshTokenExpiresAt() const { return refreshTokenExpiresAt_; }
  const std::optional<std::string>& userName() const { return userName_; }
  const std::optional<std::string>& userId() const { return userId_; }

  // Mirrors isLoggedIn() for views and services that follow the flag alone.
  engine::Observable<bool> loggedIn{false};

  // Restores the session from the store at start. A store that cannot be
  // read leaves the user signed out (reported as a debug line).
  [[nodiscard]] engine::Future<void> loadTokens();

  // Whether a usable access token is held after the call; refreshes it first
  // when it has no known expiry or kRefreshMarginSeconds or less left (or
  // when forced, after a 401), signing the user out when the refresh token
  // has expired or the service refuses the refresh. Never fails.
  [[nodiscard]] engine::Future<bool> ensureFreshToken(bool force = false);

  // Stores a new session. Lifetimes: a whole number (a real is truncated);
  // null when unknown. Fails when a token, id or name is given but is not a
  // text, or when a lifetime is not a number; nothing changes then.
  [[nodiscard]] engine::Future<void> login(engine::Value accessToken, engine::Value refreshToken = {},
                                           engine::Value refreshTokenLifetime = {},
                                           engine::Value accessTokenLifetime = {}, LoginIdentity identity = {});
  // The signed-in user's new name after the profile was saved under it: kept
  // at once (listeners are told before the write completes, so the shell and
  // the "/profile" address follow without a restart) and stored. Ignored
  // while signed out; a store that fails reaches the caller.
  [[nodiscard]] engine::Future<void> rename(std::string userName);
  // Keeps and stores a refresh token and, when known, its expiry.
  [[nodiscard]] engine::Future<void> saveRefreshToken(std::string refreshToken, std::optional<std::int64_t> expiresAt);
  // Ends the session locally (the service is not told); ignored while a
  // sign-out runs. Memory is cleared first, then the seven store keys; a key
  // that cannot be deleted is tried once more, and if the store still fails
  // the error reaches the caller.
  [[nodiscard]] engine::Future<void> logout();

 private:
  static std::int64_t nowSeconds();
  bool accessTokenUsable(bool force) const;
  engine::Future<bool> doRefresh(bool force);
  engine::Future<void> logoutQuietly();

  bool isLoggedIn_ = false;
  std::optional<std::string> accessToken_;
  std::optional<std::int64_t> tokenExpiresAt_;
  std::optional<std::string> refreshToken_;
  std::optional<std::int64_t> refreshTokenExpiresAt_;
  std::optional<std::string> userName_;
  std::optional<std::string> userId_;
  std::optional<engine::Future<bool>> refreshInFlight_;
  // Tells one refresh from the next, so a caller empties the slot only when
  // it still holds the refresh that caller waited for.
  std::uint64_t refreshSerial_ = 0;
  bool refreshRejected_ = false;
  std::unique_ptr<TokenStorage> storage_;
  std::weak_ptr<AppHttp> http_;
  std::string apiBaseUrl_;
  bool loggingOut_ = false;
};

}  // namespace quibs
