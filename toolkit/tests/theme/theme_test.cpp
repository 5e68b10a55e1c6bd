// Theme data, default text styles, icon themes, and media-query data from
// the window.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// The resolved style of the one paragraph under `finder`.
engine::TextStyle styleOf(ViewTester& tester, const Finder& finder) {
  // The cast assumes that the box under the finder is a RenderParagraph.
  auto& paragraph = static_cast<RenderParagraph&>(tester.renderBoxOf(finder));
  // Only the first span is read, so the test sees the style that applies at the start of the
  // paragraph.
  return paragraph.paragraph().spans().front().style;
}

TEST(ThemeScope, TextAndIconsFollowTheTheme) {
  // The test checks that the text and icon scopes below a dark theme take its onSurface color.
  const ThemeData dark = ThemeData::fallback(Brightness::dark);
  // Starting at light means reading dark proves the builder really saw the theme.
  Brightness seen = Brightness::light;
  IconThemeData icons;
  ViewTester tester;
  tester.pumpView(Theme{.data = dark, .child = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                        seen = Theme::of(context).brightness;
                                        icons = IconTheme::of(context);
                                        return Text{.text = "Hello"};
                                      }}});
  EXPECT_EQ(seen, Brightness::dark);
  EXPECT_EQ(icons.color, dark.colorScheme.onSurface);
  const engine::TextStyle style = styleOf(tester, find::text("Hello"));
  EXPECT_EQ(style.color, dark.colorScheme.onSurface);
  // The Text sets no style of its own, so size and family come from the scope above it.
  EXPECT_EQ(style.fontSize, 14);
  EXPECT_EQ(style.fontFamily, "Inter");
}

TEST(ThemeScope, FallbackWithoutTheme) {
  // Starting at dark means reading light proves the fallback answered rather than the initial
  // value.
  Brightness seen = Brightness::dark;
  ViewTester tester;
  tester.pumpView(Builder{.builder = [&](BuildContext& context) -> ViewRef {
    seen = Theme::of(context).brightness;
    return SizedBox{};
  }});
  // Without a Theme ancestor, Theme::of still returns data, and its brightness is light.
  EXPECT_EQ(seen, Brightness::light);
}

TEST(DefaultTextStyleScope, TextMergesItsStyleOverTheDefault) {
  ViewTester tester;
  tester.pumpView(DefaultTextStyle{
      .style = {.color = Color(0xFF112233), .fontSize = 20, .fontWeight = FontWeight::w300},
      .maxLines = 2,
      .child = Text{.text = "Merged", .style = {.fontWeight = FontWeight::w700, .letterSpacing = 0.6}}});
  const engine::TextStyle style = styleOf(tester, find::text("Merged"));
  // Fields the Text leaves unset (color and size) come from the default. Fields it sets (weight
  // 700 over 300, spacing 0.6) win.
  EXPECT_EQ(style.color, Color(0xFF112233));
  EXPECT_EQ(style.fontSize, 20);
  EXPECT_EQ(style.fontWeight, FontWeight::w700);
  EXPECT_EQ(style.letterSpacing, 0.6);
  // maxLines comes from the DefaultTextStyle and lands on the paragraph style, not on a span.
  EXPECT_EQ(static_cast<RenderParagraph&>(tester.renderBoxOf(find::text("Merged"))).paragraph().style().maxLines, 2u);
}

TEST(MediaQueryScope, FollowsTheWindow) {
  MediaQueryData seen;
  int builds = 0;
  // The window is 400 by 300 at pixel ratio 2, and MediaQuery reports the size as given.
  ViewTester tester({.windowSize = {400, 300}, .pixelRatio = 2});
  tester.pumpView(Builder{.builder = [&](BuildContext& context) -> ViewRef {
    ++builds;
    seen = MediaQuery::of(context);
    return Center{.child = Text{.text = "Scaled"}};
  }});
  EXPECT_EQ(seen.size, (Size{400, 300}));
  EXPECT_EQ(seen.devicePixelRatio, 2);
  // This is the height at text scale 1, compared at the end once the scale has become 2.
  const double normalHeight = tester.sizeOf(find::text("Scaled")).height;

  // Each change pairs a mutation of the tester with a check on the data the builder saw after the
  // next pump. Plain function pointers are enough because the lambdas capture nothing.
  struct Change {
    void (*apply)(ViewTester&);
    bool (*check)(const MediaQueryData&);
  };
  const Change changes[] = {
      {[](ViewTester& t) {
         t.setWindowSize({500, 320});
       },
       [](const MediaQueryData& d) {
         return d.size == Size{500, 320};
       }},
      {[](ViewTester& t) { t.setBrightness(Brightness::dark); },
       [](const MediaQueryData& d) { return d.platformBrightness == Brightness::dark; }},
      {[](ViewTester& t) { t.setTextScale(2); }, [](const MediaQueryData& d) { return d.textScaleFactor == 2; }},
      {[](ViewTester& t) { t.setPadding(EdgeInsets{.top = 24}); },
       [](const MediaQueryData& d) { return d.padding.top == 24; }},
  };
  // Each change must cause a rebuild and be seen by it. The changes add up, so the last pass runs
  // at 500 by 320, dark, with scale 2.
  for (const Change& change : changes) {
    const int before = builds;
    change.apply(tester);
    tester.pump();
    EXPECT_GT(builds, before);
    EXPECT_TRUE(change.check(seen));
  }
  // Doubling the text scale must make the text more than 1.5 times as tall.
  EXPECT_GT(tester.sizeOf(find::text("Scaled")).height, normalHeight * 1.5) << "text scale enlarges text";
}

TEST(MediaQueryScope, SafeAreaPadsAndConsumesTheInsets) {
  // Starting at all ones shows that the builder really overwrote the value.
  EdgeInsets inner{1, 1, 1, 1};
  ViewTester tester;
  // The insets are 30 at the top and 20 at the bottom. The expected rect shows the default window
  // is 800 by 600.
  tester.setPadding(EdgeInsets{.left = 0, .top = 30, .right = 0, .bottom = 20});
  tester.pumpView(SafeArea{.bottom = false, .child = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                              inner = MediaQuery::paddingOf(context);
                                              return SizedBox::expand(SizedBox{.key = "content"});
                                            }}});
  // The top inset pushes the content down to y 30. With bottom off, the content still reaches 600.
  EXPECT_EQ(tester.rectOf(find::byKey(Key("content"))), (Rect{0, 30, 800, 600}));
  // SafeArea removes the insets it applies from the data below it, leaving only the bottom 20.
  EXPECT_EQ(inner, (EdgeInsets{0, 0, 0, 20})) << "the bottom inset was not used, so it stays";
}

}  // namespace
}  // namespace toolkit
