// The localization scope: delegates by type, loads now or later, locale
// changes, text direction.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/error.h"
#include "toolkit/core/builder.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// Greetings and Numbers are distinct types because the scope holds one loaded resource per type
// and Localizations::of looks each one up by its type.
struct Greetings {
  std::string hello;
};

struct Numbers {
  std::string one;
};

// Loads at once (a completed future).
class GreetingsDelegate final : public LocalizationsDelegate<Greetings> {
 public:
  // Only en, de and ar are supported, so the last return in load serves "en".
  bool isSupported(const Locale& l) const override {
    return l.languageCode == "en" || l.languageCode == "de" || l.languageCode == "ar";
  }
  engine::Future<Greetings> load(const Locale& l) const override {
    ++loads;
    if (l.languageCode == "de") return engine::Future<Greetings>::ready(Greetings{"Hallo"});
    if (l.languageCode == "ar") return engine::Future<Greetings>::ready(Greetings{"مرحبا"});
    return engine::Future<Greetings>::ready(Greetings{"Hello"});
  }
  // load is const, so the call counter is mutable. It lets a test tell whether a locale change
  // loaded again.
  mutable int loads = 0;
};

// Loads when the test says so.
class NumbersDelegate final : public LocalizationsDelegate<Numbers> {
 public:
  bool isSupported(const Locale& l) const override { return l.languageCode != "xx"; }
  // Each call replaces pending with a fresh completer, so the test always completes the latest
  // load's future.
  engine::Future<Numbers> load(const Locale&) const override {
    pending = engine::Completer<Numbers>();
    return pending.future();
  }
  mutable engine::Completer<Numbers> pending;
};

// The "-" defaults show the builder never ran, and builds counts how many times it did.
struct Seen {
  std::string hello = "-";
  std::string one = "-";
  TextDirection direction = TextDirection::ltr;
  int builds = 0;
};

// "(none)" records that of<T> returned null, meaning no delegate provided that type. seen is
// captured by reference, so it must outlive the tester; each test declares it first.
ViewRef app(Locale locale, std::vector<std::shared_ptr<const LocalizationsDelegateBase>> delegates, Seen& seen) {
  return Localizations{.locale = std::move(locale),
                       .delegates = std::move(delegates),
                       .child = Builder{.builder = [&seen](BuildContext& context) -> ViewRef {
                         ++seen.builds;
                         const auto* g = Localizations::of<Greetings>(context);
                         const auto* n = Localizations::of<Numbers>(context);
                         seen.hello = g ? g->hello : "(none)";
                         seen.one = n ? n->one : "(none)";
                         seen.direction = Directionality::of(context);
                         return SizedBox{};
                       }}};
}

TEST(LocalizationsScope, ImmediateLoadsShowInTheFirstFrame) {
  auto greetings = std::make_shared<GreetingsDelegate>();
  Seen seen;
  ViewTester tester;
  tester.pumpView(app({.languageCode = "de"}, {greetings}, seen));
  EXPECT_EQ(seen.hello, "Hallo");
  EXPECT_EQ(seen.one, "(none)") << "no delegate for it";
  EXPECT_EQ(greetings->loads, 1);

  // Arabic also sets the Directionality the builder reads to rtl.
  tester.pumpView(app({.languageCode = "ar"}, {greetings}, seen));
  EXPECT_EQ(seen.hello, "مرحبا");
  EXPECT_EQ(seen.direction, TextDirection::rtl);

  tester.pumpView(app({.languageCode = "ar"}, {greetings}, seen));
  EXPECT_EQ(greetings->loads, 2) << "the same locale does not load again";
}

// The child is not built until every delegate has loaded. When the locale changes, the German
// greeting is ready at once but stays hidden until the numbers load too, so both texts switch
// together.
TEST(LocalizationsScope, LaterLoadsKeepTheOldTextsMeanwhile) {
  auto greetings = std::make_shared<GreetingsDelegate>();
  auto numbers = std::make_shared<NumbersDelegate>();
  Seen seen;
  ViewTester tester;
  tester.pumpView(app({.languageCode = "en"}, {greetings, numbers}, seen));
  EXPECT_EQ(seen.builds, 0) << "nothing is built before the first load";

  numbers->pending.complete(Numbers{"one"});
  tester.pump();
  EXPECT_EQ(seen.hello, "Hello");
  EXPECT_EQ(seen.one, "one");

  tester.pumpView(app({.languageCode = "de"}, {greetings, numbers}, seen));
  EXPECT_EQ(seen.hello, "Hello") << "still the English texts while German loads";
  numbers->pending.complete(Numbers{"eins"});
  tester.pump();
  EXPECT_EQ(seen.hello, "Hallo");
  EXPECT_EQ(seen.one, "eins");
}

// A failed load leaves the previous "one" in place, and its error is surfaced through
// takeException.
TEST(LocalizationsScope, FailedLoadIsReportedAndKeepsTheOldTexts) {
  auto numbers = std::make_shared<NumbersDelegate>();
  Seen seen;
  ViewTester tester;
  tester.pumpView(app({.languageCode = "en"}, {numbers}, seen));
  numbers->pending.complete(Numbers{"one"});
  tester.pump();

  tester.pumpView(app({.languageCode = "de"}, {numbers}, seen));
  numbers->pending.completeError(engine::Error("catalogue missing"));
  tester.pump();
  EXPECT_EQ(seen.one, "one");
  const auto error = tester.takeException();
  ASSERT_TRUE(error);
  EXPECT_EQ(engine::describeException(error), "Exception: catalogue missing");
}

// No load starts for an unsupported locale, and the builder still runs, finding no Numbers.
TEST(LocalizationsScope, UnsupportedLocaleProvidesNothing) {
  auto numbers = std::make_shared<NumbersDelegate>();
  Seen seen;
  ViewTester tester;
  tester.pumpView(app({.languageCode = "xx"}, {numbers}, seen));
  EXPECT_EQ(seen.one, "(none)");
}

// toString joins language, script and country with underscores and leaves out an empty country.
TEST(LocaleNames, TextFormAndDirection) {
  EXPECT_EQ((Locale{.languageCode = "pt", .countryCode = "BR"}).toString(), "pt_BR");
  EXPECT_EQ((Locale{.languageCode = "zh", .scriptCode = "Hant", .countryCode = "TW"}).toString(), "zh_Hant_TW");
  EXPECT_EQ((Locale{.languageCode = "en", .countryCode = ""}).toString(), "en");
  EXPECT_EQ((Locale{.languageCode = "he"}).textDirection(), TextDirection::rtl);
  EXPECT_EQ((Locale{.languageCode = "hi"}).textDirection(), TextDirection::ltr);
}

}  // namespace
}  // namespace toolkit
