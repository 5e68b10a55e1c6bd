/*
 * Exercises AudioPlayerWidget on a test player: the wide and compact layouts and the sizes they
 * derive from the window's safe area, the card that turns between cover, transcript and bars
 * sides, what the page copies out of its record, its keyboard handling and focus, and which parts
 * repaint. Tests load a one-item queue, then showPage sizes the window, shows the page under a
 * fixed key and settles frames and image decodes. Calling showPage again with the same key updates
 * the page in place. Most assertions work on rects and existence checks of parts named by probe
 * keys. The card's sides are found by their plain keys.
 */
#include "player/audio_player_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/value/readers.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "player/bars_side.h"
#include "player/description_text.h"
#include "player/tags_row.h"
#include "player/transcript_side.h"
#include "player_view_test.h"
#include "services/settings/app_config.h"
#include "support/fake_images.h"
#include "toolkit/animation/animated_container.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/route_config.h"
#include "toolkit/paint/render_repaint_boundary.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/focus_ring_probe.h"
#include "waveform_fixture.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// A quib that plays: short texts, so nothing scrolls sideways and frames
// settle.
Value quibRecord(Value transcript = Value()) {
  // The record has no artwork, waveform, tags or transcript, so the cover falls back to the
  // default picture. Without a transcript the card has only two sides.
  Value record = Value::map({{"id", 7},
                             {"title", "Harbour"},
                             {"description", "Gulls and ropes."},
                             {"file_url", "https://cdn.test/1.m4a"},
                             {"user", Value::map({{"id", "u1"}, {"username", "bea"}, {"display_name", "Bea"}})}});
  // A null transcript leaves the key out entirely, which the card treats like any transcript that
  // holds no map.
  if (!transcript.isNull()) record.set("transcript", transcript);
  return record;
}

Value transcriptOf(std::initializer_list<Value> lines) { return Value::list(lines); }
Value line(double t, const char* text) { return Value::map({{"t", t}, {"text", text}}); }

// Repeats one sentence of about sixty characters. The tests pick counts that fit the panel or that
// collapse behind Show more.
std::string longText(int sentences) {
  std::string text;
  for (int i = 0; i < sentences; ++i) text += "The tide came in over the old stones of the harbour wall. ";
  return text;
}

class AudioPlayerWidgetTest : public testing::PlayerViewTest {
 protected:
  // The fixed key "7" keeps the same widget state across calls, so a later call with another
  // record or window rebuilds the page rather than creating it anew.
  void showPage(const Value& record, Size window = testing::kCompactWindow) {
    tester.setWindowSize(window);
    show(AudioPlayerWidget{.post = record, .player = &player(), .key = Key("7")});
    settle();
  }

  // Frames until none is due and no picture is loading (the background's
  // and the cover's decode on worker threads).
  void settle() {
    // Counts pictures the image cache still has in flight.
    const auto loading = [this] { return tester.binding().imageCache().pendingCount() > 0; };
    tester.pumpAndSettle();
    // A blurred or decoded picture may ask for another one (a fallback).
    for (int round = 0; round < 4 && loading(); ++round) {
      // An EXPECT rather than an ASSERT, so a picture that never finishes fails the test while
      // settle still returns.
      EXPECT_TRUE(tester.runUntil([&] { return !loading(); }));
      tester.pumpAndSettle();
    }
  }

  Rect rectOf(const char* element) const { return tester.rectOf(find::byKey(probeKey(element))); }
  bool has(const char* element) const { return tester.exists(find::byKey(probeKey(element))); }
  // Only the compact layout has the bottom panel, so its absence marks the wide layout.
  bool wide() const { return !has("player.panel"); }

  // The side the card shows once any cross-fade is over.
  std::string sideShown() {
    tester.pumpAndSettle();
    std::string shown;
    // Exactly one of the three sides should remain once the fade has ended. A second one found
    // means two sides are still on screen.
    for (const char* side : {"cover", "transcript", "bars"}) {
      if (!tester.exists(find::byKey(Key(side)))) continue;
      EXPECT_TRUE(shown.empty()) << "two sides after the fade: " << shown << ", " << side;
      shown = side;
    }
    return shown;
  }
  // A tap near the card's top-left corner, clear of any transcript line.
  void tapCard() {
    const Rect card = rectOf("player.card");
    // Twelve pixels in from the card's corner, where no transcript line is laid out.
    tester.tapAt({card.left + 12, card.top + 12});
    tester.pump();
  }

  double actionColumnHeight() const { return rectOf("player.actions").height(); }

  // Presses Tab until the control whose focus node is `label` has the
  // focus; whether it got there.
  bool tabTo(const std::string& label) {
    const auto focused = [] {
      const FocusNode* node = FocusManager::instance().primaryFocus();
      // With nothing focused this yields an empty string, which matches no label.
      return node ? node->debugLabel() : std::string();
    };
    // The loop stops after 40 presses, so a control Tab never reaches ends it. Callers assert the
    // returned result.
    for (int i = 0; i < 40 && focused() != label; ++i) {
      tester.sendKey(Keys::tab);
      tester.pump();
    }
    return focused() == label;
  }
};

// --- layout ------------------------------------------------------------------

TEST_F(AudioPlayerWidgetTest, TheLayoutIsWideOnlyInAWindowAtLeast720WideAndWiderThanHigh) {
  struct Case {
    Size window;
    bool wide;
  };
  // 720×500 is wide while 719×500 is not. 800×800 is square, so it is not wider than high and
  // stays compact.
  const Case cases[] = {
      {{720, 500}, true}, {{719, 500}, false}, {{800, 800}, false}, {{1280, 720}, true}, {{430, 900}, false},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    showPage(quibRecord(), c.window);
    EXPECT_EQ(wide(), c.wide) << c.window.width << "×" << c.window.height;
    // One card either way, and the actions in a column or under the info.
    EXPECT_EQ(tester.count(find::byKey(probeKey("player.card"))), 1u);
    const Rect actions = rectOf("player.actions");
    // An action area narrower than it is high is the compact column. The wide row under the info
    // is wider than high.
    EXPECT_EQ(actions.width() < actions.height(), !c.wide) << c.window.width << "×" << c.window.height;
  }
}

TEST_F(AudioPlayerWidgetTest, TheScaleFollowsTheShorterSideOfTheSafeAreaBetween08And16) {
  // The compact action column is 64·s wide.
  struct Case {
    Size window;
    EdgeInsets insets;
    double s;
  };
  // The short side is divided by 390 and clamped. 300 gives 0.77, which clamps to 0.8. 312 gives
  // exactly 0.8. 700 gives 1.79, which clamps to 1.6, and 624 gives exactly 1.6. With insets, 430
  // − 20 − 20 = 390 gives 1.0 and the height 870 is longer, so the bottom inset of 300 plays no
  // part.
  const Case cases[] = {
      {{300, 700}, {}, 0.8},
      {{312, 700}, {}, 0.8},
      {{390, 800}, {}, 1.0},
      {{430, 900}, {}, 430.0 / 390},
      {{700, 1000}, {}, 1.6},
      {{624, 1000}, {}, 1.6},
      // Only the top, left and right insets count in the compact layout.
      {{430, 900}, EdgeInsets{.left = 20, .top = 30, .right = 20, .bottom = 300}, 1.0},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    tester.setPadding(c.insets);
    showPage(quibRecord(), c.window);
    EXPECT_NEAR(rectOf("player.actions").width(), 64 * c.s, 1e-6) << c.window.width << "×" << c.window.height;
    // The column starts one padding of 16·s below the top inset.
    EXPECT_NEAR(rectOf("player.actions").top, c.insets.top + 16 * c.s, 1e-6);
  }
}

TEST_F(AudioPlayerWidgetTest, TheWideCardIsASquareBetween220And560CentredBesideTheInfo) {
  struct Case {
    Size window;
    double side;
  };
  // s = clamp(min / 390, 0.8, 1.6), P = 16·s, S = clamp(min(0.92·(H0 − 2P), 0.46·(W0 − 2P)), 220, 560).
  const double s1000 = 600.0 / 390;
  // 1280×720: s is 1.6 and P is 25.6. 0.92·(720 − 51.2) = 615.3 and 0.46·(1280 − 51.2) = 565.2, so
  // 565.2 is clamped to 560. 1000×600: s is 600/390, so the width term 0.46·(1000 − 49.2) = 437.4
  // is smaller than the height term 506.7. 900×240: s clamps to 0.8, and 0.92·(240 − 25.6) = 197.2
  // is raised to 220.
  const Case cases[] = {
      {{1280, 720}, 560},
      {{1000, 600}, 0.46 * (1000 - 32 * s1000)},
      {{2400, 1400}, 560},
      {{900, 240}, 220},  // a low window still gets the least card
  };
  loadQueue(1);
  for (const Case& c : cases) {
    showPage(quibRecord(), c.window);
    const Rect card = rectOf("player.card");
    EXPECT_NEAR(card.width(), c.side, 1e-6) << c.window.width << "×" << c.window.height;
    EXPECT_NEAR(card.height(), c.side, 1e-6) << c.window.width << "×" << c.window.height;
    // The card is centred in the window's height whatever its size.
    EXPECT_NEAR(card.center().y, c.window.height / 2, 1e-6) << "centred vertically";
    const Rect info = rectOf("player.info");
    // The gap between card and info is at least 40 times the least scale, 32.
    EXPECT_GE(info.left - card.right, 40 * 0.8 - 1e-6) << "the column starts after the gap";
  }
}

TEST_F(AudioPlayerWidgetTest, TheWideContentIsAtMost1100WideAndCentred) {
  loadQueue(1);
  showPage(quibRecord(), {2400, 1400});
  // 2400×1400 gives 1400/390 = 3.6, so s is clamped to 1.6 and P is 25.6.
  const double p = 16 * 1.6;
  const Rect card = rectOf("player.card");
  const Rect info = rectOf("player.info");
  // The 1100-wide content is centred, so its left edge is at 650 and the card starts one padding
  // in, at 675.6.
  EXPECT_NEAR(card.left, (2400 - 1100) / 2.0 + p, 1e-6);
  EXPECT_LE(info.right, (2400 + 1100) / 2.0 - p + 1e-6);
}

// The compact card: what the panel and the action column leave of the page.
TEST_F(AudioPlayerWidgetTest, TheHeroCardTakesWhatThePanelLeavesUpToHalfThePage) {
  struct Case {
    const char* name;
    Size window;
    EdgeInsets insets;
    bool expanded;
  };
  const Case cases[] = {
      {"tall window: as wide as the room left of the actions", {430, 900}, {}, false},
      {"square window, short panel: the card grows", {700, 700}, {}, false},
      {"square window, expanded panel past half: the card stays", {700, 700}, {}, true},
      {"insets", {700, 760}, EdgeInsets{.top = 24, .bottom = 34}, false},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tester.setPadding(c.insets);
    Value record = quibRecord();
    // Thirty sentences give a panel that, once expanded, passes half the page. Four sentences stay
    // short.
    record.set("description", longText(c.expanded ? 30 : 4));
    showPage(record, c.window);
    if (c.expanded) {
      tester.tap(find::textContaining("Show more"));
      tester.pumpAndSettle();
    }
    const double wp = c.window.width;
    const double hp = c.window.height;
    const double t = c.insets.top;
    const double b = c.insets.bottom;
    // The scale and padding e follow the window's short side, without insets here, as in the scale
    // test.
    const double s = std::clamp(std::min(wp, hp) / 390, 0.8, 1.6);
    const double e = 16 * s;
    // Half is measured up from the bottom: half the safe height plus the bottom inset. For 760
    // with insets 24 and 34 that is 702·0.5 + 34 = 385.
    const double half = (hp - t - b) * 0.5 + b;
    const double panel = rectOf("player.panel").height();
    // The room left of the action column, which is 76·s wide including its gap, with padding on
    // both sides.
    const double aw = wp - 2 * e - 76 * s;
    // The room from the card's top, t + e, down to the panel, where the panel counts for at most
    // half the page.
    const double ah = hp - std::min(panel, half) - (t + e);
    // Clamped at zero so that a tall panel in a small window gives an empty card rather than a
    // negative side.
    const double side = std::max(0.0, std::min(aw, ah));
    const Rect card = rectOf("player.card");
    EXPECT_NEAR(card.width(), side, 1e-6);
    EXPECT_NEAR(card.height(), side, 1e-6);
    EXPECT_NEAR(card.top, t + e, 1e-6);
    // The square is centred within the width aw.
    EXPECT_NEAR(card.left, e + (aw - side) / 2, 1e-6);
    if (c.expanded) {
      EXPECT_GT(panel, half) << "the panel overlaps the card";
      // Past half, the panel overlaps the card, so the side comes from half the page alone.
      EXPECT_NEAR(side, hp - half - (t + e), 1e-6);
    }
  }
}

TEST_F(AudioPlayerWidgetTest, TheCompactPanelSizesToItsContentWithinItsLimits) {
  struct Case {
    const char* name;
    int sentences;
    bool expand;
  };
  // H = 900, no insets: half = 450; collapsed at most 702; expanded 450 to 846.
  const Case cases[] = {
      {"short, collapsed: as tall as its content", 1, false},
      {"long, expanded: no more than 0.94·H", 40, true},
      {"short, expanded: at least half", 3, true},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value record = quibRecord();
    record.set("description", longText(c.sentences));
    showPage(record);
    const double collapsed = rectOf("player.panel").height();
    // Collapsed, the panel stays under 702, 0.78 of 900, in every case.
    EXPECT_LT(collapsed, 702);
    if (!c.expand) continue;
    // A description that fits has no Show more link. The test then taps the text itself, and the
    // panel must still come to at least half.
    if (tester.exists(find::textContaining("Show more"))) {
      tester.tap(find::textContaining("Show more"));
    } else {
      tester.tap(find::byType<DescriptionText>());
    }
    tester.pumpAndSettle();
    const double panel = rectOf("player.panel").height();
    EXPECT_GE(panel, 450 - 1e-6);
    EXPECT_LE(panel, 846 + 1e-6);
    if (c.sentences > 20) {
      EXPECT_NEAR(panel, 846, 1e-6);
    }
    const auto& tint = tester.viewOf<AnimatedContainer>(
        find::byType<AnimatedContainer>().within(find::byKey(probeKey("player.panel"))));
    // The expanded panel's tint is drawn at about 0.6 opacity.
    EXPECT_NEAR(tint.color->opacity(), 0.6, 0.01);
    // The action column ends P above the panel.
    EXPECT_NEAR(actionColumnHeight(), std::clamp(900 - panel - 2 * 16 * (430.0 / 390), 0.0, 900.0), 1e-6);
  }
}

TEST_F(AudioPlayerWidgetTest, APanelHeightChangeUnderHalfAPixelIsToldOnceThePanelRests) {
  // An expanded long description holds the panel at 0.94·H, so the window's
  // height moves the panel by 0.94 of its own change.
  loadQueue(1);
  Value record = quibRecord();
  record.set("description", longText(40));
  // Each call shows the long description expanded in the given window, under the given key.
  const auto expanded = [&](Size window, const char* key) {
    tester.setWindowSize(window);
    show(AudioPlayerWidget{.post = record, .player = &player(), .key = Key(key)});
    settle();
    tester.tap(find::textContaining("Show more"));
    tester.pumpAndSettle();
  };
  expanded({430, 900}, "7");
  // The padding P at scale 430/390.
  const double p = 16 * 430.0 / 390;
  const double reported = rectOf("player.panel").height();
  ASSERT_NEAR(reported, 846, 1e-6);
  EXPECT_NEAR(actionColumnHeight(), 900 - reported - 2 * p, 1e-6);

  // 0.3 higher: the panel grows by 0.282; in the frame it changed the
  // column follows the window alone, then the panel's new height.
  tester.setWindowSize({430, 900.3});
  tester.pump();
  // In the frame where the window changed, the column is still computed from the panel height last
  // reported.
  EXPECT_NEAR(actionColumnHeight(), 900.3 - reported - 2 * p, 1e-6);
  tester.pumpAndSettle();
  const double now = rectOf("player.panel").height();
  // Once settled, the panel is 0.94 × 900.3 = 846.282.
  EXPECT_NEAR(now, 0.94 * 900.3, 1e-6);
  EXPECT_NEAR(actionColumnHeight(), 900.3 - now - 2 * p, 1e-6);

  // As the same page laid out afresh in that window: the card and the
  // buttons beside it at the same places, to the fraction of a pixel.
  const Rect card = rectOf("player.card"), actions = rectOf("player.actions");
  // Key "8" creates a fresh page in place of updating the old one, so the two layouts reach the
  // same window by different paths.
  expanded({430, 900.3}, "8");
  // Exact equality: the updated layout must land on the same doubles as the fresh one.
  EXPECT_EQ(rectOf("player.card"), card);
  EXPECT_EQ(rectOf("player.actions"), actions);
}

TEST_F(AudioPlayerWidgetTest, RightToLeftMirrorsTheWideRowButNotTheCompactColumn) {
  // The language is set before the page is shown, so both layouts below are built right to left.
  language = "ar";
  loadQueue(1);
  showPage(quibRecord(), {430, 900});
  const double s = 430.0 / 390;
  const Rect actions = rectOf("player.actions");
  // In the compact layout the action column keeps the right edge, one padding in, even right to
  // left.
  EXPECT_NEAR(430 - actions.right, 16 * s, 1e-6) << "top right in every language";
  EXPECT_NEAR(rectOf("player.card").left, 16 * s, 1e-6) << "the card left of it";

  showPage(quibRecord(), {1280, 720});
  // In the wide layout the row is mirrored, so the card lies right of the info.
  EXPECT_GT(rectOf("player.card").left, rectOf("player.info").right) << "the card on the right";
}

// --- the card ----------------------------------------------------------------

TEST_F(AudioPlayerWidgetTest, TheCardTurnsThroughTheSidesTheRecordHas) {
  struct Case {
    const char* name;
    Value transcript;
    std::vector<std::string> turns;
  };
  // Each list includes the starting side, and one more turn returns to the cover.
  const std::vector<std::string> two = {"cover", "bars", "cover"};
  const std::vector<std::string> three = {"cover", "transcript", "bars", "cover"};
  // A transcript side appears only for a list holding at least one map. A text, a map alone, or a
  // list of other values gives two sides.
  const Case cases[] = {
      {"no transcript", Value(), two},
      {"empty list", Value::list(), two},
      {"not a list", Value::map({{"t", 0}, {"text", "Hello"}}), two},
      {"a text", Value("0:00 Hello"), two},
      {"a list without maps", Value::list({"Hello", 3, Value()}), two},
      {"lines", transcriptOf({line(0, "Hello"), line(3, "there")}), three},
      {"one map among others", Value::list({"Hello", line(0, "there"), 5}), three},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    for (const Size window : {testing::kCompactWindow, testing::kWideWindow}) {
      SCOPED_TRACE(std::string(c.name) + (window == testing::kWideWindow ? " (wide)" : " (compact)"));
      // A new page each time: the first side again.
      show(SizedBox{});
      showPage(quibRecord(c.transcript), window);
      std::vector<std::string> seen = {sideShown()};
      for (std::size_t i = 1; i < c.turns.size(); ++i) {
        tapCard();
        seen.push_back(sideShown());
      }
      EXPECT_EQ(seen, c.turns);
    }
  }
}

TEST_F(AudioPlayerWidgetTest, TheTranscriptSideGetsOnlyTheMapsAsCopies) {
  loadQueue(1);
  const Value first = line(0, "Hello");
  // The string and the number are dropped, and the two maps are kept in order.
  showPage(quibRecord(Value::list({"skip", first, 2, line(4, "there")})));
  tapCard();
  ASSERT_EQ(sideShown(), "transcript");
  const auto& side = tester.viewOf<TranscriptSide>(find::byKey(Key("transcript")));
  ASSERT_EQ(side.lines.size(), 2u);
  EXPECT_TRUE(deepEquals(side.lines[0], first));
  // deepEquals matches the contents while == is false, so the side holds a copy rather than the
  // record's own map.
  EXPECT_FALSE(side.lines[0] == first) << "a copy, not the record's map";
  EXPECT_EQ(engine::textOrEmpty(side.lines[1]["text"]), "there");
}

TEST_F(AudioPlayerWidgetTest, TheOldSideFadesIntoTheNewOneOver400Ms) {
  loadQueue(1);
  showPage(quibRecord());
  tapCard();
  // Halfway through the fade both sides are built.
  tester.pump(200ms);
  EXPECT_TRUE(tester.exists(find::byKey(Key("cover"))));
  EXPECT_TRUE(tester.exists(find::byKey(Key("bars"))));
  // 450 ms plus one frame is past the 400 ms fade, so only the bars remain.
  tester.pump(250ms);
  tester.pump();
  EXPECT_FALSE(tester.exists(find::byKey(Key("cover"))));
  EXPECT_TRUE(tester.exists(find::byKey(Key("bars"))));
}

TEST_F(AudioPlayerWidgetTest, TheCoverSideShowsTheCoverOrTheDefaultPicture) {
  struct Case {
    const char* name;
    Value artworkUrl;
    bool cover;
    bool asked;  // the network picture tried first
  };
  // An empty or blank path goes straight to the default without a fetch. A path the server does
  // not have is fetched, and then the default shows as well.
  const Case cases[] = {
      {"a cover", "covers/7.png", true, true},
      {"none", Value(), false, false},
      {"empty path: the default at once", "", false, false},
      {"blanks only: the default at once", "  ", false, false},
      {"not found", "covers/missing.png", false, true},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fake per case. It serves only covers/7.png, so the missing path fails.
    testing::FakeImages images(tester);
    images.serve(services->config->apiBaseUrl() + "covers/7.png", testing::FakeImages::png(Color(0xFFE53935)));
    Value record = quibRecord();
    if (!c.artworkUrl.isNull()) record.set("artwork_url", c.artworkUrl);
    show(SizedBox{});
    showPage(record);
    // Waits until no fetch is pending before checking which picture shows.
    ASSERT_TRUE(tester.runUntil([&] { return images.idle(); }));
    tester.pumpAndSettle();
    EXPECT_EQ(tester.exists(find::byKey(probeKey("player.cover.default"))), !c.cover);
    const bool picture = tester.exists(find::byKey(probeKey("player.cover.picture")));
    // The picture element exists whenever a fetch was tried, even one that failed, so in the
    // not-found case it sits with the default.
    EXPECT_EQ(picture, c.asked);
    // Neither the cover side nor the backdrop asks the service for a blank path.
    if (!c.artworkUrl.isNull()) {
      // A blank path is never fetched, by the cover side or the backdrop.
      EXPECT_EQ(images.fetches(services->config->apiBaseUrl() + engine::textOf(c.artworkUrl)) > 0, c.asked);
    }
  }
}

TEST_F(AudioPlayerWidgetTest, TheBarsGetTheRecordsSpectrumDecodedOncePerSummary) {
  loadQueue(1);
  Value record = quibRecord();
  // Two bands over four values, which the assertions below read as 2 frames.
  record.set("waveform", testing::waveform(2, {10, 20, 30, 40}));
  showPage(record);
  tapCard();
  ASSERT_EQ(sideShown(), "bars");
  const auto spectrum = [&] { return tester.viewOf<BarsSide>(find::byType<BarsSide>()).spectrum; };
  const auto first = spectrum();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->bands, 2);
  EXPECT_EQ(first->frames, 2);

  // Rebuilt for something else: the same summary, nothing decoded again.
  tester.setWindowSize({431, 900});
  tester.pumpAndSettle();
  EXPECT_EQ(spectrum(), first);

  // Another summary: decoded; a malformed one: the synthetic bars.
  record.set("waveform", testing::waveform(4, {1, 2, 3, 4}));
  showPage(record);
  ASSERT_NE(spectrum(), nullptr);
  EXPECT_EQ(spectrum()->bands, 4);
  // Zero bands with empty data is malformed, so no spectrum is passed and the side draws synthetic
  // bars.
  record.set("waveform", Value::map({{"bands", 0}, {"data", ""}}));
  showPage(record);
  EXPECT_EQ(spectrum(), nullptr);
}

// --- the record ----------------------------------------------------------------

TEST_F(AudioPlayerWidgetTest, ANewRecordObjectCollapsesTheDescriptionButKeepsTheSide) {
  loadQueue(1);
  Value record = quibRecord();
  record.set("description", longText(6));
  showPage(record);
  tester.tap(find::textContaining("Show more"));
  // The tap turns the card once, from the cover to the bars, since the record has no transcript.
  tapCard();
  ASSERT_EQ(sideShown(), "bars");
  ASSERT_TRUE(tester.viewOf<DescriptionText>(find::byType<DescriptionText>()).expanded);

  // The same object again, edited in place: nothing changes.
  record.set("title", "Harbour at night");
  showPage(record);
  EXPECT_TRUE(tester.viewOf<DescriptionText>(find::byType<DescriptionText>()).expanded);
  EXPECT_TRUE(tester.exists(find::text("Harbour at night")));

  // A new object for the same quib: collapsed, same side, its texts.
  Value fresh = record.shallowCopy();
  fresh.set("title", "Harbour, again");
  showPage(fresh);
  EXPECT_FALSE(tester.viewOf<DescriptionText>(find::byType<DescriptionText>()).expanded);
  EXPECT_EQ(sideShown(), "bars");
  EXPECT_TRUE(tester.exists(find::text("Harbour, again")));
}

TEST_F(AudioPlayerWidgetTest, MissingOrMalformedFieldsShowEmptyTextsAndNoRows) {
  struct Case {
    const char* name;
    Value tags;
    bool tagsRow;
  };
  const Case cases[] = {
      {"no tags", Value(), false},
      {"tags as text", Value("news"), false},
      {"tags as a map", Value::map({{"id", 1}, {"title", "news"}}), false},
      {"a list of tags", Value::list({Value::map({{"id", 1}, {"title", "news"}}), "odd"}), true},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    for (const Size window : {testing::kCompactWindow, testing::kWideWindow}) {
      SCOPED_TRACE(c.name);
      // Only an id and a file: no title, description or user.
      Value record = Value::map({{"id", 7}, {"file_url", "https://cdn.test/1.m4a"}});
      if (!c.tags.isNull()) record.set("tags", c.tags);
      showPage(record, window);
      EXPECT_EQ(tester.exists(find::byType<TagsRow>()), c.tagsRow);
      EXPECT_FALSE(tester.exists(find::byType<DescriptionText>())) << "no description: left out";
      if (c.tagsRow) {
        const auto& row = tester.viewOf<TagsRow>(find::byType<TagsRow>());
        ASSERT_EQ(row.tags.size(), 1u);
        EXPECT_EQ(engine::textOrEmpty(row.tags[0]["title"]), "news");
        // The string "odd" is dropped, leaving one tag, and that tag is a copy of the record's
        // map.
        EXPECT_FALSE(row.tags[0] == c.tags[0]) << "a copy";
      }
    }
  }
}

// --- keyboard --------------------------------------------------------------------

TEST_F(AudioPlayerWidgetTest, SpaceTogglesOncePerPressHoweverLongItIsHeld) {
  loadQueue(1);
  showPage(quibRecord(), testing::kWideWindow);
  // A key-down alone starts playing. The repeats and the release below must not toggle it back.
  tester.sendKeyDown(Keys::space);
  loop.runUntilIdle();
  EXPECT_TRUE(player().playing());
  for (int i = 0; i < 5; ++i) tester.sendKeyRepeat(Keys::space);
  tester.sendKeyUp(Keys::space);
  loop.runUntilIdle();
  EXPECT_TRUE(player().playing()) << "repeats and the release do nothing";
  // A full press afterwards pauses.
  tester.sendKey(Keys::space);
  loop.runUntilIdle();
  EXPECT_FALSE(player().playing());
}

TEST_F(AudioPlayerWidgetTest, TheCompactLayoutLeavesTheKeyboardAlone) {
  loadQueue(1);
  // 719 wide is compact. At 15 s, arrow keys would seek if the page took them.
  showPage(quibRecord(), {719, 500});
  backend->sendPosition(15s);
  loop.runUntilIdle();
  // sendKey returns false when no handler took the key.
  for (const auto key : {Keys::space, Keys::arrowRight, Keys::arrowLeft}) EXPECT_FALSE(tester.sendKey(key));
  loop.runUntilIdle();
  EXPECT_FALSE(player().playing());
  EXPECT_TRUE(backend->seeks().empty());

  // Widened, the page takes the keys.
  tester.setWindowSize({720, 500});
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.sendKey(Keys::space));
  loop.runUntilIdle();
  EXPECT_TRUE(player().playing());
}

TEST_F(AudioPlayerWidgetTest, TheKeysComeBackWhenASheetThatTookThemCloses) {
  loadQueue(1);
  tester.setWindowSize(testing::kWideWindow);
  const Value record = quibRecord();
  // Opened through the router so that the root navigator can push a sheet over the page.
  openPath({GoRoute{.path = "/quib",
                    .builder = [this, record](BuildContext&, const RouterState&) -> ViewRef {
                      return AudioPlayerWidget{.post = record, .player = &player(), .key = Key("7")};
                    }}},
           "/quib");
  settle();
  NavigatorState& navigator = *rootNavigatorKey().currentState();
  // A sheet whose field takes the keyboard, as the comments' composer does.
  FocusNode field{"field"};
  auto sheet = navigator.push(std::make_shared<DialogRoute>(
      [&field](BuildContext&) -> ViewRef {
        return Focus{.focusNode = &field, .child = SizedBox{.width = 300, .height = 200}};
      },
      DialogOptions{}));
  settle();
  // The field inside the sheet takes focus, so Space should not reach the page.
  field.requestFocus();
  tester.pump();
  EXPECT_FALSE(tester.sendKey(Keys::space)) << "the sheet has the keyboard";
  // Popping the sheet must give the page its key handling back.
  navigator.pop();
  settle();
  EXPECT_TRUE(tester.sendKey(Keys::space));
  loop.runUntilIdle();
  EXPECT_TRUE(player().playing());
}

struct SeekCase {
  const char* name;
  engine::Duration at;
  std::optional<engine::Duration> duration;
  std::uint32_t key;
  engine::Duration expected;
};

// Lets gtest print a failing case by its name.
void PrintTo(const SeekCase& c, std::ostream* out) { *out << c.name; }

class KeySeekTest : public AudioPlayerWidgetTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(KeySeekTest, ArrowsSeekTenSecondsWithinTheItem) {
  const SeekCase& c = GetParam();
  loadQueue(1);
  // The default item length is left as loaded. A case with no duration sends an unknown one.
  if (c.duration != testing::kItemLength) backend->sendDuration(c.duration);
  backend->sendPosition(c.at);
  loop.runUntilIdle();
  showPage(quibRecord(), testing::kWideWindow);
  EXPECT_TRUE(tester.sendKeyDown(c.key));
  loop.runUntilIdle();
  ASSERT_FALSE(backend->seeks().empty());
  EXPECT_EQ(backend->seeks().back(), c.expected);
  EXPECT_EQ(player().position(), c.expected);
}

// Seeks are clamped to 0 and to the item's 30 s end. With an unknown duration there is no upper
// clamp, so 25 s goes to 35 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeySeekTest,
    ::testing::Values(SeekCase{"forward", 5s, testing::kItemLength, Keys::arrowRight, 15s},
                      SeekCase{"back", 15s, testing::kItemLength, Keys::arrowLeft, 5s},
                      SeekCase{"back_from_4s_to_0", 4s, testing::kItemLength, Keys::arrowLeft, 0s},
                      SeekCase{"forward_5s_before_the_end_to_the_end", 25s, testing::kItemLength, Keys::arrowRight,
                               30s},
                      SeekCase{"unknown_duration_adds_10s", 25s, std::nullopt, Keys::arrowRight, 35s},
                      SeekCase{"forward_at_the_end_stays", 30s, testing::kItemLength, Keys::arrowRight, 30s}),
    [](const auto& info) { return std::string(info.param.name); });

// The seek bar is a Tab stop in both layouts. While it has the focus, the
// wide page's own keys keep their meaning (Left and Right seek 10 s, Space
// plays); Home and End, and in the compact layout (where the page leaves
// the keys alone) Left and Right too, are the bar's.
TEST_F(AudioPlayerWidgetTest, TheFocusedSeekBarKeepsThePagesKeys) {
  struct Case {
    const char* name;
    Size window;
    std::uint32_t key;
    // The seek it makes; none: it plays or passes on.
    std::optional<engine::Duration> seek;
    bool plays;
  };
  // Each case starts paused at 5 s. In the wide layout Left clamps from 5 s to 0 and End goes to
  // the 30 s end, while in the compact layout Right is the bar's own step, from 5 s to 10 s.
  const std::vector<Case> cases{
      {"wide: Right is the page's 10 s", testing::kWideWindow, Keys::arrowRight, 15s, false},
      {"wide: Left is the page's 10 s", testing::kWideWindow, Keys::arrowLeft, 0s, false},
      {"wide: Space plays", testing::kWideWindow, Keys::space, std::nullopt, true},
      {"wide: End is the bar's", testing::kWideWindow, Keys::end, 30s, false},
      {"compact: Right is the bar's", testing::kCompactWindow, Keys::arrowRight, 10s, false},
      {"compact: Home is the bar's", testing::kCompactWindow, Keys::home, 0s, false},
      {"compact: Space does nothing", testing::kCompactWindow, Keys::space, std::nullopt, false},
  };
  loadQueue(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pause is not awaited here; the idle loop below runs it to completion.
    engine::unawaited(player().pause());
    backend->sendPosition(5s);
    loop.runUntilIdle();
    showPage(quibRecord(), c.window);
    ASSERT_TRUE(tabTo("seek bar")) << "Tab reaches the bar";
    // The count taken before the key, so only a seek that key makes is compared.
    const std::size_t seeks = backend->seeks().size();
    tester.sendKey(c.key);
    loop.runUntilIdle();
    if (c.seek) {
      ASSERT_EQ(backend->seeks().size(), seeks + 1);
      EXPECT_EQ(backend->seeks().back(), *c.seek);
    } else {
      EXPECT_EQ(backend->seeks().size(), seeks);
    }
    EXPECT_EQ(player().playing(), c.plays);
  }
}

// Enter and Space open and close a long description from the keyboard in
// both layouts, and the toggle keeps the focus, and its ring, across the
// rebuild each makes (Space does not fall through to the page's play key).
TEST_F(AudioPlayerWidgetTest, TheDescriptionKeepsTheFocusAsKeysToggleIt) {
  loadQueue(1);
  Value record = quibRecord();
  record.set("description", longText(40));
  for (const Size window : {testing::kCompactWindow, testing::kWideWindow}) {
    SCOPED_TRACE(window.width);
    showPage(record, window);
    ASSERT_TRUE(tabTo("description"));
    // Enter opens the description and Space closes it, and the focus must stay on it through each
    // rebuild.
    for (const auto& [key, open] : {std::pair{Keys::enter, true}, std::pair{Keys::space, false}}) {
      tester.sendKey(key);
      tester.pumpAndSettle();
      EXPECT_EQ(tester.exists(find::textContaining("Show less")), open);
      const FocusNode* focused = FocusManager::instance().primaryFocus();
      EXPECT_EQ(focused ? focused->debugLabel() : "", "description");
      // Exactly one ring is shown, redrawn after the rebuild.
      EXPECT_EQ(focusRingsShown(tester).size(), 1u) << "its ring, drawn again";
    }
    // Space went to the description, not to the page's play key.
    EXPECT_FALSE(player().playing());
  }
}

// At 0:00 the seek bar's thumb reaches past the start of the bar. Reached
// by Tab, the bar shows its ring round the bar and the whole thumb, in both
// layouts, and in the wide one also with the description open, where the
// column scrolls (to bring the bar into view) and clips what lies beyond it.
TEST_F(AudioPlayerWidgetTest, TheFocusedSeekBarShowsItsWholeThumbAtTheStart) {
  struct Case {
    const char* name;
    Size window;
    bool descriptionOpen;
  };
  const std::vector<Case> cases{
      {"compact", testing::kCompactWindow, false},
      {"wide", testing::kWideWindow, false},
      {"wide, the description open", testing::kWideWindow, true},
  };
  loadQueue(1);
  Value record = quibRecord();
  record.set("description", longText(40));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showPage(record, c.window);
    if (c.descriptionOpen) {
      tester.tap(find::textContaining("Show more"));
      // Opening the description makes the wide column scroll, and Tab must bring the bar into
      // view.
      settle();
    }
    ASSERT_TRUE(tabTo("seek bar"));
    tester.pumpAndSettle();
    const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
    ASSERT_EQ(rings.size(), 1u);
    // focusRingProblem returns an empty string when the ring is drawn whole.
    EXPECT_EQ(focusRingProblem(tester, rings[0]), "");
    // Across the thumb, centred on the bar's start, from edge to edge: the
    // thumb's colour alone (a ring crossing it, or a clip cutting it, would
    // show other colours).
    const RenderBox& bar = *rings[0].box;
    // The bar's start at its vertical middle, in window coordinates, where the thumb's centre sits
    // at 0:00.
    const Offset start = bar.localToGlobal({0, bar.size().height / 2});
    const SeekBar& seek = tester.viewOf<SeekBar>(find::byType<SeekBar>());
    ASSERT_TRUE(seek.activeColor.has_value());
    const Color thumb = *seek.activeColor;
    const double radius = seek.thumbRadius;
    const engine::Image image = tester.captureImage();
    std::string others;
    // Scans across the thumb's diameter, 1.5 px in from each edge to avoid its rim. Each pixel
    // must be the bar's active colour.
    for (double dx = -radius + 1.5; dx <= radius - 1.5; dx += 1) {
      if (image.pixelAt(int(start.x + dx), int(start.y)) != thumb) others += std::to_string(int(dx)) + " ";
    }
    EXPECT_EQ(others, "") << "pixels of the thumb, from its centre, in another colour";
    // Cleared between cases, so the next showPage builds a fresh page.
    tester.pumpView(SizedBox{});
  }
}

TEST_F(AudioPlayerWidgetTest, HeldArrowsSeekOnEveryRepeatAndModifiedKeysPassOn) {
  loadQueue(1);
  showPage(quibRecord(), testing::kWideWindow);
  tester.sendKeyDown(Keys::arrowRight);
  tester.sendKeyRepeat(Keys::arrowRight);
  tester.sendKeyRepeat(Keys::arrowRight);
  // The release is not taken, so it reports false and makes no seek.
  EXPECT_FALSE(tester.sendKeyUp(Keys::arrowRight));
  loop.runUntilIdle();
  EXPECT_EQ(player().position(), 30s) << "10, 20, then clamped at 30";

  const auto seeks = backend->seeks().size();
  // Control, Alt and Meta each turn Arrow Left and Space into keys the page passes on, as is the
  // plain letter k.
  for (const int modifiers : {Modifiers::control, Modifiers::alt, Modifiers::meta}) {
    EXPECT_FALSE(tester.sendKeyDown(Keys::arrowLeft, modifiers));
    EXPECT_FALSE(tester.sendKeyDown(Keys::space, modifiers));
  }
  EXPECT_FALSE(tester.sendKeyDown(Keys::letter('k')));
  loop.runUntilIdle();
  EXPECT_EQ(backend->seeks().size(), seeks);
  EXPECT_FALSE(player().playing());
}

// --- painting ----------------------------------------------------------------------

TEST_F(AudioPlayerWidgetTest, APageWhereNothingMovesAsksForNoFrames) {
  // A short title (a long one scrolls sideways for ever).
  struct Case {
    const char* name;
    bool playing;
    int turns;  // 0: the cover; 2: the spectrum
    bool frames;
  };
  const Case cases[] = {
      {"paused on the cover", false, 0, false},
      {"playing on the cover, between position reports", true, 0, false},
      {"paused on the spectrum", false, 2, false},
      {"playing on the spectrum", true, 2, true},
  };
  for (const Size window : {testing::kCompactWindow, testing::kWideWindow}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (window == testing::kWideWindow ? " (wide)" : " (compact)"));
      loadQueue(1);
      // Holds the returned future so it is not discarded while the loop runs it.
      auto set = c.playing ? player().play() : player().pause();
      loop.runUntilIdle();
      ASSERT_EQ(player().playing(), c.playing);
      show(SizedBox{});
      showPage(quibRecord(transcriptOf({line(0, "Hello")})), window);
      // With a transcript, two taps go from the cover through the transcript to the bars.
      for (int i = 0; i < c.turns; ++i) tapCard();
      // After a second and one more frame, a frame is still requested only if something moves.
      // While playing, only the spectrum does.
      tester.pump(1s);
      tester.pump();
      EXPECT_EQ(tester.platform().frameRequested(), c.frames);
    }
  }
}

TEST_F(AudioPlayerWidgetTest, WhileTheBarsMoveTheRestOfThePageIsReplayed) {
  // The queue is loaded playing, so the bars keep moving.
  loadQueue(1, 0, /*playing=*/true);
  for (const Size window : {testing::kCompactWindow, testing::kWideWindow}) {
    SCOPED_TRACE(window.width);
    show(SizedBox{});
    showPage(quibRecord(), window);
    tapCard();
    tester.pump(500ms);
    ASSERT_TRUE(tester.exists(find::byKey(Key("bars"))));
    const auto boundary = [&](const Finder& finder) -> RenderRepaintBoundary& {
      return static_cast<RenderRepaintBoundary&>(tester.renderBoxOf(finder));
    };
    const Finder bars = find::byType<RepaintBoundary>().within(find::byType<BarsSide>());
    std::vector<Finder> still = {find::byKey(probeKey("player.info")), find::byKey(probeKey("player.backdrop"))};
    // The action column has its own repaint boundary only in the compact layout.
    if (window == testing::kCompactWindow) still.push_back(find::byKey(probeKey("player.actions")));
    std::vector<int> before;
    for (const Finder& f : still) before.push_back(boundary(f).paintCount());
    const int barPaints = boundary(bars).paintCount();
    for (int frame = 0; frame < 10; ++frame) tester.pump(16ms);
    // The bars repaint once per pumped frame, ten in all, while every other boundary keeps its
    // count.
    EXPECT_EQ(boundary(bars).paintCount(), barPaints + 10);
    for (std::size_t i = 0; i < still.size(); ++i) EXPECT_EQ(boundary(still[i]).paintCount(), before[i]) << i;
  }
}

}  // namespace
}  // namespace quibs
