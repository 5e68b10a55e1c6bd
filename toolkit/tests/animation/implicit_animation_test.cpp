// Implicit animations: a change of the target moves the shown value there
// over the duration (half-way at half the time with a linear curve) and it
// ends at the new target after pumpAndSettle.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "toolkit/animation/animated_align.h"
#include "toolkit/animation/animated_container.h"
#include "toolkit/animation/animated_default_text_style.h"
#include "toolkit/animation/animated_opacity.h"
#include "toolkit/animation/animated_padding.h"
#include "toolkit/animation/animated_positioned.h"
#include "toolkit/animation/animated_size.h"
#include "toolkit/animation/animated_switcher.h"
#include "toolkit/animation/animated_theme.h"
#include "toolkit/animation/scale_transition.h"
#include "toolkit/animation/tween_animation_builder.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/render_opacity.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// 200 ms, so each half-way check comes 100 ms after the change.
constexpr auto kLength = milliseconds(200);

struct Case {
  std::string name;
  // The view with its target "off" or "on".
  std::function<ViewRef(bool on)> make;
  // The animated quantity as shown.
  std::function<double(ViewTester&)> probe;
  // The probe's expected readings with the target off and with it on.
  double off;
  double on;
};

// Carries the "probe" key that probeRect looks up; it is 10 wide, which sets the far edge in the
// alignment case.
ViewRef probeBox() { return SizedBox{.width = 10, .height = 10, .key = "probe"}; }

// The left edge of the probe box as rectOf reports it.
Rect probeRect(ViewTester& t) { return t.rectOf(find::byKey(Key("probe"))); }

std::vector<Case> cases() {
  return {
      {"opacity",
       [](bool on) { return AnimatedOpacity{.opacity = on ? 1.0 : 0.0, .duration = kLength, .child = probeBox()}; },
       [](ViewTester& t) {
         // The cast assumes the render box of AnimatedOpacity is a RenderOpacity.
         return static_cast<RenderOpacity&>(t.renderBoxOf(find::byType<AnimatedOpacity>())).opacity();
       },
       0, 1},
      {"padding",
       [](bool on) {
         return Align{.alignment = Alignment::topLeft(),
                      .child = AnimatedPadding{
                          .padding = EdgeInsets::all(on ? 40 : 0), .duration = kLength, .child = probeBox()}};
       },
       [](ViewTester& t) { return probeRect(t).left; }, 0, 40},
      {"alignment",
       [](bool on) {
         return AnimatedAlign{
             .alignment = on ? Alignment::topRight() : Alignment::topLeft(), .duration = kLength, .child = probeBox()};
       },
       [](ViewTester& t) { return probeRect(t).left; }, 0, 790},
      {"container size and colour",
       [](bool on) {
         return Align{.child = AnimatedContainer{.color = on ? Color(0xFFFFFFFF) : Color(0xFF000000),
                                                 .width = on ? 100.0 : 20.0,
                                                 .height = 30,
                                                 .duration = kLength,
                                                 .key = "box"}};
       },
       [](ViewTester& t) { return t.sizeOf(find::byKey(Key("box"))).width; }, 20, 100},
      {"positioned",
       [](bool on) {
         return Stack{.children = {AnimatedPositioned{
                          .left = on ? 300.0 : 100.0, .top = 0, .duration = kLength, .child = probeBox()}}};
       },
       [](ViewTester& t) { return probeRect(t).left; }, 100, 300},
      {"text style",
       [](bool on) {
         return Align{.child = AnimatedDefaultTextStyle{
                          .style = {.fontSize = on ? 30.0 : 14.0}, .duration = kLength, .child = Text{.text = "line"}}};
       },
       [](ViewTester& t) {
         auto& p = static_cast<RenderParagraph&>(t.renderBoxOf(find::text("line")));
         return *p.text().style.fontSize;
       },
       14, 30},
      {"theme",
       [](bool on) {
         ThemeData data = ThemeData::fallback();
         // The red channel is 0 off and 0xC8 = 200 on, and the builder turns it into the box
         // width, so the probe reads the animated colour as a length.
         data.colorScheme.primary = on ? Color(0xFFC80000) : Color(0xFF000000);
         return AnimatedTheme{
             .data = data,
             .duration = kLength,
             .child = Builder{.builder = [](BuildContext& c) {
               // Theme::of is read at build time, so the width follows the theme as it animates.
               return ViewRef(
                   Align{.child = SizedBox{.width = double(Theme::of(c).colorScheme.primary.red()), .key = "red"}});
             }}};
       },
       [](ViewTester& t) { return t.sizeOf(find::byKey(Key("red"))).width; }, 0, 200},
      {"tween builder",
       [](bool on) {
         return Align{.child = TweenAnimationBuilder<double>{
                          .end = on ? 80.0 : 10.0,
                          .duration = kLength,
                          .builder = [](BuildContext&, const double& v, const ViewRef&) -> ViewRef {
                            return SizedBox{.width = v, .height = 5, .key = "tween"};
                          }}};
       },
       [](ViewTester& t) { return t.sizeOf(find::byKey(Key("tween"))).width; }, 10, 80},
      {"size",
       [](bool on) {
         return Align{
             .child = AnimatedSize{.duration = kLength, .child = SizedBox{.width = on ? 200.0 : 50.0, .height = 10}}};
       },
       [](ViewTester& t) { return t.sizeOf(find::byType<AnimatedSize>()).width; }, 50, 200},
  };
}

TEST(ImplicitAnimations, MoveToTheNewTargetOverTheDuration) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new tester for each case, so no animation or window state carries over between cases.
    ViewTester tester;
    tester.pumpView(c.make(false));
    EXPECT_NEAR(c.probe(tester), c.off, 0.5);
    // The shown value is still at off here, because the first frame of the run is at elapsed zero.
    tester.pumpView(c.make(true));  // the change: a run starts (its first frame is at elapsed 0)
    EXPECT_NEAR(c.probe(tester), c.off, 0.5);
    tester.pump(kLength / 2);
    // The tolerance is 2% of the range plus 0.5; for example, 0 to 1 allows ±0.52, and 0 to 790
    // allows ±16.3.
    EXPECT_NEAR(c.probe(tester), (c.off + c.on) / 2, std::fabs(c.on - c.off) * 0.02 + 0.5);
    tester.pumpAndSettle();
    EXPECT_NEAR(c.probe(tester), c.on, 1e-9);
    // And back, from wherever it is.
    tester.pumpView(c.make(false));
    tester.pumpAndSettle();
    EXPECT_NEAR(c.probe(tester), c.off, 1e-9);
  }
}

TEST(ImplicitAnimations, RetargetingMidwayStartsFromTheShownValue) {
  ViewTester tester;
  auto make = [](double opacity) {
    return AnimatedOpacity{.opacity = opacity, .duration = kLength, .child = probeBox()};
  };
  auto shown = [&] {
    return static_cast<RenderOpacity&>(tester.renderBoxOf(find::byType<AnimatedOpacity>())).opacity();
  };
  tester.pumpView(make(0));
  tester.pumpView(make(1));
  tester.pump(kLength / 2);
  // ASSERT ends the test here if the first half-way value is off, since the rest depends on it.
  ASSERT_NEAR(shown(), 0.5, 0.01);
  tester.pumpView(make(0));  // back from one half
  tester.pump(kLength / 2);
  // The new run goes from the shown 0.5 to 0 over the full 200 ms, so after 100 ms it reads 0.25.
  EXPECT_NEAR(shown(), 0.25, 0.01);
  tester.pumpAndSettle();
  EXPECT_EQ(shown(), 0);
}

TEST(ImplicitAnimations, OnEndRunsOncePerArrival) {
  ViewTester tester;
  int ended = 0;
  auto make = [&](double padding) {
    return AnimatedPadding{
        .padding = EdgeInsets::all(padding), .duration = kLength, .onEnd = [&] { ++ended; }, .child = probeBox()};
  };
  tester.pumpView(make(0));
  EXPECT_EQ(ended, 0);
  tester.pumpView(make(10));
  tester.pumpAndSettle();
  // Exactly one call after one arrival, not one per frame.
  EXPECT_EQ(ended, 1);
  tester.pumpView(make(10));  // same target: nothing runs
  tester.pumpAndSettle();
  EXPECT_EQ(ended, 1);
}

TEST(AnimatedSwitcher, CrossFadesAndDropsTheOldChild) {
  ViewTester tester;
  auto make = [](const char* label) {
    return Center{.child = AnimatedSwitcher{.duration = milliseconds(400), .child = Text{.text = label, .key = label}}};
  };
  tester.pumpView(make("cover"));
  EXPECT_TRUE(tester.exists(find::text("cover")));
  tester.pumpView(make("cover"));  // same key: no transition
  EXPECT_EQ(tester.count(find::byType<Text>()), 1u);

  tester.pumpView(make("transcript"));
  tester.pump(milliseconds(200));
  EXPECT_TRUE(tester.exists(find::text("cover")));
  EXPECT_TRUE(tester.exists(find::text("transcript")));
  // Walks up the render parents to the nearest RenderOpacity and gives -1 if there is none;
  // renderBoxOf throws if the text is not found.
  auto opacityAbove = [&](const char* text) {
    for (RenderBox* b = &tester.renderBoxOf(find::text(text)); b; b = b->parent()) {
      if (auto* o = dynamic_cast<RenderOpacity*>(b)) return o->opacity();
    }
    return -1.0;
  };
  // At 200 of 400 ms, the old child fading out and the new one fading in both read 0.5.
  EXPECT_NEAR(opacityAbove("cover"), 0.5, 0.01);
  EXPECT_NEAR(opacityAbove("transcript"), 0.5, 0.01);

  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("cover")));
  EXPECT_TRUE(tester.exists(find::text("transcript")));
  EXPECT_DOUBLE_EQ(opacityAbove("transcript"), 1);
}

TEST(AnimatedSwitcher, RunsACustomTransitionBothWays) {
  ViewTester tester;
  std::vector<double> seen;
  auto make = [&](const char* label) {
    return Center{.child =
                      AnimatedSwitcher{.duration = milliseconds(200),
                                       .transitionBuilder = [&](const ViewRef& child, Animation<double>& a) -> ViewRef {
                                         seen.push_back(a.value());
                                         return ScaleTransition{.scale = &a, .child = child};
                                       },
                                       .child = Text{.text = label, .key = label}}};
  };
  tester.pumpView(make("one"));
  tester.pumpView(make("two"));
  tester.pump(milliseconds(100));
  // Half-way through, the outgoing and the incoming child both exist.
  EXPECT_TRUE(tester.exists(find::text("one")));
  EXPECT_TRUE(tester.exists(find::text("two")));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("one")));
  // A non-empty list shows that the custom builder was used.
  EXPECT_FALSE(seen.empty());
}

}  // namespace
}  // namespace toolkit
