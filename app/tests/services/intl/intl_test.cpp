/*
 * Tests the Intl facade on its own, with a hand-made German catalogue in place of generated ones.
 * Each test installs the global lookup, registers locales through finders that map a name to a
 * catalogue, sets the default locale and then asks for messages with an English fallback. The
 * reset in setup and teardown clears that shared state. Together the tests pin down when the
 * fallback wins, how a name is normalized before a finder sees it, and that a registration is
 * remembered and never repeated.
 */
#include "services/intl/intl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "services/intl/intl_test_api.h"

namespace quibs::intl {
namespace {

// A catalogue of fixed texts.
class FakeCatalogue : public MessageCatalogue {
 public:
  // The transparent comparator lets lookup search with a string_view key without building a
  // string.
  FakeCatalogue(std::string name, std::map<std::string, std::string, std::less<>> texts)
      : name_(std::move(name)), texts_(std::move(texts)) {}

  std::string_view localeName() const override { return name_; }
  std::optional<std::string> lookup(std::string_view key, const MessageArgs& args,
                                    std::string_view /*pluralLocale*/) const override {
    const auto found = texts_.find(key);
    // Returning nullopt rather than the key is what lets Intl fall back to the caller's message.
    if (found == texts_.end()) return std::nullopt;
    return fillTemplate(found->second, args);
  }

 private:
  std::string name_;
  std::map<std::string, std::string, std::less<>> texts_;
};

class IntlTest : public testing::Test {
 protected:
  void SetUp() override { IntlTestApi::reset(); }
  void TearDown() override { IntlTestApi::reset(); }

  // A finder that knows only the German fake, under its exact code.
  CatalogueFinder germanFinder() {
    // Matches only the exact code de, so every other spelling has to be reduced by Intl before it
    // reaches this finder.
    return [this](std::string_view name) -> const MessageCatalogue* { return name == "de" ? &german_ : nullptr; };
  }

  // The Plain text entry is keyed by an English text, for the empty-key test.
  FakeCatalogue german_{"de", {{"feed", "Feed (de)"}, {"hello", "Hallo {0}"}, {"Plain text", "Schlichter Text"}}};
  const Message feedEnglish_ = Message::plain("Feed");
  const Message helloEnglish_ = Message::plain("Hello {0}");
};

TEST_F(IntlTest, DefaultLocaleIsEnUsUntilSet) {
  EXPECT_EQ(Intl::defaultLocale(), "en_US");
  Intl::setDefaultLocale("de");
  EXPECT_EQ(Intl::defaultLocale(), "de");
}

TEST_F(IntlTest, BeforeInstallationEveryMessageIsTheCallersOwn) {
  Intl::setDefaultLocale("de");
  EXPECT_EQ(Intl::messageLookup(), nullptr);
  // With nothing installed, the fallback template is filled with the arguments.
  EXPECT_EQ(Intl::message("hello", {"Ann"}, helloEnglish_), "Hello Ann");
}

TEST_F(IntlTest, RegisteredCatalogueServesItsLocaleAndLongerNames) {
  Intl::installMessageLookup().addLocale("de", germanFinder());
  // Region, hyphen and upper-case spellings all reach the catalogue registered as de.
  for (const char* locale : {"de", "de_AT", "de-ch", "DE"}) {
    Intl::setDefaultLocale(locale);
    EXPECT_EQ(Intl::message("hello", {"Ann"}, helloEnglish_), "Hallo Ann") << locale;
  }
}

TEST_F(IntlTest, MissingKeyOrCatalogueGivesTheFallbackNeverTheKey) {
  Intl::installMessageLookup().addLocale("de", germanFinder());
  Intl::setDefaultLocale("de");
  EXPECT_EQ(Intl::message("no_such_key", {}, feedEnglish_), "Feed");
  // fr has no registration, so even a key the German catalogue knows falls back.
  Intl::setDefaultLocale("fr");
  EXPECT_EQ(Intl::message("feed", {}, feedEnglish_), "Feed");
}

TEST_F(IntlTest, EmptyKeyLooksUpTheFallbackText) {
  Intl::installMessageLookup().addLocale("de", germanFinder());
  Intl::setDefaultLocale("de");
  // With an empty key the fallback's text serves as the key, which the fake maps to its German
  // text.
  EXPECT_EQ(Intl::message("", {}, Message::plain("Plain text")), "Schlichter Text");
}

TEST_F(IntlTest, RegistrationIsKeptAndNotRepeated) {
  auto& lookup = Intl::installMessageLookup();
  int finds = 0;
  const CatalogueFinder counting = [&](std::string_view name) -> const MessageCatalogue* {
    ++finds;
    return name == "de" ? &german_ : nullptr;
  };
  lookup.addLocale("de", counting);
  lookup.addLocale("de", counting);
  // The second addLocale finds de already registered and does not call the finder.
  EXPECT_EQ(finds, 1);
  EXPECT_TRUE(lookup.localeExists("de"));
  // installMessageLookup hands back the one installed lookup instead of replacing it.
  EXPECT_EQ(&Intl::installMessageLookup(), &lookup);
}

TEST_F(IntlTest, FinderIsAskedForTheCanonicalFormAndBothNamesAreKept) {
  auto& lookup = Intl::installMessageLookup();
  std::string asked;
  lookup.addLocale("de-at", [&](std::string_view name) -> const MessageCatalogue* {
    asked = name;
    return &german_;
  });
  // The finder receives the canonical form, with an underscore and an upper-case region.
  EXPECT_EQ(asked, "de_AT");
  EXPECT_TRUE(lookup.localeExists("de-at"));
  EXPECT_TRUE(lookup.localeExists("de_AT"));
}

TEST_F(IntlTest, FinderWithoutCatalogueRegistersNothing) {
  auto& lookup = Intl::installMessageLookup();
  lookup.addLocale("fr", germanFinder());
  EXPECT_FALSE(lookup.localeExists("fr"));
}

TEST_F(IntlTest, CatalogueRegisteredAfterAMissIsFound) {
  auto& lookup = Intl::installMessageLookup();
  Intl::setDefaultLocale("de_AT");
  // The miss is not remembered, so the later registration under the shorter code answers for
  // de_AT.
  EXPECT_EQ(Intl::message("feed", {}, feedEnglish_), "Feed");
  lookup.addLocale("de", germanFinder());
  EXPECT_EQ(Intl::message("feed", {}, feedEnglish_), "Feed (de)");
}

TEST_F(IntlTest, FallbackPluralFollowsTheDefaultLocale) {
  const Message followers = Message::plural({.zero = "followers", .one = "follower", .other = "followers"});
  // 0.5 is not exactly zero, so the locale's plural category decides: other for English, one for
  // French.
  EXPECT_EQ(Intl::message("followers_count", {0.5}, followers), "followers");
  Intl::setDefaultLocale("fr");
  EXPECT_EQ(Intl::message("followers_count", {0.5}, followers), "follower");
}

}  // namespace
}  // namespace quibs::intl
