/*
 * Checks the lower-case names nameOf gives each SignInMethod and the qualified text form toText
 * gives telegram.
 */
#include "signin/sign_in_method.h"

#include <gtest/gtest.h>

namespace quibs {
namespace {

TEST(SignInMethodTest, NamesAndTextForms) {
  EXPECT_EQ(nameOf(SignInMethod::email), "email");
  EXPECT_EQ(nameOf(SignInMethod::phone), "phone");
  EXPECT_EQ(nameOf(SignInMethod::telegram), "telegram");
  EXPECT_EQ(toText(SignInMethod::telegram), "SignInMethod.telegram");
}

}  // namespace
}  // namespace quibs
