// SettingsGroup, SettingsRow and SettingsToggleRow: the title, the glass
// group and its hairlines, the rows' parts, taps and keys, the toggle row
// keeping no state, right-to-left layout, and pictures.
#include "kit/settings_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/menus.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/ui_kit_test.h"
#include "toolkit/controls/divider.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/paint/transform.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::Backdrop;

// These are the light theme's ink, page and muted colours that the assertions expect. kInk equals
// the light theme's secondary colour in the theme tests.
constexpr Color kInk{0xFF0D0D0F};
constexpr Color kPage{0xFFFFFFFF};
constexpr Color kMuted{0xFF6E6E76};
// The badge glyph every helper row uses, so iconShowing(kSpeed) counts badges.
const IconData kSpeed{.codePoint = 0xe9e4};

// Matches Icon views by glyph, so badges and chevrons can be counted apart even though both are
// Icons.
Finder iconShowing(const IconData& glyph) {
  return find::byPredicate("an icon showing a glyph", [glyph](const Node& node) {
    const Icon* icon = node.view()->as<Icon>();
    return icon && icon->icon == glyph;
  });
}

class SettingsTest : public testing::UiKitTest {
 protected:
  // The 16 px padding keeps the group off the window edges. Tests call this repeatedly in loops,
  // each time expecting to see only the new group.
  void showGroup(SettingsGroup group) { show(Padding{.padding = EdgeInsets::all(16), .child = std::move(group)}); }
  // Each row is keyed by its label so that byKey can find it, and a tap appends the label to taps.
  // The label is captured by value because the callback outlives this call.
  ViewRef row(const std::string& label, std::optional<std::string> value = std::nullopt) {
    return SettingsRow{.icon = kSpeed,
                       .label = label,
                       .value = std::move(value),
                       .onTap = [this, label] { taps.push_back(label); },
                       .key = label};
  }
  // The callback records the value the row asks for in changes. The row's own value is fixed at
  // construction, so a test must rebuild to show a change.
  ViewRef toggle(const std::string& label, bool value) {
    return SettingsToggleRow{.icon = kSpeed,
                             .label = label,
                             .value = value,
                             .onChanged = [this](bool on) { changes.push_back(on); },
                             .key = label};
  }

  std::vector<std::string> taps;
  std::vector<bool> changes;
};

// For n rows the expected divider count is n − 1: 1 row gives 0, 2 give 1, 3 give 2. The first
// row's top and the last row's bottom must meet the glass edges, so no hairline sits outside the
// rows.
TEST_F(SettingsTest, AHairlineBetweenEveryTwoRowsOnly) {
  struct Case {
    const char* name;
    int rows;
    std::size_t dividers;
  };
  const Case cases[] = {{"one child", 1, 0}, {"two", 2, 1}, {"three children", 3, 2}};
  for (const auto& c : cases) {
    std::vector<ViewRef> children;
    for (int i = 0; i < c.rows; ++i) children.push_back(row("Row " + std::to_string(i)));
    showGroup(SettingsGroup{.children = children});
    EXPECT_EQ(tester.count(find::byType<Divider>()), c.dividers) << c.name;
    // The hairlines lie between rows: none above the first or after the last.
    const Rect group = tester.rectOf(find::byType<LiquidGlass>());
    EXPECT_NEAR(tester.rectOf(find::byKey("Row 0")).top, group.top, 0.01) << c.name;
    EXPECT_NEAR(tester.rectOf(find::byKey("Row " + std::to_string(c.rows - 1))).bottom, group.bottom, 0.01) << c.name;
  }
}

TEST_F(SettingsTest, HairlineStyleAndIndentInBothDirections) {
  // lang is a std::string rather than a const char*, so lang == "en" compares text, not pointers.
  for (const std::string lang : {"en", "ar"}) {
    language = lang;
    showGroup(SettingsGroup{.children = {row("Speed"), row("Quality")}});
    const Divider& divider = tester.viewOf<Divider>(find::byType<Divider>());
    EXPECT_EQ(divider.thickness, 0.5) << lang;
    EXPECT_EQ(divider.color, kInk.withOpacity(0.08)) << lang;
    const Rect group = tester.rectOf(find::byType<LiquidGlass>());
    const Rect line = tester.rectOf(find::byType<Divider>());
    const Rect label = tester.rectOf(find::text("Quality"));
    if (lang == "en") {
      // Labels begin 58 px from the group's start, so the line's start must match the label's
      // leading edge within half a pixel. In Arabic the same distance is measured from the right
      // edge.
      EXPECT_NEAR(line.left - group.left, 58, 0.01) << "starts under the labels";
      EXPECT_NEAR(line.left, label.left, 0.5);
      EXPECT_NEAR(line.right, group.right, 0.01);
    } else {
      EXPECT_NEAR(group.right - line.right, 58, 0.01) << "from the start: the right in Arabic";
      EXPECT_NEAR(line.right, label.right, 0.5);
      EXPECT_NEAR(line.left, group.left, 0.01);
    }
  }
}

TEST_F(SettingsTest, TitleInUpperCaseMutedOrNoneAtAll) {
  // ß upper-cases to SS, so the title is expected as "PLAYBACK STRASSE". This means full case
  // mapping, not a character-by-character swap.
  showGroup(SettingsGroup{.title = "Playback straße", .children = {row("Speed")}});
  ASSERT_TRUE(tester.exists(find::text("PLAYBACK STRASSE")));
  const Text& title = tester.viewOf<Text>(find::text("PLAYBACK STRASSE"));
  const TextStyle& small = testing::appTheme(Brightness::light).textTheme.labelSmall;
  EXPECT_EQ(title.style.color, kMuted);
  EXPECT_EQ(title.style.letterSpacing, 0.6);
  EXPECT_EQ(title.style.fontSize, small.fontSize) << "the small label style";
  // The title sits wholly above the glass. Without a title, the glass top must meet the group's
  // top.
  EXPECT_LT(tester.rectOf(find::text("PLAYBACK STRASSE")).bottom, tester.rectOf(find::byType<LiquidGlass>()).top);
  const LiquidGlass& glass = tester.viewOf<LiquidGlass>(find::byType<LiquidGlass>());
  EXPECT_EQ(glass.borderRadius, AppStyle::borderL);
  EXPECT_EQ(glass.variant, GlassVariant::regular);
  EXPECT_FALSE(glass.opaque);

  showGroup(SettingsGroup{.children = {row("Speed")}});
  EXPECT_EQ(tester.count(find::byType<Text>().within(find::byType<SettingsGroup>())), 1u) << "only the row's label";
  EXPECT_NEAR(tester.rectOf(find::byType<LiquidGlass>()).top, tester.rectOf(find::byType<SettingsGroup>()).top, 0.01);
}

TEST_F(SettingsTest, RowPartsWithAndWithoutAValue) {
  showGroup(SettingsGroup{.children = {row("Speed", "1.25×"), row("Language")}});
  // The three texts are Speed, 1.25× and Language; the second row has no value text.
  EXPECT_EQ(tester.count(find::byType<Text>().within(find::byType<SettingsRow>())), 3u);
  const Text& value = tester.viewOf<Text>(find::text("1.25×"));
  EXPECT_EQ(value.style.color, kInk.withOpacity(0.6));
  EXPECT_EQ(value.style.fontSize, 14.0);
  const Text& label = tester.viewOf<Text>(find::text("Language"));
  EXPECT_EQ(label.style.color, kInk);
  EXPECT_EQ(label.style.fontSize, 16.0);
  EXPECT_EQ(label.style.fontWeight, FontWeight::w400) << "a plain label, not a button's bold";
  EXPECT_EQ(value.style.fontWeight, FontWeight::w400);
  EXPECT_EQ(label.maxLines, std::optional<std::size_t>(1));
  EXPECT_EQ(label.overflow, std::optional<TextOverflow>(TextOverflow::ellipsis));
  // Both rows get a chevron, whether or not they have a value.
  EXPECT_EQ(tester.count(iconShowing(AppIcons::chevron_right)), 2u);
  const auto chevrons = tester.findAll(iconShowing(AppIcons::chevron_right));
  EXPECT_EQ(chevrons[0]->view()->as<Icon>()->size, 20.0);
  EXPECT_EQ(chevrons[0]->view()->as<Icon>()->color, kInk.withOpacity(0.4));
  // The badge: 30 × 30, the ink at 0.12, an 18 px ink glyph.
  const auto badges = tester.findAll(iconShowing(kSpeed));
  ASSERT_EQ(badges.size(), 2u);
  EXPECT_EQ(badges[0]->view()->as<Icon>()->size, 18.0);
  EXPECT_EQ(badges[0]->view()->as<Icon>()->color, kInk);
  // Badge boxes are told apart by the AppStyle::borderS radius, and exactly one is expected per
  // row.
  const auto boxes = tester.findAll(find::byPredicate("the badge box", [](const Node& node) {
    const DecoratedBox* box = node.view()->as<DecoratedBox>();
    return box && box->decoration.borderRadius == AppStyle::borderS;
  }));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->view()->as<DecoratedBox>()->decoration.color, kInk.withOpacity(0.12));
  EXPECT_EQ(boxes[0]->renderBox()->size(), (Size{30, 30}));
}

// destructive recolours only the badge glyph and the label. The value and the chevron keep their
// usual ink tints.
TEST_F(SettingsTest, ADestructiveRowDrawsItsBadgeAndLabelInRed) {
  showGroup(SettingsGroup{
      .children = {SettingsRow{.icon = kSpeed, .label = "Log Out", .value = "ann", .destructive = true}}});
  EXPECT_EQ(tester.viewOf<Text>(find::text("Log Out")).style.color, kDestructiveRed);
  EXPECT_EQ(tester.viewOf<Icon>(iconShowing(kSpeed)).color, kDestructiveRed);
  EXPECT_EQ(tester.viewOf<Text>(find::text("ann")).style.color, kInk.withOpacity(0.6)) << "the value keeps the ink";
  EXPECT_EQ(tester.viewOf<Icon>(iconShowing(AppIcons::chevron_right)).color, kInk.withOpacity(0.4));
}

TEST_F(SettingsTest, ChevronPointsForwardInTheReadingDirection) {
  struct Case {
    const char* language;
    bool mirrored;
  };
  for (const Case c : {Case{"en", false}, Case{"ar", true}}) {
    language = c.language;
    showGroup(SettingsGroup{.children = {row("Speed")}});
    const Rect rowRect = tester.rectOf(find::byType<SettingsRow>());
    const Rect chevron = tester.rectOf(iconShowing(AppIcons::chevron_right));
    const Rect label = tester.rectOf(find::text("Speed"));
    // In Arabic the chevron is mirrored by a Transform and placed left of the label. In English
    // there is no Transform and it sits to the right.
    EXPECT_EQ(tester.exists(find::byType<Transform>().within(iconShowing(AppIcons::chevron_right))), c.mirrored)
        << c.language;
    if (c.mirrored) {
      EXPECT_LT(chevron.center().x, rowRect.center().x) << "at the left end";
      EXPECT_LT(chevron.right, label.left);
    } else {
      EXPECT_GT(chevron.center().x, rowRect.center().x) << "at the right end";
      EXPECT_GT(chevron.left, label.right);
    }
  }
}

TEST_F(SettingsTest, ARowRunsItsActionFromAnywhereAndFromTheKeyboard) {
  showGroup(SettingsGroup{.children = {row("Speed", "1×"), row("Language")}});
  tester.tap(find::text("Speed"));
  tester.tap(find::text("1×"));
  const Rect language = tester.rectOf(find::byKey("Language"));
  // Mouse taps at the far corner and near the badge show that the whole row is the hit area, not
  // just its text.
  tester.tapAt({language.right - 4, language.top + 4}, PointerDeviceKind::mouse);    // the far corner
  tester.tapAt({language.left + 4, language.center().y}, PointerDeviceKind::mouse);  // by the badge
  EXPECT_EQ(taps, (std::vector<std::string>{"Speed", "Speed", "Language", "Language"}));

  // The first tab lands on Speed and the second on Language. Enter and Space both activate the
  // focused row and append its label to taps.
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  tester.sendKey(Keys::enter);
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  tester.sendKey(Keys::space);
  EXPECT_EQ(taps, (std::vector<std::string>{"Speed", "Speed", "Language", "Language", "Speed", "Language"}));
  tester.pumpAndSettle();
}

TEST_F(SettingsTest, ToggleRowAsksForTheOppositeAndKeepsNoState) {
  struct Case {
    const char* name;
    bool value;
    bool onLabel;
  };
  // Every pairing of state and tap target is tried. The callback must get the opposite of value
  // exactly once, and the switch must still show value because the row keeps none.
  const Case cases[] = {
      {"label of an on row", true, true},
      {"label of an off row", false, true},
      {"switch of an on row", true, false},
      {"switch of an off row", false, false},
  };
  for (const auto& c : cases) {
    changes.clear();
    showGroup(SettingsGroup{.children = {toggle("Autoplay", c.value)}});
    tester.tap(c.onLabel ? find::text("Autoplay") : find::byType<GlassSwitch>());
    tester.pumpAndSettle();
    EXPECT_EQ(changes, (std::vector<bool>{!c.value})) << c.name;
    EXPECT_EQ(tester.viewOf<GlassSwitch>(find::byType<GlassSwitch>()).value, c.value)
        << c.name << ": unchanged until the caller rebuilds";
  }
}

TEST_F(SettingsTest, ToggleRowSwitchLookAndOneKeyboardStop) {
  showGroup(SettingsGroup{.children = {row("Speed"), toggle("Autoplay", false), row("Language")}});
  const GlassSwitch& toggleSwitch = tester.viewOf<GlassSwitch>(find::byType<GlassSwitch>());
  // The size is checked both as set on the view and as laid out, so the row must not stretch the
  // switch beyond 58 × 26.
  EXPECT_EQ(toggleSwitch.width, 58);
  EXPECT_EQ(toggleSwitch.height, 26);
  EXPECT_EQ(toggleSwitch.inactiveTrackColor, kPage);
  EXPECT_EQ(toggleSwitch.activeTrackColor, kInk.withOpacity(0.8));
  EXPECT_EQ(toggleSwitch.thumbColor, Color(0xFFFFFFFF));
  EXPECT_EQ(tester.sizeOf(find::byType<GlassSwitch>()), (Size{58, 26}));

  // The toggle row gives one focus stop, on its switch, so the third tab goes straight to
  // Language.
  ASSERT_TRUE(tester.sendKey(Keys::tab));  // Speed
  ASSERT_TRUE(tester.sendKey(Keys::tab));  // the switch
  tester.sendKey(Keys::space);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  ASSERT_TRUE(tester.sendKey(Keys::tab));  // Language: one stop for the toggle row
  tester.sendKey(Keys::enter);
  EXPECT_EQ(taps, (std::vector<std::string>{"Language"}));
  tester.pumpAndSettle();
}

// Takes four pictures, light and dark each in en and ar, with a long label that cannot fit on one
// line. A fifth picture follows in the glass lite mode.
TEST_F(SettingsTest, PicturesInLightAndDarkBothDirections) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    for (const std::string lang : {"en", "ar"}) {
      brightness = b;
      language = lang;
      showGroup(SettingsGroup{.title = "Playback",
                              .children = {row("Speed", "1.25×"), toggle("Autoplay", true), toggle("Shuffle", false),
                                           row("A very long setting name that cannot fit on one line")}});
      tester.pumpAndSettle();
      tester.capturePng(
          picturePath("settings_group_" + std::string(b == Brightness::dark ? "dark" : "light") + "_" + lang));
    }
  }
  // lite is set only after the loop, so the four main pictures use full glass. Brightness and
  // language are reset so the lite picture differs only in that mode.
  glass->lite.set(true);
  brightness = Brightness::light;
  language = "en";
  showGroup(SettingsGroup{.title = "Playback", .children = {row("Speed", "1.25×"), toggle("Autoplay", true)}});
  tester.pumpAndSettle();
  tester.capturePng(picturePath("settings_group_light_en_lite"));
}

}  // namespace
}  // namespace quibs
