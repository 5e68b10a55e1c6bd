// Sessions and their tokens. A sign-in opens a session holding a refresh
// token; access tokens belong to a session and expire on their own. Only
// SHA-256 hashes of tokens are kept, so the saved data holds no usable token.
// Every function expects the store's lock to be held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/data_store.h"

namespace quibs_service {

struct IssuedTokens {
  std::string sessionId, accessToken, refreshToken;
  int64_t accessExpiresAt = 0, refreshExpiresAt = 0;
};

enum class TokenCheck { absent, valid, rejected };

struct Identity {
  TokenCheck check = TokenCheck::absent;
  std::string userId, sessionId;
};

class TokenService {
 public:
  TokenService(int64_t accessTtl, int64_t refreshTtl) : accessTtl_(accessTtl), refreshTtl_(refreshTtl) {}

  [[nodiscard]] IssuedTokens openSession(DataStore& store, const std::string& userId, const std::string& userAgent,
                                         const std::string& ip, int64_t now);
  // The identity of an Authorization header's value ("Bearer …"); an empty
  // value is absent, anything unknown, expired or revoked is rejected.
  [[nodiscard]] Identity authenticate(DataStore& store, const std::string& authorization, int64_t now);
  // A new access token for a live refresh token; nothing when it is unknown,
  // expired or its session was revoked.
  [[nodiscard]] std::optional<IssuedTokens> refresh(DataStore& store, const std::string& refreshToken, int64_t now);

  static void revoke(DataStore& store, Session& session);
  // Control helpers: make the tokens of matching sessions expire now.
  // An empty filter matches every session. Answers how many sessions matched.
  static int expireAccess(DataStore& store, const std::string& userId, const std::string& sessionId, int64_t now);
  static int expireRefresh(DataStore& store, const std::string& userId, const std::string& sessionId, int64_t now);
  static int revokeMatching(DataStore& store, const std::string& userId, const std::string& sessionId);
  // Drops access tokens that expired.
  static void prune(DataStore& store, int64_t now);

 private:
  IssuedTokens issueAccess(DataStore& store, const Session& session, int64_t now);

  int64_t accessTtl_;
  int64_t refreshTtl_;
};

}  // namespace quibs_service
