// The life of a view state: the order of its callbacks, and setState after
// dispose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/view_state.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

// Inherited data the probe reads in didChangeDependencies.
struct Level : InheritedView {
  int value = 0;
  ViewRef child;
  // Only a change of value notifies dependents, which decides whether didChangeDependencies runs
  // again.
  bool updateShouldNotify(const Level& old) const { return value != old.value; }
};

struct Probe : StatefulView {
  std::shared_ptr<Log> log;
  int generation = 0;
  std::shared_ptr<ViewStateBase> createState() const;
};

class ProbeState : public ViewState<Probe> {
 public:
  void initState() override { view().log->push_back("initState"); }
  void didChangeDependencies() override {
    // dependOn yields null when no Level is above, which the log records as -1.
    const Level* level = context().dependOn<Level>();
    view().log->push_back("didChangeDependencies " + std::to_string(level ? level->value : -1));
  }
  void didUpdateView(const Probe& old) override {
    view().log->push_back("didUpdateView " + std::to_string(old.generation) + "->" + std::to_string(view().generation));
  }
  ViewRef build(BuildContext&) override {
    view().log->push_back("build");
    return SizedBox{.width = 10, .height = 10};
  }
  void dispose() override { view().log->push_back("dispose"); }
};

std::shared_ptr<ViewStateBase> Probe::createState() const { return std::make_shared<ProbeState>(); }

TEST(StateLife, CallbacksComeInOrder) {
  auto log = std::make_shared<Log>();
  ViewTester tester;

  tester.pumpView(Level{.value = 1, .child = Probe{.log = log, .generation = 1}});
  // A first mount runs initState, then didChangeDependencies, then build.
  EXPECT_EQ(*log, (Log{"initState", "didChangeDependencies 1", "build"}));

  log->clear();
  tester.pumpView(Level{.value = 1, .child = Probe{.log = log, .generation = 2}});
  // The Level value is unchanged, so a new Probe gets didUpdateView and build but no
  // didChangeDependencies.
  EXPECT_EQ(*log, (Log{"didUpdateView 1->2", "build"}));

  log->clear();
  tester.pumpView(Level{.value = 2, .child = Probe{.log = log, .generation = 2}});
  // A new Probe with the same generation still logs didUpdateView; the changed Level then adds
  // didChangeDependencies before build.
  EXPECT_EQ(*log, (Log{"didUpdateView 2->2", "didChangeDependencies 2", "build"}));

  log->clear();
  tester.pumpView(Level{.value = 2, .child = SizedBox{}});
  // Replacing Probe disposes its state without another build.
  EXPECT_EQ(*log, (Log{"dispose"}));
}

TEST(StateLife, SameViewObjectIsNotRebuilt) {
  auto log = std::make_shared<Log>();
  ViewTester tester;
  const ViewRef probe = Probe{.log = log};
  tester.pumpView(Level{.value = 1, .child = probe});
  log->clear();

  // Pumping the identical ViewRef object skips both the update and the build of Probe.
  tester.pumpView(Level{.value = 1, .child = probe});
  EXPECT_TRUE(log->empty());
}

TEST(StateLife, SetStateRebuildsInTheNextFrame) {
  auto log = std::make_shared<Log>();
  ViewTester tester;
  tester.pumpView(Probe{.log = log});
  auto& state = tester.stateOf<ProbeState>(find::byType<Probe>());
  log->clear();

  // setState only schedules a frame; the build runs at the next pump.
  state.setState();
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(tester.binding().scheduler().hasScheduledFrame());
  tester.pump();
  EXPECT_EQ(*log, (Log{"build"}));
}

TEST(StateLifeDeathTest, SetStateAfterDisposeAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        auto log = std::make_shared<Log>();
        ViewTester tester;
        tester.pumpView(Probe{.log = log});
        std::shared_ptr<ViewStateBase> state = tester.stateOf<ProbeState>(find::byType<Probe>()).shared_from_this();
        tester.pumpView(SizedBox{});
        EXPECT_FALSE(state->mounted());
        state->setState();
      },
      "setState\\(\\) called after dispose\\(\\)");
}

}  // namespace
}  // namespace toolkit
