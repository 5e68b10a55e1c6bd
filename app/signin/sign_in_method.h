// SignInMethod: how a user proves who they are (a one-time code by e-mail,
// by text message, or through the messenger bot).
#pragma once

#include <string>
#include <string_view>

namespace quibs {

enum class SignInMethod { email, phone, telegram };

// The value's name, which is what the service receives: "email", "phone",
// "telegram".
[[nodiscard]] std::string_view nameOf(SignInMethod method);
// The text form: "SignInMethod." followed by the name.
[[nodiscard]] std::string toText(SignInMethod method);

}  // namespace quibs
