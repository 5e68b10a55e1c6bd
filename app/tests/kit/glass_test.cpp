// The app's glass views: which glass settings and shape each surface gets,
// what the lite look draws instead, the round buttons in both looks (taps,
// keys, tooltip), and pictures of all of them in light and dark.
#include "kit/glass.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/glass_perf.h"
#include "kit/ui_kit_test.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/text_input/editable_text_view.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::Backdrop;

// An icon for the buttons; its code point is used as given.
const IconData kGlyph{.codePoint = 0xe5cd};
constexpr Brightness kBrightnesses[] = {Brightness::light, Brightness::dark};

// Names a brightness for test messages.
const char* nameOf(Brightness brightness) { return brightness == Brightness::dark ? "dark" : "light"; }

// The theme's page (surface) colour and ink, which the glass views draw with.
Color pageOf(Brightness brightness) { return testing::appTheme(brightness).colorScheme.surface; }
// The theme's secondary colour, which the tests expect on the buttons' icons and text.
Color inkOf(Brightness brightness) { return testing::appTheme(brightness).colorScheme.secondary; }

// The arguments run clockwise from the top left and go to BorderRadius in that order.
BorderRadius corners(double topLeft, double topRight, double bottomRight, double bottomLeft) {
  return {Radius::circular(topLeft), Radius::circular(topRight), Radius::circular(bottomRight),
          Radius::circular(bottomLeft)};
}

// `settings` with its edge taken from `edgeOf`: what is left to compare
// when only the edge may differ.
GlassSettings withEdgeOf(GlassSettings settings, const GlassSettings& edgeOf) {
  // Only the thickness is copied, so withEdgeOf(s, reference) == reference holds when s matches
  // reference in everything but its edge.
  settings.thickness = edgeOf.thickness;
  return settings;
}

// --- the pure pieces ------------------------------------------------------------

double lightEdge(double diameter) { return buttonGlassSettings(Brightness::light, diameter).thickness; }

// Steps through diameters 1 to 300 by 1; each edge must be at least as thick as the one before.
TEST(ButtonGlassSettings, TheLightEdgeGrowsWithTheButtonBetweenAFloorAndACeiling) {
  double previous = 0;
  for (double diameter = 1; diameter <= 300; diameter += 1) {
    EXPECT_GE(lightEdge(diameter), previous) << diameter << ": a bigger button never has a thinner edge";
    previous = lightEdge(diameter);
  }
  EXPECT_GT(lightEdge(1), 0) << "the smallest button still shows an edge";
  EXPECT_EQ(lightEdge(1), lightEdge(20)) << "small buttons share the floor";
  EXPECT_LT(lightEdge(20), lightEdge(40));
  // Between the floor and the ceiling the edge is a fixed share of the diameter: 8.8 at 40 is 0.22
  // per pixel, so 17.6 at 80.
  EXPECT_DOUBLE_EQ(lightEdge(80), 2 * lightEdge(40)) << "between the limits the edge is in proportion";
  EXPECT_EQ(lightEdge(96), lightEdge(300)) << "large buttons share the ceiling";
  EXPECT_DOUBLE_EQ(lightEdge(40), 8.8) << "the shell's 40-pixel button";
}

TEST(ButtonGlassSettings, DarkButtonsAreFlatAndOnlyTheEdgeFollowsThemeAndSize) {
  // The light 40-pixel settings stand for the rest; each brightness and diameter must match them
  // except in thickness.
  const GlassSettings reference = buttonGlassSettings(Brightness::light, 40);
  for (const Brightness brightness : kBrightnesses) {
    for (const double diameter : {10.0, 40.0, 96.0, 200.0}) {
      SCOPED_TRACE(std::string(nameOf(brightness)) + " " + std::to_string(diameter));
      const GlassSettings s = buttonGlassSettings(brightness, diameter);
      if (brightness == Brightness::dark) {
        EXPECT_EQ(s.thickness, 0);
      }
      EXPECT_EQ(withEdgeOf(s, reference), reference);
    }
  }
}

TEST(ButtonGlassSettings, ButtonGlassIsUntintedAndItsEdgeSplitsIntoNoColours) {
  const GlassSettings s = buttonGlassSettings(Brightness::light, 40);
  EXPECT_EQ(s.glassColor.alpha(), 0) << "no tint";
  EXPECT_EQ(s.visibility, 1);
  // Checked first so that a zero dispersion on the buttons means something.
  ASSERT_GT(GlassSettings::defaultLight().dispersion, 0) << "the kit's glass splits its rim";
  EXPECT_EQ(s.dispersion, 0) << "the buttons' does not";
}

// The radii given and the shape shapeFor must make of them.
struct ShapeCase {
  const char* name;
  std::optional<BorderRadius> radii;
  GlassShape expected;
};

// With no radii the shape is a superellipse of 28; when the bottom-left is zero and the top-left
// is not, it is a rounded top of the top-left radius, as with (12, 4, 30, 0); otherwise a
// superellipse of the top-left radius, which is 0 when the top-left is 0.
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
    const GlassShape shape = shapeFor(c.radii);
    // Kind and radius are compared one at a time, so a failure says which of them differs.
    EXPECT_EQ(shape.kind(), c.expected.kind()) << c.name;
    EXPECT_EQ(shape.radius(), c.expected.radius()) << c.name;
  }
}

TEST(GlassVariantText, NamesTheEnumAndTheValue) {
  EXPECT_EQ(toString(GlassVariant::regular), "GlassVariant.regular");
  EXPECT_EQ(toString(GlassVariant::clear), "GlassVariant.clear");
}

// --- the views --------------------------------------------------------------------

// What a surface under test sits in.
enum class Around { nothing, regularGlass, opaqueGlass, clearGlass };

// Names a surrounding for test messages; the return after the switch gives the function a value on
// every path.
const char* nameOf(Around around) {
  switch (around) {
    case Around::nothing:
      return "alone";
    case Around::regularGlass:
      return "in regular glass";
    case Around::opaqueGlass:
      return "in opaque glass";
    case Around::clearGlass:
      return "in clear glass";
  }
  return "";
}

// The glass theme's settings for `brightness` (the app's, as the kit shows
// them): what a surface without settings of its own takes.
GlassSettings themeGlassOf(Brightness brightness) {
  // A copy of the theme with the half that matches the brightness taken out.
  const GlassThemeData theme = quibsGlassTheme();
  return brightness == Brightness::dark ? theme.dark : theme.light;
}

class GlassViewTest : public testing::UiKitTest {
 protected:
  // The settings and shape of the glass surface under `surface`'s key.
  const GlassSurface& surfaceOf(const Key& key) const {
    // The GlassSurface under the key; the returned reference points into the shown tree and holds
    // only until the next show.
    return tester.viewOf<GlassSurface>(find::byType<GlassSurface>().within(find::byKey(key)));
  }
  // The settings of the outermost surface under `key` (the surfaces in it
  // come after it).
  const GlassSettings& outermostSettingsOf(const Key& key) const {
    const std::vector<Node*> surfaces = tester.findAll(find::byType<GlassSurface>().within(find::byKey(key)));
    // Used only under a key that shows at least one surface, so front() is the outer surface's
    // own.
    return surfaces.front()->view()->as<GlassSurface>()->settings;
  }
  // True when the full glass effect is drawn somewhere under the finder.
  bool hasGlass(const Finder& under) const { return tester.exists(testing::drawnGlass().within(under)); }
  // The lite look of the LiquidGlass under `key`.
  const FlatGlass& flatOf(const Key& key) const {
    return *tester.viewOf<GlassSurface>(testing::flatGlass().within(find::byKey(key))).flat;
  }
  Color plainFillOf(const Key& key) const {
    // The colour of the ColoredBox under the key, which the pane's lite look checks.
    return tester.viewOf<ColoredBox>(find::byType<ColoredBox>().within(find::byKey(key))).color;
  }

  // Shows a LiquidGlass ("inner") of `variant` and `opaque` in the current
  // brightness, inside a surface ("outer") as `around` says, and answers
  // the surface the inner one draws.
  const GlassSurface& showSurface(GlassVariant variant, bool opaque, Around around = Around::nothing) {
    // The inner glass is 100 by 60; when it is to sit in something, an outer glass wraps it with
    // 20 of padding, clear for clearGlass, regular otherwise, and opaque only for opaqueGlass.
    ViewRef inner = LiquidGlass{
        .variant = variant, .opaque = opaque, .child = SizedBox{.width = 100, .height = 60}, .key = "inner"};
    if (around != Around::nothing) {
      inner = LiquidGlass{.variant = around == Around::clearGlass ? GlassVariant::clear : GlassVariant::regular,
                          .opaque = around == Around::opaqueGlass,
                          .child = Padding{.padding = EdgeInsets::all(20), .child = inner},
                          .key = "outer"};
    }
    show(Center{.child = inner});
    // Callers copy the settings they keep, since the next show takes this view away.
    return surfaceOf("inner");
  }

  // The lite look's fill of a LiquidGlass of `variant` and `opaque` in the
  // current brightness.
  Color liteFill(GlassVariant variant, bool opaque) {
    // Leaves the lite look on; tests that go on in the glass look turn it off again themselves.
    glass->lite.set(true);
    show(Center{.child = LiquidGlass{
                    .variant = variant, .opaque = opaque, .child = SizedBox{.width = 120, .height = 90}, .key = "g"}});
    return flatOf("g").fill;
  }
};

TEST_F(GlassViewTest, EverySurfaceIsClippedSmoothly) {
  for (const GlassVariant variant : {GlassVariant::regular, GlassVariant::clear}) {
    for (const bool opaque : {false, true}) {
      // Both variants, opaque and not, must clip with anti-aliasing.
      EXPECT_EQ(showSurface(variant, opaque).clipBehavior, Clip::antiAlias) << toString(variant) << " " << opaque;
    }
  }
}

TEST_F(GlassViewTest, RegularGlassTakesTheThemesSettingsOrThoseOfTheGlassItSitsIn) {
  for (const Brightness b : kBrightnesses) {
    brightness = b;
    SCOPED_TRACE(nameOf(b));
    // Alone, regular glass takes the theme's settings for the current brightness; inside opaque or
    // clear glass it takes the settings of the glass around it.
    EXPECT_EQ(showSurface(GlassVariant::regular, false).settings, themeGlassOf(b));
    for (const Around around : {Around::opaqueGlass, Around::clearGlass}) {
      const GlassSettings inner = showSurface(GlassVariant::regular, false, around).settings;
      EXPECT_EQ(inner, outermostSettingsOf("outer")) << nameOf(around);
    }
  }
}

TEST_F(GlassViewTest, OpaqueGlassIsFrostedWithThePageColourAndAnEdgeOnlyInTheLight) {
  std::map<Brightness, GlassSettings> opaque;
  for (const Brightness b : kBrightnesses) {
    SCOPED_TRACE(nameOf(b));
    brightness = b;
    // Kept per brightness so the light and dark settings can be compared once the loop ends.
    const GlassSettings s = opaque[b] = showSurface(GlassVariant::regular, true).settings;
    // With full alpha the tint is the page colour; its own alpha sits above the theme's glass and
    // below fully opaque.
    EXPECT_EQ(s.glassColor.withAlpha(0xFF), pageOf(b)) << "tinted with the page";
    EXPECT_GT(s.glassColor.alpha(), themeGlassOf(b).glassColor.alpha()) << "denser than the theme's glass";
    EXPECT_LT(s.glassColor.alpha(), 0xFF) << "still glass";
    EXPECT_EQ(s.dispersion, 0);
  }
  const GlassSettings& light = opaque[Brightness::light];
  const GlassSettings& dark = opaque[Brightness::dark];
  EXPECT_GT(light.thickness, 0);
  EXPECT_EQ(dark.thickness, 0);
  // The dark settings with the light's edge and colour must equal the light ones, so nothing else
  // depends on the theme.
  GlassSettings darkInLightColour = withEdgeOf(dark, light);
  darkInLightColour.glassColor = light.glassColor;
  EXPECT_EQ(darkInLightColour, light) << "only the colour and the edge follow the theme";
}

TEST_F(GlassViewTest, ClearGlassIsAnUntintedFlatSheetEverywhere) {
  // Taken once in the fixture's starting brightness, then compared in both brightnesses, opaque or
  // not, and in every surrounding but clear glass: clear glass ignores the opaque flag and what it
  // sits in.
  const GlassSettings clear = showSurface(GlassVariant::clear, false).settings;
  EXPECT_EQ(clear.glassColor.alpha(), 0);
  EXPECT_EQ(clear.thickness, 0);
  EXPECT_EQ(clear.dispersion, 0);
  EXPECT_GT(clear.blur, 0);
  // Less blur than opaque regular glass, though more than none.
  EXPECT_LT(clear.blur, showSurface(GlassVariant::regular, true).settings.blur) << "lighter than opaque glass";
  for (const Brightness b : kBrightnesses) {
    brightness = b;
    for (const bool opaque : {false, true}) {
      for (const Around around : {Around::nothing, Around::regularGlass, Around::opaqueGlass}) {
        EXPECT_EQ(showSurface(GlassVariant::clear, opaque, around).settings, clear)
            << nameOf(b) << (opaque ? " opaque " : " ") << nameOf(around);
      }
    }
  }
}

TEST_F(GlassViewTest, OpaqueGlassKeepsItsOwnSettingsInsideOtherGlass) {
  for (const Brightness b : kBrightnesses) {
    brightness = b;
    // Opaque glass alone; the same settings must come back inside regular and inside clear glass.
    const GlassSettings alone = showSurface(GlassVariant::regular, true).settings;
    for (const Around around : {Around::regularGlass, Around::clearGlass}) {
      EXPECT_EQ(showSurface(GlassVariant::regular, true, around).settings, alone) << nameOf(b) << " " << nameOf(around);
    }
  }
}

// The radii given, the shape the glass must take, and the corners the lite look must keep.
struct CornersCase {
  const char* name;
  std::optional<BorderRadius> radii;
  GlassShape glass;
  BorderRadius plain;
};

// The glass reduces the corners to one radius, while the lite look keeps all four as given: (10,
// 20, 30, 40) becomes a superellipse of 10 in the glass but stays (10, 20, 30, 40) in the lite
// look.
TEST_F(GlassViewTest, CornersInTheGlassAndTheLiteLook) {
  const CornersCase cases[] = {
      {"none", std::nullopt, GlassShape::superellipse(28), BorderRadius::circular(28)},
      {"top corners only", corners(20, 20, 0, 0), GlassShape::roundedTop(20), corners(20, 20, 0, 0)},
      {"different on every corner", corners(10, 20, 30, 40), GlassShape::superellipse(10), corners(10, 20, 30, 40)},
  };
  for (const auto& c : cases) {
    // Turned off at the start of each case because the case before left it on.
    glass->lite.set(false);
    show(Center{.child =
                    LiquidGlass{.borderRadius = c.radii, .child = SizedBox{.width = 120, .height = 90}, .key = "g"}});
    EXPECT_EQ(surfaceOf("g").shape, c.glass) << c.name;
    // The same tree stays on screen while the look switches to lite.
    setLite(true);
    EXPECT_FALSE(hasGlass(find::byKey("g"))) << c.name;
    EXPECT_EQ(flatOf("g").borderRadius, c.plain) << c.name;
  }
}

TEST_F(GlassViewTest, LiteLookIsATranslucentFillOfThePageColourDenserWhenOpaque) {
  std::map<Brightness, int> plainAlpha;
  for (const Brightness b : kBrightnesses) {
    SCOPED_TRACE(nameOf(b));
    brightness = b;
    // Each call turns lite on and shows a new glass, so the two fills come from two separate
    // shows.
    const Color plain = liteFill(GlassVariant::regular, false);
    const Color opaque = liteFill(GlassVariant::regular, true);
    // The lite look adds no size: the box is the 120 by 90 of its content.
    EXPECT_EQ(tester.sizeOf(find::byKey("g")), (Size{120, 90})) << "as big as its content";
    for (const Color fill : {plain, opaque}) {
      EXPECT_EQ(fill.withAlpha(0xFF), pageOf(b));
      EXPECT_GT(fill.alpha(), 0);
      EXPECT_LT(fill.alpha(), 0xFF);
    }
    EXPECT_GT(opaque.alpha(), plain.alpha());
    // Clear and regular glass share the lite fill, opaque or not.
    EXPECT_EQ(liteFill(GlassVariant::clear, false), plain) << "the variant plays no part";
    EXPECT_EQ(liteFill(GlassVariant::clear, true), opaque) << "the variant plays no part";
    plainAlpha[b] = plain.alpha();
  }
  // The alpha of the plain fill is the same in light and dark, though the colours differ.
  EXPECT_EQ(plainAlpha[Brightness::light], plainAlpha[Brightness::dark]) << "as dense in both themes";
}

// A change of look keeps what the glass holds: the text typed into a field,
// the field's focus (typing goes on where it was) and a list's scroll
// offset, both ways.
TEST_F(GlassViewTest, ContentKeepsItsStateWhenTheLookChanges) {
  // Thirty rows of 40 are 1200 tall, far more than the 400-high box holds, so the list can scroll.
  std::vector<ViewRef> rows;
  for (int i = 0; i < 30; ++i)
    rows.push_back(SizedBox{.height = 40, .child = Text{.text = "row " + std::to_string(i)}});
  show(Center{.child = LiquidGlass{
                  .opaque = true,
                  .child = SizedBox{.width = 300,
                                    .height = 400,
                                    .child = Column{.children = {TextField{.key = "field"},
                                                                 Expanded{.child = ListView{.children = rows}}}}},
                  .key = "g"}});
  // Reads the text straight from the field's editable view.
  auto typed = [&] { return tester.viewOf<EditableTextView>(find::byType<EditableTextView>()).value.text; };
  tester.enterText(find::byKey("field"), "48");
  tester.pump();
  const Rect unscrolled = tester.rectOf(find::text("row 8"));
  // Scrolls by 200 at row 2; row 8 then sits higher than before, and that position must survive
  // each switch.
  tester.scrollAt(tester.rectOf(find::text("row 2")).center(), {0, 200});
  tester.pump();
  const Rect row = tester.rectOf(find::text("row 8"));
  ASSERT_EQ(typed(), "48");
  ASSERT_LT(row.top, unscrolled.top) << "scrolled";

  // The text expected after each switch; each pass adds to it.
  std::string expected = "48";
  // Lite, glass, lite: each switch is checked in both directions.
  for (const bool lite : {true, false, true}) {
    const std::string look = lite ? "lite" : "glass";
    setLite(lite);
    EXPECT_EQ(hasGlass(find::byKey("g")), !lite) << look;
    EXPECT_EQ(typed(), expected) << look;
    EXPECT_EQ(tester.rectOf(find::text("row 8")), row) << look << ": the list kept its offset";
    // The key added is the current length of the text as digits: "48" adds "2", "482" adds "3",
    // and "4823" adds "4", ending at "48234".
    const std::string key = std::to_string(expected.size());
    // Committed text goes to the field that has focus, so the new digit appears only if the field
    // kept it across the switch.
    tester.sendTextInput({.kind = engine::TextInputKind::commit, .text = key});
    tester.pump();
    expected += key;
    EXPECT_EQ(typed(), expected) << look << ": the field kept the focus";
  }
}

TEST_F(GlassViewTest, PaneFillsItsSpaceInBothLooks) {
  // The lite fill of plain glass, for comparison; taking it turns the lite look on, which the loop
  // then sets itself.
  const Color plainFill = liteFill(GlassVariant::regular, false);
  for (const bool lite : {false, true}) {
    glass->lite.set(lite);
    show(Center{.child = SizedBox{.width = 200, .height = 150, .child = GlassPane{.key = "pane"}}});
    // The pane takes the whole 200 by 150 it is given in both looks.
    EXPECT_EQ(tester.sizeOf(find::byKey("pane")), (Size{200, 150})) << lite;
    if (lite) {
      EXPECT_FALSE(hasGlass(find::byKey("pane")));
      EXPECT_EQ(plainFillOf("pane"), plainFill) << "the lite look of plain glass";
    } else {
      EXPECT_EQ(surfaceOf("pane").shape, GlassShape::superellipse(0)) << "square corners";
      // Compared with the light theme's glass, the fixture's starting brightness in this test.
      EXPECT_EQ(surfaceOf("pane").settings, themeGlassOf(Brightness::light)) << "inherited: the theme's";
    }
  }
}

// --- GlassIconButton -------------------------------------------------------------

TEST_F(GlassViewTest, IconButtonInBothLooksTapsAndKeys) {
  // The lite fill of plain glass, which the button's lite circle must use.
  const Color plainFill = liteFill(GlassVariant::regular, false);
  for (const bool lite : {false, true}) {
    const std::string look = lite ? "lite" : "glass";
    glass->lite.set(lite);
    int presses = 0;
    show(Center{.child = GlassIconButton{
                    .icon = kGlyph, .onPressed = [&] { ++presses; }, .size = 56, .iconSize = 26, .key = "b"}});
    EXPECT_EQ(tester.sizeOf(find::byKey("b")), (Size{56, 56})) << look;
    const Icon& icon = tester.viewOf<Icon>(find::byType<Icon>().within(find::byKey("b")));
    EXPECT_EQ(icon.size, 26.0) << look;
    // The icon takes the theme's ink in both looks.
    EXPECT_EQ(icon.color, inkOf(Brightness::light)) << look;
    if (lite) {
      EXPECT_FALSE(hasGlass(find::byKey("b"))) << look;
      const TextButton& circle = tester.viewOf<TextButton>(find::byType<TextButton>().within(find::byKey("b")));
      EXPECT_EQ(circle.backgroundColor, plainFill) << "the lite look of plain glass";
      // A radius of 28 on a 56-pixel button makes it a circle.
      EXPECT_EQ(circle.borderRadius, BorderRadius::circular(28)) << "a circle";
    } else {
      const GlassRoundButton& round = tester.viewOf<GlassRoundButton>(find::byType<GlassRoundButton>());
      EXPECT_EQ(round.diameter, 56);
      EXPECT_EQ(round.settings, buttonGlassSettings(Brightness::light, 56));
    }
    tester.tap(find::byKey("b"));
    EXPECT_EQ(presses, 1) << look;
    // Tab must be handled and move focus to the button; the ASSERT stops this look's checks if it
    // is not.
    ASSERT_TRUE(tester.sendKey(Keys::tab)) << look << ": Tab reaches it";
    tester.sendKey(Keys::enter);
    tester.sendKey(Keys::space);
    // One tap, one Enter and one Space make three presses.
    EXPECT_EQ(presses, 3) << look;
    // Lets the presses' animations finish before the next look is shown.
    tester.pumpAndSettle();
  }
}

TEST_F(GlassViewTest, IconButtonTooltipShowsWhileTheMouseRests) {
  for (const bool lite : {false, true}) {
    glass->lite.set(lite);
    show(Center{.child = GlassIconButton{.icon = kGlyph, .onPressed = [] {}, .tooltip = "Close", .key = "b"}});
    tester.hoverAt(tester.centerOf(find::byKey("b")));
    // The mouse rests 600 ms, and one more pump draws the tooltip.
    tester.pump(std::chrono::milliseconds(600));
    tester.pump();
    EXPECT_TRUE(tester.exists(find::text("Close"))) << lite;
    // After the mouse leaves, settling lets the tooltip go away.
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
  // Active buttons tint with the page colour and inactive ones with the ink, the same in both
  // looks.
  const Case cases[] = {
      {"active glass: page colour", true, false, pageOf(Brightness::light)},
      {"active lite: page colour", true, true, pageOf(Brightness::light)},
      {"inactive glass: ink", false, false, inkOf(Brightness::light)},
      {"inactive lite: ink", false, true, inkOf(Brightness::light)},
  };
  for (const auto& c : cases) {
    glass->lite.set(c.lite);
    TextStyle text;
    IconThemeData icons;
    show(Center{.child = GlassControlButton{.onPressed = [] {},
                                            .size = 64,
                                            .active = c.active,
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
    // The child is centred within half a pixel on both axes.
    EXPECT_NEAR(tester.centerOf(find::text("1×")).x, button.center().x, 0.5) << c.name << ": centred";
    EXPECT_NEAR(tester.centerOf(find::text("1×")).y, button.center().y, 0.5) << c.name << ": centred";
  }
}

TEST_F(GlassViewTest, InactiveControlButtonIsTheKitsOvalButtonOrAPlainCircle) {
  struct Case {
    const char* name;
    bool prominent;
    GlassButtonStyle style;
  };
  const Case cases[] = {
      {"filled", false, GlassButtonStyle::filled},
      {"prominent", true, GlassButtonStyle::prominent},
  };
  // Taking the fill turns lite on, so each case turns it off again before showing the button.
  const Color plainFill = liteFill(GlassVariant::regular, false);
  std::map<bool, Color> circleFill;
  for (const auto& c : cases) {
    glass->lite.set(false);
    show(Center{
        .child = GlassControlButton{
            .onPressed = [] {}, .size = 72, .prominent = c.prominent, .child = Icon{.icon = kGlyph}, .key = "b"}});
    // From here to the end of the pass, this local glass hides the fixture's one; the glass->lite
    // at the top of the loop comes before it and still reaches the fixture's.
    const GlassButton& glass = tester.viewOf<GlassButton>(find::byType<GlassButton>());
    EXPECT_EQ(glass.style, c.style) << c.name;
    EXPECT_EQ(glass.shape, GlassShape::oval()) << c.name;
    EXPECT_EQ(glass.width, 72.0) << c.name;
    EXPECT_EQ(glass.height, 72.0) << c.name;
    // The settings are those of a 72-pixel button in light.
    EXPECT_EQ(glass.settings, buttonGlassSettings(Brightness::light, 72)) << c.name;

    setLite(true);
    EXPECT_FALSE(hasGlass(find::byKey("b"))) << c.name;
    const TextButton& circle = tester.viewOf<TextButton>(find::byType<TextButton>().within(find::byKey("b")));
    // Checked first so the fill can be read out of it on the next line.
    ASSERT_TRUE(circle.backgroundColor) << c.name;
    // Kept by prominence to compare the two circles after the loop.
    const Color fill = circleFill[c.prominent] = *circle.backgroundColor;
    EXPECT_EQ(fill.withAlpha(0xFF), pageOf(Brightness::light)) << c.name;
    EXPECT_LT(fill.alpha(), 0xFF) << c.name;
    EXPECT_EQ(tester.sizeOf(find::byKey("b")), (Size{72, 72})) << c.name;
  }
  // The filled circle uses the lite fill of plain glass, and the prominent one has a higher alpha.
  EXPECT_EQ(circleFill[false], plainFill) << "filled: the lite look of plain glass";
  EXPECT_GT(circleFill[true].alpha(), circleFill[false].alpha()) << "the prominent one stands out";
}

TEST_F(GlassViewTest, ControlButtonWithoutAnActionLooksEnabledAndDoesNothing) {
  for (const bool lite : {false, true}) {
    glass->lite.set(lite);
    show(Center{.child = GlassControlButton{.size = 48, .child = Icon{.icon = kGlyph}, .key = "b"}});
    if (!lite) {
      // Checked only in the glass look, the one with a GlassButton to ask.
      EXPECT_TRUE(tester.viewOf<GlassButton>(find::byType<GlassButton>()).enabled()) << "the normal glass look";
    }
    // Not dimmed in either look, and a tap with no action raises no exception.
    EXPECT_FALSE(tester.exists(find::byType<Opacity>().within(find::byKey("b")))) << lite << ": not dimmed";
    tester.tap(find::byKey("b"));
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.takeException()) << lite;
  }
}

TEST_F(GlassViewTest, ActiveControlButtonLooksTheSameInBothLooksAndActs) {
  int presses = 0;
  const ViewRef button = Center{
      .child = GlassControlButton{
          .onPressed = [&] { ++presses; }, .size = 56, .active = true, .child = Icon{.icon = kGlyph}, .key = "b"}};
  // Over the busy backdrop, the glass look and the lite look must draw the active button alike.
  show(button, Backdrop::busy);
  const engine::Image glass = tester.captureImage();
  setLite(true);
  const engine::Image lite = tester.captureImage();
  const Rect r = tester.rectOf(find::byKey("b"));
  // Every third pixel in both directions inside the button must match between the two pictures.
  for (int y = int(r.top); y < int(r.bottom); y += 3) {
    for (int x = int(r.left); x < int(r.right); x += 3) {
      ASSERT_EQ(glass.pixelAt(x, y), lite.pixelAt(x, y)) << x << "," << y;
    }
  }
  // Six pixels down from the top at the horizontal centre lies inside the button, where the ink
  // shows.
  EXPECT_EQ(lite.pixelAt(int(r.center().x), int(r.top) + 6), inkOf(Brightness::light)) << "an ink circle";
  tester.tap(find::byKey("b"));
  EXPECT_EQ(presses, 1);
  tester.pumpAndSettle();
}

// --- pictures -------------------------------------------------------------------

ViewRef gallery() {
  // One of each surface and button, stacked at full width with 24 of padding, for the pictures.
  return Padding{
      .padding = EdgeInsets::all(24),
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 16,
          .children = {
              LiquidGlass{.child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "regular"}}}},
              LiquidGlass{.borderRadius = BorderRadius::circular(24),
                          .opaque = true,
                          .child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "regular opaque"}}}},
              LiquidGlass{.borderRadius = BorderRadius::circular(16),
                          .variant = GlassVariant::clear,
                          .child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "clear"}}}},
              LiquidGlass{.borderRadius = corners(20, 20, 0, 0),
                          .opaque = true,
                          .child = SizedBox{.height = 70, .child = Center{.child = Text{.text = "sheet top"}}}},
              SizedBox{.height = 80, .child = GlassPane{}},
              Row{.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                  .children = {GlassIconButton{.icon = kGlyph, .onPressed = [] {}},
                               GlassIconButton{.icon = kGlyph, .onPressed = [] {}, .size = 56, .iconSize = 28},
                               GlassControlButton{.onPressed = [] {}, .size = 48, .child = Text{.text = "1×"}},
                               GlassControlButton{.onPressed = [] {},
                                                  .size = 64,
                                                  .prominent = true,
                                                  .child = Icon{.icon = IconData{.codePoint = 0xe037}, .size = 32}},
                               GlassControlButton{.onPressed = [] {},
                                                  .size = 48,
                                                  .active = true,
                                                  .child = Icon{.icon = IconData{.codePoint = 0xe043}}}}}}}};
}

// Four pictures: glass_views_light, glass_views_light_lite, glass_views_dark and
// glass_views_dark_lite.
TEST_F(GlassViewTest, PicturesInLightAndDarkGlassAndLite) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    for (const bool lite : {false, true}) {
      brightness = b;
      glass->lite.set(lite);
      show(gallery(), Backdrop::busy);
      tester.capturePng(picturePath(std::string("glass_views_") + (b == Brightness::dark ? "dark" : "light") +
                                    (lite ? "_lite" : "")));
    }
  }
}

}  // namespace
}  // namespace quibs
