// The app's glass views: which glass settings and shape each surface gets,
// what the lite look draws instead, the round buttons in both looks (taps,
// keys, tooltip), and pictures of all of them in light and dark.
#include "kit/glass.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "kit/glass_perf.h"
#include "kit/ui_kit_test.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::Backdrop;

constexpr Color kLightPage{0xFFFFFFFF};
constexpr Color kDarkPage{0xFF0D0D0F};
constexpr Color kLightInk{0xFF0D0D0F};
constexpr Color kTransparentWhite{0x00FFFFFF};
const IconData kGlyph{.codePoint = 0xe5cd};

BorderRadius corners(double topLeft, double topRight, double bottomRight, double bottomLeft) {
  return {Radius::circular(topLeft), Radius::circular(topRight), Radius::circular(bottomRight),
          Radius::circular(bottomLeft)};
}

// --- the pure pieces ------------------------------------------------------------

struct ButtonSettingsCase {
  Brightness brightness;
  double diameter;
  double thickness;
};

TEST(ButtonGlassSettings, EdgeGrowsWithTheButtonInTheLightThemeAndIsFlatInTheDark) {
  const ButtonSettingsCase cases[] = {
      {Brightness::light, 40, 8.8},  {Brightness::light, 20, 6},  {Brightness::light, 96, 20},
      {Brightness::light, 10, 6},    {Brightness::light, 200, 20}, {Brightness::dark, 40, 0},
      {Brightness::dark, 96, 0},
  };
  for (const auto& c : cases) {
    const GlassSettings s = _buttonGlassSettings(c.brightness, c.diameter);
    const std::string name = std::string(c.brightness == Brightness::dark ? "dark " : "light ") +
                             std::to_string(c.diameter);
    EXPECT_DOUBLE_EQ(s.thickness, c.thickness) << name;
    EXPECT_EQ(s.visibility, 1) << name;
    EXPECT_EQ(s.glassColor, kTransparentWhite) << name;
    EXPECT_EQ(s.blur, 5) << name;
    EXPECT_EQ(s.lightIntensity, 0) << name;
    EXPECT_EQ(s.ambientStrength, 0) << name;
    EXPECT_EQ(s.glowIntensity, 0.75) << name;
    EXPECT_EQ(s.dispersion, 0) << name << ": the kit's 0.01 is turned off";
  }
}

struct ShapeCase {
  const char* name;
  std::optional<BorderRadius> radii;
  GlassShape expected;
};

TEST(ShapeFor, TopLeftRadiusDecidesUnlessOnlyTheTopIsRounded) {
  const ShapeCase cases[] = {
      {"none: 28", std::nullopt, GlassShape::superellipse(28)},
      {"top corners only", corners(20, 20, 0, 0), GlassShape::roundedTop(20)},
      {"all four equal", BorderRadius::circular(16), GlassShape::superellipse(16)},
      {"different everywhere: top-left", corners(10, 20, 30, 40), GlassShape::superellipse(10)},
      {"bottom-left zero, others differ", corners(12, 4, 30, 0), GlassShape::roundedTop(12)},
      {"top-left zero and bottom-left zero: square", corners(0, 20, 20, 0), GlassShape::superellipse(0)},
      {"top-left zero only", corners(0, 20, 20, 20), GlassShape::superellipse(0)},
  };
  for (const auto& c : cases) {
    const GlassShape shape = _shapeFor(c.radii);
    EXPECT_EQ(shape.kind(), c.expected.kind()) << c.name;
    EXPECT_EQ(shape.radius(), c.expected.radius()) << c.name;
  }
}

TEST(GlassVariantText, NamesTheEnumAndTheValue) {
  EXPECT_EQ(toString(GlassVariant::regular), "GlassVariant.regular");
  EXPECT_EQ(toString(GlassVariant::clear), "GlassVariant.clear");
}

// --- the views --------------------------------------------------------------------

class GlassViewTest : public testing::UiKitTest {
 protected:
  // The settings and shape of the glass surface under `surface`'s key.
  const GlassSurface& surfaceOf(const Key& key) const {
    return tester.viewOf<GlassSurface>(find::byType<GlassSurface>().within(find::byKey(key)));
  }
  bool hasGlass(const Finder& under) const { return tester.exists(find::byType<GlassSurface>().within(under)); }
  Color plainFillOf(const Key& key) const {
    return tester.viewOf<ColoredBox>(find::byType<ColoredBox>().within(find::byKey(key))).color;
  }
};

GlassSettings regularOpaque(Color surface, double thickness) {
  return {.visibility = 1,
          .glassColor = surface.withOpacity(0.85),
          .thickness = thickness,
          .blur = 18,
          .lightIntensity = 0,
          .ambientStrength = 0,
          .glowIntensity = 0.75,
          .dispersion = 0};
}

GlassSettings clearSet() {
  return {.visibility = 1,
          .glassColor = kTransparentWhite,
          .thickness = 0,
          .blur = 5,
          .lightIntensity = 0,
          .ambientStrength = 0,
          .glowIntensity = 0.75,
          .dispersion = 0};
}

struct SettingsCase {
  const char* name;
  Brightness brightness;
  GlassVariant variant;
  bool opaque;
  // The surface sits inside a regular opaque glass.
  bool nested;
  GlassSettings expected;
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class LiquidGlassSettingsTest : public GlassViewTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(LiquidGlassSettingsTest, SurfaceUsesTheSetOfItsKind) {
  const SettingsCase& c = GetParam();
  brightness = c.brightness;
  ViewRef inner = LiquidGlass{.variant = c.variant,
                              .opaque = c.opaque,
                              .child = SizedBox{.width = 100, .height = 60},
                              .key = "inner"};
  if (c.nested) {
    inner = LiquidGlass{.variant = GlassVariant::regular,
                        .opaque = true,
                        .child = Padding{.padding = EdgeInsets::all(20), .child = inner}};
  }
  show(Center{.child = inner});
  EXPECT_EQ(surfaceOf("inner").settings, c.expected);
  EXPECT_EQ(surfaceOf("inner").clipBehavior, Clip::antiAlias);
}

GlassSettings appGlassDark() { return testing::appGlassTheme().dark; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, LiquidGlassSettingsTest,
    ::testing::Values(
        SettingsCase{"regular light: the theme's", Brightness::light, GlassVariant::regular, false, false,
                     GlassSettings::defaultLight()},
        SettingsCase{"regular dark: the theme's", Brightness::dark, GlassVariant::regular, false, false,
                     appGlassDark()},
        SettingsCase{"regular inside glass: inherited", Brightness::light, GlassVariant::regular, false, true,
                     regularOpaque(kLightPage, 12)},
        SettingsCase{"regular opaque light", Brightness::light, GlassVariant::regular, true, false,
                     regularOpaque(kLightPage, 12)},
        SettingsCase{"regular opaque dark: no edge", Brightness::dark, GlassVariant::regular, true, false,
                     regularOpaque(kDarkPage, 0)},
        SettingsCase{"clear light", Brightness::light, GlassVariant::clear, false, false, clearSet()},
        SettingsCase{"clear dark", Brightness::dark, GlassVariant::clear, true, false, clearSet()},
        SettingsCase{"clear inside glass: its own", Brightness::light, GlassVariant::clear, false, true, clearSet()}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(GlassViewTest, OpaqueSurfaceKeepsItsOwnSettingsInsideOtherGlass) {
  show(Center{.child = LiquidGlass{.variant = GlassVariant::clear,
                                   .child = Padding{.padding = EdgeInsets::all(20),
                                                    .child = LiquidGlass{.opaque = true,
                                                                         .child = SizedBox{.width = 80, .height = 40},
                                                                         .key = "card"}}}});
  EXPECT_EQ(surfaceOf("card").settings, regularOpaque(kLightPage, 12));
}

struct CornersCase {
  const char* name;
  std::optional<BorderRadius> radii;
  GlassShape glass;
  BorderRadius plain;
};

TEST_F(GlassViewTest, CornersInTheGlassAndTheLiteLook) {
  const CornersCase cases[] = {
      {"none", std::nullopt, GlassShape::superellipse(28), BorderRadius::circular(28)},
      {"top corners only", corners(20, 20, 0, 0), GlassShape::roundedTop(20), corners(20, 20, 0, 0)},
      {"different on every corner", corners(10, 20, 30, 40), GlassShape::superellipse(10), corners(10, 20, 30, 40)},
  };
  for (const auto& c : cases) {
    GlassPerf::lite.set(false);
    show(Center{.child = LiquidGlass{.borderRadius = c.radii, .child = SizedBox{.width = 120, .height = 90}, .key = "g"}});
    EXPECT_EQ(surfaceOf("g").shape, c.glass) << c.name;
    setLite(true);
    EXPECT_FALSE(hasGlass(find::byKey("g"))) << c.name;
    EXPECT_EQ(tester.viewOf<ClipRRect>(find::byType<ClipRRect>().within(find::byKey("g"))).borderRadius, c.plain)
        << c.name;
  }
}

struct PlainCase {
  const char* name;
  Brightness brightness;
  bool opaque;
  GlassVariant variant;
  Color fill;
};

TEST_F(GlassViewTest, LiteLookIsAFlatFillOfThePageColour) {
  const PlainCase cases[] = {
      {"light", Brightness::light, false, GlassVariant::regular, kLightPage.withOpacity(0.55)},
      {"light opaque", Brightness::light, true, GlassVariant::regular, kLightPage.withOpacity(0.92)},
      {"dark", Brightness::dark, false, GlassVariant::regular, kDarkPage.withOpacity(0.55)},
      {"dark opaque", Brightness::dark, true, GlassVariant::regular, kDarkPage.withOpacity(0.92)},
      {"clear plays no part", Brightness::light, false, GlassVariant::clear, kLightPage.withOpacity(0.55)},
      {"clear opaque", Brightness::dark, true, GlassVariant::clear, kDarkPage.withOpacity(0.92)},
  };
  GlassPerf::lite.set(true);
  for (const auto& c : cases) {
    brightness = c.brightness;
    show(Center{.child = LiquidGlass{.variant = c.variant, .opaque = c.opaque,
                                     .child = SizedBox{.width = 120, .height = 90}, .key = "g"}});
    EXPECT_EQ(plainFillOf("g"), c.fill) << c.name;
    EXPECT_EQ(tester.sizeOf(find::byKey("g")), (Size{120, 90})) << c.name << ": as big as its content";
  }
}

TEST_F(GlassViewTest, PaneFillsItsSpaceInBothLooks) {
  for (const bool lite : {false, true}) {
    GlassPerf::lite.set(lite);
    show(Center{.child = SizedBox{.width = 200, .height = 150, .child = GlassPane{.key = "pane"}}});
    EXPECT_EQ(tester.sizeOf(find::byKey("pane")), (Size{200, 150})) << lite;
    if (lite) {
      EXPECT_FALSE(hasGlass(find::byKey("pane")));
      EXPECT_EQ(plainFillOf("pane"), kLightPage.withOpacity(0.55));
    } else {
      EXPECT_EQ(surfaceOf("pane").shape, GlassShape::superellipse(0)) << "square corners";
      EXPECT_EQ(surfaceOf("pane").settings, GlassSettings::defaultLight()) << "inherited: the theme's";
    }
  }
}

// --- GlassIconButton -------------------------------------------------------------

TEST_F(GlassViewTest, IconButtonInBothLooksTapsAndKeys) {
  for (const bool lite : {false, true}) {
    const std::string look = lite ? "lite" : "glass";
    GlassPerf::lite.set(lite);
    int presses = 0;
    show(Center{.child = GlassIconButton{.icon = kGlyph, .onPressed = [&] { ++presses; }, .size = 56,
                                         .iconSize = 26, .key = "b"}});
    EXPECT_EQ(tester.sizeOf(find::byKey("b")), (Size{56, 56})) << look;
    const Icon& icon = tester.viewOf<Icon>(find::byType<Icon>().within(find::byKey("b")));
    EXPECT_EQ(icon.size, 26.0) << look;
    EXPECT_EQ(icon.color, kLightInk) << look;
    if (lite) {
      EXPECT_FALSE(hasGlass(find::byKey("b"))) << look;
      const TextButton& circle = tester.viewOf<TextButton>(find::byType<TextButton>().within(find::byKey("b")));
      EXPECT_EQ(circle.backgroundColor, kLightPage.withOpacity(0.55));
      EXPECT_EQ(circle.borderRadius, BorderRadius::circular(28));
    } else {
      const GlassRoundButton& round = tester.viewOf<GlassRoundButton>(find::byType<GlassRoundButton>());
      EXPECT_EQ(round.diameter, 56);
      EXPECT_EQ(round.settings, _buttonGlassSettings(Brightness::light, 56));
    }
    tester.tap(find::byKey("b"));
    EXPECT_EQ(presses, 1) << look;
    ASSERT_TRUE(tester.sendKey(Keys::tab)) << look << ": Tab reaches it";
    tester.sendKey(Keys::enter);
    tester.sendKey(Keys::space);
    EXPECT_EQ(presses, 3) << look;
    tester.pumpAndSettle();
  }
}

TEST_F(GlassViewTest, IconButtonTooltipShowsWhileTheMouseRests) {
  for (const bool lite : {false, true}) {
    GlassPerf::lite.set(lite);
    show(Center{.child = GlassIconButton{.icon = kGlyph, .onPressed = [] {}, .tooltip = "Close", .key = "b"}});
    tester.hoverAt(tester.centerOf(find::byKey("b")));
    tester.pump(std::chrono::milliseconds(600));
    tester.pump();
    EXPECT_TRUE(tester.exists(find::text("Close"))) << lite;
    tester.mouseExit();
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.exists(find::text("Close"))) << lite;
  }
}

// --- GlassControlButton ----------------------------------------------------------

TEST_F(GlassViewTest, ControlButtonTintsItsChild) {
  struct Case {
    const char* name;
    bool active;
    bool lite;
    Color tint;
  };
  const Case cases[] = {
      {"active glass: page colour", true, false, kLightPage},
      {"active lite: page colour", true, true, kLightPage},
      {"inactive glass: ink", false, false, kLightInk},
      {"inactive lite: ink", false, true, kLightInk},
  };
  for (const auto& c : cases) {
    GlassPerf::lite.set(c.lite);
    TextStyle text;
    IconThemeData icons;
    show(Center{.child = GlassControlButton{.onPressed = [] {}, .size = 64, .active = c.active,
                                            .child = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                              text = DefaultTextStyle::of(context).style;
                                              icons = IconTheme::of(context);
                                              return Text{.text = "1×"};
                                            }},
                                            .key = "b"}});
    EXPECT_EQ(text.color, c.tint) << c.name;
    EXPECT_EQ(text.fontWeight, FontWeight::w600) << c.name;
    EXPECT_EQ(icons.color, c.tint) << c.name;
    EXPECT_EQ(tester.sizeOf(find::byKey("b")), (Size{64, 64})) << c.name;
    const Rect button = tester.rectOf(find::byKey("b"));
    EXPECT_NEAR(tester.centerOf(find::text("1×")).x, button.center().x, 0.5) << c.name << ": centred";
    EXPECT_NEAR(tester.centerOf(find::text("1×")).y, button.center().y, 0.5) << c.name << ": centred";
  }
}

TEST_F(GlassViewTest, InactiveControlButtonIsTheKitsOvalButtonOrAPlainCircle) {
  struct Case {
    const char* name;
    bool prominent;
    GlassButtonStyle style;
    double plainAlpha;
  };
  const Case cases[] = {
      {"filled", false, GlassButtonStyle::filled, 0.55},
      {"prominent", true, GlassButtonStyle::prominent, 0.85},
  };
  for (const auto& c : cases) {
    GlassPerf::lite.set(false);
    show(Center{.child = GlassControlButton{.onPressed = [] {}, .size = 72, .prominent = c.prominent,
                                            .child = Icon{.icon = kGlyph}, .key = "b"}});
    const GlassButton& glass = tester.viewOf<GlassButton>(find::byType<GlassButton>());
    EXPECT_EQ(glass.style, c.style) << c.name;
    EXPECT_EQ(glass.shape, GlassShape::oval()) << c.name;
    EXPECT_EQ(glass.width, 72.0) << c.name;
    EXPECT_EQ(glass.height, 72.0) << c.name;
    EXPECT_EQ(glass.settings, _buttonGlassSettings(Brightness::light, 72)) << c.name;

    setLite(true);
    EXPECT_FALSE(hasGlass(find::byKey("b"))) << c.name;
    const TextButton& circle = tester.viewOf<TextButton>(find::byType<TextButton>().within(find::byKey("b")));
    EXPECT_EQ(circle.backgroundColor, kLightPage.withOpacity(c.plainAlpha)) << c.name;
    EXPECT_EQ(tester.sizeOf(find::byKey("b")), (Size{72, 72})) << c.name;
  }
}

TEST_F(GlassViewTest, ControlButtonWithoutAnActionLooksEnabledAndDoesNothing) {
  for (const bool lite : {false, true}) {
    GlassPerf::lite.set(lite);
    show(Center{.child = GlassControlButton{.size = 48, .child = Icon{.icon = kGlyph}, .key = "b"}});
    if (!lite) {
      EXPECT_TRUE(tester.viewOf<GlassButton>(find::byType<GlassButton>()).enabled()) << "the normal glass look";
    }
    EXPECT_FALSE(tester.exists(find::byType<Opacity>().within(find::byKey("b")))) << lite << ": not dimmed";
    tester.tap(find::byKey("b"));
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.takeException()) << lite;
  }
}

TEST_F(GlassViewTest, ActiveControlButtonLooksTheSameInBothLooksAndActs) {
  int presses = 0;
  const ViewRef button = Center{.child = GlassControlButton{.onPressed = [&] { ++presses; }, .size = 56,
                                                            .active = true, .child = Icon{.icon = kGlyph},
                                                            .key = "b"}};
  show(button, Backdrop::busy);
  const engine::Image glass = tester.captureImage();
  setLite(true);
  const engine::Image lite = tester.captureImage();
  const Rect r = tester.rectOf(find::byKey("b"));
  for (int y = int(r.top); y < int(r.bottom); y += 3) {
    for (int x = int(r.left); x < int(r.right); x += 3) {
      ASSERT_EQ(glass.pixelAt(x, y), lite.pixelAt(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(lite.pixelAt(int(r.center().x), int(r.top) + 6), kLightInk) << "an ink circle";
  tester.tap(find::byKey("b"));
  EXPECT_EQ(presses, 1);
  tester.pumpAndSettle();
}

// --- pictures -------------------------------------------------------------------

ViewRef gallery() {
  return Padding{
      .padding = EdgeInsets::all(24),
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 16,
          .children = {
              LiquidGlass{.child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "regular"}}}},
              LiquidGlass{.borderRadius = BorderRadius::circular(24), .opaque = true,
                          .child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "regular opaque"}}}},
              LiquidGlass{.borderRadius = BorderRadius::circular(16), .variant = GlassVariant::clear,
                          .child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "clear"}}}},
              LiquidGlass{.borderRadius = corners(20, 20, 0, 0), .opaque = true,
                          .child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "sheet top"}}}},
              SizedBox{.height = 80, .child = GlassPane{}},
              Row{.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                  .children = {GlassIconButton{.icon = kGlyph, .onPressed = [] {}},
                               GlassIconButton{.icon = kGlyph, .onPressed = [] {}, .size = 56, .iconSize = 28},
                               GlassControlButton{.onPressed = [] {}, .size = 48, .child = Text{.text = "1×"}},
                               GlassControlButton{.onPressed = [] {}, .size = 64, .prominent = true,
                                                  .child = Icon{.icon = IconData{.codePoint = 0xe037}, .size = 32}},
                               GlassControlButton{.onPressed = [] {}, .size = 48, .active = true,
                                                  .child = Icon{.icon = IconData{.codePoint = 0xe043}}}}}}}};
}

TEST_F(GlassViewTest, PicturesInLightAndDarkGlassAndLite) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    for (const bool lite : {false, true}) {
      brightness = b;
      GlassPerf::lite.set(lite);
      show(gallery(), Backdrop::busy);
      tester.capturePng(picturePath(std::string("glass_views_") + (b == Brightness::dark ? "dark" : "light") +
                                    (lite ? "_lite" : "")));
    }
  }
}

}  // namespace
}  // namespace quibs
