/*
 * Keeps the sign-in state: the access and refresh tokens with their expiry times, and the user's
 * name and id. The state is mirrored in a TokenStorage and reported through loggedIn and
 * notifyListeners. loadTokens restores it at start, login and saveRefreshToken set and store it,
 * and logout clears memory and store. ensureFreshToken decides whether the access token can be
 * used or must be refreshed, and shares one doRefresh among concurrent callers. The coroutines
 * that touch members hold a shared_ptr to the state across their suspensions.
 */
#include "services/session/auth_state.h"

#include <chrono>
#include <vector>

#include "engine/debug.h"
#include "engine/error.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"

namespace quibs {
namespace {

using engine::Future;
using engine::Value;
using namespace std::chrono_literals;

constexpr auto kRefreshTimeout = 15s;
// The access token's expiry after a refresh that answered no new token.
constexpr std::int64_t kUnconfirmedTokenSeconds = 300;

// A text argument: null gives none, a text itself, anything else fails.
std::optional<std::string> optionalTextArgument(const Value& v, const char* what) {
  if (v.isNull()) return std::nullopt;
  if (!v.isString()) throw engine::Error(std::string("login: ") + what + " must be a text");
  return v.asString();
}

// A lifetime argument: null gives none, numbers are truncated to whole
// seconds, anything else fails.
std::optional<std::int64_t> lifetimeArgument(const Value& v, const char* what) {
  if (v.isNull()) return std::nullopt;
  if (!v.isNumber()) throw engine::Error(std::string("login: ") + what + " must be a number");
  return engine::intOr(v);
}

std::optional<std::int64_t> parseStoredExpiry(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return engine::parseWholeNumber(*text);
}

}  // namespace

AuthState::AuthState(std::unique_ptr<TokenStorage> storage, const std::shared_ptr<AppHttp>& http,
                     std::string apiBaseUrl)
    : storage_(std::move(storage)), http_(http), apiBaseUrl_(std::move(apiBaseUrl)) {}

std::int64_t AuthState::nowSeconds() {
  const auto wall = engine::EventLoop::current().wallNow();
  return std::chrono::duration_cast<std::chrono::seconds>(wall.time_since_epoch()).count();
}

bool AuthState::accessTokenUsable(bool force) const {
  // A forced check never counts the token usable; otherwise a token with no known expiry is
  // trusted, and one expiring exactly now is not.
  return !force && accessToken_.has_value() && (!tokenExpiresAt_ || *tokenExpiresAt_ > nowSeconds());
}

Future<void> AuthState::loadTokens() {
  auto self = shared_from_this();
  try {
    // All keys are read before any member changes, so a store failure midway leaves the state
    // signed out and untouched.
    auto token = co_await storage_->read(kAuthToken);
    auto refresh = co_await storage_->read(kRefreshToken);
    auto expiry = parseStoredExpiry(co_await storage_->read(kTokenExpiry));
    auto refreshExpiry = parseStoredExpiry(co_await storage_->read(kRefreshTokenExpiry));
    auto name = co_await storage_->read(kUsername);
    auto id = co_await storage_->read(kUserId);
    userName_ = std::move(name);
    userId_ = std::move(id);
    // Only a stored access token restores a session; a stored refresh token without one is
    // ignored.
    if (!token) co_return;
    accessToken_ = std::move(token);
    tokenExpiresAt_ = expiry;
    if (refresh) {
      refreshToken_ = std::move(refresh);
      refreshTokenExpiresAt_ = refreshExpiry;
    }
    isLoggedIn_ = true;
    loggedIn.set(true);
    notifyListeners();
  } catch (...) {
    engine::debugPrint("loadTokens: хранилище недоступно (" + engine::describeException(std::current_exception()) +
                       ") — считаем, что входа нет");
  }
}

Future<bool> AuthState::ensureFreshToken(bool force) {
  auto self = shared_from_this();
  if (!accessToken_ && !refreshToken_) co_return false;
  const std::int64_t now = nowSeconds();
  // An access token outside the margin is used as it is: with now 1000 and expiry 5000, any margin
  // under 4000 returns true without a request.
  if (!force && tokenExpiresAt_ && *tokenExpiresAt_ > now + kRefreshMarginSeconds) co_return true;
  if (!refreshToken_) {
    // Without a refresh token, an unforced call keeps whatever access token there is, even an
    // expired one; a forced call can only sign out.
    if (!force) co_return true;
    co_await logoutQuietly();
    co_return false;
  }
  // An expiry equal to now still counts as valid.
  if (refreshTokenExpiresAt_ && *refreshTokenExpiresAt_ < now) {
    co_await logoutQuietly();
    co_return false;
  }

  // Only the first caller starts doRefresh; later callers join the same future while it runs, and
  // the serial marks which refresh each one joined.
  const bool starter = !refreshInFlight_;
  if (starter) {
    ++refreshSerial_;
    refreshInFlight_ = doRefresh(force);
  }
  const std::uint64_t serial = refreshSerial_;
  const Future<bool> pending = *refreshInFlight_;
  bool refreshed = false;
  std::exception_ptr failure;
  try {
    refreshed = co_await pending;
  } catch (...) {
    failure = std::current_exception();
  }
  // The slot is cleared only if it still holds the refresh this caller awaited, so a newer refresh
  // started meanwhile is kept; it is cleared before the rethrow, so a failed refresh does not
  // block later ones.
  if (refreshInFlight_ && refreshSerial_ == serial) refreshInFlight_.reset();
  if (failure) std::rethrow_exception(failure);
  // Only the starter acts on a rejected refresh token, so concurrent waiters do not each start a
  // sign-out.
  if (starter && refreshRejected_) {
    refreshRejected_ = false;
    co_await logoutQuietly();
  }
  co_return refreshed;
}

Future<bool> AuthState::doRefresh(bool force) {
  auto self = shared_from_this();
  try {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::post;
    request.url = apiBaseUrl_ + "User/RefreshToken";
    request.headers.add("Content-Type", "application/json");
    request.headers.add("X-Requested-With", "XMLHttpRequest");
    request.headers.add("X-Refresh-Token", refreshToken_.value_or(""));
    if (accessToken_) request.headers.add("Authorization", "Bearer " + *accessToken_);
    request.body = std::string("{}");
    request.timeout = engine::HttpTimeout{kRefreshTimeout, engine::TimeoutScope::wholeRequest};

    std::optional<engine::Future<engine::HttpReply>> sent;
    if (auto http = http_.lock()) sent = http->client().send(std::move(request));
    if (!sent) co_return accessTokenUsable(force);  // the run's services are gone
    const engine::HttpReply reply = co_await *sent;
    // The service refusing the refresh token sets the flag that makes ensureFreshToken's starter
    // sign out.
    if (reply.status == 401 || reply.status == 403) {
      refreshRejected_ = true;
      co_return false;
    }
    if (reply.status == 200) {
      const Value json = engine::parseJson(reply.text());
      if (json.isMap() && engine::isTrue(json["success"])) {
        const Value& access = json["access_token"];
        if (!access.isString()) {
          // A success without a new access token keeps the current one for
          // kUnconfirmedTokenSeconds: with now 1000 its expiry becomes 1300.
          tokenExpiresAt_ = nowSeconds() + kUnconfirmedTokenSeconds;
          co_return true;
        }
        Value refresh = json["refresh_token"];
        if (refresh.isNull() && refreshToken_) refresh = *refreshToken_;
        // login type-checks the reply's fields; a wrong type throws, is caught below and falls
        // back like any other failure.
        co_await login(access, refresh, json["refresh_token_expires_in"], json["token_expires_in"]);
        co_return true;
      }
    }
  } catch (...) {
    // Time-outs, connection failures and malformed replies all end below.
  }
  // Every other outcome, such as another status or an unsuccessful body, fails a forced call and
  // otherwise answers whether the current token is present and not expired.
  co_return accessTokenUsable(force);
}

Future<void> AuthState::login(Value accessToken, Value refreshToken, Value refreshTokenLifetime,
                              Value accessTokenLifetime, LoginIdentity identity) {
  auto self = shared_from_this();
  // Every argument is checked before anything changes.
  if (!accessToken.isString()) throw engine::Error("login: the access token must be a text");
  const auto refresh = optionalTextArgument(refreshToken, "the refresh token");
  const auto refreshLifetime = lifetimeArgument(refreshTokenLifetime, "the refresh token's lifetime");
  const auto accessLifetime = lifetimeArgument(accessTokenLifetime, "the access token's lifetime");
  const auto userId = optionalTextArgument(identity.userId, "the user id");
  const auto userName = optionalTextArgument(identity.userName, "the user name");
  const auto sessionId = optionalTextArgument(identity.sessionId, "the session id");

  const std::int64_t now = nowSeconds();
  auto toExpiry = [now](std::optional<std::int64_t> lifetime) -> std::optional<std::int64_t> {
    if (!lifetime) return std::nullopt;
    // A lifetime below kEpochThreshold counts as seconds from now, anything else as an absolute
    // time: with now 1000, a lifetime of 3600 (if under the threshold) gives 4600.
    return *lifetime < kEpochThreshold ? now + *lifetime : *lifetime;
  };

  // The new token and loggedIn take effect before the store writes, which then run one after
  // another.
  accessToken_ = accessToken.asString();
  tokenExpiresAt_ = toExpiry(accessLifetime);
  if (refresh) co_await saveRefreshToken(*refresh, toExpiry(refreshLifetime));
  isLoggedIn_ = true;
  loggedIn.set(true);

  co_await storage_->write(kAuthToken, *accessToken_);
  if (tokenExpiresAt_) co_await storage_->write(kTokenExpiry, std::to_string(*tokenExpiresAt_));
  if (userId) {
    userId_ = userId;
    co_await storage_->write(kUserId, *userId);
  }
  if (sessionId) co_await storage_->write(kSessionId, *sessionId);
  if (userName) {
    co_await storage_->write(kUsername, *userName);
    userName_ = userName;
  }
  notifyListeners();
}

Future<void> AuthState::rename(std::string userName) {
  auto self = shared_from_this();
  // Skipped when signed out or when the name is unchanged; listeners hear of it before the store
  // write.
  if (!isLoggedIn_ || userName_ == userName) co_return;
  userName_ = userName;
  notifyListeners();
  co_await storage_->write(kUsername, std::move(userName));
}

Future<void> AuthState::saveRefreshToken(std::string refreshToken, std::optional<std::int64_t> expiresAt) {
  auto self = shared_from_this();
  refreshToken_ = refreshToken;
  co_await storage_->write(kRefreshToken, std::move(refreshToken));
  // Without an expiry, the previous refresh expiry is kept both in memory and in the store.
  if (expiresAt) {
    refreshTokenExpiresAt_ = expiresAt;
    co_await storage_->write(kRefreshTokenExpiry, std::to_string(*expiresAt));
  }
}

Future<void> AuthState::logout() {
  auto self = shared_from_this();
  // A sign-out already in progress, including one started by a listener, makes this call return at
  // once.
  if (loggingOut_) co_return;
  loggingOut_ = true;

  accessToken_.reset();
  refreshToken_.reset();
  tokenExpiresAt_.reset();
  refreshTokenExpiresAt_.reset();
  userName_.reset();
  userId_.reset();
  isLoggedIn_ = false;
  loggedIn.set(false);

  // The access token goes first: only a stored access token brings a session
  // back at the next start. A key the store fails to delete is tried once
  // more; only then does the failure reach the caller.
  std::vector<const char*> left = {kAuthToken, kRefreshToken, kTokenExpiry, kRefreshTokenExpiry,
                                   kUsername,  kUserId,       kSessionId};
  std::exception_ptr failure;
  // Each pass retries only the keys the previous pass failed on, for at most two passes; `failure`
  // keeps the first error of the last pass, so a key that succeeds on retry fails nothing.
  for (int attempt = 0; attempt < 2 && !left.empty(); ++attempt) {
    std::vector<const char*> failed;
    failure = nullptr;
    for (const char* key : left) {
      try {
        co_await storage_->remove(key);
      } catch (...) {
        failed.push_back(key);
        if (!failure) failure = std::current_exception();
      }
    }
    left = std::move(failed);
  }
  // Listeners hear of the sign-out while it is still in progress, so one that
  // signs out in turn does not start a second one.
  notifyListeners();
  loggingOut_ = false;
  // loggingOut_ is cleared before the rethrow, so a failed sign-out does not block a later one.
  if (failure) std::rethrow_exception(failure);
}

Future<void> AuthState::logoutQuietly() {
  // A sign-out that the token checks start must not fail the request that
  // asked; the store's failure is only reported.
  try {
    co_await logout();
  } catch (...) {
    engine::debugPrint("logout: " + engine::describeException(std::current_exception()));
  }
}

}  // namespace quibs
