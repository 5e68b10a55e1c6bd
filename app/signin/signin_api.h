// SigninApi: sign-in by one-time code and the registration that follows for
// a new contact.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
// Here the refusal value is the reply itself (its `message` code says why).
#pragma once

#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"
#include "signin/sign_in_method.h"

namespace quibs {

// What finishRegistration sends, in the order of the request's parameters.
struct Registration {
  SignInMethod method = SignInMethod::email;
  // The e-mail address or telephone number signed in with.
  std::string value;
  std::string nickname;
  std::string displayName;
  std::string registrationToken;
  // A picture (JPEG bytes); with one the request is an upload.
  std::optional<std::string> avatarBytes;
};

class SigninApi {
 public:
  explicit SigninApi(ApiHandler api) : api_(std::move(api)) {}

  // POST User/SignIn: `type` (the method's name), `value`, `language` (the
  // interface language's present code, LanguageController). A map of texts: when `success` is
  // true `token` (the reply's `session_token`) and `recipient` (its `to`);
  // otherwise `success` "false" and `message` (the reply's `message`). A
  // missing member gives the empty text.
  [[nodiscard]] engine::Future<engine::Value> signIn(SignInMethod method, std::string value,
                                                     std::string language) const;
  // POST User/VerifyCode: `session_token`, `code`, `recipient`. The whole
  // reply.
  [[nodiscard]] engine::Future<engine::Value> verifyCode(std::string code, std::string recipient,
                                                         std::string sessionToken) const;
  // POST User/FinishRegistration: `login_type`, `value`, `nickname`,
  // `display_name`, `registration_token`; an upload with the main file
  // "avatar" ("avatar.jpg") when there are picture bytes. The whole reply.
  [[nodiscard]] engine::Future<engine::Value> finishRegistration(Registration registration) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
