// SizeReporter: the laid-out size, after the frame, once per change.
#include "toolkit/layout/size_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// Filled chooses whether the sized box gets a coloured child; adding or dropping that child
// changes the tree but not the box's size.
enum class Filled { no, yes };

// Builds a top-left Align around a SizeReporter around a SizedBox keyed "box". The Align loosens
// the constraints, so the SizedBox's own width and height decide the reported size. When
// laidOutWhenCalled is passed, tester must be passed too, because the callback dereferences it to
// compare the keyed box's size with the report.
ViewRef reported(Size size, std::vector<Size>& sizes, bool* laidOutWhenCalled = nullptr, ViewTester* tester = nullptr,
                 Filled filled = Filled::no) {
  return Align{
      .alignment = Alignment::topLeft(),
      .child = SizeReporter{
          .onSize =
              [&sizes, laidOutWhenCalled, tester](Size s) {
                // sizes is captured by reference and only appended to, so it must outlive the
                // view, and it accumulates reports across pumps; that is why each step below lists
                // every report so far.
                sizes.push_back(s);
                // Called after the frame: the box is laid out and shows that size.
                if (laidOutWhenCalled) {
                  *laidOutWhenCalled = tester->sizeOf(find::byKey(Key("box"))) == s;
                }
              },
          .child = SizedBox{.width = size.width,
                            .height = size.height,
                            // A new child lays the reporter out again, at the same size.
                            .child = filled == Filled::yes ? ColoredBox{.color = Color(0xFF00FF00)} : ViewRef(),
                            .key = "box"}}};
}

TEST(SizeReporterTest, ReportsTheLaidOutSizeOncePerChange) {
  ViewTester tester;
  std::vector<Size> sizes;
  bool laidOut = false;
  // The first layout reports once, 40 by 30, and by then the keyed box already has that size, so
  // laidOut becomes true.
  tester.pumpView(reported({40, 30}, sizes, &laidOut, &tester));
  EXPECT_EQ(sizes, (std::vector<Size>{{40, 30}}));
  EXPECT_TRUE(laidOut);

  struct Step {
    Size size;
    Filled filled;
    std::vector<Size> expected;  // all reports so far
  };
  // A report is added only when the size differs from the last one reported. Both 40 by 30 steps
  // and the second 80 by 30 step add nothing, even when a new child forces a fresh layout. The
  // last step adds 40 by 30 again because the previous report was 80 by 50.
  const Step steps[] = {
      {{40, 30}, Filled::no, {{40, 30}}},                      // the same view: nothing
      {{40, 30}, Filled::yes, {{40, 30}}},                     // laid out again, the same size
      {{80, 30}, Filled::yes, {{40, 30}, {80, 30}}},           // wider
      {{80, 30}, Filled::no, {{40, 30}, {80, 30}}},            // again the same size
      {{80, 50}, Filled::no, {{40, 30}, {80, 30}, {80, 50}}},  // taller
      {{40, 30}, Filled::yes, {{40, 30}, {80, 30}, {80, 50}, {40, 30}}},
  };
  for (const Step& step : steps) {
    tester.pumpView(reported(step.size, sizes, &laidOut, &tester, step.filled));
    // The second pump lets a further frame run, so a report that arrived late or twice would show
    // in the check below.
    tester.pump();
    EXPECT_EQ(sizes, step.expected);
    // laidOut is never reset, so on a step that reports nothing this checks the value left by the
    // last report.
    EXPECT_TRUE(laidOut);
  }
}

TEST(SizeReporterTest, FollowsConstraintsFromAbove) {
  ViewTester tester({.windowSize = {300, 200}});
  std::vector<Size> sizes;
  // Stretched to the window (tight constraints at the root).
  tester.pumpView(SizeReporter{.onSize = [&](Size s) { sizes.push_back(s); }, .child = SizedBox{}});
  // A new window size changes the tight constraints at the root, so the reporter gets a new size
  // without being rebuilt.
  tester.setWindowSize({500, 250});
  tester.pump();
  // The extra pump checks that 500 by 250 is reported once, not once per frame.
  tester.pump();
  EXPECT_EQ(sizes, (std::vector<Size>{{300, 200}, {500, 250}}));
}

// The callback may set state: it runs after the frame, which then shows it.
struct Measured : StatefulView {
  // width is given to the inner SizedBox whose size is reported.
  double width = 0;
  std::shared_ptr<ViewStateBase> createState() const;
};

class MeasuredState final : public ViewState<Measured> {
  ViewRef build(BuildContext&) override {
    // The reported width equals view().width while it is at most 200, because the outer box is 200
    // wide and the inner Align loosens its constraints. The callback calls setState, which marks
    // the state dirty after the frame so that the next frame rebuilds with seen_ updated.
    return Align{.alignment = Alignment::topLeft(),
                 .child = SizedBox{.width = 200,
                                   .child = Align{.alignment = Alignment::topLeft(),
                                                  .child = SizeReporter{
                                                      .onSize = [this](Size s) { setState([&] { seen_ = s.width; }); },
                                                      .child = SizedBox{.width = view().width, .height = 10}}}}};
  }
  // Starts at -1 so that a missing report can be told apart from a reported width of 0.
  double seen_ = -1;

 public:
  double seen() const { return seen_; }
};

// Defined after MeasuredState because make_shared needs the complete type.
std::shared_ptr<ViewStateBase> Measured::createState() const { return std::make_shared<MeasuredState>(); }

TEST(SizeReporterTest, TheCallbackMaySetState) {
  ViewTester tester;
  tester.pumpView(Measured{.width = 120});
  // After one pump the report has already run, and its setState has asked for another frame.
  EXPECT_TRUE(tester.binding().scheduler().hasScheduledFrame()) << "the report's setState asks for a frame";
  // Runs frames until none is scheduled, including the rebuild that the report requested.
  tester.pumpAndSettle();
  EXPECT_EQ(tester.stateOf<MeasuredState>(find::byType<Measured>()).seen(), 120);
  // The width changes from 120 to 60, so the laid-out size changes and a second report sets seen_
  // to 60.
  tester.pumpView(Measured{.width = 60});
  tester.pumpAndSettle();
  EXPECT_EQ(tester.stateOf<MeasuredState>(find::byType<Measured>()).seen(), 60);
  // No frame raised an exception, so setState from inside the report is accepted.
  EXPECT_EQ(tester.takeException(), nullptr);
}

TEST(SizeReporterTest, ABoxGoneBeforeTheFrameEndsReportsNothing) {
  ViewTester tester;
  tester.pumpView(SizedBox{});
  int calls = 0;
  {
    // The render object is made and laid out outside any tree, and it is destroyed at the end of
    // this block, before any frame runs.
    RenderSizeReporter box([&](Size) { ++calls; });
    box.layout(BoxConstraints::tight({10, 10}));
    // Layout does not call back at once; it only asks for a frame and delivers the report when
    // that frame ends.
    EXPECT_TRUE(tester.binding().scheduler().hasScheduledFrame()) << "the report waits for a frame";
  }
  // By the time this frame ends the box is gone, so its pending report is dropped and calls stays
  // 0.
  tester.pump();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace toolkit
