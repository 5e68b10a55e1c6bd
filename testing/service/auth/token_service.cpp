/*
 * Opens sessions, hands out random access and refresh tokens and checks them later, keeping in the
 * store only their SHA-256 hashes. Access token hashes sit in a map from hash to session id and
 * expiry, and refresh hashes sit on the sessions themselves. authenticate and refresh look a
 * presented token up by its hash and also require a live session and an existing user. The static
 * helpers force expiry or revocation for matching sessions, and each change calls markChanged so
 * the caller can save.
 */
#include "auth/token_service.h"

#include "util/digest.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// An empty user id or session id imposes no condition, so two empty filters match every session.
bool matches(const Session& session, const std::string& userId, const std::string& sessionId) {
  return (userId.empty() || session.userId == userId) && (sessionId.empty() || session.id == sessionId);
}

// Seen activity is written at most once a minute, so reads do not rewrite
// the saved data on every call.
constexpr int64_t kActivityGranularity = 60;

}  // namespace

// The access token's hash is the map key and the plain token leaves only in the returned value;
// the refresh expiry is copied from the session, not renewed.
IssuedTokens TokenService::issueAccess(DataStore& store, const Session& session, int64_t now) {
  IssuedTokens tokens;
  tokens.sessionId = session.id;
  tokens.accessToken = "qa_" + randomHex(24);
  tokens.accessExpiresAt = now + accessTtl_;
  tokens.refreshExpiresAt = session.refreshExpiresAt;
  store.data().accessTokens[sha256Hex(tokens.accessToken)] = {session.id, tokens.accessExpiresAt};
  store.markChanged();
  return tokens;
}

IssuedTokens TokenService::openSession(DataStore& store, const std::string& userId, const std::string& userAgent,
                                       const std::string& ip, int64_t now) {
  Session session;
  session.id = "s" + store.nextId("session", 1);
  session.userId = userId;
  session.userAgent = userAgent;
  session.ip = ip;
  session.createdAt = now;
  session.lastActive = now;
  // Only this call ever returns the plain refresh token; afterwards it is recognised only by
  // hashing what the client presents.
  const std::string refreshToken = "qr_" + randomHex(32);
  session.refreshHash = sha256Hex(refreshToken);
  session.refreshExpiresAt = now + refreshTtl_;
  store.data().sessions.push_back(session);
  IssuedTokens tokens = issueAccess(store, session, now);
  tokens.refreshToken = refreshToken;
  return tokens;
}

Identity TokenService::authenticate(DataStore& store, const std::string& authorization, int64_t now) {
  const std::string value = trim(authorization);
  if (value.empty()) return {};
  Identity rejected{TokenCheck::rejected, "", ""};
  if (!startsWith(value, "Bearer ")) return rejected;
  const std::string token = trim(value.substr(7));
  if (token.empty()) return {};
  auto it = store.data().accessTokens.find(sha256Hex(token));
  // An access token whose expiry equals now is already rejected.
  if (it == store.data().accessTokens.end() || it->second.expiresAt <= now) return rejected;
  Session* session = store.session(it->second.sessionId);
  if (session == nullptr || session->revoked || store.user(session->userId) == nullptr) return rejected;
  // Example: last active at 1000, a call at 1059 writes nothing, while one at 1060 stores 1060 and
  // marks the data changed.
  if (now - session->lastActive >= kActivityGranularity) {
    session->lastActive = now;
    store.markChanged();
  }
  return {TokenCheck::valid, session->userId, session->id};
}

std::optional<IssuedTokens> TokenService::refresh(DataStore& store, const std::string& refreshToken, int64_t now) {
  const std::string token = trim(refreshToken);
  if (token.empty()) return std::nullopt;
  const std::string hash = sha256Hex(token);
  // A linear scan, since refresh hashes live on the sessions and have no index.
  for (auto& session : store.data().sessions) {
    if (session.refreshHash != hash) continue;
    // Here a refresh expiry equal to now still passes, unlike the access check.
    if (session.revoked || session.refreshExpiresAt < now || store.user(session.userId) == nullptr) {
      return std::nullopt;
    }
    session.lastActive = now;
    IssuedTokens tokens = issueAccess(store, session, now);
    // The same refresh token is answered back; it is not replaced.
    tokens.refreshToken = token;
    return tokens;
  }
  return std::nullopt;
}

void TokenService::revoke(DataStore& store, Session& session) {
  session.revoked = true;
  auto& tokens = store.data().accessTokens;
  // Erasing hands back the next iterator, so the loop advances only through erase or std::next.
  for (auto it = tokens.begin(); it != tokens.end();) {
    it = it->second.sessionId == session.id ? tokens.erase(it) : std::next(it);
  }
  store.markChanged();
}

int TokenService::expireAccess(DataStore& store, const std::string& userId, const std::string& sessionId, int64_t now) {
  int count = 0;
  for (const auto& session : store.data().sessions) {
    if (session.revoked || !matches(session, userId, sessionId)) continue;
    ++count;
    for (auto& [hash, access] : store.data().accessTokens) {
      // Setting the expiry to now is enough: authenticate rejects expiresAt <= now within the same
      // second.
      if (access.sessionId == session.id) access.expiresAt = now;
    }
  }
  store.markChanged();
  return count;
}

int TokenService::expireRefresh(DataStore& store, const std::string& userId, const std::string& sessionId,
                                int64_t now) {
  int count = 0;
  for (auto& session : store.data().sessions) {
    if (session.revoked || !matches(session, userId, sessionId)) continue;
    ++count;
    // One second before now, because refresh rejects only expiries strictly before now.
    session.refreshExpiresAt = now - 1;
  }
  store.markChanged();
  return count;
}

int TokenService::revokeMatching(DataStore& store, const std::string& userId, const std::string& sessionId) {
  int count = 0;
  for (auto& session : store.data().sessions) {
    if (session.revoked || !matches(session, userId, sessionId)) continue;
    ++count;
    revoke(store, session);
  }
  return count;
}

void TokenService::prune(DataStore& store, int64_t now) {
  auto& tokens = store.data().accessTokens;
  for (auto it = tokens.begin(); it != tokens.end();) {
    // Keeps an hour of grace: at now 10000, a token that expired at 6399 is dropped and one at
    // 6400 stays.
    if (it->second.expiresAt < now - 3600) {
      it = tokens.erase(it);
      store.markChanged();
    } else {
      ++it;
    }
  }
}

}  // namespace quibs_service
