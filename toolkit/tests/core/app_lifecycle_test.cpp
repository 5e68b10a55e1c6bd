// The application's lifecycle reaches observers through the binding: the
// platform's changes, states a test drives, and "detached" as the binding
// goes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/app_lifecycle.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using Heard = std::vector<AppLifecycleState>;

// Watcher's state appends every lifecycle state it hears to the vector that heard points to, so
// that vector must outlive the mounted state; in the first test it must also outlive the tester,
// whose teardown still reports a state.
struct Watcher : StatefulView {
  Heard* heard = nullptr;
  std::shared_ptr<ViewStateBase> createState() const;
};

class WatcherState final : public ViewState<Watcher>, public AppLifecycleObserver {
 public:
  ViewRef build(BuildContext&) override { return SizedBox{}; }
  // view() returns the current Watcher, so each state is written to whichever vector the latest
  // pumped Watcher names.
  void didChangeAppLifecycleState(AppLifecycleState state) override { view().heard->push_back(state); }

 private:
  // The listener is built from this state, so it lives and dies with the state; once pumpView
  // replaces the Watcher, the state is gone and so is its subscription, which is why the second
  // test hears nothing.
  AppLifecycleListener listener_{*this};
};

std::shared_ptr<ViewStateBase> Watcher::createState() const { return std::make_shared<WatcherState>(); }

TEST(AppLifecycle, ObserversHearThePlatformsChanges) {
  Heard heard;
  {
    ViewTester tester;
    tester.pumpView(Watcher{.heard = &heard});
    EXPECT_EQ(tester.binding().lifecycleState(), AppLifecycleState::resumed);
    tester.platform().setLifecycleState(engine::AppLifecycleState::inactive);
    tester.platform().setLifecycleState(engine::AppLifecycleState::hidden);
    // The second hidden appears only once in the expected list, so a state equal to the current
    // one reaches no observer.
    tester.platform().setLifecycleState(engine::AppLifecycleState::hidden);
    // A state handed straight to the binding reaches observers in the same way a platform change
    // does.
    tester.binding().handleAppLifecycleStateChanged(AppLifecycleState::paused);
    tester.platform().setLifecycleState(engine::AppLifecycleState::resumed);
    EXPECT_EQ(heard, (Heard{AppLifecycleState::inactive, AppLifecycleState::hidden, AppLifecycleState::paused,
                            AppLifecycleState::resumed}));
    // Cleared so that the check after the scope sees only what destroying the tester delivers.
    heard.clear();
  }
  EXPECT_EQ(heard, Heard{AppLifecycleState::detached}) << "the binding going away";
}

TEST(AppLifecycle, AnObserverThatIsGoneHearsNothing) {
  Heard heard;
  ViewTester tester;
  tester.pumpView(Watcher{.heard = &heard});
  tester.pumpView(SizedBox{});
  tester.platform().setLifecycleState(engine::AppLifecycleState::hidden);
  EXPECT_TRUE(heard.empty());
  // The binding still tracks the platform's state when no observer is left.
  EXPECT_EQ(tester.binding().lifecycleState(), AppLifecycleState::hidden);
}

// Stops observing as soon as it hears something.
class OneShot final : public AppLifecycleObserver {
 public:
  void didChangeAppLifecycleState(AppLifecycleState state) override {
    heard.push_back(state);
    // Resetting the optional destroys the listener from inside the callback, so this observer
    // unsubscribes while a notification is being delivered.
    listener.reset();
  }
  Heard heard;
  std::optional<AppLifecycleListener> listener;
};

TEST(AppLifecycle, AnObserverMayLeaveWhileHearing) {
  ViewTester tester;
  OneShot first;
  OneShot second;
  first.listener.emplace(first);
  second.listener.emplace(second);
  tester.platform().setLifecycleState(engine::AppLifecycleState::inactive);
  tester.platform().setLifecycleState(engine::AppLifecycleState::resumed);
  EXPECT_EQ(first.heard, Heard{AppLifecycleState::inactive});
  // Both hear inactive, so first leaving mid-delivery does not skip second, and neither hears the
  // later resumed.
  EXPECT_EQ(second.heard, Heard{AppLifecycleState::inactive});
}

}  // namespace
}  // namespace toolkit
