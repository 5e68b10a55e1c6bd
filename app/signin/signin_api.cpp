/*
 * Wraps three User endpoints as POST requests through the stored ApiHandler; signIn reshapes its
 * reply, the other two pass the reply on unchanged.
 */
#include "signin/signin_api.h"

#include "engine/value/readers.h"
#include "services/rest/reply_rules.h"

namespace quibs {

using engine::Future;
using engine::Value;

Future<Value> SigninApi::signIn(SignInMethod method, std::string value, std::string language) const {
  const Value params = Value::map({{"type", nameOf(method)}, {"value", value}, {"language", std::move(language)}});
  // applyRule runs the lambda on the reply: a success keeps only the session token and recipient;
  // any other reply becomes success "false" with the reply's message.
  return applyRule(api_.request("SignIn", "User", {.params = params, .isPost = true}), [](const Value& r) {
    if (isSuccess(r)) {
      return Value::map(
          {{"token", engine::textOrEmpty(r["session_token"])}, {"recipient", engine::textOrEmpty(r["to"])}});
    }
    return Value::map({{"success", "false"}, {"message", engine::textOrEmpty(r["message"])}});
  });
}

Future<Value> SigninApi::verifyCode(std::string code, std::string recipient, std::string sessionToken) const {
  const Value params = Value::map({{"session_token", sessionToken}, {"code", code}, {"recipient", recipient}});
  return api_.request("VerifyCode", "User", {.params = params, .isPost = true});
}

Future<Value> SigninApi::finishRegistration(Registration registration) const {
  const Value fields = Value::map({{"login_type", nameOf(registration.method)},
                                   {"value", registration.value},
                                   {"nickname", registration.nickname},
                                   {"display_name", registration.displayName},
                                   {"registration_token", registration.registrationToken}});
  // Picture bytes turn the call into a multipart upload carrying the same fields beside the file;
  // without them it is an ordinary POST of the fields.
  if (registration.avatarBytes) {
    return api_.multipartRequest("FinishRegistration", "avatar", "User", fields,
                                 {.fileBytes = std::move(registration.avatarBytes), .fileName = "avatar.jpg"});
  }
  return api_.request("FinishRegistration", "User", {.params = fields, .isPost = true});
}

}  // namespace quibs
