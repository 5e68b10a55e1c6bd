// The app's two themes and AppStyle: every colour role, the theme-wide
// settings, the shared radii and shadows, and what a themed view draws.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/theme/base.h"
#include "kit/theme/dark.h"
#include "kit/theme/light.h"
#include "kit/theme/style.h"
#include "toolkit/controls/divider.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using toolkit::Brightness;
using toolkit::Color;
using toolkit::ColorScheme;
using toolkit::ThemeData;

// The page and ink colours of the two themes: light has a kWhite page with kNearBlack ink, and
// dark swaps them.
constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kNearBlack{0xFF0D0D0F};

// One row of the colour-role table: the role and its light and dark values.
struct RoleCase {
  const char* role;
  // A pointer to member lets one test body read any ColorScheme role from both built themes.
  Color ColorScheme::*member;
  Color light;
  Color dark;
};

// Lets gtest print the role name instead of the struct's bytes.
void PrintTo(const RoleCase& c, std::ostream* out) { *out << c.role; }

class ColorRoleTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(ColorRoleTest, HoldsTheTableValueInBothThemes) {
  const RoleCase& c = GetParam();
  // Each call builds a fresh theme, so this checks the builder itself rather than the cached
  // themes.
  EXPECT_EQ(buildAppTheme(Brightness::light).colorScheme.*c.member, c.light);
  EXPECT_EQ(buildAppTheme(Brightness::dark).colorScheme.*c.member, c.dark);
}

// Page roles are white in light and near-black in dark, and ink roles are the reverse. Both
// outline roles are transparent in dark, which is why dividers vanish there.
INSTANTIATE_TEST_SUITE_P(
    Roles, ColorRoleTest,
    ::testing::Values(
        // The page colour.
        RoleCase{"primary", &ColorScheme::primary, kWhite, kNearBlack},
        RoleCase{"onSecondary", &ColorScheme::onSecondary, kWhite, kNearBlack},
        RoleCase{"surface", &ColorScheme::surface, kWhite, kNearBlack},
        // The ink colour.
        RoleCase{"onPrimary", &ColorScheme::onPrimary, kNearBlack, kWhite},
        RoleCase{"secondary", &ColorScheme::secondary, kNearBlack, kWhite},
        RoleCase{"onSurface", &ColorScheme::onSurface, kNearBlack, kWhite},
        RoleCase{"onTertiary", &ColorScheme::onTertiary, kNearBlack, kWhite},
        RoleCase{"onTertiaryContainer", &ColorScheme::onTertiaryContainer, kNearBlack, kWhite},
        // Fills, hairlines, muted text, errors.
        RoleCase{"tertiary", &ColorScheme::tertiary, Color(0xFFF2F2F4), Color(0xFF1C1C1F)},
        RoleCase{"tertiaryContainer", &ColorScheme::tertiaryContainer, Color(0xFFE6E6EA), Color(0xFF2A2A2E)},
        RoleCase{"outline", &ColorScheme::outline, Color(0xFFD9D9DE), Color::transparent()},
        RoleCase{"outlineVariant", &ColorScheme::outlineVariant, Color(0xFFD9D9DE), Color::transparent()},
        RoleCase{"onSurfaceVariant", &ColorScheme::onSurfaceVariant, Color(0xFF6E6E76), Color(0xFF9A9AA1)},
        RoleCase{"error", &ColorScheme::error, Color(0xFFD92D20), Color(0xFFFF5A52)},
        RoleCase{"onError", &ColorScheme::onError, kWhite, kWhite},
        // Roles the table leaves out follow from it, never the toolkit's
        // purple defaults.
        RoleCase{"primaryContainer", &ColorScheme::primaryContainer, kWhite, kNearBlack},
        RoleCase{"onPrimaryContainer", &ColorScheme::onPrimaryContainer, kNearBlack, kWhite},
        RoleCase{"secondaryContainer", &ColorScheme::secondaryContainer, kNearBlack, kWhite},
        RoleCase{"onSecondaryContainer", &ColorScheme::onSecondaryContainer, kWhite, kNearBlack},
        RoleCase{"inverseSurface", &ColorScheme::inverseSurface, kNearBlack, kWhite},
        RoleCase{"onInverseSurface", &ColorScheme::onInverseSurface, kWhite, kNearBlack},
        RoleCase{"shadow", &ColorScheme::shadow, Color(0xFF000000), Color(0xFF000000)},
        RoleCase{"scrim", &ColorScheme::scrim, Color(0xFF000000), Color(0xFF000000)}));

// Runs once per brightness. The expectations are written against the scheme's own page and ink
// colours, so one body covers both themes.
class ThemeWideTest : public ::testing::TestWithParam<Brightness> {};

TEST_P(ThemeWideTest, SettingsFollowThePageInkAndMutedColours) {
  const Brightness brightness = GetParam();
  const ThemeData theme = buildAppTheme(brightness);
  const ColorScheme& s = theme.colorScheme;
  const Color page = s.primary;
  const Color ink = s.secondary;

  EXPECT_EQ(theme.brightness, brightness);
  EXPECT_EQ(s.brightness, brightness);
  EXPECT_EQ(theme.fontFamily, "Inter");
  EXPECT_EQ(theme.primaryColor, page);
  EXPECT_EQ(theme.scaffoldBackgroundColor, page);
  EXPECT_EQ(theme.canvasColor, page);
  EXPECT_EQ(theme.cardColor, s.tertiary);
  EXPECT_EQ(theme.dividerColor, s.outline);
  EXPECT_EQ(theme.hintColor, s.onSurfaceVariant);
  // withAlpha takes a value from 0 to 255: 20/255 ≈ 0.08, 15/255 ≈ 0.06 and 10/255 ≈ 0.04.
  EXPECT_EQ(theme.splashColor, ink.withAlpha(20)) << "ink at 0.08";
  EXPECT_EQ(theme.highlightColor, ink.withAlpha(15)) << "ink at 0.06";
  EXPECT_EQ(theme.hoverColor, ink.withAlpha(10)) << "ink at 0.04";
  EXPECT_EQ(theme.iconTheme.color, ink);

  const toolkit::TextTheme& t = theme.textTheme;
  // All fifteen text styles must carry the Inter font and the ink colour. Any style left at the
  // toolkit's default would fail here.
  for (const toolkit::TextStyle* style :
       {&t.displayLarge, &t.displayMedium, &t.displaySmall, &t.headlineLarge, &t.headlineMedium, &t.headlineSmall,
        &t.titleLarge, &t.titleMedium, &t.titleSmall, &t.bodyLarge, &t.bodyMedium, &t.bodySmall, &t.labelLarge,
        &t.labelMedium, &t.labelSmall}) {
    EXPECT_EQ(style->fontFamily, "Inter");
    EXPECT_EQ(style->color, ink);
  }
}

TEST_P(ThemeWideTest, ControlsAreDrawnInTheInkNotThePageColour) {
  const Brightness brightness = GetParam();
  const ThemeData theme = buildAppTheme(brightness);
  const ColorScheme& s = theme.colorScheme;
  const Color ink = s.secondary;

  EXPECT_EQ(theme.textSelection.cursorColor, ink);
  // 64/255 ≈ 0.25 for the selection highlight.
  EXPECT_EQ(theme.textSelection.selectionColor, ink.withAlpha(64)) << "ink at 0.25";

  const toolkit::InputDecorationThemeData& field = theme.inputDecoration;
  EXPECT_EQ(field.fillColor, s.tertiary);
  EXPECT_EQ(field.borderRadius, toolkit::BorderRadius::circular(12));
  EXPECT_EQ(field.enabledBorder, std::nullopt) << "no border while idle";
  // The focused border differs by brightness: light shows a 1 px ink border and dark shows none.
  if (brightness == Brightness::light) {
    EXPECT_EQ(field.focusedBorder, (toolkit::BorderSide{ink, 1}));
  } else {
    EXPECT_EQ(field.focusedBorder, std::nullopt) << "no border when focused either";
  }
  EXPECT_EQ(field.hintColor, s.onSurfaceVariant);
  EXPECT_EQ(field.iconColor, s.onSurfaceVariant);

  EXPECT_EQ(theme.progressIndicator.color, ink);
  EXPECT_EQ(theme.switchTheme.thumbOn, s.primary);
  EXPECT_EQ(theme.switchTheme.thumbOff, s.onSurfaceVariant);
  EXPECT_EQ(theme.switchTheme.trackOn, ink);
  EXPECT_EQ(theme.switchTheme.trackOff, s.tertiary);
  EXPECT_EQ(theme.divider.thickness, 1);
  EXPECT_EQ(theme.divider.space, 1);

  const toolkit::PopupMenuThemeData& menu = theme.popupMenu;
  EXPECT_EQ(menu.color, s.tertiaryContainer);
  EXPECT_EQ(menu.radius, 16);
  EXPECT_EQ(menu.elevation, 8);
  // The menu's shadow colours equal the floating shadow colours for the same brightness in the
  // last test.
  EXPECT_EQ(menu.shadowColor, Color(brightness == Brightness::dark ? 0x8C000000 : 0x40000000));
  ASSERT_TRUE(menu.textStyle.has_value());
  EXPECT_EQ(menu.textStyle->color, ink);
  EXPECT_EQ(menu.textStyle->fontSize, 14);
  EXPECT_EQ(menu.textStyle->fontFamily, "Inter");
}

// The name generator turns the brightness into "light" or "dark" in test names.
INSTANTIATE_TEST_SUITE_P(Brightnesses, ThemeWideTest, ::testing::Values(Brightness::light, Brightness::dark),
                         [](const auto& info) { return info.param == Brightness::light ? "light" : "dark"; });

TEST(AppThemes, AreBuiltOnceAndMatchTheBuilder) {
  // The same address on every call shows each theme is built once and reused. Equality with
  // buildAppTheme shows the stored theme matches the builder's output.
  EXPECT_EQ(&lightTheme(), &lightTheme());
  EXPECT_EQ(&darkTheme(), &darkTheme());
  EXPECT_EQ(lightTheme(), buildAppTheme(Brightness::light));
  EXPECT_EQ(darkTheme(), buildAppTheme(Brightness::dark));
  EXPECT_EQ(lightTheme().brightness, Brightness::light);
  EXPECT_EQ(darkTheme().brightness, Brightness::dark);
}

// A divider as the theme sets it (no size of its own) across the top of a
// page-coloured window: its height and the pixel on its line.
struct DrawnDivider {
  double height;
  Color line;
};

// Uses its own 100 × 20 tester so the divider lies across the top row. The pixel at (50, 0) is the
// middle of its line.
DrawnDivider drawDivider(const ThemeData& theme) {
  toolkit::ViewTester tester({.windowSize = {100, 20}});
  tester.pumpView(toolkit::Theme{
      .data = theme,
      .child = toolkit::ColoredBox{
          .color = theme.scaffoldBackgroundColor,
          .child = toolkit::Align{.alignment = toolkit::Alignment::topLeft(),
                                  .child = toolkit::SizedBox{.width = 100, .child = toolkit::Divider{}}}}});
  // The divider's height comes from the theme's divider space, since the Divider is given no size.
  return {tester.sizeOf(toolkit::find::byType<toolkit::Divider>()).height, tester.captureImage().pixelAt(50, 0)};
}

TEST(AppThemes, DividersShowInTheLightThemeAndVanishInTheDark) {
  const DrawnDivider light = drawDivider(lightTheme());
  // Light draws its outline colour. In dark the outline is transparent, so the sampled pixel is
  // the page colour, kNearBlack.
  EXPECT_EQ(light.height, 1) << "a 1 px line in 1 px of space";
  EXPECT_EQ(light.line, Color(0xFFD9D9DE));
  const DrawnDivider dark = drawDivider(darkTheme());
  EXPECT_EQ(dark.height, 1);
  EXPECT_EQ(dark.line, kNearBlack) << "the page shows through";
}

// Each radius must be circular and equal on all four corners: borderS 8, borderM 12, borderL 16.
TEST(AppStyle, RadiiAreRoundOnAllFourCorners) {
  const struct {
    const char* name;
    toolkit::BorderRadius radius;
    double value;
  } cases[] = {
      {"borderS", AppStyle::borderS, 8}, {"borderM", AppStyle::borderM, 12}, {"borderL", AppStyle::borderL, 16}};
  for (const auto& c : cases) {
    const toolkit::Radius r = toolkit::Radius::circular(c.value);
    EXPECT_EQ(c.radius, (toolkit::BorderRadius{r, r, r, r})) << c.name;
  }
}

TEST(AppStyle, ChipFillIsTheSchemesInkAtEightPercent) {
  // The top byte 0x14 is alpha 20, the same ink at 0.08 as the splash colour. The lower bytes are
  // the scheme's secondary colour.
  EXPECT_EQ(AppStyle::chipFill(lightTheme().colorScheme), Color(0x140D0D0F));
  EXPECT_EQ(AppStyle::chipFill(darkTheme().colorScheme), Color(0x14FFFFFF));
  // It reads the scheme it is given, not a fixed theme.
  ColorScheme other = lightTheme().colorScheme;
  // Changing only secondary changes the result, which shows that chipFill takes its ink from the
  // scheme it is given.
  other.secondary = Color(0xFFFF0000);
  EXPECT_EQ(AppStyle::chipFill(other), Color(0x14FF0000));
}

TEST(AppStyle, ShadowsDependOnTheBrightness) {
  using toolkit::BoxShadow;
  const struct {
    const char* name;
    std::vector<BoxShadow> shadows;
    std::vector<BoxShadow> expected;
  } cases[] = {
      {"card, light",
       AppStyle::cardShadow(Brightness::light),
       {BoxShadow{.color = Color(0x1A000000), .offset = {0, 3}, .blurRadius = 10}}},
      {"card, dark",
       AppStyle::cardShadow(Brightness::dark),
       {BoxShadow{.color = Color(0x66000000), .offset = {0, 3}, .blurRadius = 10}}},
      {"floating, light",
       AppStyle::floatingShadow(Brightness::light),
       {BoxShadow{.color = Color(0x40000000), .offset = {0, 10}, .blurRadius = 24}}},
      {"floating, dark",
       AppStyle::floatingShadow(Brightness::dark),
       {BoxShadow{.color = Color(0x8C000000), .offset = {0, 10}, .blurRadius = 24}}},
  };
  // Each case compares the whole shadow list, so an extra shadow, or a changed offset or blur,
  // fails. Only the colour is expected to depend on the brightness.
  for (const auto& c : cases) EXPECT_EQ(c.shadows, c.expected) << c.name;
}

}  // namespace
}  // namespace quibs
