// RenderGlass's pixels: the backdrop is blurred under the shape and left
// alone outside it; each setting adds its effect and 0 adds none; the
// content is drawn and clipped; and a picture of the kit over a busy
// background, light and dark, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/paint/canvas.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_container.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/glass/glass_text_field.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/custom_painter.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

// Glass with every effect off; a test turns on the one it looks at.
GlassSettings plain() {
  // Renders glass panes over painted backdrops with a ViewTester and checks the captured pixels.
  // Each backdrop is an FnPainter wrapping a lambda, laid under a pane placed by pane() at (100,
  // 100). plain() gives settings with every effect off, so a case turns on one setting and
  // compares against known luminances: 0 or 255 for the stripes, 128 for the grey. Most cases
  // build a fresh ViewTester, so nothing carries over between them. The picture tests write PNGs
  // into the gtest temp directory and only check that each file passes a minimum size.
  return {.visibility = 1,
          .glassColor = Color::transparent(),
          .thickness = 0,
          .blur = 0,
          .lightIntensity = 0,
          .ambientStrength = 0,
          .glowIntensity = 0,
          .dispersion = 0};
}

// Draws with a function, so each test states its backdrop in one line.
class FnPainter final : public CustomPainter {
 public:
  explicit FnPainter(std::function<void(engine::Canvas&, Size)> fn) : fn_(std::move(fn)) {}
  void paint(engine::Canvas& canvas, Size size) const override { fn_(canvas, size); }
  // Returning true unconditionally means no new backdrop is ever skipped as unchanged when a test
  // pumps another view.
  bool shouldRepaint(const CustomPainter&) const override { return true; }

 private:
  std::function<void(engine::Canvas&, Size)> fn_;
};

ViewRef backdrop(std::function<void(engine::Canvas&, Size)> fn) {
  // Asks for a size larger than any window used here, so the backdrop covers whatever space it is
  // given.
  return CustomPaint{.painter = std::make_shared<FnPainter>(std::move(fn)), .size = {10000, 10000}};
}

// Black and white stripes 2 px wide: what a blur turns grey.
void stripes(engine::Canvas& c, Size size) {
  c.drawRect(Rect::fromOffsetSize({}, size), engine::Paint::fill(Color(0xFFFFFFFF)));
  // Each 4 px period holds 2 black and 2 white columns. Columns x with x mod 4 equal to 0 or 1 are
  // black. So 180 is black and 182 is white, and a full blur averages them to about 128.
  for (double x = 0; x < size.width; x += 4)
    c.drawRect(Rect::fromLTWH(x, 0, 2, size.height), engine::Paint::fill(Color(0xFF000000)));
}

void grey(engine::Canvas& c, Size size) {
  // A uniform 0x80 grey has luminance 128. Blurring it changes nothing, so any departure from 128
  // comes from an added effect.
  c.drawRect(Rect::fromOffsetSize({}, size), engine::Paint::fill(Color(0xFF808080)));
}

// A pane of `settings` 200 × 120 at (100, 100) over `paint`.
ViewRef pane(std::function<void(engine::Canvas&, Size)> paint, const GlassSettings& settings,
             GlassShape shape = GlassShape::superellipse(24), ViewRef child = SizedBox::expand()) {
  // The pane spans columns 100 to 299 and rows 100 to 219. The probe points in the tests are
  // chosen relative to that box.
  return Stack{.children = {Positioned::fill(backdrop(std::move(paint))),
                            Positioned{.left = 100,
                                       .top = 100,
                                       .width = 200,
                                       .height = 120,
                                       .child = GlassSurface{.settings = settings, .shape = shape, .child = child}}}};
}

// Takes the integer mean of the channels. For example, 0xFF808080 gives 128 and pure red
// 0xFFFF0000 gives 255 / 3 = 85.
int lum(Color c) { return (c.red() + c.green() + c.blue()) / 3; }

TEST(RenderGlassTest, BlursWhatIsBehindThePaneAndNothingElse) {
  ViewTester tester;
  GlassSettings frosted = plain();
  frosted.blur = 6;
  tester.pumpView(pane(stripes, frosted));
  const engine::Image frame = tester.captureImage();
  // Inside: the stripes averaged to grey, wherever one looks.
  for (int x = 180; x < 188; ++x) EXPECT_NEAR(lum(frame.pixelAt(x, 160)), 128, 24) << "x " << x;
  // Outside (and in the corner the superellipse leaves out): untouched.
  for (const auto& [x, y] : {std::pair{50, 50}, std::pair{101, 101}, std::pair{320, 160}}) {
    // Each probe must stay pure black or white. (50, 50) lies outside the pane. (101, 101) lies in
    // the corner that the superellipse of radius 24 cuts away. (320, 160) lies right of the pane's
    // edge at 300.
    const int l = lum(frame.pixelAt(x, y));
    EXPECT_TRUE(l == 0 || l == 255) << x << "," << y << " is " << l;
  }

  // Blur 0: the stripes show through.
  tester.pumpView(pane(stripes, plain()));
  const engine::Image sharp = tester.captureImage();
  // Column 180 falls on a black stripe and 182 on a white one, so an unblurred pane keeps both
  // extremes.
  EXPECT_EQ(lum(sharp.pixelAt(180, 160)), 0);
  EXPECT_EQ(lum(sharp.pixelAt(182, 160)), 255);
}

TEST(RenderGlassTest, EachEffectShowsOnlyWhenItsSettingIsAboveZero) {
  // Points inside a 200 × 120 pane at (100, 100).
  const Offset edgeTopLeft{150, 100};  // the top edge's first row, left part
  // The pane's last row is 219, so y 218 is the second row from the bottom edge.
  const Offset edgeBottom{200, 218};   // just inside the bottom edge
  const Offset centre{200, 160};
  // y 103 is three rows below the top edge, where a glow would be strongest.
  const Offset topMiddle{200, 103};
  const Offset bottomRight{290, 200};
  struct Case {
    const char* name;
    std::function<void(GlassSettings&)> set;
    // What the pixels at the points do compared with the grey backdrop.
    std::function<void(const engine::Image&)> check;
  };
  // Truncates the offset to whole pixels before reading the luminance.
  auto at = [](const engine::Image& f, Offset p) { return lum(f.pixelAt(int(p.x), int(p.y))); };
  const Case cases[] = {
      {"nothing on: the backdrop exactly", [](GlassSettings&) {},
       [&](const engine::Image& f) {
         // With every effect off, each probe must equal the grey exactly, not just come close.
         for (Offset p : {edgeTopLeft, edgeBottom, centre, topMiddle, bottomRight}) EXPECT_EQ(at(f, p), 128);
       }},
      {"thickness 0 with a blur: still no rim or shadow",
       [](GlassSettings& s) {
         // Blurring a uniform grey leaves it unchanged. Dispersion at thickness 0 must add no rim,
         // so a tolerance of 1 only absorbs rounding.
         s.blur = 8;
         s.dispersion = 0.05;
       },
       [&](const engine::Image& f) {
         for (Offset p : {edgeTopLeft, edgeBottom, centre}) EXPECT_NEAR(at(f, p), 128, 1);
       }},
      {"thickness: a bright rim at the top left, a shade along the bottom", [](GlassSettings& s) { s.thickness = 12; },
       [&](const engine::Image& f) {
         // At thickness 12, the top edge must be lit above 150. y 214, six rows above the bottom
         // edge, must be shaded below 124. The centre stays at the backdrop's 128.
         EXPECT_GT(at(f, edgeTopLeft), 150);
         EXPECT_LT(at(f, {200, 214}), 124) << "inside the rim, the shade";
         EXPECT_EQ(at(f, centre), 128);
       }},
      {"glass colour fills the pane", [](GlassSettings& s) { s.glassColor = Color(0x80FF0000); },
       [&](const engine::Image& f) {
         // Red at alpha 0x80, about half, blends with the 0x80 grey. Red becomes 0.5·255 + 0.5·128
         // ≈ 192, and green becomes 0.5·0 + 0.5·128 = 64.
         const Color c = f.pixelAt(int(centre.x), int(centre.y));
         EXPECT_NEAR(c.red(), 192, 2);
         EXPECT_NEAR(c.green(), 64, 2);
       }},
      {"glow: the top brighter than the middle", [](GlassSettings& s) { s.glowIntensity = 1; },
       [&](const engine::Image& f) {
         EXPECT_GT(at(f, topMiddle), 150);
         EXPECT_EQ(at(f, centre), 128);
       }},
      {"light: the top left brighter than the bottom right", [](GlassSettings& s) { s.lightIntensity = 1; },
       [&](const engine::Image& f) {
         // Requires a strict fall in brightness from near the top-left corner through the centre
         // to the bottom right.
         EXPECT_GT(at(f, {140, 110}), at(f, centre));
         EXPECT_GT(at(f, centre), at(f, bottomRight));
       }},
      {"ambient: the glass colour tints it",
       [](GlassSettings& s) {
         // This colour has zero alpha, so it adds no fill. Any blue must come through the ambient
         // effect alone.
         s.glassColor = Color(0x000000FF);
         s.ambientStrength = 1;
       },
       [&](const engine::Image& f) {
         const Color c = f.pixelAt(int(centre.x), int(centre.y));
         EXPECT_GT(c.blue(), c.red() + 40);
       }},
      {"visibility 0: no glass at all",
       [](GlassSettings& s) {
         // Starts from the full default light settings instead of plain(), so visibility 0 has to
         // suppress every effect that is on.
         s = GlassSettings::defaultLight();
         s.visibility = 0;
       },
       [&](const engine::Image& f) {
         for (Offset p : {edgeTopLeft, edgeBottom, centre, topMiddle, bottomRight}) EXPECT_EQ(at(f, p), 128);
       }},
  };
  for (const Case& c : cases) {
    // Prefixes any failure inside the case's checks with its name, since all cases share one loop.
    SCOPED_TRACE(c.name);
    GlassSettings s = plain();
    c.set(s);
    ViewTester tester;
    tester.pumpView(pane(grey, s));
    c.check(tester.captureImage());
  }
}

TEST(RenderGlassTest, VisibilityScalesTheEffect) {
  // Starting below 0 lets the first visibility pass the rising check whatever it draws.
  int previous = -1;
  for (double visibility : {0.0, 0.5, 1.0}) {
    GlassSettings s = plain();
    // An opaque white glass colour moves the centre from the grey's 128 towards 255 as visibility
    // rises.
    s.glassColor = Color(0xFFFFFFFF);
    s.visibility = visibility;
    ViewTester tester;
    tester.pumpView(pane(grey, s));
    const int l = lum(tester.captureImage().pixelAt(200, 160));
    EXPECT_GT(l, previous) << visibility;
    previous = l;
  }
  // At full visibility the opaque white must cover the grey completely.
  EXPECT_EQ(previous, 255);
}

TEST(RenderGlassTest, ContentIsDrawnOverTheGlassAndClippedToTheShape) {
  const Color red{0xFFFF0000};
  struct Case {
    const char* name;
    GlassSettings settings;
  };
  GlassSettings invisible = GlassSettings::defaultLight();
  invisible.visibility = 0;
  const Case cases[] = {{"full glass", GlassSettings::defaultLight()}, {"invisible glass", invisible}};
  for (const Case& c : cases) {
    ViewTester tester;
    // An oval pane whose whole area is a red ColoredBox, so content and shape can each be seen.
    tester.pumpView(pane(grey, c.settings, GlassShape::oval(), ColoredBox{.color = red}));
    const engine::Image f = tester.captureImage();
    EXPECT_EQ(f.pixelAt(200, 160), red) << c.name << ": the content, on top";
    // The oval is centred at (200, 160) with semi-axes 100 and 60. For (102, 102), 0.98² + 0.97² >
    // 1, so the point is outside it. Neither the glass nor the red may reach it.
    EXPECT_EQ(f.pixelAt(102, 102), Color(0xFF808080)) << c.name << ": the oval leaves the corner out";
  }
}

// Flat, a surface draws its fill and clips its content to the rounded
// rectangle exactly as ClipRRect over ColoredBox would, with none of the
// glass; hits land only inside that rectangle, where the surface takes
// them.
TEST(RenderGlassTest, FlatIsAFillAndARoundedClipInsteadOfTheGlass) {
  const Color fill = Color(0xFF3366CC).withOpacity(0.55);
  // Returns a fresh view on each call, because the reference tree and the glass tree each need
  // their own child. The green circle centred at (20, 20) with radius 40 overhangs the top-left
  // corner, so any difference in clipping shows.
  auto content = [] {
    return backdrop([](engine::Canvas& c, Size size) {
      c.drawRect(Rect::fromOffsetSize({}, size), engine::Paint::fill(Color(0x60FF0000)));
      c.drawOval(Rect::fromLTWH(-20, -20, 80, 80), engine::Paint::fill(Color(0xFF00AA00)));
    });
  };
  struct Case {
    const char* name;
    BorderRadius radii;
    Clip clip;
  };
  // One corner has a zero radius. The tap checks below use that square corner.
  const BorderRadius mixed{Radius::circular(40), Radius::circular(0), Radius::circular(12), Radius::circular(24)};
  const Case cases[] = {{"one radius, smooth", BorderRadius::circular(28), Clip::antiAlias},
                        {"four radii, smooth", mixed, Clip::antiAlias},
                        {"four radii, hard edge", mixed, Clip::hardEdge},
                        {"unclipped", mixed, Clip::none}};
  for (const Case& c : cases) {
    // Places a surface exactly where pane() would, over stripes, so both renderings share a
    // backdrop.
    auto at = [](ViewRef surface) {
      return Stack{.children = {Positioned::fill(backdrop(stripes)),
                                Positioned{.left = 100, .top = 100, .width = 200, .height = 120, .child = surface}}};
    };
    ViewTester tester;
    // This is the reference picture, drawn with a plain rounded clip over a filled box.
    tester.pumpView(at(ClipRRect{
        .borderRadius = c.radii, .clipBehavior = c.clip, .child = ColoredBox{.color = fill, .child = content()}}));
    const engine::Image expected = tester.captureImage();
    // This is the same box drawn as a flat GlassSurface. Its oval shape and default glass settings
    // must have no visible effect.
    tester.pumpView(at(GlassSurface{.settings = GlassSettings::defaultLight(),
                                    .shape = GlassShape::oval(),
                                    .clipBehavior = c.clip,
                                    .flat = FlatGlass{.fill = fill, .borderRadius = c.radii},
                                    .child = content()}));
    const engine::Image flat = tester.captureImage();
    // Compares 280 × 200 pixels: the whole pane plus a 40 px margin on every side. Equality must
    // be exact, and the first differing pixel stops the case.
    for (int y = 60; y < 260; ++y) {
      for (int x = 60; x < 340; ++x)
        ASSERT_EQ(flat.pixelAt(x, y), expected.pixelAt(x, y)) << c.name << " " << x << "," << y;
    }
  }

  // Counts the taps that pass through the surface to the full-window detector behind it.
  int behind = 0;
  ViewTester tester;
  tester.pumpView(
      Stack{.children = {Positioned::fill(GestureDetector{.onTap = [&] { ++behind; }}),
                         Positioned{.left = 100,
                                    .top = 100,
                                    .width = 200,
                                    .height = 120,
                                    .child = GlassSurface{.shape = GlassShape::oval(),
                                                          .flat = FlatGlass{.fill = fill, .borderRadius = mixed},
                                                          .child = SizedBox::expand()}}}});
  struct Tap {
    Offset at;
    bool reachesBehind;
  };
  // The rounded top-left corner lets the tap through; the square top-right
  // one (outside the oval the glass would have) takes it.
  for (const Tap& t : {Tap{{102, 102}, true}, Tap{{298, 102}, false}, Tap{{200, 160}, false}, Tap{{50, 50}, true}}) {
    // Each tap compares against its own starting count. (102, 102) sits in the 40-radius corner
    // and (50, 50) lies outside the pane, so both pass through. (298, 102) in the square corner
    // and the centre are taken.
    const int before = behind;
    tester.tapAt(t.at, PointerDeviceKind::mouse);
    // Settles after each tap so it has been delivered before the count is read.
    tester.pumpAndSettle();
    EXPECT_EQ(behind - before, t.reachesBehind ? 1 : 0) << t.at.x << "," << t.at.y;
  }
}

TEST(RenderGlassTest, NestedGlassBlursTheFinishedSurfaceBelowIt) {
  // An inner pane over a striped outer pane that does not blur: the inner
  // one must still find the stripes to blur (the outer layer is closed
  // before the content paints).
  GlassSettings inner = plain();
  // Only the inner pane blurs, so any grey can only come from it.
  inner.blur = 6;
  ViewTester tester;
  // The 80 × 60 inner pane is centred in the outer pane and covers columns 160 to 239 and rows 130
  // to 189. (200, 160) is inside it, and (120, 110) is in the outer pane only.
  tester.pumpView(pane(stripes, plain(), GlassShape::superellipse(0),
                       Center{.child = GlassSurface{.settings = inner,
                                                    .shape = GlassShape::superellipse(0),
                                                    .child = SizedBox{.width = 80, .height = 60}}}));
  const engine::Image f = tester.captureImage();
  EXPECT_NEAR(lum(f.pixelAt(200, 160)), 128, 24) << "inside the inner pane: grey";
  const int outer = lum(f.pixelAt(120, 110));
  EXPECT_TRUE(outer == 0 || outer == 255) << "outer pane (no blur): stripes, " << outer;
}

// --- pictures -------------------------------------------------------------------

// Colourful stripes, circles and text: what glass must look right over.
void busy(engine::Canvas& c, Size size, bool dark) {
  // The ground is near-black or near-white depending on dark, so the glass is seen over both
  // extremes.
  c.drawRect(Rect::fromOffsetSize({}, size), engine::Paint::fill(Color(dark ? 0xFF101014 : 0xFFF4F2EE)));
  const Color colours[] = {Color(0xFFE53935), Color(0xFFFB8C00), Color(0xFFFDD835),
                           Color(0xFF43A047), Color(0xFF1E88E5), Color(0xFF8E24AA)};
  for (int i = 0; i < 24; ++i) {
    // Draws 24 stripes, 14 px wide, every 36 px, cycling through the six colours at 0.85 opacity.
    const double x = i * 36.0;
    c.drawRect(Rect::fromLTWH(x, 0, 14, size.height), engine::Paint::fill(colours[i % 6].withOpacity(0.85)));
  }
  for (int i = 0; i < 9; ++i) {
    // Draws nine circles, in three rows 150 px apart, spaced 95 px across.
    c.drawCircle({60.0 + i * 95, 120.0 + (i % 3) * 150}, 44, engine::Paint::fill(colours[(i + 2) % 6]));
  }
}

ViewRef label(const std::string& text, Color color, double size = 15) {
  return Text{.text = text, .style = {.color = color, .fontSize = size, .fontWeight = FontWeight::w600}};
}

ViewRef gallery(bool dark) {
  // One ink colour serves every label and icon, light on the dark backdrop and dark on the light
  // one.
  const Color ink = dark ? Color(0xFFFFFFFF) : Color(0xFF151515);
  const IconData play{0xe037}, back{0xe5c4}, search{0xe8b6}, home{0xe88a}, person{0xe7fd}, radio{0xe03e};
  auto noop = [] {};
  // Later children of the Stack are drawn over earlier ones, so every glass view sits over the
  // busy backdrop.
  return Stack{
      .children = {
          Positioned::fill(backdrop([dark](engine::Canvas& c, Size s) { busy(c, s, dark); })),
          Positioned{
              .left = 40,
              .top = 40,
              .width = 340,
              .height = 180,
              .child =
                  GlassContainer{.shape = GlassShape::superellipse(28),
                                 .child = Padding{.padding = EdgeInsets::all(20),
                                                  .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                  .spacing = 8,
                                                                  .children = {label("Frosted pane", ink, 20),
                                                                               label("superellipse 28, theme settings",
                                                                                     ink, 13)}}}}},
          Positioned{
              .left = 420,
              .top = 40,
              .width = 340,
              .height = 180,
              .child = GlassContainer{.shape = GlassShape::superellipse(16),
                                      .settings = GlassSettings{.glassColor = Color(dark ? 0xD91C1C1E : 0xD9FFFFFF),
                                                                .thickness = dark ? 0.0 : 12.0,
                                                                .blur = 18,
                                                                .lightIntensity = 0,
                                                                .ambientStrength = 0,
                                                                .glowIntensity = 0.75,
                                                                .dispersion = 0},
                                      .useOwnSettings = UseOwnSettings::yes,
                                      .child = Padding{.padding = EdgeInsets::all(20),
                                                       .child = label("Opaque surface (0.85)", ink, 20)}}},
          Positioned{.left = 40,
                     .top = 250,
                     .child =
                         Row{.spacing = 16,
                             .children =
                                 {
                                     GlassRoundButton{.icon = back,
                                                      .onTap = noop,
                                                      .diameter = 40,
                                                      .iconSize = 20,
                                                      .iconColor = ink},
                                     GlassRoundButton{.icon = search, .onTap = noop, .diameter = 56, .iconColor = ink},
                                     GlassButton{.onTap = noop,
                                                 .width = 64,
                                                 .height = 64,
                                                 .shape = GlassShape::oval(),
                                                 .style = GlassButtonStyle::prominent,
                                                 .child = Icon{.icon = play, .size = 32, .color = ink}},
                                     GlassButton{.onTap = noop,
                                                 .shape = GlassShape::superellipse(12),
                                                 .child = label("Filled", ink)},
                                     GlassButton{.onTap = noop,
                                                 .shape = GlassShape::superellipse(12),
                                                 .style = GlassButtonStyle::prominent,
                                                 .child = label("Prominent", ink)},
                                     GlassButton{.shape = GlassShape::superellipse(12),
                                                 .child = label("Disabled", ink)},
                                     GlassSwitch{.value = false, .onChanged = [](bool) {}},
                                     GlassSwitch{.value = true, .onChanged = [](bool) {}},
                                 }}},
          Positioned{.left = 40,
                     .top = 340,
                     .right = 40,
                     .height = 120,
                     .child = GlassContainer{.shape = GlassShape::roundedTop(24),
                                             .child = Padding{.padding = EdgeInsets::all(20),
                                                              .child = label("Sheet: rounded only at the top", ink)}}},
          Positioned{
              .left = 40, .top = 480, .width = 320, .child = GlassTextField{.hint = "Search", .autofocus = true}},
          Positioned{
              .left = 400,
              .right = 40,
              .bottom = 40,
              .child = GlassTabBar{.icons = {home, search, radio, person}, .selectedIndex = 1, .onTap = [](int) {}}},
      }};
}

TEST(RenderGlassTest, PicturesOfTheKitOverABusyBackground) {
  for (bool dark : {false, true}) {
    // An 800 × 600 window at pixel ratio 2 gives pictures with twice as many pixels each way.
    ViewTester tester({.windowSize = {800, 600}, .pixelRatio = 2});
    GlassSettings darkGlass = GlassSettings::defaultDark();
    // These dark glass settings are handed to GlassTheme as its dark data, and only the dark
    // picture uses a dark Theme.
    darkGlass.glassColor = Color(0xBE2A2A2E);
    darkGlass.thickness = 0;
    tester.pumpView(Theme{.data = ThemeData::fallback(dark ? Brightness::dark : Brightness::light),
                          .child = GlassTheme{.data = {.dark = darkGlass}, .child = gallery(dark)}});
    tester.pump();  // the field's autofocus arrives after the first frame
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      (dark ? "toolkit_glass_gallery_dark.png" : "toolkit_glass_gallery_light.png");
    tester.capturePng(path);
    // A size floor is the only check. It catches a blank or failed capture without comparing the
    // pixels.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
  }
}

TEST(RenderGlassTest, PictureOfFocusHoverAndPress) {
  // A narrow strip holds one row showing four states side by side.
  ViewTester tester({.windowSize = {480, 120}, .pixelRatio = 2});
  FocusNode focused{"focused"};
  const Color ink{0xFF151515};
  tester.pumpView(Stack{.children =
                            {
                                Positioned::fill(backdrop([](engine::Canvas& c, Size s) { busy(c, s, false); })),
                                Positioned{.left = 20,
                                           .top = 30,
                                           .child = Row{.spacing = 24,
                                                        .children =
                                                            {
                                                                GlassButton{.onTap = [] {},
                                                                            .focusNode = &focused,
                                                                            .child = label("Focused", ink)},
                                                                GlassButton{
                                                                    .onTap = [] {}, .child = label("Hovered", ink), .key = "hovered"},
                                                                GlassButton{
                                                                    .onTap = [] {}, .child = label("Pressed", ink), .key = "pressed"},
                                                                GlassSwitch{.value = true, .onChanged = [](bool) {}},
                                                            }}},
                            }});
  // The pointer hovers over the second button for as long as the picture is taken.
  tester.hoverAt(tester.centerOf(find::byKey(Key("hovered"))));
  // The press takes the focus; Shift+Tab takes it back to the first, ring
  // and all, while the press holds.
  auto press = tester.startGesture(tester.centerOf(find::byKey(Key("pressed"))));
  // Two Shift+Tab presses move the focus back from the pressed button to the first one.
  tester.sendKey(Keys::leftTab);
  tester.sendKey(Keys::leftTab);
  // Two 150 ms frames advance time before the focus is asserted and the picture is taken.
  tester.pump(std::chrono::milliseconds(150));
  tester.pump(std::chrono::milliseconds(150));
  ASSERT_TRUE(focused.hasPrimaryFocus());
  const auto path = std::filesystem::path(::testing::TempDir()) / "toolkit_glass_states.png";
  tester.capturePng(path);
  EXPECT_GT(std::filesystem::file_size(path), 5000u);
  // Releasing the press and settling ends the test with no gesture still in progress.
  press.up();
  tester.pumpAndSettle();
}

}  // namespace
}  // namespace toolkit
