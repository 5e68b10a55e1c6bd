// One-time sign-in codes, the sign-in bot's code and registration tokens.
// Codes are printed on the console (they stand in for the e-mail, text
// message or bot chat); in test mode every code is "123456". This state is
// short-lived and not saved. Expects the store's lock to be held.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quibs_service {

struct Contact {
  std::string type;   // email, phone, telegram
  std::string value;  // normalised: e-mail lower-cased, phone "+" and digits, telegram id
};

enum class CodeCheck { accepted, wrongCode, tooManyAttempts, unknownAttempt };

struct Registration {
  Contact contact;
  std::string suggestedUsername, suggestedDisplayName;
  int64_t expiresAt = 0;
};

class SignInDesk {
 public:
  explicit SignInDesk(bool testMode);

  static constexpr int64_t kCodeLifetime = 600;
  static constexpr int kMaxSendsPer10Minutes = 5;
  static constexpr int kMaxWrongCodes = 5;

  // Whether another code may be sent to the contact now (a few per 10 minutes).
  [[nodiscard]] bool maySend(const Contact& contact, int64_t now);
  // Starts an attempt and prints its code; answers the attempt's session token.
  [[nodiscard]] std::string startAttempt(const Contact& contact, int64_t now);
  // Checks a code against an attempt for `contact`; an accepted attempt is used up.
  [[nodiscard]] CodeCheck verify(const std::string& sessionToken, const Contact& contact, const std::string& code,
                                 int64_t now);
  // The bot's current code; a used code is replaced by a new one (printed).
  [[nodiscard]] bool verifyBotCode(const std::string& code);

  [[nodiscard]] std::string startRegistration(Registration registration);
  // The registration of a token, when it is live; it stays usable until it succeeds.
  [[nodiscard]] const Registration* registration(const std::string& token, int64_t now) const;
  void finishRegistration(const std::string& token) { registrations_.erase(token); }

  // The last code sent to each contact ("type:value" → code) and the bot's code.
  [[nodiscard]] const std::map<std::string, std::string>& lastCodes() const { return lastCodes_; }
  [[nodiscard]] const std::string& botCode() const { return botCode_; }
  void clear();

 private:
  struct Attempt {
    Contact contact;
    std::string code;
    int64_t expiresAt = 0;
    int wrongCodes = 0;
  };

  [[nodiscard]] std::string newCode() const;

  bool testMode_;
  std::map<std::string, Attempt> attempts_;            // by session token
  std::map<std::string, std::vector<int64_t>> sends_;  // by contact
  std::map<std::string, Registration> registrations_;  // by registration token
  std::map<std::string, std::string> lastCodes_;
  std::string botCode_;
};

}  // namespace quibs_service
