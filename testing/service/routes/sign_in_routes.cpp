// Signing in with a one-time code (e-mail, phone or the sign-in bot),
// registration of a new account and the token refresh.
#include <algorithm>
#include <cctype>

#include "media/sniff.h"
#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// A registration expires this many units of call.now after the code is verified.
constexpr int64_t kRegistrationLifetime = 1800;

// Returns a canonical contact or nothing. Emails are lowercased, phones reduced to digits with a
// leading '+' kept, and telegram values taken as trimmed.
std::optional<Contact> normaliseContact(const std::string& type, const std::string& raw) {
  const std::string value = trim(raw);
  if (type == "email") {
    if (value.size() > 254 || !looksLikeEmail(value)) return std::nullopt;
    return Contact{type, lowerAscii(value)};
  }
  if (type == "phone") {
    if (value.size() > 40 || !looksLikePhone(value)) return std::nullopt;
    // Only a '+' at the very start survives. Example: "+1 (555) 123-4567" becomes "+15551234567".
    std::string digits = value.front() == '+' ? "+" : "";
    for (char c : value) {
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    // A number needs at least 10 digits, plus the '+' when present. "+15551234567" (12 characters)
    // passes, and "555-1234" fails.
    if (digits.size() < (digits.front() == '+' ? 11u : 10u)) return std::nullopt;
    return Contact{type, digits};
  }
  // A telegram value of 1 to 32 characters is accepted as typed. Any other type gives nothing.
  if (type == "telegram" && !value.empty() && value.size() <= 32) return Contact{type, value};
  return std::nullopt;
}

// The address as the reply names it, partly hidden: "de**@example.com", "+1******4567".
std::string masked(const Contact& contact) {
  if (contact.type == "email") {
    const auto at = contact.value.find('@');
    const size_t shown = std::min<size_t>(2, at);
    return contact.value.substr(0, shown) + std::string(at - shown, '*') + contact.value.substr(at);
  }
  const size_t keep = 4;
  // Values of six characters or fewer are returned whole. Longer ones keep the first two and the
  // last four.
  if (contact.value.size() <= keep + 2) return contact.value;
  return contact.value.substr(0, 2) + std::string(contact.value.size() - keep - 2, '*') +
         contact.value.substr(contact.value.size() - keep);
}

// Matches the stored field that fits the contact's type. Any type other than email or phone
// compares with telegramId.
User* accountOf(DataStore& store, const Contact& contact) {
  for (auto& user : store.data().users) {
    if (user.deleted) continue;
    const std::string& held = contact.type == "email"   ? user.email
                              : contact.type == "phone" ? user.phone
                                                        : user.telegramId;
    // An empty stored field never matches, so users without that kind of contact are never found
    // by it.
    if (!held.empty() && held == contact.value) return &user;
  }
  return nullptr;
}

// Expiry times are turned into seconds left from now. new_user is always false, because
// newUserReply builds the reply for new accounts.
Json authReply(const IssuedTokens& tokens, const User& user, int64_t now) {
  return {
      {"success", true},
      {"token", tokens.accessToken},
      {"refresh_token", tokens.refreshToken},
      {"token_expires_in", tokens.accessExpiresAt - now},
      {"refresh_token_expires_in", tokens.refreshExpiresAt - now},
      {"user_id", user.id},
      {"username", user.username},
      {"session_id", tokens.sessionId},
      {"new_user", false},
  };
}

// Addresses on the reserved ".invalid" domain and numbers ending in 0000
// cannot receive codes, so clients can meet "failed_to_send_otp".
bool undeliverable(const Contact& contact) {
  // Checked before rate limiting, so these contacts fail at once without starting an attempt.
  return (contact.type == "email" && contact.value.ends_with(".invalid")) ||
         (contact.type == "phone" && contact.value.ends_with("0000"));
}

Reply signIn(Call& call, ServiceContext& context) {
  const std::string type = call.get("type");
  auto contact = normaliseContact(type, call.get("value"));
  // Telegram contacts cannot start a code here. They sign in through the bot path of verifyCode.
  if (!contact || type == "telegram") return Reply::refuse("invalid_value");
  if (undeliverable(*contact)) return Reply::refuse("failed_to_send_otp");
  // The rate check comes before startAttempt, so a refused request opens no attempt.
  if (!context.desk.maySend(*contact, call.now)) return Reply::refuse("too_many_attempts");
  const std::string token = context.desk.startAttempt(*contact, call.now);
  return Reply::ok({{"session_token", token}, {"to", masked(*contact)}});
}

Reply newUserReply(ServiceContext& context, const Contact& contact, const std::string& username,
                   const std::string& displayName, int64_t now) {
  // The registration remembers the verified contact. finishRegistration later insists on the same
  // one.
  Registration registration{contact, username, displayName, now + kRegistrationLifetime};
  const std::string token = context.desk.startRegistration(registration);
  Json reply = {{"success", true}, {"new_user", true}, {"registration_token", token}};
  // Only the bot path pre-fills identity fields. Email and phone registrations answer with the
  // token alone.
  if (contact.type == "telegram") {
    reply["telegram_id"] = contact.value;
    reply["username"] = username;
    reply["display_name"] = displayName;
  }
  return Reply::json(reply);
}

// The bot stands for one chat partner: the fixed Telegram user below.
constexpr const char* kBotUserId = "700000001";
constexpr const char* kBotUserName = "tg_listener";
constexpr const char* kBotDisplayName = "Telegram Listener";

Reply verifyCode(Call& call, ServiceContext& context) {
  const std::string code = trim(call.get("code"));
  const std::string sessionToken = call.get("session_token");
  Contact contact;
  // Both the session token and the recipient must be "telegram" to take the bot path. Any other
  // pair goes through the email or phone check.
  if (sessionToken == "telegram" && call.get("recipient") == "telegram") {
    if (!context.desk.verifyBotCode(code)) return Reply::refuse("invalid_otp");
    contact = {"telegram", kBotUserId};
  } else {
    // The recipient is what the user typed; the attempt remembers its type.
    std::optional<Contact> typed;
    // Email is tried first. The first type that normalises wins, and phone is tried only when
    // email fails.
    for (const char* type : {"email", "phone"}) {
      if (!typed) typed = normaliseContact(type, call.get("recipient"));
    }
    // A recipient that is neither email nor phone is refused as "invalid_otp", the same code a
    // wrong code gets.
    if (!typed) return Reply::refuse("invalid_otp");
    switch (context.desk.verify(sessionToken, *typed, code, call.now)) {
      case CodeCheck::accepted:
        break;
      case CodeCheck::tooManyAttempts:
        return Reply::refuse("too_many_attempts");
      case CodeCheck::wrongCode:
      case CodeCheck::unknownAttempt:
        return Reply::refuse("invalid_otp");
    }
    contact = *typed;
  }
  // A known contact signs in at once by opening a session. Otherwise a registration is started.
  if (User* user = accountOf(context.store, contact)) {
    auto tokens = context.tokens.openSession(context.store, user->id, call.userAgent, call.remoteAddr, call.now);
    return Reply::json(authReply(tokens, *user, call.now));
  }
  // A new bot user gets the fixed bot username and display name. Email and phone users get empty
  // ones.
  if (contact.type == "telegram") return newUserReply(context, contact, kBotUserName, kBotDisplayName, call.now);
  return newUserReply(context, contact, "", "", call.now);
}

Reply finishRegistration(Call& call, ServiceContext& context) {
  // Lookup is by token and call.now, so an expired or finished registration comes back null.
  const Registration* registration = context.desk.registration(call.get("registration_token"), call.now);
  if (registration == nullptr) return Reply::refuse("invalid_registration_token");
  auto contact = normaliseContact(call.get("login_type"), call.get("value"));
  // The contact sent must normalise to exactly the one that was verified. A different address or
  // type is refused.
  if (!contact || contact->type != registration->contact.type || contact->value != registration->contact.value) {
    return Reply::refuse("invalid_value");
  }
  // Checked again here, since an account for this contact may have been created after the code was
  // verified.
  if (accountOf(context.store, *contact) != nullptr) return Reply::refuse("already_registered");
  std::string nickname = trim(call.get("nickname"));
  // A single leading '@' is dropped, so "@sam" and "sam" register the same name.
  if (startsWith(nickname, "@")) nickname.erase(0, 1);
  if (!validUsername(nickname) || context.store.userByName(nickname) != nullptr) {
    return Reply::refuse("invalid_username");
  }
  const std::string displayName = trim(call.get("display_name"));
  // The display name must be non-empty after trimming and at most 60 long as measured by
  // utf8Length.
  if (displayName.empty() || utf8Length(displayName) > 60) return Reply::refuse("invalid_display_name");

  User user;
  user.id = context.store.nextId("user", 101);
  user.username = nickname;
  user.displayName = displayName;
  (contact->type == "email" ? user.email : contact->type == "phone" ? user.phone : user.telegramId) = contact->value;
  user.pictureSeed = std::hash<std::string>{}(user.id + nickname);
  user.createdAt = call.now;
  user.languages = {"en"};
  // The avatar is optional. A bad one refuses the request before the registration is finished, so
  // the same token can be retried.
  if (const UploadedFile* avatar = call.file("avatar")) {
    auto kind = sniffImage(avatar->data);
    if (!kind || avatar->data.size() > context.options.maxImageBytes) return Reply::refuse("invalid_image");
    user.avatar = "file";
    user.avatarFile = context.media.storeUpload("avatars", user.id + "-1", kind->extension, avatar->data);
  }
  // The registration is finished before the user is stored and the session opened.
  context.desk.finishRegistration(call.get("registration_token"));
  context.store.data().users.push_back(user);
  context.store.markChanged();
  auto tokens = context.tokens.openSession(context.store, user.id, call.userAgent, call.remoteAddr, call.now);
  return Reply::json(authReply(tokens, user, call.now));
}

// The refresh form of the reply: `access_token` in place of `token`, and the
// refresh token's expiry as an epoch time (the client reads both forms).
Reply refreshToken(Call& call, ServiceContext& context) {
  // Any failure of the refresh answers with HTTP status 401 rather than the default refusal
  // status.
  auto tokens = context.tokens.refresh(context.store, call.refreshToken, call.now);
  if (!tokens) return Reply::refuse("invalid_refresh_token", 401);
  return Reply::ok({
      {"access_token", tokens->accessToken},
      {"refresh_token", tokens->refreshToken},
      {"token_expires_in", tokens->accessExpiresAt - call.now},
      {"refresh_token_expires_in", tokens->refreshExpiresAt},
  });
}

}  // namespace

// All four actions are open to callers without a session. FinishRegistration also accepts
// multipart for the avatar.
void addSignInRoutes(ActionTable& table) {
  table.add("User", "SignIn", kJson, Access::open, signIn);
  table.add("User", "VerifyCode", kJson, Access::open, verifyCode);
  table.add("User", "FinishRegistration", kJson | kMultipart, Access::open, finishRegistration);
  table.add("User", "RefreshToken", kJson, Access::open, refreshToken);
}

}  // namespace quibs_service
