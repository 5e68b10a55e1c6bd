/*
 * Checks how the combined catalogue registry turns a locale name into an installed message lookup.
 * Each test starts and ends with the intl test reset, so the default locale and any installed
 * lookup never carry over between tests. The parameterized cases pass initializeMessages names
 * that differ in case, separator and region, and check both the reported result and the code the
 * lookup then holds. The fixed tests chain registrations and read a message back through the
 * default locale, then probe the exact and language-level catalogue finders.
 */
#include "services/catalogues/messages_all.h"

#include <gtest/gtest.h>

#include "services/catalogues/messages_en.h"
#include "services/catalogues/messages_pt.h"
#include "services/intl/intl.h"
#include "services/intl/intl_test_api.h"

namespace quibs {
namespace {

class RegistryTest : public testing::Test {
 protected:
  // Resetting on both sides keeps a lookup installed by one test from answering the next.
  void SetUp() override { intl::IntlTestApi::reset(); }
  void TearDown() override { intl::IntlTestApi::reset(); }

  // Reads the value straight away, which works only because initialization completes at once, as
  // the parameterized test asserts.
  static bool initialize(std::string_view name) { return initializeMessages(name).value(); }
  // The text of `feed` in `locale`, with an English fallback the catalogues never use.
  static std::string feedIn(std::string locale) {
    intl::Intl::setDefaultLocale(std::move(locale));
    return intl::Intl::message("feed", {}, intl::Message::plain("(fallback)"));
  }
};

struct NameCase {
  const char* name;
  bool found;
  const char* registeredAs;  // the code it is registered under, when found
};

// Prints the name in quotes so that the empty name stays visible in failure output.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class InitializeMessagesTest : public RegistryTest, public testing::WithParamInterface<NameCase> {};

TEST_P(InitializeMessagesTest, VerifiesTheNameAgainstTheCatalogueCodes) {
  const auto& c = GetParam();
  const auto result = initializeMessages(c.name);
  ASSERT_TRUE(result.isCompleted()) << "completes at once";
  EXPECT_EQ(result.value(), c.found) << c.name;
  if (!c.found) {
    // A failed name installs no lookup at all, not even an empty one.
    EXPECT_EQ(intl::Intl::messageLookup(), nullptr) << "nothing installed for " << c.name;
    return;
  }
  ASSERT_NE(intl::Intl::messageLookup(), nullptr);
  EXPECT_TRUE(intl::Intl::messageLookup()->localeExists(c.registeredAs)) << c.name;
}

// Case, hyphens and region or script parts are all reduced to a catalogue code, as en_US to en and
// zh_Hans_CN to zh; iw and he fail because neither is a catalogue code.
INSTANTIATE_TEST_SUITE_P(Names, InitializeMessagesTest,
                         testing::Values(NameCase{"en", true, "en"}, NameCase{"EN", true, "en"},
                                         NameCase{"en_US", true, "en"}, NameCase{"pt_BR", true, "pt"},
                                         NameCase{"pt-BR", true, "pt"}, NameCase{"zh_Hans_CN", true, "zh"},
                                         NameCase{"xx", false, ""}, NameCase{"iw", false, ""},
                                         NameCase{"he", false, ""}, NameCase{"", false, ""}));

TEST_F(RegistryTest, PortugueseServesBrazilianNames) {
  EXPECT_TRUE(initialize("pt_BR"));
  const auto& pt = messages_pt::messages();
  for (const char* locale : {"pt_BR", "pt-BR", "pt"}) {
    intl::Intl::setDefaultLocale(locale);
    // Each spelling of the Brazilian name reaches the pt catalogue, so the text never comes from
    // the English default passed as the fallback.
    EXPECT_EQ(intl::Intl::message("feed", {}, messages_en::defaultMessage(MessageKey::feed)),
              pt.entry(MessageKey::feed).text)
        << locale;
    EXPECT_EQ(intl::Intl::message("comments_count", {0}, messages_en::defaultMessage(MessageKey::comments_count)),
              "Sem comentários")
        << locale;
  }
}

TEST_F(RegistryTest, LocaleWithoutCatalogueShowsTheFallback) {
  EXPECT_TRUE(initialize("en"));
  // A failed name returns false but leaves the English registration in place.
  EXPECT_FALSE(initialize("xx"));
  EXPECT_EQ(feedIn("xx"), "(fallback)");
  EXPECT_EQ(feedIn("en_US"), "Feed");
}

TEST_F(RegistryTest, SecondInitializationOfALanguageChangesNothing) {
  EXPECT_TRUE(initialize("de"));
  // Repeating a language, or naming it again with a region, still reports success.
  EXPECT_TRUE(initialize("de"));
  EXPECT_TRUE(initialize("de_DE"));
  EXPECT_EQ(feedIn("de"), "Feed");
}

TEST_F(RegistryTest, EarlierLanguagesStayRegistered) {
  EXPECT_TRUE(initialize("pl"));
  EXPECT_TRUE(initialize("ar"));
  EXPECT_EQ(feedIn("ar"), "الرئيسية");
  EXPECT_EQ(feedIn("pl"), "Tablica");
  // Reading ar again after pl shows that the answer follows the default locale, not the last
  // language registered.
  EXPECT_EQ(feedIn("ar"), "الرئيسية");
}

TEST_F(RegistryTest, FindExactTakesOnlyTheExactCode) {
  for (const auto code : kCatalogueCodes) {
    const MessageLookup* c = findExact(code);
    ASSERT_NE(c, nullptr) << code;
    EXPECT_EQ(c->localeName(), code);
  }
  // Case and region are not stripped here, unlike in initializeMessages.
  EXPECT_EQ(findExact("EN"), nullptr);
  EXPECT_EQ(findExact("en_US"), nullptr);
  EXPECT_EQ(findExact("he"), nullptr);
  EXPECT_TRUE(messagesExistFor("en"));
  EXPECT_FALSE(messagesExistFor("en_US"));
}

TEST_F(RegistryTest, GeneratedMessagesForALongerNameAreItsLanguagesCatalogue) {
  EXPECT_EQ(findGeneratedMessagesFor("en_US"), &messages_en::messages());
  EXPECT_EQ(findGeneratedMessagesFor("pt-BR"), &messages_pt::messages());
  // A language with no catalogue gives null rather than the English catalogue.
  EXPECT_EQ(findGeneratedMessagesFor("sv_SE"), nullptr);
}

}  // namespace
}  // namespace quibs
