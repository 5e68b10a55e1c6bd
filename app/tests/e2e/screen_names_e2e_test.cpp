// Every control of every main screen has a name for assistive technology:
// the routed app against the stand-in service, each screen opened as a user
// opens it and loaded, in English and in Arabic; a node that offers an
// action (press, set text, increase, expand …) but is read out with no name
// fails, listing the screen's tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "player/quibs_feed.h"
#include "root/router.h"
#include "services/audio/audio_service.h"
#include "services/rest/stations_api.h"
#include "support/service_screen_test.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// What makes a node a control: an action a user asks for (a dialog's
// dismissal is its barrier's).
constexpr std::uint32_t kActing = engine::kSemanticsPress | engine::kSemanticsIncrease | engine::kSemanticsDecrease |
                                  engine::kSemanticsSetText | engine::kSemanticsSetValue | engine::kSemanticsExpand |
                                  engine::kSemanticsCollapse | engine::kSemanticsFocus;

// Containers are read through their items, which carry the names.
bool isContainer(engine::SemanticsRole role) {
  using engine::SemanticsRole;
  return role == SemanticsRole::tabList || role == SemanticsRole::list || role == SemanticsRole::menu ||
         role == SemanticsRole::dialog || role == SemanticsRole::group;
}

// The controls the interface has no words for yet (no text in the
// catalogues): the players' previous and next buttons, and the seek bar
// (read by its value, "0:05 of 0:30").
const std::vector<std::string> kNotWordedYet = {"player.previous", "player.next", "player.seek", "mini_player.previous",
                                                "mini_player.next"};

// The screens are opened by the table below, so what they call is public.
class ScreenNamesTest : public testing::ServiceScreenTest {
 public:
  ScreenNamesTest() { usePlayer(TestPlayer::manual); }
  ~ScreenNamesTest() override {
    tester.pumpView(SizedBox{});  // the views let go of the player first
  }

  const engine::SemanticsTree& tree() const { return tester.platform().semanticsTree(); }

  void open(const std::string& path) {
    router = openPath(appRoutes(), path);
    settleLoaded();
  }
  void go(const std::string& path) {
    router->go(path);
    settleLoaded();
  }
  void tapKey(const Key& key) {
    tester.tap(find::byKey(key));
    settleLoaded();
  }

  // Frames until nothing in the tree says it is loading (no spinner), then
  // until the page's transitions are over.
  void settleLoaded() {
    for (int i = 0; i < 3; ++i) {
      waitFor([&] { return loaded(); });
      tester.pump(300ms);
    }
  }
  bool loaded() const {
    for (const engine::SemanticsNode* node : nodes()) {
      if (node->role == engine::SemanticsRole::progressBar && node->value.empty()) return false;
    }
    return true;
  }

  // The tree's nodes in reading order.
  std::vector<const engine::SemanticsNode*> nodes() const {
    std::vector<const engine::SemanticsNode*> all;
    std::vector<std::int32_t> stack{engine::kSemanticsRootId};
    while (!stack.empty()) {
      const engine::SemanticsNode* node = tree().find(stack.back());
      stack.pop_back();
      if (!node) continue;
      all.push_back(node);
      stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
    }
    return all;
  }

  // The nodes that act and have no name, one line each.
  std::vector<std::string> unnamed() const {
    std::vector<std::string> lines;
    std::vector<Rect> allowed;
    for (const std::string& element : kNotWordedYet) {
      for (Node* found : tester.findAll(find::byKey(probeKey(element)))) {
        if (const RenderBox* box = found->renderBox(); box && box->hasSize()) {
          allowed.push_back(box->transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box->size())));
        }
      }
    }
    for (const engine::SemanticsNode* node : nodes()) {
      const Offset middle{(node->rect.left + node->rect.right) / 2, (node->rect.top + node->rect.bottom) / 2};
      const bool notWorded = std::ranges::any_of(allowed, [&](const Rect& rect) { return rect.contains(middle); });
      if ((node->actions & kActing) && node->name.empty() && !isContainer(node->role) && !notWorded) {
        lines.push_back(std::string(semantics::roleName(node->role)) + " #" + std::to_string(node->id) +
                        (node->description.empty() ? "" : " desc=\"" + node->description + "\""));
      }
    }
    return lines;
  }

  void waitUntilPlaying() {
    waitFor([&] { return services->audio->player().playing(); });
  }
  std::string firstStationId() {
    const RecordList all = await(StationsApi(api()).list({.lang = "en"}));
    return all.empty() ? std::string() : engine::textOrEmpty(all[0]["id"]);
  }

  std::shared_ptr<Router> router;
};

// How a screen is reached from a fresh app.
struct Screen {
  std::string name;
  bool signedIn = false;
  std::function<void(ScreenNamesTest&)> open;
};

const std::vector<Screen>& screens() {
  static const std::vector<Screen> table = {
      {"feed", false, [](ScreenNamesTest& t) { t.open("/feed"); }},
      {"player_page", false,
       [](ScreenNamesTest& t) {
         t.open("/feed");
         t.waitUntilPlaying();
         t.go("/stations");
         t.tapKey(probeKey("mini_player.title"));
       }},
      {"sign_in", false, [](ScreenNamesTest& t) { t.open("/signin"); }},
      {"sign_in_sheet", false,
       [](ScreenNamesTest& t) {
         t.open("/signin");
         t.tapKey(probeKey("signin.email"));
       }},
      {"stations", false, [](ScreenNamesTest& t) { t.open("/stations"); }},
      {"station_page", false,
       [](ScreenNamesTest& t) {
         t.open("/stations");
         t.open("/station/" + t.firstStationId());
       }},
      {"search", false, [](ScreenNamesTest& t) { t.open("/search"); }},
      {"settings", false, [](ScreenNamesTest& t) { t.open("/settings"); }},
      {"create", true, [](ScreenNamesTest& t) { t.open("/create"); }},
      {"profile", true, [](ScreenNamesTest& t) { t.open("/profile"); }},
      {"notifications", true, [](ScreenNamesTest& t) { t.open("/notifications"); }},
  };
  return table;
}

struct Case {
  std::size_t screen;
  std::string language;
};

void PrintTo(const Case& c, std::ostream* out) { *out << screens()[c.screen].name << " in " << c.language; }

class ScreenNamesCaseTest : public ScreenNamesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScreenNamesCaseTest, EveryControlHasAName) {
  const Screen& screen = screens()[GetParam().screen];
  language = GetParam().language;
  tester.platform().setSemanticsEnabled(true);
  if (screen.signedIn) signInAsDemo();
  screen.open(*this);
  ASSERT_GT(tree().size(), 5u) << semantics::dump(tree());
  EXPECT_EQ(unnamed(), std::vector<std::string>{}) << semantics::dump(tree());
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::size_t i = 0; i < screens().size(); ++i) {
    for (const char* language : {"en", "ar"}) all.push_back({i, language});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenNamesCaseTest, ::testing::ValuesIn(cases()), [](const auto& info) {
  return screens()[info.param.screen].name + "_" + info.param.language;
});

}  // namespace
}  // namespace quibs
