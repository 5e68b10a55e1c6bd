/*
 * Tests S, the message accessor. Before any load every member answers in English. The English
 * plural and select members give the same texts with the English catalogue loaded or with none.
 * S::load sets Intl's default locale and S::current. Catalogues act process-wide: every S object,
 * including one made before a later load, answers in the last loaded language, and a locale
 * without a catalogue still loads but answers in English. STest resets Intl and S test state
 * around each test.
 */
#include "services/l10n/s.h"

#include <gtest/gtest.h>

#include "services/intl/intl.h"
#include "services/intl/intl_test_api.h"
#include "services/l10n/s_test_api.h"

namespace quibs {
namespace {

class STest : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    intl::IntlTestApi::reset();
    STestApi::reset();
  }
  // This helper checks that the load finished at once and returns its S. It uses EXPECT because
  // gtest's ASSERT macros need a void function.
  static S load(const intl::Locale& locale) {
    auto loaded = S::load(locale);
    EXPECT_TRUE(loaded.isCompleted()) << "S::load completes at once";
    return loaded.value();
  }
};

// S::current stays empty until the first load, yet a default S already answers in English.
TEST_F(STest, BeforeTheFirstLoadEveryMemberIsEnglish) {
  EXPECT_FALSE(S::current().has_value());
  const S s;
  EXPECT_EQ(s.feed(), "Feed");
  EXPECT_EQ(s.delete_(), "Delete");
  EXPECT_EQ(s.upload_audio_file(), "Upload audio file");
  EXPECT_EQ(s.station_subscribers_count(0), "no subscribers");
  EXPECT_EQ(s.feedback_kind("idea"), "I have an idea");
}

// The English members, with the English catalogue loaded or with none.
class EnglishMembersTest : public STest, public testing::WithParamInterface<bool> {
 protected:
  // With the parameter true, "en" is loaded first. The test body expects identical texts either
  // way, so the catalogue and the built-in English must agree.
  void SetUp() override {
    STest::SetUp();
    if (GetParam()) load(intl::Locale("en"));
  }
};

// English plurals: 0 takes the zero form "no subscribers", 1 the singular, and 21 the plural,
// unlike ru, where 21 is one. Unknown select keys and null fall to the other branch, as "telegram"
// gives "method" and "approved" gives the unknown state. "FeedbackKind.idea" selects the same text
// as "idea". A whole speed prints as "2.0x".
TEST_P(EnglishMembersTest, PluralAndSelectChoices) {
  const S s;
  EXPECT_EQ(s.station_subscribers_count(0), "no subscribers");
  EXPECT_EQ(s.station_subscribers_count(1), "1 subscriber");
  EXPECT_EQ(s.station_subscribers_count(21), "21 subscribers");
  EXPECT_EQ(s.station_quibs_total(0), "no quibs");
  EXPECT_EQ(s.station_quibs_total(1), "1 quib");
  EXPECT_EQ(s.followers_count(1), "follower");
  EXPECT_EQ(s.followers_count(0), "followers");
  EXPECT_EQ(s.followers_count(5), "followers");
  EXPECT_EQ(s.quibs_count(1), "quib");
  EXPECT_EQ(s.quibs_count(0), "quibs");
  for (const int n : {0, 1, 2, 7}) EXPECT_EQ(s.following_count(n), "following");
  EXPECT_EQ(s.time_year(1), "1y");
  EXPECT_EQ(s.time_year(0), "0y");
  EXPECT_EQ(s.play_speed_changed(2), "Play speed changed to 2.0x");
  EXPECT_EQ(s.play_speed_changed(1.25), "Play speed changed to 1.25x");
  EXPECT_EQ(s.otp_unavailable_method("email"), "We cannot send the code to this e-mail");
  EXPECT_EQ(s.otp_unavailable_method("phone"), "We cannot send the code to this phone number");
  EXPECT_EQ(s.otp_unavailable_method("telegram"), "We cannot send the code to this method");
  EXPECT_EQ(s.quib_status("pending"), "Quib pending");
  EXPECT_EQ(s.quib_status("approved"), "Quib in unknown state");
  EXPECT_EQ(s.quib_status(engine::Value()), "Quib in unknown state");
  EXPECT_EQ(s.notif_rejected(""), "Quib rejected: ");
  EXPECT_EQ(s.feedback_kind("FeedbackKind.idea"), "I have an idea");
  EXPECT_EQ(s.report_reason("unlisted"), "Other");
  EXPECT_EQ(s.reject_reason("unlisted"), "other reason");
  EXPECT_EQ(s.share_profile_subject("ann", "L"), s.share_station_subject("ann", "L"));
  EXPECT_EQ(s.share_station_text("Mix", "L"), "Listen to the station \"Mix\" on Quibs: L");
  EXPECT_EQ(s.app_version("1.0.1"), "Version 1.0.1");
  EXPECT_EQ(s.max_quib_duration_reached(2), "Maximum quib duration of 2 minutes reached");
}

// The bool parameter names each instance "Catalogue" or "Defaults".
INSTANTIATE_TEST_SUITE_P(WithAndWithoutCatalogue, EnglishMembersTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Catalogue" : "Defaults"; });

TEST_F(STest, LoadSetsTheDefaultLocaleAndCurrent) {
  load(intl::Locale("de"));
  EXPECT_EQ(intl::Intl::defaultLocale(), "de");
  ASSERT_TRUE(S::current().has_value());
  EXPECT_EQ(S::current()->signin_with("Telegram"), "Mit Telegram anmelden");
}

struct NameCase {
  intl::Locale locale;
  const char* name;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.locale.toString(); }

class LoadNameTest : public STest, public testing::WithParamInterface<NameCase> {};

// The default locale is the canonical name: the country is upper-cased, and an empty country drops
// it, together with any script. Older codes are replaced by their current ones, as "iw" by "he"
// and "BU" by "MM".
TEST_P(LoadNameTest, DefaultLocaleIsTheLocalesName) {
  load(GetParam().locale);
  EXPECT_EQ(intl::Intl::defaultLocale(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Locales, LoadNameTest,
                         testing::Values(NameCase{intl::Locale("pt"), "pt"},
                                         NameCase{intl::Locale("pt", std::string()),
                                                  "pt"},  // present but empty country
                                         NameCase{intl::Locale("pt", "BR"), "pt_BR"},
                                         NameCase{intl::Locale("pt", "br"), "pt_BR"},  // canonical form
                                         NameCase{intl::Locale("zh", "Hant", "TW"), "zh_Hant_TW"},
                                         NameCase{intl::Locale("zh", "Hant", std::string()), "zh"},
                                         NameCase{intl::Locale("iw"), "he"},  // the current form of the code
                                         NameCase{intl::Locale("en", "BU"), "en_MM"}));

// pt_BR has no catalogue of its own and falls back to pt's. Its zero form is "sem quibs", while 1
// keeps "1 quib".
TEST_F(STest, BrazilianPortugueseIsServedByThePortugueseCatalogue) {
  const S s = load(intl::Locale("pt", "BR"));
  EXPECT_EQ(s.create_quib(), "Criar quib");
  EXPECT_EQ(s.station_quibs_total(0), "sem quibs");
  EXPECT_EQ(s.station_quibs_total(1), "1 quib");
}

// "sv" has no catalogue, yet the load still sets the default locale and S::current, and the
// messages come out in English.
TEST_F(STest, LocaleWithoutCatalogueStillLoadsAndShowsEnglish) {
  const S s = load(intl::Locale("sv"));
  EXPECT_EQ(intl::Intl::defaultLocale(), "sv");
  ASSERT_TRUE(S::current().has_value());
  EXPECT_EQ(s.create_quib(), "Create Quib");
  EXPECT_EQ(S::current()->station_quibs_total(0), "no quibs");
}

// The messages belong to the loaded language, not to the S object. before, made under de, answers
// in French once fr is loaded, and both objects follow the switch back to de.
TEST_F(STest, AllSObjectsAnswerInTheLastLoadedLanguage) {
  const S before = load(intl::Locale("de"));
  EXPECT_EQ(before.create_quib(), "Quib erstellen");
  const S after = load(intl::Locale("fr"));
  EXPECT_EQ(before.create_quib(), "Créer un quib");
  EXPECT_EQ(after.create_quib(), "Créer un quib");
  // Switching back needs no new registration: both stay registered.
  load(intl::Locale("de"));
  EXPECT_EQ(after.create_quib(), "Quib erstellen");
  EXPECT_EQ(S::current()->station_quibs_total(0), "keine Quibs");
}

}  // namespace
}  // namespace quibs
