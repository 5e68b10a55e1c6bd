#include "signin/sign_in_method.h"

namespace quibs {

std::string_view nameOf(SignInMethod method) {
  switch (method) {
    case SignInMethod::email:
      return "email";
    case SignInMethod::phone:
      return "phone";
    case SignInMethod::telegram:
      return "telegram";
  }
  return "email";  // not reached: every value is handled above
}

std::string toText(SignInMethod method) { return "SignInMethod." + std::string(nameOf(method)); }

}  // namespace quibs
