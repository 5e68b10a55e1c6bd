// Which settings a glass surface uses: its own, the surface it sits in, or
// the glass theme's variant for the Theme's brightness; and the kit's
// defaults.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/builder.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_container.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_scope.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/glass/render_glass.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// Four sets that differ in every value a test might look at.
GlassSettings settingsWith(Color color, double thickness) {
  GlassSettings s;
  s.glassColor = color;
  s.thickness = thickness;
  return s;
}
// Each constant is `GlassSettings{}` with only its colour and thickness changed, and the later
// test shows `GlassSettings{}` equals `defaultLight()`. The four therefore differ only in those
// two fields. `kLight` and `kDark` become the glass theme's variants, `kOuter` goes to enclosing
// containers and `kOwn` to the probe, so each expected value points to exactly one source.
const GlassSettings kLight = settingsWith(Color(0x11FFFFFF), 1);
const GlassSettings kDark = settingsWith(Color(0x22000000), 2);
const GlassSettings kOuter = settingsWith(Color(0x3300FF00), 3);
const GlassSettings kOwn = settingsWith(Color(0x440000FF), 4);

// One container in `nest()`. An empty `settings` means the container is given none. The cases
// below show that, inside non-flat glass, given settings count only with `UseOwnSettings::yes`;
// otherwise the enclosing surface's result wins.
struct Level {
  std::optional<GlassSettings> settings;
  UseOwnSettings useOwn = UseOwnSettings::no;
  // Drawn flat (the lite look).
  bool flat = false;
};

// Containers nested in the order given (outermost first); the innermost
// carries the key "probe".
ViewRef nest(const std::vector<Level>& levels, ViewRef leaf) {
  ViewRef child = std::move(leaf);
  // Counting down with `i-- > 0` walks the levels from last to first without wrapping the unsigned
  // index below zero. For levels {A, B}, the leaf is wrapped in B (i = 1, key "probe") and then in
  // A (i = 0). An empty vector returns the leaf unwrapped and without the "probe" key.
  for (std::size_t i = levels.size(); i-- > 0;) {
    // The last level is the first one wrapped, so it is the one that sits directly around the
    // leaf.
    const bool innermost = i + 1 == levels.size();
    child = GlassContainer{.settings = levels[i].settings,
                           .useOwnSettings = levels[i].useOwn,
                           .flat = levels[i].flat ? std::optional<FlatGlass>(FlatGlass{}) : std::nullopt,
                           .child = child,
                           .key = innermost ? Key("probe") : Key()};
  }
  return child;
}

// The fallback `ThemeData` sets only the brightness. The glass theme always offers `kLight` and
// `kDark`, so a surface with no other source shows which brightness it resolved for.
ViewRef themed(Brightness brightness, ViewRef child) {
  return Theme{.data = ThemeData::fallback(brightness),
               .child = GlassTheme{.data = {.light = kLight, .dark = kDark}, .child = std::move(child)}};
}

const GlassSettings& usedBy(ViewTester& tester, const Finder& finder) {
  // The finder must reach a view whose render box is a `RenderGlass`. `static_cast` does no check,
  // so any other box here is undefined behaviour.
  return static_cast<RenderGlass&>(tester.renderBoxOf(finder)).settings();
}

TEST(GlassSettingsTest, ASurfaceTakesItsOwnTheEnclosingOrTheThemeVariant) {
  struct Case {
    const char* name;
    Brightness brightness;
    std::vector<Level> levels;
    GlassSettings expected;
  };
  // Example, "two deep, the middle not insisting": the outer container resolves to `kOuter`. The
  // middle one has `kOwn` without `yes`, so it takes `kOuter`. The probe has none, so it takes
  // what the middle ended up with, `kOuter`. A flat level is skipped when looking outward, so the
  // probe sees the next glass out, or the theme variant if there is none.
  const Case cases[] = {
      {"alone, light page: the light variant", Brightness::light, {{}}, kLight},
      {"alone, dark page: the dark variant", Brightness::dark, {{}}, kDark},
      {"alone with settings: its own", Brightness::light, {{kOwn}}, kOwn},
      {"alone with settings it insists on", Brightness::dark, {{kOwn, UseOwnSettings::yes}}, kOwn},
      {"inside glass, none of its own: the enclosing", Brightness::light, {{kOuter, UseOwnSettings::yes}, {}}, kOuter},
      {"inside glass, the enclosing beats the dark variant",
       Brightness::dark,
       {{kOuter, UseOwnSettings::yes}, {}},
       kOuter},
      {"inside glass, its own not insisted on: the enclosing",
       Brightness::light,
       {{kOuter, UseOwnSettings::yes}, {kOwn}},
       kOuter},
      {"inside glass, insisting: its own",
       Brightness::light,
       {{kOuter, UseOwnSettings::yes}, {kOwn, UseOwnSettings::yes}},
       kOwn},
      {"inside a themed surface: what that surface used", Brightness::dark, {{}, {}}, kDark},
      {"two deep: what the middle one ended up with",
       Brightness::light,
       {{kOuter, UseOwnSettings::yes}, {kOwn, UseOwnSettings::yes}, {}},
       kOwn},
      {"two deep, the middle not insisting: the outermost",
       Brightness::light,
       {{kOuter, UseOwnSettings::yes}, {kOwn}, {}},
       kOuter},
      {"inside a flat surface: as if it were not there",
       Brightness::dark,
       {{kOuter, UseOwnSettings::yes, /*flat=*/true}, {}},
       kDark},
      {"inside a flat surface inside glass: the glass around both",
       Brightness::light,
       {{kOuter, UseOwnSettings::yes}, {kOwn, UseOwnSettings::yes, /*flat=*/true}, {}},
       kOuter},
  };
  for (const Case& c : cases) {
    // A fresh tester for each case, so no tree from an earlier case is updated in place instead of
    // built anew.
    ViewTester tester;
    tester.pumpView(themed(c.brightness, nest(c.levels, SizedBox{.width = 20, .height = 20})));
    EXPECT_EQ(usedBy(tester, find::byKey(Key("probe"))), c.expected) << c.name;
  }
}

// The `Builder` runs below the container, so `GlassScope` there should hold what the container
// resolved: `kOwn`, since it stands alone with settings. If the builder never ran or found no
// scope, `seen` stays empty and the check fails.
TEST(GlassSettingsTest, ContentSeesTheSettingsOfItsSurface) {
  ViewTester tester;
  std::optional<GlassSettings> seen;
  tester.pumpView(
      themed(Brightness::light,
             GlassContainer{.settings = kOwn, .child = Builder{.builder = [&](BuildContext& context) -> ViewRef {
                                                const GlassSettings* s = GlassScope::maybeOf(context);
                                                // Copied into an optional so the check after
                                                // `pumpView` never reads through the pointer.
                                                seen = s ? std::optional(*s) : std::nullopt;
                                                return SizedBox{.width = 10, .height = 10};
                                              }}}));
  EXPECT_EQ(seen, kOwn);
}

TEST(GlassSettingsTest, ChangingTheBrightnessOrTheGlassThemeRedrawsWithTheNewVariant) {
  ViewTester tester;
  // The key "g" is the same on every pump, so the later pumps test that an already built surface
  // picks up a new brightness or glass theme.
  tester.pumpView(themed(Brightness::light, GlassContainer{.child = SizedBox{.width = 10, .height = 10}, .key = "g"}));
  EXPECT_EQ(usedBy(tester, find::byKey(Key("g"))), kLight);
  tester.pumpView(themed(Brightness::dark, GlassContainer{.child = SizedBox{.width = 10, .height = 10}, .key = "g"}));
  EXPECT_EQ(usedBy(tester, find::byKey(Key("g"))), kDark);
  // Built by hand rather than through `themed()` to swap the glass theme's dark variant to `kOwn`
  // while the brightness stays dark.
  tester.pumpView(
      Theme{.data = ThemeData::fallback(Brightness::dark),
            .child = GlassTheme{.data = {.light = kLight, .dark = kOwn},
                                .child = GlassContainer{.child = SizedBox{.width = 10, .height = 10}, .key = "g"}}});
  EXPECT_EQ(usedBy(tester, find::byKey(Key("g"))), kOwn);
}

// The container is given `kOuter` without insisting. The plain button inherits `kOuter`. The two
// buttons given `kOwn` use it even though no `UseOwnSettings::yes` is passed, unlike a
// `GlassContainer` in the cases above.
TEST(GlassSettingsTest, ButtonsUseGivenSettingsEvenInsideGlassAndInheritOtherwise) {
  ViewTester tester;
  tester.pumpView(themed(
      Brightness::light,
      GlassContainer{
          .settings = kOuter,
          .child = Column{
              .mainAxisSize = MainAxisSize::min,
              .children = {
                  GlassButton{.onTap = [] {}, .child = SizedBox{.width = 10, .height = 10}, .key = "inherits"},
                  GlassButton{
                      .onTap = [] {}, .settings = kOwn, .child = SizedBox{.width = 10, .height = 10}, .key = "own"},
                  GlassRoundButton{.icon = IconData{0xe87d}, .onTap = [] {}, .settings = kOwn, .key = "round"}}}}));
  // The keys sit on the buttons, so the finder descends to the `GlassSurface` inside each one,
  // whose render box holds the resolved settings. Only the colour is compared.
  auto glassOf = [](const char* key) { return find::byType<GlassSurface>().within(find::byKey(Key(key))); };
  EXPECT_EQ(usedBy(tester, glassOf("inherits")).glassColor, kOuter.glassColor);
  EXPECT_EQ(usedBy(tester, glassOf("own")).glassColor, kOwn.glassColor);
  EXPECT_EQ(usedBy(tester, glassOf("round")).glassColor, kOwn.glassColor);
}

TEST(GlassSettingsTest, TheKitsDefaultsAndTheAppsDarkVariant) {
  // Without a glass theme: the kit's own variants.
  for (Brightness brightness : {Brightness::light, Brightness::dark}) {
    ViewTester tester;
    // No `GlassTheme` here, so the surface can fall back only on the kit's defaults for the
    // brightness.
    tester.pumpView(Theme{.data = ThemeData::fallback(brightness),
                          .child = GlassContainer{.child = SizedBox{.width = 10, .height = 10}, .key = "g"}});
    const GlassSettings expected =
        brightness == Brightness::dark ? GlassSettings::defaultDark() : GlassSettings::defaultLight();
    EXPECT_EQ(usedBy(tester, find::byKey(Key("g"))), expected);
  }
  // The further tuning value the app turns off is on by default.
  EXPECT_DOUBLE_EQ(GlassSettings::defaultLight().dispersion, 0.01);
  EXPECT_DOUBLE_EQ(GlassSettings::defaultDark().dispersion, 0.01);
  // This is why `settingsWith()` yields light defaults apart from colour and thickness.
  EXPECT_EQ(GlassSettings{}, GlassSettings::defaultLight());

  // As the app installs it: dark with its own colour and no edge.
  GlassSettings dark = GlassSettings::defaultDark();
  // The app's dark variant is a copy of the kit's dark defaults with two fields changed.
  // `settingsFor` returns the variant for the brightness it is asked.
  dark.glassColor = Color(0xBE2A2A2E);
  dark.thickness = 0;
  const GlassThemeData app{.light = GlassSettings::defaultLight(), .dark = dark};
  EXPECT_EQ(app.settingsFor(Brightness::dark).glassColor, Color(0xBE2A2A2E));
  EXPECT_EQ(app.settingsFor(Brightness::light), GlassSettings::defaultLight());
  // The app's initializer does not set `interaction`, so this is its default press scale.
  EXPECT_DOUBLE_EQ(app.interaction.pressScale, 0.96);
}

}  // namespace
}  // namespace toolkit
