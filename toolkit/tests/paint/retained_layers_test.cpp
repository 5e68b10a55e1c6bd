// Animating screens rasterized frame by frame as a window does (kept layer
// pixels, only the damage redrawn) against the same frames drawn whole, at
// scale 1 and 2; and which repaint boundaries a frame records and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/change_notifier.h"
#include "engine/paint/canvas.h"
#include "engine/paint/gradient.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/marquee.h"
#include "toolkit/animation/slide_transition.h"
#include "toolkit/animation/tween.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/glass/glass_container.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/custom_painter.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/render_repaint_boundary.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/page_controller.h"
#include "toolkit/scroll/page_view.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

using namespace std::chrono_literals;

// Layers laid over from kept pixels blend in another order than drawing in
// place: a level or two of 255 at antialiased edges, under translucency.
constexpr int kTolerance = 3;

int mostDifference(const engine::Image& a, const engine::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 256;
  int most = 0;
  const std::size_t n = std::size_t(a.width()) * a.height();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t p = a.pixels()[i], q = b.pixels()[i];
    for (int shift = 0; p != q && shift < 32; shift += 8) {
      most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
    }
  }
  return most;
}

// Bars whose heights follow a phase that a notifier announces (a spectrum
// following the player).
struct Spectrum {
  engine::ChangeNotifier ticks;
  double phase = 0;
  void advance() {
    phase += 0.4;
    ticks.notifyListeners();
  }
};

class BarsPainter final : public CustomPainter {
 public:
  explicit BarsPainter(Spectrum& s) : CustomPainter(&s.ticks), s_(s) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    const int bars = 16;
    const double w = size.width / bars;
    for (int b = 0; b < bars; ++b) {
      const double h = size.height * (0.2 + 0.75 * std::abs(std::sin(s_.phase + b * 0.6)));
      canvas.drawRRect(engine::RRect::fromRectAndRadius(Rect::fromLTWH(b * w + 1, size.height - h, w - 2, h),
                                                        engine::Radius::circular(2)),
                       engine::Paint::fill(Color(0xCC26A69A)));
    }
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }

 private:
  Spectrum& s_;
};

// A seek bar's track and its thumb at a position a notifier announces,
// from the start of the reading direction.
struct Seek {
  engine::ChangeNotifier ticks;
  double position = 0.1;
  void advance() {
    position += 0.045;
    ticks.notifyListeners();
  }
};

class SeekPainter final : public CustomPainter {
 public:
  SeekPainter(Seek& s, bool rtl) : CustomPainter(&s.ticks), s_(s), rtl_(rtl) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    const double mid = size.height / 2;
    canvas.drawRRect(
        engine::RRect::fromRectAndRadius(Rect::fromLTWH(0, mid - 2, size.width, 4), engine::Radius::circular(2)),
        engine::Paint::fill(Color(0x55000000)));
    const double x = size.width * (rtl_ ? 1 - s_.position : s_.position);
    canvas.drawCircle({x, mid}, 7, engine::Paint::fill(Color(0xFFFFFFFF)));
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }

 private:
  Seek& s_;
  bool rtl_;
};

// A page whose colours change when a notifier says.
struct Page {
  engine::ChangeNotifier ticks;
  bool warm = false;
  void toggle() {
    warm = !warm;
    ticks.notifyListeners();
  }
};

class PagePainter final : public CustomPainter {
 public:
  explicit PagePainter(Page& p) : CustomPainter(&p.ticks), p_(p) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    engine::Paint ground;
    ground.shader = std::make_shared<engine::Gradient>(engine::Gradient::linear(
        {0, 0}, {size.width, size.height}, {p_.warm ? Color(0xFFBF360C) : Color(0xFF1A237E), Color(0xFFFFECB3)}));
    canvas.drawRect(Rect::fromLTWH(0, 0, size.width, size.height), ground);
    for (int i = 0; i < 9; ++i) {
      canvas.drawCircle({20.0 + i * 40, size.height - 80}, 16, engine::Paint::fill(Color(0xFF00897B)));
    }
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }

 private:
  Page& p_;
};

// A glass sheet at the foot of a still page, a seek bar (key "seek") and a
// title in it; the seek bar's thumb moves every frame and the page changes
// at frames 4 and 5.
struct SheetWithThumb {
  std::shared_ptr<Seek> seek = std::make_shared<Seek>();
  std::shared_ptr<Page> page = std::make_shared<Page>();

  ViewRef view(bool rtl) const {
    return Directionality{
        .textDirection = rtl ? TextDirection::rtl : TextDirection::ltr,
        .child = Stack{
            .children = {
                Positioned::fill(
                    CustomPaint{.painter = std::make_shared<PagePainter>(*page), .size = Size{kInfinity, kInfinity}}),
                Positioned{
                    .left = 16,
                    .right = 16,
                    .bottom = 16,
                    .child = GlassContainer{
                        .child = Padding{
                            .padding = EdgeInsets::all(14),
                            .child = Column{
                                .mainAxisSize = MainAxisSize::min,
                                .children = {Text{.text = rtl ? "عنوان المقطع" : "A title", .style = {.fontSize = 15}},
                                             SizedBox{.height = 22,
                                                      .child = RepaintBoundary{
                                                          .child = CustomPaint{.painter = std::make_shared<SeekPainter>(
                                                                                   *seek, rtl),
                                                                               .size = Size{kInfinity, kInfinity}},
                                                          .key = Key("seek")}}}}}}}}}};
  }
  void step(ViewTester& tester, int frame) const {
    seek->advance();
    if (frame == 4 || frame == 5) page->toggle();
    tester.pump(16ms);
  }
};

ViewRef row(int i) {
  return SizedBox{
      .height = 36,
      .child = ColoredBox{
          .color = i % 2 ? Color(0xFFFFFFFF) : Color(0xFFEFF3F8),
          .child = Padding{
              .padding = EdgeInsets::symmetric(12, 6),
              .child =
                  Row{.spacing = 8,
                      .children = {SizedBox{.width = 24,
                                            .height = 24,
                                            .child = DecoratedBox{.decoration = {.color = Color::fromARGB(
                                                                                     255, 40 + i * 9 % 200, 110, 190),
                                                                                 .shape = BoxShape::circle}}},
                                   Text{.text = "Row " + std::to_string(i), .style = {.fontSize = 14}}}}}}};
}

// A row whose bar grows when a notifier says (a row changing while the list
// scrolls).
class GrowingBarPainter final : public CustomPainter {
 public:
  explicit GrowingBarPainter(Seek& s) : CustomPainter(&s.ticks), s_(s) {}
  void paint(engine::Canvas& canvas, Size size) const override {
    canvas.drawRect(Rect::fromLTWH(0, 0, size.width * s_.position, size.height),
                    engine::Paint::fill(Color(0xFFE65100)));
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }

 private:
  Seek& s_;
};

// A list in a glass sheet over a picture page: the sheet's tint is
// translucent over the blurred page, and the rows draw no ground of their
// own (a follow list in a compact window). The page changes when `page`
// says.
ViewRef listInAGlassSheet(ScrollController& scroll, Page& page) {
  auto item = [](BuildContext&, int i) -> ViewRef {
    return SizedBox{
        .height = 36,
        .child =
            Padding{.padding = EdgeInsets::symmetric(12, 6),
                    .child = Row{
                        .spacing = 8,
                        .children = {SizedBox{.width = 24,
                                              .height = 24,
                                              .child = DecoratedBox{.decoration = {.color = Color::fromARGB(
                                                                                       255, 40 + i * 9 % 200, 110, 190),
                                                                                   .shape = BoxShape::circle}}},
                                     Text{.text = "Follower " + std::to_string(i), .style = {.fontSize = 14}}}}}};
  };
  return Stack{
      .children = {Positioned::fill(
                       CustomPaint{.painter = std::make_shared<PagePainter>(page), .size = Size{kInfinity, kInfinity}}),
                   Positioned{.left = 0,
                              .top = 50,
                              .right = 0,
                              .bottom = 0,
                              .child = GlassContainer{
                                  .shape = GlassShape::roundedTop(20),
                                  .child = Column{.children = {SizedBox{.height = 40},
                                                               Expanded{.child = ListView{.controller = &scroll,
                                                                                          .itemBuilder = item,
                                                                                          .itemCount = 200}}}}}}}};
}

// Where an animation stands (0 to 1), announced by a notifier.
struct Progress {
  engine::ChangeNotifier ticks;
  double value = 0;
  void set(double v) {
    value = v;
    ticks.notifyListeners();
  }
};

// A glass sheet sliding up from the foot of a page under a barrier that
// darkens as it comes: at fractions of a pixel, as a route's animation
// places it.
ViewRef slidingSheet(const std::shared_ptr<Progress>& slide) {
  return Stack{
      .children = {ListView{.itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); }, .itemCount = 20},
                   Positioned::fill(ListenableBuilder{
                       .listenable = &slide->ticks, .builder = [slide](BuildContext&, const ViewRef&) -> ViewRef {
                         const double shown = slide->value;
                         return Stack{
                             .children = {
                                 Positioned::fill(
                                     ColoredBox{.color = Color(0x8A000000).withAlpha(int(std::lround(0x8A * shown)))}),
                                 Positioned{.left = 0,
                                            .right = 0,
                                            .bottom = -170 * (1 - shown),
                                            .child = GlassContainer{
                                                .shape = GlassShape::roundedTop(20),
                                                .child = SizedBox{
                                                    .height = 170,
                                                    .child = Padding{
                                                        .padding = EdgeInsets::all(16),
                                                        .child = Text{.text = "Speed", .style = {.fontSize = 16}}}}}}}};
                       }})}};
}

// Three pages of five rows each.
std::vector<ViewRef> threePages() {
  std::vector<ViewRef> children;
  for (int p = 0; p < 3; ++p) {
    std::vector<ViewRef> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(row(p * 10 + i));
    children.push_back(Column{.children = std::move(lines)});
  }
  return children;
}

ViewRef glassBar() {
  return Positioned{.left = 10,
                    .top = 8,
                    .right = 10,
                    .child = GlassContainer{.shape = GlassShape::superellipse(22), .child = SizedBox{.height = 44}}};
}

// Glass cards as wide as the window (their blurs read past its edges), too
// far apart to read one another, in a list under a glass bar with glass buttons on it and a glass tab bar: a
// compact settings screen.
ViewRef wideCardsUnderBars(ScrollController& scroll) {
  auto card = [](BuildContext&, int i) -> ViewRef {
    return Padding{.padding = EdgeInsets{.left = 6, .top = 0, .right = 6, .bottom = 44},
                   .child = GlassContainer{.shape = GlassShape::superellipse(16),
                                           .child = Column{.children = {row(2 * i), row(2 * i + 1)}}}};
  };
  auto pane = [](GlassShape shape, double w, double h) -> ViewRef {
    return GlassContainer{.shape = shape, .child = SizedBox{.width = w, .height = h}};
  };
  return Stack{
      .children = {
          Positioned{.left = 0,
                     .top = 4,
                     .right = 0,
                     .bottom = 0,
                     .child = ListView{.controller = &scroll, .itemBuilder = card, .itemCount = 60}},
          Positioned{.left = 10, .top = 8, .right = 10, .child = pane(GlassShape::superellipse(22), 0, 44)},
          Positioned{.top = 12,
                     .right = 16,
                     .child = Row{.spacing = 8,
                                  .children = {pane(GlassShape::oval(), 36, 36), pane(GlassShape::oval(), 36, 36)}}},
          Positioned{.left = 40, .right = 40, .bottom = 12, .child = pane(GlassShape::superellipse(20), 0, 50)},
          Positioned{.left = 100,
                     .top = 0,
                     .child = SizedBox{.width = 160, .height = 4, .child = ColoredBox{.color = Color(0xFF101010)}}}}};
}

// A screen: its view and what moves it before each frame.
struct Screen {
  std::string name;
  std::function<ViewRef()> view;
  std::function<void(ViewTester&, int frame)> step;
  // Its glass edges are laid over from kept pixels once they settle.
  bool keepsEdges = false;
};

std::vector<Screen> screens() {
  auto spectrum = std::make_shared<Spectrum>();
  auto scroll = std::make_shared<ScrollController>();
  auto glassScroll = std::make_shared<ScrollController>();
  auto rtlScroll = std::make_shared<ScrollController>();
  auto cardScroll = std::make_shared<ScrollController>();
  auto growing = std::make_shared<Seek>();
  auto pages = std::make_shared<PageController>();
  auto sheet = std::make_shared<SheetWithThumb>();
  auto rtlSheet = std::make_shared<SheetWithThumb>();
  auto slide = std::make_shared<Progress>();
  auto sheetScroll = std::make_shared<ScrollController>();
  auto sheetPage = std::make_shared<Page>();
  return {
      {"glass sheet sliding up over a darkening page, by fractions", [slide] { return slidingSheet(slide); },
       [slide](ViewTester& tester, int frame) {
         // Up in uneven steps, then back down part of the way.
         slide->set(frame < 9 ? std::min(1.0, frame * 0.137) : 1 - (frame - 8) * 0.113);
         tester.pump(16ms);
       }},
      {"glass sheet with a moving thumb over a still page", [sheet] { return sheet->view(false); },
       [sheet](ViewTester& tester, int frame) { sheet->step(tester, frame); }},
      {"the same, right to left", [rtlSheet] { return rtlSheet->view(true); },
       [rtlSheet](ViewTester& tester, int frame) { rtlSheet->step(tester, frame); }},
      {"spectrum in a repaint boundary",
       [spectrum] {
         return ColoredBox{
             .color = Color(0xFFF3EFE6),
             .child = Center{
                 .child = SizedBox{
                     .width = 220,
                     .height = 140,
                     .child = DecoratedBox{
                         .decoration = {.color = Color(0xFF1F2433), .borderRadius = BorderRadius::circular(14)},
                         .child = Padding{.padding = EdgeInsets::all(12),
                                          .child = RepaintBoundary{
                                              .child = CustomPaint{.painter = std::make_shared<BarsPainter>(*spectrum),
                                                                   .size = Size{kInfinity, kInfinity}}}}}}}};
       },
       [spectrum](ViewTester& tester, int) {
         spectrum->advance();
         tester.pump(16ms);
       }},
      {"glass sheet over a scrolling list",
       [scroll] {
         std::vector<ViewRef> sheet;
         for (int i = 0; i < 3; ++i) sheet.push_back(row(100 + i));
         return Stack{.children = {ListView{.controller = scroll.get(),
                                            .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                                            .itemCount = 200},
                                   Positioned{.left = 30,
                                              .right = 30,
                                              .bottom = 0,
                                              .child = GlassContainer{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                      .children = std::move(sheet)}}}}};
       },
       [scroll](ViewTester& tester, int frame) {
         // Whole and half pixels, as a fling's positions come.
         scroll->position().jumpTo(frame * 9.5);
         tester.pump(16ms);
       }},
      {"glass of every shape over a scrolling list",
       [glassScroll] {
         // Thick edges with wide fringes: the kept edge pixels must hold every
         // stroke of each shape.
         GlassSettings thick = GlassSettings::defaultLight();
         thick.thickness = 30;
         thick.dispersion = 0.03;
         auto pane = [&](GlassShape shape, double w, double h) -> ViewRef {
           return GlassContainer{.shape = shape,
                                 .settings = thick,
                                 .useOwnSettings = UseOwnSettings::yes,
                                 .child = SizedBox{.width = w, .height = h}};
         };
         return Stack{
             .children = {
                 ListView{.controller = glassScroll.get(),
                          .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                          .itemCount = 200},
                 Positioned{.left = 12,
                            .top = 20,
                            .child = Row{.spacing = 10,
                                         .children = {pane(GlassShape::oval(), 90, 60),
                                                      pane(GlassShape::superellipse(24), 110, 110),
                                                      pane(GlassShape::roundedTop(30), 100, 90)}}},
                 Positioned{
                     .left = 20, .right = 20, .bottom = 10, .child = pane(GlassShape::superellipse(8), 0, 120)}}};
       },
       [glassScroll](ViewTester& tester, int frame) {
         glassScroll->position().jumpTo(frame * 12.0);
         tester.pump(16ms);
       },
       /*keepsEdges=*/true},
      {"glass bar and buttons over a list scrolled down and up, right to left, a row changing",
       [rtlScroll, growing] {
         auto pane = [](GlassShape shape, double w, double h) -> ViewRef {
           return GlassContainer{.shape = shape, .child = SizedBox{.width = w, .height = h}};
         };
         return Directionality{
             .textDirection = TextDirection::rtl,
             .child = Stack{
                 .children = {
                     ListView{.controller = rtlScroll.get(),
                              .itemBuilder = [growing](BuildContext&, int i) -> ViewRef {
                                if (i != 6) return row(i);
                                return SizedBox{
                                    .height = 36,
                                    .child = CustomPaint{.painter = std::make_shared<GrowingBarPainter>(*growing),
                                                         .size = Size{kInfinity, kInfinity}}};
                              },
                              .itemCount = 200},
                     Positioned{.left = 10, .top = 8, .right = 10, .child = pane(GlassShape::superellipse(22), 0, 44)},
                     Positioned{
                         .left = 60,
                         .bottom = 12,
                         .child = Row{.spacing = 12,
                                      .children = {pane(GlassShape::oval(), 50, 50), pane(GlassShape::oval(), 50, 50),
                                                   pane(GlassShape::roundedTop(16), 90, 50)}}}}}};
       },
       [rtlScroll, growing](ViewTester& tester, int frame) {
         // Down, then back up: whole and fractional device pixels at both
         // scales; the row under the bar changes on the way.
         rtlScroll->position().jumpTo((frame < 7 ? frame : 14 - frame) * 10.75);
         if (frame == 3 || frame == 9) growing->advance();
         tester.pump(16ms);
       },
       /*keepsEdges=*/true},
      {"glass cards as wide as the window under glass bars, scrolled down and up",
       [cardScroll] { return wideCardsUnderBars(*cardScroll); },
       [cardScroll](ViewTester& tester, int frame) {
         // Whole pixels at both scales, then by fractions on the way up.
         cardScroll->position().jumpTo(frame < 8 ? frame * 12.0 : 84 - (frame - 7) * 10.75);
         tester.pump(16ms);
       },
       /*keepsEdges=*/true},
      {"a list in a glass sheet over a picture page, scrolled down and up, the page changing on the way",
       [sheetScroll, sheetPage] { return listInAGlassSheet(*sheetScroll, *sheetPage); },
       [sheetScroll, sheetPage](ViewTester& tester, int frame) {
         // Whole pixels at both scales, then by fractions on the way up.
         sheetScroll->position().jumpTo(frame < 8 ? frame * 12.0 : 84 - (frame - 7) * 10.75);
         if (frame == 5) sheetPage->toggle();
         tester.pump(16ms);
       }},
      {"marquee title",
       [] {
         return Align{
             .alignment = Alignment::topCenter(),
             .child = SizedBox{.width = 160,
                               .child = Marquee{.text = "A title far too long to fit the width it is given here",
                                                .style = {.fontSize = 16},
                                                .velocity = 47,
                                                .pause = 0ms}}};
       },
       [](ViewTester& tester, int) { tester.pump(16ms); }},
      {"page turn under a glass bar, there and back",
       [pages] {
         return Stack{.children = {PageView{.controller = pages.get(), .children = threePages()}, glassBar()}};
       },
       [pages](ViewTester& tester, int frame) {
         if (frame == 0) (void)pages->animateToPage(1, 150ms);
         if (frame == 7) (void)pages->animateToPage(0, 150ms);
         tester.pump(16ms);
       }},
  };
}

class RetainedLayersTest : public ::testing::TestWithParam<double> {};

TEST_P(RetainedLayersTest, AnimatingScreensMatchFullRedrawsFrameByFrame) {
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(screen.name);
    ViewTester tester({.windowSize = {360, 300}, .pixelRatio = GetParam()});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    tester.pumpView(Theme{.data = ThemeData::fallback(), .child = screen.view()});
    int redrawn = 0, edgesKept = 0;
    for (int frame = 0; frame < 14; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      screen.step(tester, frame);
      const engine::RasterFrame& raster = tester.platform().lastRaster();
      ASSERT_FALSE(raster.image.isEmpty());
      EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
      if (!raster.damage.empty()) ++redrawn;
      // An edge is laid over from its own kept pixels or within its pane's
      // kept group.
      edgesKept += raster.stats.picturesReused + raster.stats.groupsReused;
    }
    EXPECT_GT(redrawn, 0) << "the screen never moved";
    if (screen.keepsEdges) {
      EXPECT_GT(edgesKept, 0) << "no edge came from kept pixels";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RetainedLayersTest, ::testing::Values(1.0, 2.0));

// A thumb moving on a seek bar in a glass sheet over a page that did not
// change redraws the thumb's places, not the sheet; a frame in which the page
// under it changes draws the sheet whole again.
TEST(RetainedLayersTest, AThumbInAGlassSheetRedrawsOnlyWhereItMoves) {
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    SheetWithThumb sheet;
    ViewTester tester({.windowSize = {360, 300}, .pixelRatio = 2});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    tester.pumpView(Theme{.data = ThemeData::fallback(), .child = sheet.view(rtl)});
    const Rect seek = tester.rectOf(find::byKey(Key("seek")));
    const engine::PixelRect bar{int(seek.left * 2) - 2, int(seek.top * 2) - 2, int(seek.right * 2) + 2,
                                int(seek.bottom * 2) + 2};
    for (int frame = 0; frame < 9; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      sheet.step(tester, frame);
      const engine::RasterFrame& raster = tester.platform().lastRaster();
      EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
      ASSERT_FALSE(raster.damage.empty());
      if (frame == 4 || frame == 5) {
        EXPECT_EQ(raster.stats.backdropsReused, 0) << "the page under the sheet changed";
        continue;
      }
      EXPECT_GE(raster.stats.backdropsReused, 1);
      for (const engine::PixelRect& r : raster.damage) {
        EXPECT_TRUE(bar.contains(r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
      }
    }
  }
}

// A list scrolled by whole device pixels under a glass bar moves its kept
// pixels: a frame draws the rows that came into view, the bar and what it
// reads, a row that changed, and the glass pane beside the list (its blur
// reads the list's edge) with the band it reads, not the window; scrolled by
// fractions of a pixel, it is drawn whole. Either way, as the full redraw
// draws it.
TEST(RetainedLayersTest, AListScrolledByWholePixelsDrawsOnlyWhatCameIntoView) {
  struct Case {
    const char* name;
    TextDirection direction;
    double step;
    bool moves;
  };
  for (const Case& c :
       {Case{"left to right", TextDirection::ltr, 12, true}, Case{"right to left", TextDirection::rtl, 12, true},
        Case{"by fractions", TextDirection::ltr, 10.75, false}}) {
    SCOPED_TRACE(c.name);
    auto scroll = std::make_shared<ScrollController>();
    auto growing = std::make_shared<Seek>();
    ViewTester tester({.windowSize = {480, 640}, .pixelRatio = 2});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    auto item = [growing](BuildContext&, int i) -> ViewRef {
      if (i != 4) return row(i);
      return SizedBox{.height = 36,
                      .child = CustomPaint{.painter = std::make_shared<GrowingBarPainter>(*growing),
                                           .size = Size{kInfinity, kInfinity}}};
    };
    tester.pumpView(Theme{
        .data = ThemeData::fallback(),
        .child = Directionality{
            .textDirection = c.direction,
            .child = Stack{
                .children = {
                    Positioned{.left = 48,
                               .top = 0,
                               .right = 0,
                               .bottom = 0,
                               .child = ListView{.controller = scroll.get(), .itemBuilder = item, .itemCount = 200}},
                    // A side bar beside the list: its blur reads the list's edge.
                    Positioned{
                        .left = 4,
                        .top = 60,
                        .bottom = 8,
                        .child = GlassContainer{.shape = GlassShape::superellipse(12), .child = SizedBox{.width = 36}}},
                    Positioned{.left = 58,
                               .top = 8,
                               .right = 10,
                               .child = GlassContainer{.shape = GlassShape::superellipse(22),
                                                       .child = SizedBox{.height = 44}}}}}}});
    const long long window = 960 * 1280;
    for (int frame = 1; frame < 12; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      // Down, then back up; the row changes on the way.
      scroll->position().jumpTo((frame < 7 ? frame : 12 - frame) * c.step);
      if (frame % 2) growing->advance();
      tester.pump(16ms);
      const engine::RasterFrame& raster = tester.platform().lastRaster();
      EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
      if (frame < 3) continue;
      EXPECT_EQ(raster.stats.fullRedraw, !c.moves);
      // The strip, the row, the bar and the side bar with the bands their
      // blurs read: under half.
      if (c.moves) {
        EXPECT_LT(raster.stats.damagedPixels, window / 2);
      }
    }
  }
}

// A list in a glass sheet whose tint is translucent over the blurred page
// is drawn again over what lies under it, kept: the page, the sheet's blur
// and its tint are not drawn while the list scrolls, but are once when the
// page under the sheet changes.
TEST(RetainedLayersTest, AListInAGlassSheetIsDrawnOverWhatLiesUnderItKept) {
  auto scroll = std::make_shared<ScrollController>();
  auto page = std::make_shared<Page>();
  ViewTester tester({.windowSize = {430, 600}, .pixelRatio = 2});
  tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
  tester.pumpView(Theme{.data = ThemeData::fallback(), .child = listInAGlassSheet(*scroll, *page)});
  const long long window = 860 * 1200;
  for (int frame = 1; frame < 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    scroll->position().jumpTo(frame * 12.0);
    if (frame == 6) page->toggle();
    tester.pump(16ms);
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
    // The first move and the page's change keep what lies under the list
    // anew; the frames after draw the list alone.
    if (frame == 1 || frame == 6) continue;
    EXPECT_FALSE(raster.stats.fullRedraw);
    EXPECT_LT(raster.stats.damagedPixels, window / 10);
  }
}

// Glass cards as wide as the window scrolled under glass bars move with the
// list: their blurs read past the window's edges, which repeat there what
// they did before the move. The bars are blurred again over the moved
// pixels without the bands their blurs read being drawn again: those are
// read as the last frame left them. Not drawn whole, as the full redraw
// draws it.
TEST(RetainedLayersTest, GlassCardsAsWideAsTheWindowScrollUnderGlassBarsWithoutBeingDrawnWhole) {
  auto scroll = std::make_shared<ScrollController>();
  ViewTester tester({.windowSize = {360, 1000}, .pixelRatio = 2});
  tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
  tester.pumpView(Theme{.data = ThemeData::fallback(), .child = wideCardsUnderBars(*scroll)});
  const long long window = 720 * 2000;
  for (int frame = 1; frame < 14; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    scroll->position().jumpTo((frame < 8 ? frame : 14 - frame) * 12.0);
    tester.pump(16ms);
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
    if (frame < 3) continue;
    EXPECT_FALSE(raster.stats.fullRedraw);
    EXPECT_LT(raster.stats.damagedPixels, window / 2);
  }
}

// A glass sheet opened over a page with glass of its own (a bar over a
// list) slides up under a barrier that darkens the whole window a step in
// each frame, and back down when closed: from the third frame of a slide
// on, a frame puts back the kept pixels of what is drawn before the barrier
// and draws the barrier and the sheet over them, the page's list not drawn;
// a thumb moving on the page once on the way up is drawn again into those
// pixels, with the glass bar if its blur read it. The sheet stands on whole device
// pixels while it moves and exactly at the window's foot once up. As the
// full redraw draws it, there and back, at scale 1, 1.5 and 2.
TEST(RetainedLayersTest, ASheetSlidesOverTheKeptPixelsOfThePageUnderItsBarrier) {
  for (const double ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(ratio));
    auto seek = std::make_shared<Seek>();
    BuildContext* home = nullptr;
    ViewTester tester({.windowSize = {360, 480}, .pixelRatio = ratio});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    tester
        .pumpView(Theme{.data = ThemeData::fallback(),
                        .child = Navigator{.home = Builder{.builder = [&home, seek](BuildContext& context) -> ViewRef {
                                             home = &context;
                                             return Stack{
                                                 .children = {
                                                     ListView{.itemBuilder = [](BuildContext&, int i) -> ViewRef {
                                                                return row(i);
                                                              },
                                                              .itemCount = 40},
                                                     Positioned{
                                                         .left = 20,
                                                         .top = 300,
                                                         .right = 20,
                                                         .child =
                                                             SizedBox{
                                                                 .height = 22,
                                                                 .child =
                                                                     RepaintBoundary{
                                                                         .child =
                                                                             CustomPaint{
                                                                                 .painter =
                                                                                     std::make_shared<SeekPainter>(
                                                                                         *seek, false),
                                                                                 .size = Size{kInfinity, kInfinity}}}}},
                                                     glassBar()}};
                                           }}}});
    constexpr double kSheet = 171.3;
    auto closed = showModalBottomSheet<int>(
        *home,
        [](BuildContext&) -> ViewRef {
          return GlassContainer{
              .shape = GlassShape::roundedTop(20),
              .child = SizedBox{.height = kSheet,
                                .child = Padding{.padding = EdgeInsets::all(16),
                                                 .child = Text{.text = "Speed", .style = {.fontSize = 16}}}}};
        },
        {.backgroundColor = Color::transparent(), .elevation = 0, .barrierColor = Color(0x8A000000)});
    for (const bool opening : {true, false}) {
      SCOPED_TRACE(opening ? "opening" : "closing");
      if (!opening) Navigator::of(*home).pop();
      int kept = 0;
      for (int frame = 0; frame < 40 && tester.binding().scheduler().hasScheduledFrame(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (opening && frame == 5) seek->advance();
        tester.pump(16ms);
        const engine::RasterFrame& raster = tester.platform().lastRaster();
        EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
        if (raster.stats.prefixReused) ++kept;
        if (opening && frame == 5) {
          EXPECT_TRUE(raster.stats.prefixReused) << "the thumb is drawn again into the kept pixels";
        }
        if (!tester.exists(find::byType<BottomSheet>())) continue;
        const double top = tester.rectOf(find::byType<BottomSheet>()).top;
        const double device = top * ratio;
        if (top < 480 && std::abs(top - (480 - kSheet)) > 1e-9) {
          EXPECT_NEAR(device, std::round(device), 1e-6) << "moving by a fraction of a device pixel";
        }
      }
      EXPECT_GE(kept, 4) << "the page was drawn in every frame";
      if (opening) {
        EXPECT_NEAR(tester.rectOf(find::byType<BottomSheet>()).top, 480 - kSheet, 1e-9);
      }
    }
    EXPECT_TRUE(closed.isCompleted());
  }
}

// Five rows and a rounded card across the page under them.
ViewRef pageWithCard() {
  std::vector<ViewRef> lines;
  for (int i = 0; i < 5; ++i) lines.push_back(row(i));
  lines.push_back(
      Padding{.padding = EdgeInsets::symmetric(10, 6),
              .child = SizedBox{.height = 48,
                                .child = DecoratedBox{.decoration = {.color = Color(0xFF2F5DA8),
                                                                     .borderRadius = BorderRadius::circular(14)}}}});
  return Column{.children = std::move(lines)};
}

// Runs `frames` frames of two moves that `start(frame)` sets off in a
// `window` at `ratio`, each frame as the full redraw draws it, and only the first and last frame of each
// move drawn whole or over half the window.
void expectTwoMovesDrawnInParts(ViewTester& tester, Size window, double ratio, int frames,
                                const std::function<void(int frame)>& start) {
  const long long pixels = std::llround(window.width * ratio) * std::llround(window.height * ratio);
  int drawn = 0, large = 0;
  for (int frame = 0; frame < frames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    start(frame);
    tester.pump(16ms);
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
    if (raster.damage.empty()) continue;
    ++drawn;
    if (raster.stats.fullRedraw || raster.stats.damagedPixels >= pixels / 2) ++large;
  }
  EXPECT_GT(drawn, 16);
  EXPECT_LE(large, 4);
}

// A page turning under a glass bar: moved by whole device pixels, each frame
// of the turn draws the strip that came into view and the bar, not the
// window, as the full redraw draws it; at rest the page stands exactly where
// its place is.
TEST(RetainedLayersTest, APageTurningDrawsOnlyWhatCameIntoView) {
  for (const double ratio : {2.0, 1.5}) {
    SCOPED_TRACE("scale " + std::to_string(ratio));
    const Size window{360, 300};
    PageController pages;
    ViewTester tester({.windowSize = window, .pixelRatio = ratio});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    tester.pumpView(Theme{
        .data = ThemeData::fallback(),
        .child = Stack{.children = {PageView{.axis = Axis::vertical, .controller = &pages, .children = threePages()},
                                    glassBar()}}});
    const Rect resting = tester.rectOf(find::text("Row 0"));
    expectTwoMovesDrawnInParts(tester, window, ratio, 44, [&](int frame) {
      if (frame == 0) (void)pages.animateToPage(1, 300ms);
      if (frame == 22) (void)pages.animateToPage(2, 300ms);
    });
    EXPECT_EQ(pages.offset(), 2 * window.height);
    EXPECT_EQ(tester.rectOf(find::text("Row 20")).top, resting.top);
  }
}

// A page of rows with a glass panel across it, clear of the page's edges:
// the panel's blur reads only the page's own rows around it.
ViewRef pageWithGlassPanel(int page) {
  std::vector<ViewRef> lines;
  for (int i = 0; i < 8; ++i) lines.push_back(row(page * 10 + i));
  return Stack{.fit = StackFit::expand,
               .children = {Column{.children = std::move(lines)},
                            Positioned{.left = 20,
                                       .top = 165,
                                       .right = 20,
                                       .child = GlassContainer{.shape = GlassShape::superellipse(18),
                                                               .child = SizedBox{.height = 50}}}}};
}

// Frames of a turn: those that drew, and those of them drawn in parts
// covering under 45 % of the window.
struct DrawnFrames {
  int drawn = 0;
  int small = 0;
};

// Turns `pages` to page 1, then to page `then`, 22 frames each, each frame
// as the full redraw draws it (within `tolerance`).
DrawnFrames turnTwice(ViewTester& tester, PageController& pages, Size window, double ratio, int then, int tolerance) {
  const long long pixels = std::llround(window.width * ratio) * std::llround(window.height * ratio);
  DrawnFrames frames;
  for (int frame = 0; frame < 44; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (frame == 0) (void)pages.animateToPage(1, 300ms);
    if (frame == 22) (void)pages.animateToPage(then, 300ms);
    tester.pump(16ms);
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), tolerance);
    if (raster.damage.empty()) continue;
    ++frames.drawn;
    if (!raster.stats.fullRedraw && raster.stats.damagedPixels < pixels * 45 / 100) ++frames.small;
  }
  return frames;
}

// Pages with glass inside them turning under glass bars, the lower bar
// within what the pages' panels read: the panel moves with its page's
// pixels (its blur reads what it read, moved; the bars are drawn after it),
// so most frames of a turn draw the strip that came into view and the bars,
// under 45 % of the window, not the panel with its band; only frames whose
// panel reads past the moved pixels (across the window's edge, or the
// strip) draw it again. Each frame as the full redraw draws it, but for the
// top bar's edge as the panel passes under it: glass blurring glass, the
// blends of both in another order, a level more.
TEST(RetainedLayersTest, GlassInsideATurningPageMovesWithIt) {
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(ratio));
    const Size window{360, 300};
    PageController pages;
    std::vector<ViewRef> children;
    for (int p = 0; p < 3; ++p) children.push_back(pageWithGlassPanel(p));
    ViewTester tester({.windowSize = window, .pixelRatio = ratio});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    tester.pumpView(Theme{
        .data = ThemeData::fallback(),
        .child =
            Stack{.children = {PageView{.axis = Axis::vertical, .controller = &pages, .children = std::move(children)},
                               glassBar(),
                               Positioned{.left = 10,
                                          .right = 10,
                                          .bottom = 10,
                                          .child = GlassContainer{.shape = GlassShape::superellipse(20),
                                                                  .child = SizedBox{.height = 40}}}}}});
    const DrawnFrames frames = turnTwice(tester, pages, window, ratio, 2, kTolerance + 1);
    EXPECT_GT(frames.drawn, 16);
    EXPECT_GE(frames.small, frames.drawn * 3 / 4);
    EXPECT_EQ(pages.offset(), 2 * window.height);
  }
}

// A page of rows with a glass panel from its middle to its foot, as wide
// as the page: the panel's blur reads the window's edges repeated past
// them, its lower edge included while the page turns.
ViewRef pageWithGlassToItsFoot(int page) {
  std::vector<ViewRef> lines;
  for (int i = 0; i < 8; ++i) lines.push_back(row(page * 10 + i));
  return Stack{
      .fit = StackFit::expand,
      .children = {Column{.children = std::move(lines)},
                   Positioned{.left = 0,
                              .top = 150,
                              .right = 0,
                              .bottom = 0,
                              .child = GlassContainer{.shape = GlassShape::superellipse(18), .child = SizedBox{}}}}};
}

// Pages whose glass panel reaches their foot, turning: the incoming page's
// panel reads past the window's lower edge, which the strip that came into
// view replaces in every frame; the outgoing one reads into that strip,
// then past the upper edge, which cuts it anew in every frame. Each panel
// is carried by the moved pixels and blurred again only near that edge or
// strip, not whole with its band; each frame as the full redraw draws it.
TEST(RetainedLayersTest, GlassToAPagesFootIsBlurredAgainOnlyNearTheWindowsEdge) {
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(ratio));
    const Size window{360, 300};
    PageController pages;
    std::vector<ViewRef> children;
    for (int p = 0; p < 3; ++p) children.push_back(pageWithGlassToItsFoot(p));
    ViewTester tester({.windowSize = window, .pixelRatio = ratio});
    tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
    tester.pumpView(
        Theme{.data = ThemeData::fallback(),
              .child = PageView{.axis = Axis::vertical, .controller = &pages, .children = std::move(children)}});
    const DrawnFrames frames = turnTwice(tester, pages, window, ratio, 0, kTolerance);
    // Drawn whole only where the outgoing panel's read first crosses the
    // upper edge (its blocks then counted from its foot).
    EXPECT_GT(frames.drawn, 16);
    EXPECT_GE(frames.small, frames.drawn * 4 / 5);
    EXPECT_EQ(pages.offset(), 0);
  }
}

// A page (rows and a rounded card) sliding in sideways from a tenth of its
// width (from either side) under a glass bar, in a layer of its own placed on whole device pixels,
// as the shell's pages come in: each frame moves the page's last pixels and
// draws the strip that came into view and the bar, as the full redraw draws
// it, the seam between the two included; at rest the page stands where it
// stood before.
TEST(RetainedLayersTest, APageSlidingInSidewaysDrawsOnlyWhatCameIntoView) {
  for (const double ratio : {1.0, 1.5, 2.0}) {
    for (const double from : {-0.1, 0.1}) {
      SCOPED_TRACE("scale " + std::to_string(ratio) + ", from " + std::to_string(from));
      const Size window{360, 300};
      AnimationController controller{{.value = 1, .duration = 250ms}};
      TweenAnimation<Offset> slide{controller, {.begin = {from, 0}, .end = {0, 0}}};
      ViewTester tester({.windowSize = window, .pixelRatio = ratio});
      tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
      tester.pumpView(Theme{
          .data = ThemeData::fallback(),
          .child =
              Stack{.children = {Positioned::fill(ColoredBox{.color = Color(0xFFF4F1EA)}),
                                 Positioned::fill(SlideTransition{.position = &slide,
                                                                  .wholeDevicePixels = true,
                                                                  .child = RepaintBoundary{.child = pageWithCard()}}),
                                 glassBar()}}});
      const Rect resting = tester.rectOf(find::text("Row 0"));
      expectTwoMovesDrawnInParts(tester, window, ratio, 40, [&](int frame) {
        if (frame == 0 || frame == 20) (void)controller.forward(0);
      });
      EXPECT_EQ(tester.rectOf(find::text("Row 0")), resting);
    }
  }
}

// One side of a card: rounded, with a shadow.
ViewRef cardSide(Color color) {
  return DecoratedBox{
      .decoration = {.color = color,
                     .borderRadius = BorderRadius::circular(16),
                     .boxShadow = {BoxShadow{.color = Color(0x40000000), .offset = {0, 4}, .blurRadius = 12}}}};
}

// A card whose two sides cross-fade beside a glass side bar whose blur
// reads the card's shadow: the bar is blurred again with its band, beside
// the card, and the rest of the window is not drawn.
TEST(RetainedLayersTest, ACardTurningBesideAGlassSideBarIsNotDrawnWhole) {
  auto turn = std::make_shared<Progress>();
  ViewTester tester({.windowSize = {640, 360}, .pixelRatio = 1});
  tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
  tester.pumpView(Theme{
      .data = ThemeData::fallback(),
      .child = Stack{
          .children = {
              Positioned::fill(ColoredBox{.color = Color(0xFFF4F1EA)}),
              Positioned{.left = 190,
                         .top = 80,
                         .width = 220,
                         .height = 200,
                         .child = ListenableBuilder{.listenable = &turn->ticks,
                                                    .builder = [turn](BuildContext&, const ViewRef&) -> ViewRef {
                                                      return Stack{
                                                          .fit = StackFit::expand,
                                                          .children = {Opacity{.opacity = 1 - turn->value,
                                                                               .child = cardSide(Color(0xFF3949AB))},
                                                                       Opacity{.opacity = turn->value,
                                                                               .child = cardSide(Color(0xFFFFB300))}}};
                                                    }}},
              Positioned{
                  .left = 8,
                  .top = 8,
                  .bottom = 8,
                  .child = GlassContainer{.shape = GlassShape::superellipse(16), .child = SizedBox{.width = 160}}}}}});
  const long long window = 640 * 360;
  for (int frame = 1; frame < 10; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    turn->set(frame * 0.1);
    tester.pump(16ms);
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), kTolerance);
    EXPECT_FALSE(raster.stats.fullRedraw);
    EXPECT_LT(raster.stats.damagedPixels, window * 6 / 10);
  }
}

// A page with three boundaries: the animating one is the only one recorded
// and drawn again; a frame nobody changed records and draws nothing.
TEST(RetainedLayersTest, OnlyTheChangedBoundaryIsRecordedAndDrawn) {
  Spectrum spectrum;
  ViewTester tester({.windowSize = {320, 240}, .pixelRatio = 2});
  tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
  tester.pumpView(ColoredBox{
      .color = Color(0xFFFAF7F0),
      .child = Column{
          .children = {
              RepaintBoundary{.child = SizedBox{.height = 60, .child = ColoredBox{.color = Color(0xFF90A4AE)}},
                              .key = Key("header")},
              SizedBox{.height = 100,
                       .child = RepaintBoundary{.child = CustomPaint{.painter = std::make_shared<BarsPainter>(spectrum),
                                                                     .size = Size{kInfinity, kInfinity}},
                                                .key = Key("bars")}},
              RepaintBoundary{.child = SizedBox{.height = 40, .child = ColoredBox{.color = Color(0xFFFFCC80)}},
                              .key = Key("footer")}}}});
  auto& header = static_cast<RenderRepaintBoundary&>(tester.renderBoxOf(find::byKey(Key("header"))));
  auto& bars = static_cast<RenderRepaintBoundary&>(tester.renderBoxOf(find::byKey(Key("bars"))));
  const int headerPaints = header.paintCount();

  tester.binding().scheduler().scheduleFrame();
  tester.pump();
  const engine::RasterFrame& still = tester.platform().lastRaster();
  EXPECT_TRUE(still.damage.empty());
  EXPECT_EQ(still.stats.layersDrawn, 0);

  // The first change also keeps what lies under the bars; then each frame
  // draws the bars alone.
  for (int frame = 0; frame < 3; ++frame) {
    const int barsPaints = bars.paintCount();
    spectrum.advance();
    tester.pump(16ms);
    EXPECT_EQ(bars.paintCount(), barsPaints + 1);
    if (frame == 0) continue;
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    EXPECT_EQ(raster.stats.layersDrawn, 1) << "frame " << frame;
    EXPECT_FALSE(raster.stats.fullRedraw);
    const Rect at = tester.rectOf(find::byKey(Key("bars")));
    const engine::PixelRect device{int(at.left * 2) - 2, int(at.top * 2) - 2, int(at.right * 2) + 2,
                                   int(at.bottom * 2) + 2};
    for (const engine::PixelRect& r : raster.damage) EXPECT_TRUE(device.contains(r));
  }
  EXPECT_EQ(header.paintCount(), headerPaints) << "a clean boundary was recorded again";
}

}  // namespace
}  // namespace toolkit
