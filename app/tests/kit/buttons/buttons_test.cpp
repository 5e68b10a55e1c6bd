// PrimaryButton, DefaultButton and ProfileLink: what each shows in its
// states, what taps and keys do, their sizes, and pictures in light and
// dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "kit/buttons/default.h"
#include "kit/buttons/primary.h"
#include "kit/buttons/profile_link.h"
#include "kit/glass_perf.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/ui_kit_test.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::Backdrop;

// These are the colours the theme is expected to give the page, ink, raised and muted roles. The
// pixel and colour checks compare against them.
constexpr Color kPage{0xFFFFFFFF};
constexpr Color kInk{0xFF0D0D0F};
constexpr Color kRaised{0xFFE6E6EA};
constexpr Color kMuted{0xFF6E6E76};

// Finds an icon by its glyph, since one view can hold several icons. Nodes that are not Icon views
// never match.
Finder iconShowing(const IconData& glyph) {
  return find::byPredicate("an icon showing a glyph", [glyph](const Node& node) {
    const Icon* icon = node.view()->as<Icon>();
    return icon && icon->icon == glyph;
  });
}

// press counts its calls in presses, and each case resets presses before it runs.
class ButtonsTest : public testing::UiKitTest {
 protected:
  int presses = 0;
  std::function<void()> press = [this] { ++presses; };
};

// --- PrimaryButton ------------------------------------------------------------------

struct PrimaryCase {
  const char* name;
  bool withAction;
  bool busy;
  bool labelShown;
  bool spinnerShown;
  bool acts;
  Color fill;
};

// Only an enabled button with an action acts. Busy swaps the label for a spinner whether or not
// there is an action. Any case that cannot act is filled kRaised instead of kInk.
TEST_F(ButtonsTest, PrimaryButtonStates) {
  const PrimaryCase cases[] = {
      {"enabled", true, false, true, false, true, kInk},
      {"busy with an action", true, true, false, true, false, kRaised},
      {"no action", false, false, true, false, false, kRaised},
      {"busy without an action", false, true, false, true, false, kRaised},
  };
  for (const auto& c : cases) {
    presses = 0;
    show(Padding{.padding = EdgeInsets::all(20),
                 .child = PrimaryButton{
                     .label = "Publish", .onPressed = c.withAction ? press : nullptr, .busy = c.busy, .key = "p"}});
    EXPECT_EQ(tester.exists(find::text("Publish")), c.labelShown) << c.name;
    EXPECT_EQ(tester.exists(find::byType<CircularProgressIndicator>()), c.spinnerShown) << c.name;
    const Rect r = tester.rectOf(find::byKey("p"));
    // 390 is what the padding leaves of the window's width: 20 + 390 + 20.
    EXPECT_EQ(r.width(), 390) << c.name << ": the available width";
    EXPECT_EQ(r.height(), 56) << c.name;
    // The fill is sampled 8 px inside the left edge at mid-height, clear of the label or spinner
    // in the middle.
    EXPECT_EQ(tester.captureImage().pixelAt(int(r.left) + 8, int(r.center().y)), c.fill) << c.name;

    tester.tap(find::byKey("p"));
    EXPECT_EQ(presses, c.acts ? 1 : 0) << c.name;
    // Tab returns true only if something took the focus, and only the enabled button can. Enter
    // then presses it a second time, making 2.
    EXPECT_EQ(tester.sendKey(Keys::tab), c.acts) << c.name << ": only an enabled button takes the focus";
    tester.sendKey(Keys::enter);
    EXPECT_EQ(presses, c.acts ? 2 : 0) << c.name;
    // Let the press feedback fade before the next case looks at the fill.
    tester.pump(std::chrono::seconds(1));
    tester.pump(std::chrono::seconds(1));
  }
}

// Enabled, disabled and busy buttons are shown in turn, each show replacing the last. The enabled
// one has kPage content and the medium radius, and the disabled one has kMuted on kRaised. The
// busy spinner is 24x24 with stroke 2.5 in kMuted.
TEST_F(ButtonsTest, PrimaryButtonContentColoursAndSizes) {
  show(Padding{.padding = EdgeInsets::all(20), .child = PrimaryButton{.label = "Save", .onPressed = press}});
  const TextButton& enabled = tester.viewOf<TextButton>(find::byType<TextButton>());
  EXPECT_EQ(enabled.foregroundColor, kPage) << "page-colour text on ink";
  EXPECT_EQ(enabled.borderRadius, AppStyle::borderM);
  const Text& label = tester.viewOf<Text>(find::text("Save"));
  EXPECT_EQ(label.style.fontSize, 16.0);
  EXPECT_EQ(label.style.fontWeight, FontWeight::w600);

  show(Padding{.padding = EdgeInsets::all(20), .child = PrimaryButton{.label = "Save"}});
  const TextButton& disabled = tester.viewOf<TextButton>(find::byType<TextButton>());
  EXPECT_EQ(disabled.disabledForegroundColor, kMuted) << "muted content, not dimmed";
  EXPECT_EQ(disabled.disabledBackgroundColor, kRaised);

  show(Padding{.padding = EdgeInsets::all(20),
               .child = PrimaryButton{.label = "Save", .onPressed = press, .busy = true}});
  EXPECT_EQ(tester.sizeOf(find::byType<CircularProgressIndicator>()), (Size{24, 24}));
  const auto& spinner = tester.viewOf<CircularProgressIndicator>(find::byType<CircularProgressIndicator>());
  EXPECT_EQ(spinner.strokeWidth, 2.5);
  EXPECT_EQ(spinner.color, kMuted);
  tester.pump(std::chrono::milliseconds(100));
}

TEST_F(ButtonsTest, PrimaryButtonIconStandsBeforeTheLabel) {
  // In both directions the 20x20 icon stands 8 from the label on its start side. The pair is
  // centred on x 215, which is 20 padding plus half of the 390 button.
  for (const char* lang : {"en", "ar"}) {
    language = lang;
    show(Padding{.padding = EdgeInsets::all(20),
                 .child = PrimaryButton{.label = "Go back", .onPressed = press, .icon = AppIcons::arrow_back}});
    const Rect icon = tester.rectOf(iconShowing(AppIcons::arrow_back));
    const Rect label = tester.rectOf(find::text("Go back"));
    EXPECT_EQ(icon.size(), (Size{20, 20})) << lang;
    if (std::string(lang) == "ar") {
      EXPECT_NEAR(icon.left - label.right, 8, 0.5) << "right to left: the icon at the label's right";
    } else {
      EXPECT_NEAR(label.left - icon.right, 8, 0.5);
    }
    const double left = std::min(icon.left, label.left);
    const double right = std::max(icon.right, label.right);
    EXPECT_NEAR((left + right) / 2, 215, 1) << lang << ": the pair centred on the button";
    EXPECT_FALSE(tester.viewOf<Icon>(iconShowing(AppIcons::arrow_back)).color.has_value())
        << lang << ": the label's colour";
  }
  language = "en";
  show(Padding{
      .padding = EdgeInsets::all(20),
      .child = PrimaryButton{.label = "Go back", .onPressed = press, .busy = true, .icon = AppIcons::arrow_back}});
  EXPECT_FALSE(tester.exists(iconShowing(AppIcons::arrow_back))) << "busy: the spinner alone";
  tester.pump(std::chrono::milliseconds(100));
}

TEST_F(ButtonsTest, ClearingBusyRestoresTheLabelAndTheAction) {
  // Both shows use key p, so the second updates the same button. A tap while busy does nothing,
  // and once busy is cleared the same tap counts.
  show(Padding{.padding = EdgeInsets::all(20),
               .child = PrimaryButton{.label = "Send", .onPressed = press, .busy = true, .key = "p"}});
  tester.tap(find::byKey("p"));
  EXPECT_EQ(presses, 0);
  show(Padding{.padding = EdgeInsets::all(20),
               .child = PrimaryButton{.label = "Send", .onPressed = press, .busy = false, .key = "p"}});
  EXPECT_TRUE(tester.exists(find::text("Send")));
  EXPECT_FALSE(tester.exists(find::byType<CircularProgressIndicator>()));
  tester.tap(find::byKey("p"));
  EXPECT_EQ(presses, 1);
  tester.pumpAndSettle();
}

// --- DefaultButton ------------------------------------------------------------------

TEST_F(ButtonsTest, DefaultButtonFilledOrGlassInEitherLook) {
  struct Case {
    const char* name;
    bool filled;
    bool lite;
  };
  // Whatever lite is set to, a DefaultButton is 38x38 with an 18 icon. Filled draws a kInk
  // TextButton with a kPage icon and no glass. Glass uses the kit's GlassButton, a superellipse of
  // 12 in the filled style with inherited settings.
  const Case cases[] = {
      {"filled", true, false},
      {"filled, lite", true, true},
      {"glass", false, false},
      {"glass, lite: still the kit's glass button", false, true},
  };
  for (const auto& c : cases) {
    // lite is set before show so that this case's build sees it.
    glass->lite.set(c.lite);
    presses = 0;
    show(Center{.child = DefaultButton{.onTap = press, .icon = AppIcons::close, .filled = c.filled, .key = "d"}});
    EXPECT_EQ(tester.sizeOf(find::byKey("d")), (Size{38, 38})) << c.name;
    const Icon& icon = tester.viewOf<Icon>(find::byType<Icon>().within(find::byKey("d")));
    EXPECT_EQ(icon.size, 18.0) << c.name;
    if (c.filled) {
      EXPECT_EQ(icon.color, kPage) << c.name;
      EXPECT_FALSE(tester.exists(find::byType<GlassButton>())) << c.name;
      const Rect r = tester.rectOf(find::byKey("d"));
      // Sampled 4 px inside the left edge, beside the icon, where only the fill shows.
      EXPECT_EQ(tester.captureImage().pixelAt(int(r.left) + 4, int(r.center().y)), kInk) << c.name;
      EXPECT_EQ(tester.viewOf<TextButton>(find::byType<TextButton>()).borderRadius, AppStyle::borderM) << c.name;
    } else {
      EXPECT_EQ(icon.color, kInk) << c.name;
      const GlassButton& glass = tester.viewOf<GlassButton>(find::byType<GlassButton>());
      EXPECT_EQ(glass.shape, GlassShape::superellipse(12)) << c.name;
      EXPECT_EQ(glass.style, GlassButtonStyle::filled) << c.name;
      EXPECT_FALSE(glass.settings.has_value()) << c.name << ": inherited settings";
    }
    // A tap, then Tab followed by space, gives two presses. The ASSERT stops the case if no button
    // took the focus.
    tester.tap(find::byKey("d"));
    ASSERT_TRUE(tester.sendKey(Keys::tab)) << c.name;
    tester.sendKey(Keys::space);
    EXPECT_EQ(presses, 2) << c.name;
    tester.pumpAndSettle();
  }
}

// --- ProfileLink --------------------------------------------------------------------

TEST_F(ButtonsTest, FollowerCountIsAPlainNumber) {
  // From 0 to 1234567, the count is expected exactly as std::to_string writes it, with no grouping
  // and no short form.
  for (const int count : {0, 7, 999, 1000, 12345, 1234567}) {
    show(Center{.child = ProfileLink{.name = "Ann", .followersCount = count, .onTap = press, .onFollow = press}});
    EXPECT_TRUE(tester.exists(find::text(std::to_string(count)))) << count;
  }
}

// With hideFollow the link holds a single TextButton, the pill. It is centred in the 400-wide box
// and stays under 150 wide rather than stretching.
TEST_F(ButtonsTest, WithoutFollowOnlyThePillCentred) {
  show(Center{
      .child = SizedBox{.width = 400,
                        .child = ProfileLink{
                            .name = "Ann", .followersCount = 3, .onTap = press, .hideFollow = true, .key = "link"}}});
  EXPECT_EQ(tester.count(find::byType<TextButton>().within(find::byKey("link"))), 1u);
  const Rect link = tester.rectOf(find::byKey("link"));
  const Rect pill = tester.rectOf(find::byType<TextButton>().within(find::byKey("link")));
  EXPECT_NEAR(pill.center().x, link.center().x, 0.5);
  EXPECT_LT(pill.width(), 150) << "only as wide as its content";
}

// The glyph follows the following flag: person_add_alt when not following and how_to_reg when
// following, both 16x16 in kInk. A tap on the glyph calls only onFollow, and a tap on the name
// calls only onTap.
TEST_F(ButtonsTest, PillAndFollowButtonTapsKeysAndGlyphs) {
  struct Case {
    const char* name;
    bool following;
    IconData glyph;
  };
  const Case cases[] = {
      {"not following: follow (outline)", false, AppIcons::person_add_alt},
      {"following: followed (filled)", true, AppIcons::how_to_reg},
  };
  for (const auto& c : cases) {
    // The counters belong to each case and are captured by reference. Each show replaces the
    // previous link.
    int opened = 0;
    int follows = 0;
    show(Center{.child = ProfileLink{.name = "Ann Lee",
                                     .followersCount = 3,
                                     .onTap = [&] { ++opened; },
                                     .following = c.following,
                                     .onFollow = [&] { ++follows; },
                                     .key = "link"}});
    ASSERT_TRUE(tester.exists(iconShowing(c.glyph))) << c.name;
    const Icon& glyph = tester.viewOf<Icon>(iconShowing(c.glyph));
    EXPECT_EQ(glyph.size, 16.0) << c.name;
    EXPECT_EQ(glyph.color, kInk) << c.name;
    EXPECT_EQ(tester.sizeOf(iconShowing(c.glyph).within(find::byKey("link"))), (Size{16, 16})) << c.name;
    // The second button found is taken as the follow button: 32x32 with a circular radius of 20.
    const auto buttons = tester.findAll(find::byType<TextButton>().within(find::byKey("link")));
    ASSERT_EQ(buttons.size(), 2u) << c.name;
    EXPECT_EQ(buttons[1]->renderBox()->size(), (Size{32, 32})) << c.name << ": the follow button";
    EXPECT_EQ(buttons[1]->view()->as<TextButton>()->borderRadius, BorderRadius::circular(20)) << c.name;

    tester.tap(iconShowing(c.glyph));
    EXPECT_EQ(follows, 1) << c.name;
    EXPECT_EQ(opened, 0) << c.name;
    tester.tap(find::text("Ann Lee"));
    EXPECT_EQ(opened, 1) << c.name;

    // Keys: the pill, then the follow button.
    ASSERT_TRUE(tester.sendKey(Keys::tab)) << c.name;
    tester.sendKey(Keys::enter);
    ASSERT_TRUE(tester.sendKey(Keys::tab)) << c.name;
    // Enter on the pill opens the profile and space on the follow button follows, bringing each
    // counter to 2.
    tester.sendKey(Keys::space);
    EXPECT_EQ(opened, 2) << c.name;
    EXPECT_EQ(follows, 2) << c.name;
    tester.pumpAndSettle();
  }
}

TEST_F(ButtonsTest, PillSizesAndTheTextsStyle) {
  // The name is kInk at 13 and weight 600, and the count is kMuted at 11. The pill takes the light
  // theme's chip fill and a circular radius of 20, and is at least 32 high.
  show(Center{.child =
                  ProfileLink{.name = "Ann", .followersCount = 42, .onTap = press, .onFollow = press, .key = "link"}});
  const Text& name = tester.viewOf<Text>(find::text("Ann"));
  EXPECT_EQ(name.style.color, kInk);
  EXPECT_EQ(name.style.fontSize, 13.0);
  EXPECT_EQ(name.style.fontWeight, FontWeight::w600);
  const Text& count = tester.viewOf<Text>(find::text("42"));
  EXPECT_EQ(count.style.color, kMuted);
  EXPECT_EQ(count.style.fontSize, 11.0);
  const auto buttons = tester.findAll(find::byType<TextButton>().within(find::byKey("link")));
  ASSERT_EQ(buttons.size(), 2u);
  const TextButton* pill = buttons[0]->view()->as<TextButton>();
  EXPECT_EQ(pill->backgroundColor, AppStyle::chipFill(testing::appTheme(Brightness::light).colorScheme));
  EXPECT_EQ(pill->borderRadius, BorderRadius::circular(20));
  EXPECT_GE(buttons[0]->renderBox()->size().height, 32);
  EXPECT_EQ(tester.sizeOf(iconShowing(AppIcons::person_add_alt)), (Size{16, 16}));
}

TEST_F(ButtonsTest, PillPaddingFollowsTheTextDirection) {
  show(Center{.child =
                  ProfileLink{.name = "Ann", .followersCount = 42, .onTap = press, .hideFollow = true, .key = "link"}});
  const TextButton* pill =
      tester.findAll(find::byType<TextButton>().within(find::byKey("link")))[0]->view()->as<TextButton>();
  // Directional padding, 7 at the start and 12 at the end, mirrors under right to left instead of
  // staying fixed to left and right.
  const EdgeInsetsGeometry expected = EdgeInsetsDirectional{.start = 7, .top = 4, .end = 12, .bottom = 4};
  EXPECT_EQ(pill->padding, expected) << "the avatar side is the start side in both directions";
}

TEST_F(ButtonsTest, AvatarOrThePersonGlyph) {
  struct Case {
    const char* name;
    std::optional<std::string> url;
    bool image;
  };
  // An empty address counts as no address, so only a non-empty one adds an Image. The 18x18 kInk
  // person glyph is present in all three cases.
  const Case cases[] = {
      {"no address", std::nullopt, false},
      {"an empty address", std::string(), false},
      {"an address", std::string("http://127.0.0.1:1/avatar.png"), true},
  };
  for (const auto& c : cases) {
    show(Center{.child = ProfileLink{.name = "Ann",
                                     .followersCount = 1,
                                     .avatarUrl = c.url,
                                     .onTap = press,
                                     .hideFollow = true,
                                     .key = "link"}});
    EXPECT_EQ(tester.exists(find::byType<Image>().within(find::byKey("link"))), c.image) << c.name;
    // Without a picture yet (or ever), the glyph shows in the circle.
    ASSERT_TRUE(tester.exists(iconShowing(AppIcons::person).within(find::byKey("link")))) << c.name;
    EXPECT_EQ(tester.sizeOf(iconShowing(AppIcons::person).within(find::byKey("link"))), (Size{18, 18})) << c.name;
    EXPECT_EQ(tester.viewOf<Icon>(iconShowing(AppIcons::person)).color, kInk) << c.name;
  }
}

TEST_F(ButtonsTest, ALongNameIsCutWhileTheCountStaysVisible) {
  // Inside 260, the one-line name gives way with an ellipsis. The count, at least 20 wide, keeps
  // its place between the name and the follow glyph.
  const std::string longName = "Annabelle Leonora Featherstonehaugh-Cholmondeley the Third of Somewhere";
  show(Center{.child = SizedBox{
                  .width = 260,
                  .child = ProfileLink{
                      .name = longName, .followersCount = 12345, .onTap = press, .onFollow = press, .key = "link"}}});
  const Rect link = tester.rectOf(find::byKey("link"));
  const Rect name = tester.rectOf(find::text(longName));
  const Rect count = tester.rectOf(find::text("12345"));
  const Rect follow = tester.rectOf(iconShowing(AppIcons::person_add_alt));
  EXPECT_LE(link.width(), 260);
  EXPECT_LE(name.right, count.left) << "the name gives way";
  EXPECT_LE(count.right, follow.left) << "the count stays inside the pill";
  EXPECT_GE(count.width(), 20) << "the count is shown whole";
  const Text& text = tester.viewOf<Text>(find::text(longName));
  EXPECT_EQ(text.maxLines, std::optional<std::size_t>(1));
  EXPECT_EQ(text.overflow, std::optional<TextOverflow>(TextOverflow::ellipsis));
  tester.capturePng(picturePath("profile_link_long_name_light"));
}

// --- pictures -------------------------------------------------------------------

ViewRef buttonsGallery(std::function<void()> press) {
  // Stacks, 14 apart, three primary states, a glass and a filled default button, and links that
  // are not following, following, and showing only the pill.
  return Padding{
      .padding = EdgeInsets::all(20),
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 14,
          .children = {
              PrimaryButton{.label = "Publish", .onPressed = press}, PrimaryButton{.label = "Publish"},
              PrimaryButton{.label = "Publish", .onPressed = press, .busy = true},
              Row{.mainAxisAlignment = MainAxisAlignment::center,
                  .spacing = 12,
                  .children = {DefaultButton{.onTap = press, .icon = AppIcons::close},
                               DefaultButton{.onTap = press, .icon = AppIcons::check, .filled = true}}},
              ProfileLink{.name = "Ann Lee", .followersCount = 12345, .onTap = press, .onFollow = press},
              ProfileLink{.name = "Ann Lee", .followersCount = 7, .onTap = press, .following = true, .onFollow = press},
              ProfileLink{.name = "Only the pill", .followersCount = 0, .onTap = press, .hideFollow = true}}}};
}

TEST_F(ButtonsTest, PicturesInLightAndDark) {
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    brightness = b;
    // Each brightness gets its own picture on the page backdrop, taken after 200 ms of frames.
    show(buttonsGallery(press), Backdrop::page);
    tester.pump(std::chrono::milliseconds(200));
    tester.capturePng(picturePath(std::string("buttons_") + (b == Brightness::dark ? "dark" : "light")));
  }
}

}  // namespace
}  // namespace quibs
