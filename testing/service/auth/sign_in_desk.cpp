/*
 * Keeps sign-in codes, send times, registrations and the bot's code in maps keyed by contact or by
 * random token, all in memory. A caller asks maySend before startAttempt and hands the returned
 * session token back to verify with the code. A registration token from startRegistration stays
 * readable through registration until finishRegistration or clear drops it.
 */
#include "auth/sign_in_desk.h"

#include <iostream>

#include "util/digest.h"

namespace quibs_service {

namespace {

// Joins type and value with a colon, so the same value under two types counts as two contacts for
// send limits and last codes.
std::string key(const Contact& contact) { return contact.type + ":" + contact.value; }

}  // namespace

SignInDesk::SignInDesk(bool testMode) : testMode_(testMode) { botCode_ = newCode(); }

std::string SignInDesk::newCode() const { return testMode_ ? "123456" : randomDigits(6); }

void SignInDesk::clear() {
  attempts_.clear();
  sends_.clear();
  registrations_.clear();
  lastCodes_.clear();
}

// Forgets sends 600 seconds old or older, so a sixth send is allowed only once one falls out: with
// sends at 0, 100, 200, 300 and 400, a call at 500 answers false and one at 600 answers true.
bool SignInDesk::maySend(const Contact& contact, int64_t now) {
  auto& times = sends_[key(contact)];
  std::erase_if(times, [&](int64_t at) { return at <= now - kCodeLifetime; });
  return static_cast<int>(times.size()) < kMaxSendsPer10Minutes;
}

// Records the send without checking the limit, so maySend must be asked first; expired attempts of
// every contact are dropped here.
std::string SignInDesk::startAttempt(const Contact& contact, int64_t now) {
  sends_[key(contact)].push_back(now);
  std::erase_if(attempts_, [&](const auto& entry) { return entry.second.expiresAt <= now; });
  const std::string token = "st_" + randomHex(16);
  Attempt attempt{contact, newCode(), now + kCodeLifetime, 0};
  lastCodes_[key(contact)] = attempt.code;
  std::cout << "sign-in code for " << contact.type << " " << contact.value << ": " << attempt.code << std::endl;
  attempts_.emplace(token, std::move(attempt));
  return token;
}

CodeCheck SignInDesk::verify(const std::string& sessionToken, const Contact& contact, const std::string& code,
                             int64_t now) {
  auto it = attempts_.find(sessionToken);
  if (it == attempts_.end() || it->second.expiresAt <= now) return CodeCheck::unknownAttempt;
  Attempt& attempt = it->second;
  if (attempt.contact.type != contact.type || attempt.contact.value != contact.value) {
    return CodeCheck::unknownAttempt;
  }
  // Checked before the code is compared, so after five wrong codes even the right one answers
  // tooManyAttempts.
  if (attempt.wrongCodes >= kMaxWrongCodes) return CodeCheck::tooManyAttempts;
  if (attempt.code != code) {
    ++attempt.wrongCodes;
    return CodeCheck::wrongCode;
  }
  attempts_.erase(it);
  return CodeCheck::accepted;
}

bool SignInDesk::verifyBotCode(const std::string& code) {
  if (code != botCode_) return false;
  botCode_ = newCode();
  if (!testMode_) std::cout << "sign-in bot code: " << botCode_ << std::endl;
  return true;
}

std::string SignInDesk::startRegistration(Registration registration) {
  const std::string token = "rt_" + randomHex(16);
  registrations_.emplace(token, std::move(registration));
  return token;
}

const Registration* SignInDesk::registration(const std::string& token, int64_t now) const {
  auto it = registrations_.find(token);
  if (it == registrations_.end() || it->second.expiresAt <= now) return nullptr;
  return &it->second;
}

}  // namespace quibs_service
