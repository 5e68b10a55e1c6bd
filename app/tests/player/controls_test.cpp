/*
 * Tests Controls, the row of previous, speed, play, shuffle and next buttons found by their
 * "player.*" probe keys, against a player driven through the PlayerViewTest backend. Tests load a
 * queue, show the controls on a page of a given scale and width, and press buttons. They drain the
 * event loop so the player's calls finish, then check the player's state, the stored speed and
 * shuffle settings, the alerts shown, and the buttons' sizes and order. A parameterised suite maps
 * each player state to the middle button's glyph and to the state a press leaves behind.
 */
#include "player/controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/alert.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player_view_test.h"
#include "toolkit/layout/flex.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::ProcessingState;

class ControlsTest : public testing::PlayerViewTest {
 protected:
  // The default is a 390-wide page at scale 1. The size cases pass other scales and widths.
  void showControls(double scale = 1, double width = 390) {
    showOnPage(Controls{.player = &player(), .scale = scale}, width);
  }
  // Tap and one frame only. Calls the press starts on the player may still be running, so tests
  // follow with loop.runUntilIdle where they check the player.
  void press(const char* element) {
    tester.tap(find::byKey(probeKey(element)));
    tester.pump();
  }
  std::string speedShown() const {
    return tester.viewOf<Text>(find::byType<Text>().within(find::byKey(probeKey("player.speed")))).text;
  }
  // The button's `active` flag is what these tests call highlighted.
  bool highlighted(const char* element) const {
    return tester.viewOf<GlassControlButton>(find::byKey(probeKey(element))).active;
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  // Returns -1 when no speed has been stored, a value no offered speed has, so a missing write
  // cannot pass for a real one.
  double storedSpeed() const { return preferences->getDouble(PlaybackSettingsController::kSpeedKey).value_or(-1); }
};

// Given the player in this state, the middle button shows this glyph and a
// press leaves the player so.
enum class Before { nothingLoaded, paused, playing, buffering, completed };

struct PlayCase {
  const char* name;
  Before before;
  IconData shown;
  bool playingAfter;
  ProcessingState stateAfter;
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class MiddleButtonTest : public ControlsTest, public ::testing::WithParamInterface<PlayCase> {
 protected:
  // With nothing loaded the player keeps no queue. Otherwise one item is loaded, playing in every
  // state but paused. Buffering and completed are then reported by the backend, and the event loop
  // delivers them.
  void arrange(Before before) {
    if (before == Before::nothingLoaded) return;
    loadQueue(1, 0, /*playing=*/before != Before::paused);
    if (before == Before::buffering) backend->sendBuffering();
    // The last item played to its end: the player still counts as playing.
    if (before == Before::completed) backend->sendEnded();
    loop.runUntilIdle();
  }
};

TEST_P(MiddleButtonTest, ShowsAndDoesWhatThePlayerStateCallsFor) {
  const PlayCase& c = GetParam();
  arrange(c.before);
  showControls();
  EXPECT_TRUE(tester.exists(testing::findIcon(c.shown).within(find::byKey(probeKey("player.play")))));
  press("player.play");
  loop.runUntilIdle();
  EXPECT_EQ(player().playing(), c.playingAfter);
  EXPECT_EQ(player().processingState(), c.stateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    States, MiddleButtonTest,
    ::testing::Values(PlayCase{"nothing_loaded", Before::nothingLoaded, AppIcons::play_arrow, true,
                               ProcessingState::idle},
                      PlayCase{"paused", Before::paused, AppIcons::play_arrow, true, ProcessingState::ready},
                      PlayCase{"playing", Before::playing, AppIcons::pause, false, ProcessingState::ready},
                      PlayCase{"buffering", Before::buffering, AppIcons::stop, false, ProcessingState::idle},
                      PlayCase{"completed", Before::completed, AppIcons::stop, false, ProcessingState::idle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, TheMiddleButtonFollowsThePlayersReports) {
  loadQueue(2);
  showControls();
  const Finder middle = find::byKey(probeKey("player.play"));
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::play_arrow).within(middle)));
  // The play call is kept unawaited, like one made by another part of the app. The glyph follows
  // the player's reports: pause, then stop while buffering, then pause again when ready.
  auto played = player().play();  // from elsewhere: the mini player, the keyboard
  tester.pump();
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::pause).within(middle)));
  backend->sendBuffering();
  tester.pump();
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::stop).within(middle)));
  backend->sendReady();
  tester.pump();
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::pause).within(middle)));
}

TEST_F(ControlsTest, PreviousAndNextSkipInTheQueueAndAreNeverDisabled) {
  // Three items starting at index 1. Next at the last item leaves the index at 2, two presses of
  // previous reach 0, and neither button ever turns active.
  loadQueue(3, 1);
  showControls();
  press("player.next");
  loop.runUntilIdle();
  EXPECT_EQ(player().currentIndex(), 2);
  press("player.next");  // past the end: the player's call
  loop.runUntilIdle();
  EXPECT_EQ(player().currentIndex(), 2);
  press("player.previous");
  press("player.previous");
  loop.runUntilIdle();
  EXPECT_EQ(player().currentIndex(), 0);
  EXPECT_FALSE(highlighted("player.previous"));
  EXPECT_FALSE(highlighted("player.next"));
}

TEST_F(ControlsTest, TheSpeedButtonStoresTheNextSpeedAndShowsThePlayersOwn) {
  loadQueue(1);
  showControls();
  EXPECT_EQ(speedShown(), "1.0x");
  EXPECT_FALSE(highlighted("player.speed"));
  press("player.speed");
  EXPECT_TRUE(shows("Play speed changed to 1.25x"));
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::fast_forward).within(find::byType<Alert>())));
  // The press stores 1.25 in the playback settings and shows an alert with the fast-forward icon.
  // The preference write finishes later, hence runUntil.
  EXPECT_EQ(services->playback->speed.value(), 1.25);
  ASSERT_TRUE(tester.runUntil([&] { return storedSpeed() == 1.25; }));
  // The button never sets the player's speed: the label waits for the
  // pager to apply the stored one.
  EXPECT_EQ(player().speed(), 1.0);
  EXPECT_EQ(speedShown(), "1.0x");
  // Only after the player's own speed changes do the label read 1.25x and the button turn active.
  // The alert disappears after one second.
  auto applied = player().setSpeed(1.25);
  tester.pump();
  EXPECT_EQ(speedShown(), "1.25x");
  EXPECT_TRUE(highlighted("player.speed"));
  tester.pump(1s);  // the alert shows for a second
  EXPECT_FALSE(shows("Play speed changed to 1.25x"));
}

TEST_F(ControlsTest, PressesStepThroughTheOfferedSpeedsAndWrapAround) {
  // The feed pager applies every stored speed to the player at once.
  auto settings = services->playback;
  // This listener applies every stored speed to the player, so each press moves the label. The
  // presses walk 1.25, 1.5, 2, 5, 10, 0.5 and wrap to 1.0, where the highlight goes off.
  auto pager = settings->speed.addListener([&] { engine::unawaited(player().setSpeed(settings->speed.value())); });
  loadQueue(1);
  showControls();
  for (const double expected : {1.25, 1.5, 2.0, 5.0, 10.0, 0.5, 1.0}) {
    press("player.speed");
    tester.pump();
    EXPECT_EQ(speedShown(), speedLabel(expected));
    EXPECT_EQ(highlighted("player.speed"), expected != 1.0) << expected;
    EXPECT_TRUE(tester.runUntil([&] { return storedSpeed() == expected; })) << expected;
  }
}

TEST_F(ControlsTest, ASpeedNotOfferedMovesToTheFirstOffered) {
  // Offered speeds step to the next one: 1.5 goes to 2.0, 0.5 to 1.0, and 10 wraps to 0.5. Speeds
  // not offered, such as 0.75 and 3.0, go to 0.5, the first offered. None of these speeds is 1.0,
  // so the button is active in every case. pump(1s) clears each alert before the next case.
  const std::pair<double, double> cases[] = {{10.0, 0.5}, {0.75, 0.5}, {1.5, 2.0}, {0.5, 1.0}, {3.0, 0.5}};
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(from);
    auto set = player().setSpeed(from);
    showControls();
    EXPECT_EQ(speedShown(), speedLabel(from));
    EXPECT_TRUE(highlighted("player.speed"));
    press("player.speed");
    EXPECT_EQ(services->playback->speed.value(), to);
    tester.pump(1s);
  }
}

TEST(SpeedLabelTest, WritesTheShortestFormWithAFractionalPart) {
  // The label keeps at least one fractional digit and no trailing zeros: 1.0 stays "1.0x" while
  // 1.25 stays "1.25x".
  const std::pair<double, std::string> cases[] = {{1.0, "1.0x"}, {1.25, "1.25x"}, {0.5, "0.5x"}, {10.0, "10.0x"},
                                                  {2.0, "2.0x"}, {0.75, "0.75x"}, {1.1, "1.1x"}};
  for (const auto& [speed, label] : cases) EXPECT_EQ(speedLabel(speed), label);
}

TEST_F(ControlsTest, ShuffleReshufflesThenSwitchesOnAndLeavesTheSettingAlone) {
  // Five items with index 2 current. Switching shuffle on reshuffles first, so the new order
  // begins with 2, and then shows the "Shuffle enabled" alert with the shuffle_on icon.
  loadQueue(5, 2);
  showControls();
  EXPECT_FALSE(highlighted("player.shuffle"));
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::shuffle).within(find::byKey(probeKey("player.shuffle")))));
  press("player.shuffle");
  loop.runUntilIdle();
  tester.pump();
  EXPECT_TRUE(player().shuffleModeEnabled());
  // Reshuffled around the current item (the player's own order puts it
  // first) before the mode went on.
  EXPECT_EQ(player().shuffleIndices().front(), 2);
  EXPECT_TRUE(highlighted("player.shuffle"));
  EXPECT_TRUE(shows("Shuffle enabled"));
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::shuffle_on).within(find::byType<Alert>())));

  // Switching off replaces the enabled alert with "Shuffle disabled" and the plain shuffle icon,
  // which is gone within 2.5 s.
  press("player.shuffle");
  loop.runUntilIdle();
  tester.pump();
  EXPECT_FALSE(player().shuffleModeEnabled());
  EXPECT_FALSE(highlighted("player.shuffle"));
  EXPECT_TRUE(shows("Shuffle disabled"));
  EXPECT_FALSE(shows("Shuffle enabled"));
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::shuffle).within(find::byType<Alert>())));
  tester.pump(2500ms);
  EXPECT_FALSE(shows("Shuffle disabled"));

  // Shuffling from these controls changes only the player: the shuffle setting stays false and its
  // preference is never written.
  EXPECT_FALSE(services->playback->shuffle.value());
  EXPECT_FALSE(preferences->contains(PlaybackSettingsController::kShuffleKey));
}

TEST_F(ControlsTest, TheShuffleButtonFollowsThePlayersMode) {
  loadQueue(3);
  showControls();
  // Shuffle mode is turned on outside the controls, and the button follows it. A press then only
  // switches the mode off.
  auto on = player().setShuffleModeEnabled(true);
  tester.pump();
  EXPECT_TRUE(highlighted("player.shuffle"));
  press("player.shuffle");  // shown on: switches off without reshuffling
  loop.runUntilIdle();
  EXPECT_FALSE(player().shuffleModeEnabled());
}

// Given this scale and width, the buttons take these sizes.
TEST_F(ControlsTest, ScaleWithThePageAndShrinkInANarrowWidth) {
  struct Case {
    double scale;
    double width;
    double small;
    double large;
  };
  // At width 390 the small buttons are 40 × scale and the middle one 64 × scale, for example 1.6
  // gives 64 and 102.4. At 240 nothing shrinks yet. At 180 they shrink to 30 and 48, and at scale
  // 1.6 in 300 to 50 and 80, keeping the 1.6 ratio between middle and small.
  const Case cases[] = {
      {1.0, 390, 40, 64},    {1.0, 240, 40, 64}, {1.0, 180, 30, 48},
      {1.6, 390, 64, 102.4}, {1.6, 300, 50, 80}, {0.8, 390, 32, 51.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale << " in " << c.width);
    showControls(c.scale, c.width);
    for (const char* small : {"player.previous", "player.speed", "player.shuffle", "player.next"}) {
      const Size size = tester.sizeOf(find::byKey(probeKey(small)));
      EXPECT_NEAR(size.width, c.small, 1e-9) << small;
      EXPECT_NEAR(size.height, c.small, 1e-9) << small;
    }
    const Size middle = tester.sizeOf(find::byKey(probeKey("player.play")));
    EXPECT_NEAR(middle.width, c.large, 1e-9);
    EXPECT_NEAR(middle.height, c.large, 1e-9);
    // Previous at the left edge, next at the right one.
    EXPECT_NEAR(tester.rectOf(find::byKey(probeKey("player.next"))).right -
                    tester.rectOf(find::byKey(probeKey("player.previous"))).left,
                c.width, 1e-6);
  }
}

TEST_F(ControlsTest, KeepTheirOrderInRightToLeftText) {
  // A right-to-left language, yet the buttons keep their left-to-right order.
  language = "ar";
  loadQueue(1);
  showControls();
  const double previous = tester.rectOf(find::byKey(probeKey("player.previous"))).left;
  const double speed = tester.rectOf(find::byKey(probeKey("player.speed"))).left;
  const double middle = tester.rectOf(find::byKey(probeKey("player.play"))).left;
  const double shuffle = tester.rectOf(find::byKey(probeKey("player.shuffle"))).left;
  const double next = tester.rectOf(find::byKey(probeKey("player.next"))).left;
  EXPECT_LT(previous, speed);
  EXPECT_LT(speed, middle);
  EXPECT_LT(middle, shuffle);
  EXPECT_LT(shuffle, next);
  // The fixed gap of 16 after previous, then the four spaces share the rest.
  EXPECT_NEAR(speed - (previous + 40), 16 + (390 - 4 * 40 - 64 - 16) / 4.0, 1e-6);
}

TEST_F(ControlsTest, WorkInTheLiteLook) {
  // The lite look is switched on before the controls are shown. Next and play must still reach the
  // player.
  services->glass->lite.set(true);
  loadQueue(3);
  showControls();
  press("player.next");
  loop.runUntilIdle();
  EXPECT_EQ(player().currentIndex(), 1);
  press("player.play");
  loop.runUntilIdle();
  EXPECT_TRUE(player().playing());
}

}  // namespace
}  // namespace quibs
