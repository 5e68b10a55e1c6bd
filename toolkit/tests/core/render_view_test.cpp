// The render-view glue: updateRenderBox gets the box as the type it names.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_colored_box.h"
#include "toolkit/paint/render_opacity.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

struct Fade : RenderView {
  double opacity = 1;
  // The box is created as a RenderOpacity, the type updateRenderBox takes, so the update on a
  // later pump is handed that same box.
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderOpacity>(opacity); }
  void updateRenderBox(BuildContext&, RenderOpacity& box) const { box.setOpacity(opacity); }
};

TEST(RenderViewGlue, UpdateRenderBoxGetsTheTypedBox) {
  ViewTester tester;
  tester.pumpView(Fade{.opacity = 1});
  // The address is kept to show that the second pump updates this box rather than creating a new
  // one.
  RenderBox* before = &tester.renderBoxOf(find::byType<Fade>());
  tester.pumpView(Fade{.opacity = 0.25});
  auto* box = dynamic_cast<RenderOpacity*>(&tester.renderBoxOf(find::byType<Fade>()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box, before) << "the box is updated, not replaced";
  EXPECT_DOUBLE_EQ(box->opacity(), 0.25);
}

// createRenderBox makes one box type, updateRenderBox expects another.
struct Mismatched : RenderView {
  double opacity = 1;
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    // The first pump only creates this box; the second pump hands it to updateRenderBox, which
    // expects a RenderOpacity, and that mismatch makes the process die with the expected message.
    return std::make_unique<RenderColoredBox>(Color(0xFF000000));
  }
  void updateRenderBox(BuildContext&, RenderOpacity& box) const { box.setOpacity(opacity); }
};

TEST(RenderViewGlueDeathTest, ABoxOfAnotherTypeAssertsOnUpdate) {
  // The threadsafe style runs the death test in a freshly started copy of the test binary.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ViewTester tester;
        tester.pumpView(Mismatched{.opacity = 1});
        tester.pumpView(Mismatched{.opacity = 0.5});
      },
      "updateRenderBox\\(\\) was handed a RenderColoredBox");
}

}  // namespace
}  // namespace toolkit
