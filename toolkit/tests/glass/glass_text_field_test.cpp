// GlassTextField: typing reaches the controller and onChanged; the hint
// shows while empty; the clear button and Escape empty it and keep the
// focus; the leading icon; the ring while focused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/glass/glass_text_field.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// Drives one GlassTextField through a ViewTester and checks what the user would see and what the
// app would receive. The fixture connects the field to a shared TextEditingController, a FocusNode
// and a vector that records every onChanged value. After an action, each test can compare the
// controller text, the recorded history and the focus state. Views are found only through finders:
// by text, by type, or by icon value. The focus ring is read from the render object under the
// GlassSurface. Each test calls show() first and pumps after an input before it asserts on the
// rebuilt tree.
const IconData kSearch{0xe8b6};
const IconData kClear{0xe5cd};

class GlassTextFieldTest : public ::testing::Test {
 protected:
  // The field is pinned to the top left at a fixed width of 300, so its layout does not depend on
  // the window. Passing std::nullopt builds it with no leading icon.
  void show(std::optional<IconData> leading = kSearch) {
    tester.pumpView(Align{.alignment = Alignment::topLeft(),
                          .child = SizedBox{.width = 300,
                                            .child = GlassTextField{
                                                .controller = &query,
                                                .focusNode = &node,
                                                .hint = "Search quibs",
                                                .leadingIcon = leading,
                                                .onChanged = [this](const std::string& t) { changes.push_back(t); }}}});
  }
  Finder iconOf(IconData icon) {
    // Nodes whose view is not an Icon give a null from as<Icon>() and never match; only an exact
    // icon value matches.
    return find::byPredicate("icon", [icon](const Node& n) {
      const Icon* view = n.view()->as<Icon>();
      return view && view->icon == icon;
    });
  }
  bool ring() {
    // The cast assumes that the render box of the single GlassSurface in the tree is a
    // RenderGlass. The ring counts as shown whenever focusRing() holds a value.
    auto& glass = static_cast<RenderGlass&>(tester.renderBoxOf(find::byType<GlassSurface>()));
    return glass.focusRing().has_value();
  }

  TextEditingController query;
  FocusNode node{"search"};
  // Holds every value onChanged reports, in order. Tests compare the whole sequence, so a missing
  // or an extra notification fails.
  std::vector<std::string> changes;
  ViewTester tester;
};

TEST_F(GlassTextFieldTest, TypingShowsTheTextAndTheClearButtonInsteadOfTheHint) {
  show();
  EXPECT_TRUE(tester.exists(find::text("Search quibs")));
  EXPECT_TRUE(tester.exists(iconOf(kSearch)));
  EXPECT_FALSE(tester.exists(iconOf(kClear)));
  tester.enterText(find::byType<GlassTextField>(), "rain");
  tester.pump();
  EXPECT_EQ(query.text(), "rain");
  EXPECT_EQ(changes, std::vector<std::string>{"rain"});
  EXPECT_FALSE(tester.exists(find::text("Search quibs")));
  EXPECT_TRUE(tester.exists(iconOf(kClear)));
}

TEST_F(GlassTextFieldTest, TheClearButtonEmptiesItAndKeepsTheFocus) {
  show();
  tester.enterText(find::byType<GlassTextField>(), "rain");
  tester.pump();
  ASSERT_TRUE(node.hasFocus());
  // The clear button exists only once there is text, so the field is filled first. The following
  // ASSERT shows that entering text has left the field focused.
  tester.tap(iconOf(kClear), PointerDeviceKind::mouse);
  tester.pump();
  EXPECT_EQ(query.text(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"rain", ""}));
  EXPECT_TRUE(node.hasFocus());
  EXPECT_FALSE(tester.exists(iconOf(kClear)));
  EXPECT_TRUE(tester.exists(find::text("Search quibs")));
}

TEST_F(GlassTextFieldTest, EscapeEmptiesItOnlyWhenThereIsText) {
  show();
  tester.enterText(find::byType<GlassTextField>(), "rain");
  tester.pump();
  // sendKey reports whether the key was handled. With text present, Escape is handled and empties
  // the field.
  EXPECT_TRUE(tester.sendKey(Keys::escape));
  EXPECT_EQ(query.text(), "");
  EXPECT_TRUE(node.hasFocus());
  tester.pump();
  // The later changes check shows that this second Escape sent no further empty notification.
  EXPECT_FALSE(tester.sendKey(Keys::escape)) << "empty: left to what is above (a sheet closing)";
  EXPECT_EQ(changes, (std::vector<std::string>{"rain", ""}));
}

TEST_F(GlassTextFieldTest, TheLeadingIconCanBeLeftOut) {
  show(std::nullopt);
  EXPECT_FALSE(tester.exists(iconOf(kSearch)));
}

TEST_F(GlassTextFieldTest, TheGlassIsRingedWhileTheFieldHasTheFocus) {
  show();
  EXPECT_FALSE(ring());
  // Focus is checked after one pump, and the ring only after a second one.
  ASSERT_TRUE(tester.sendKey(Keys::tab));
  tester.pump();
  EXPECT_TRUE(node.hasPrimaryFocus());
  tester.pump();
  EXPECT_TRUE(ring());
  // Unfocusing is given the same two pumps as focusing before the ring is expected to be gone.
  node.unfocus();
  tester.pump();
  tester.pump();
  EXPECT_FALSE(ring());
}

}  // namespace
}  // namespace toolkit
