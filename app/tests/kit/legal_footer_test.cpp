// LegalFooter: the version line only where it is asked for, the two links
// and the pages they open, and when the links share a line or stack.
#include "kit/legal_footer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/app_version.h"
#include "kit/probe_key.h"
#include "services/settings/app_config.h"
#include "services/utils/url_launcher.h"
#include "support/screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;

class LegalFooterTest : public testing::ScreenTest {
 protected:
  LegalFooterTest() {
    // Replaces the opener for the whole test: each call appends its URL to `opened` and answers
    // with `openAnswer` as it is at that moment, so a test can flip `openAnswer` between taps.
    services->openers->openUrl = [this](std::string url) {
      opened.push_back(std::move(url));
      return engine::Future<bool>::ready(openAnswer);
    };
  }

  void showFooter(bool showVersion) { show(Center{.child = LegalFooter{.showVersion = showVersion}}); }
  static Finder key(std::string_view element) { return find::byKey(probeKey(element)); }
  // The links share a line: the privacy link to the side of the terms.
  bool oneLine() const {
    const Rect terms = tester.rectOf(key("legal.terms"));
    const Rect privacy = tester.rectOf(key("legal.privacy"));
    // A half-pixel tolerance absorbs rounding; stacked links have centres a whole row apart.
    return std::abs(terms.center().y - privacy.center().y) < 0.5;
  }

  std::vector<std::string> opened;
  bool openAnswer = true;
};

TEST_F(LegalFooterTest, TheVersionShowsOnlyWhereAskedFor) {
  const std::string version = engine::appVersion().version;
  // Guards the text check below, which with an empty version would expect just "Version ".
  ASSERT_FALSE(version.empty());
  showFooter(true);
  ASSERT_TRUE(tester.exists(key("legal.version")));
  EXPECT_EQ(tester.viewOf<Text>(key("legal.version")).text, "Version " + version) << "no build number";
  EXPECT_LT(tester.rectOf(key("legal.version")).bottom, tester.rectOf(key("legal.terms")).top);

  showFooter(false);
  tester.pump();
  EXPECT_FALSE(tester.exists(key("legal.version")));
  // Searches the whole screen, so a version shown under any other key also fails.
  EXPECT_FALSE(tester.exists(find::textContaining("Version")));
}

TEST_F(LegalFooterTest, EachLinkOpensItsPageOutsideTheApp) {
  showFooter(false);
  EXPECT_TRUE(tester.exists(find::text("Terms of Service")));
  EXPECT_TRUE(tester.exists(find::text("Privacy Policy")));
  tester.tap(key("legal.terms"));
  tester.tap(key("legal.privacy"));
  tester.pump();
  // The URLs must arrive in tap order, terms first.
  EXPECT_EQ(opened, (std::vector<std::string>{AppConfig::termsUrl(), AppConfig::privacyUrl()}));
  EXPECT_TRUE(AppConfig::termsUrl().ends_with("/terms"));
  EXPECT_TRUE(AppConfig::privacyUrl().ends_with("/privacy"));
  // Catches a doubled slash between the base address and the path.
  EXPECT_EQ(AppConfig::termsUrl().find("//terms"), std::string::npos);

  // A page the system does not open shows nothing and breaks nothing.
  openAnswer = false;
  tester.tap(key("legal.terms"));
  tester.pump();
  // The third tap still reaches the opener, and its false answer leaves the footer on screen.
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(tester.exists(key("legal.terms")));
}

TEST_F(LegalFooterTest, TheKeyboardReachesAndOpensTheLinks) {
  showFooter(false);
  // The first Tab lands on the terms link and Enter opens it; the second Tab moves to the privacy
  // link and Space opens it, as the order of `opened` shows.
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::enter);
  tester.sendKey(Keys::tab);
  tester.sendKey(Keys::space);
  tester.pump();
  EXPECT_EQ(opened, (std::vector<std::string>{AppConfig::termsUrl(), AppConfig::privacyUrl()}));
}

// Given this window, text scale and language, the links share a line (with
// the separator) or stack.
struct LineCase {
  const char* name;
  double width;
  double textScale;
  std::string language;
  bool oneLine;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LegalLinksLineTest : public LegalFooterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LegalLinksLineTest, ShareALineWhenTheWindowHoldsThem) {
  const LineCase& c = GetParam();
  // Set before the footer is shown, so it is built with this language's link texts.
  language = c.language;
  // Only the width varies; the height stays 800 in every case.
  tester.setWindowSize({c.width, 800});
  tester.setTextScale(c.textScale);
  showFooter(true);
  EXPECT_EQ(oneLine(), c.oneLine);
  EXPECT_EQ(tester.exists(key("legal.separator")), c.oneLine);
  if (c.oneLine) {
    EXPECT_EQ(tester.viewOf<Text>(key("legal.separator")).text, "   \u00B7   ");
  } else {
    // Stacked, the privacy link starts 6 (±0.5) below the bottom of the terms link.
    EXPECT_NEAR(tester.rectOf(key("legal.privacy")).top - tester.rectOf(key("legal.terms")).bottom, 6, 0.5);
    EXPECT_NEAR(tester.rectOf(key("legal.privacy")).center().x, tester.rectOf(key("legal.terms")).center().x, 0.5)
        << "each centred";
  }
}

// At 430 wide the English links fit at text scale 1 but not at 2, and at 260 they do not fit.
INSTANTIATE_TEST_SUITE_P(Windows, LegalLinksLineTest,
                         ::testing::Values(LineCase{"wide", 1280, 1, "en", true},
                                           LineCase{"compact", 430, 1, "en", true},
                                           LineCase{"narrow", 260, 1, "en", false},
                                           LineCase{"compact at twice the text size", 430, 2, "en", false},
                                           LineCase{"compact in Arabic", 430, 1, "ar", true}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores, so "compact
                           // in Arabic" becomes "compact_in_Arabic"; the cast keeps isalnum away
                           // from negative chars.
                           for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST_F(LegalFooterTest, LongerLinkTextsStackAtALargerWidth) {
  // The narrowest window (in steps of 10) whose line holds the links.
  const auto narrowestOneLine = [this](const std::string& lang) {
    language = lang;
    // Scans 200 to 1200 in steps of 10 and returns the first width whose line holds both links, or
    // 0 when none does.
    for (double width = 200; width <= 1200; width += 10) {
      tester.setWindowSize({width, 800});
      showFooter(false);
      if (oneLine()) return width;
    }
    return 0.0;
  };
  const double english = narrowestOneLine("en");
  const double german = narrowestOneLine("de");
  // Above 200 means the links stack at the narrowest width tried, and it also rules out the 0 of a
  // scan that found nothing.
  EXPECT_GT(english, 200);
  // The German link texts need a wider window than the English ones.
  EXPECT_GT(german, english);
}

}  // namespace
}  // namespace quibs
