// LoadView: which state shows for the load future's progress and value, and
// that a new future keeps the last value on screen. reload(): applies a
// value only while its view is there, keeps the screen after a failure, and
// completes also when the view went meanwhile, so the refresh spinner that
// waits for it stops (the view is never touched then).
#include "kit/load_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "kit/app_refresh.h"
#include "kit/empty_state.h"
#include "kit/theme/app_icons.h"
#include "support/screen_test.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/refresh_indicator.h"

namespace quibs {
namespace {

using namespace toolkit;
using std::chrono::milliseconds;
using Items = std::vector<std::string>;

// Texts the tests look for: the empty state's title as itemsView sets it, and the failed state's
// title.
const std::string kNothing = "Nothing here";
const std::string kFailedTitle = "Couldn’t load";

// The states as a screen gives them; the loaded one lists the items.
LoadView<Items> itemsView(engine::Future<Items> future, std::function<void()> onRetry = {}, bool withFailed = true) {
  // The loaded state is a column with one Text per item; the loading state carries the key that
  // loading() looks for.
  LoadView<Items> view{
      .future = std::move(future),
      .loaded = [](BuildContext&, const Items& items) -> ViewRef {
        std::vector<ViewRef> rows;
        for (const auto& item : items) rows.push_back(Text{.text = item});
        return Column{.children = std::move(rows)};
      },
      .isEmpty = [](const Items& items) { return items.empty(); },
      .empty = [](BuildContext&) -> ViewRef { return AppEmptyState{.icon = AppIcons::block, .title = kNothing}; },
      .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = Key("loading")}; }};
  // Without withFailed the view has no failed builder, which the fallback test relies on; an empty
  // onRetry is passed through as is, and the failed state then shows no Retry.
  if (withFailed) {
    view.failed = [onRetry](BuildContext&) -> ViewRef { return AppFailedState{.onRetry = onRetry}; };
  }
  return view;
}

class LoadViewTest : public testing::ScreenTest {
 protected:
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool loading() const { return tester.exists(find::byKey(Key("loading"))); }
};

TEST_F(LoadViewTest, ShowsTheStateOfItsFuture) {
  struct Case {
    const char* name;
    std::function<engine::Future<Items>()> future;
    bool loading;
    std::vector<std::string> seen;
  };
  // Never completed, so the pending case stays pending for the whole test.
  engine::Completer<Items> never;
  const Case cases[] = {
      {"pending", [&] { return never.future(); }, true, {}},
      {"failed",
       [] { return engine::Future<Items>::failed(std::make_exception_ptr(engine::Error("boom"))); },
       false,
       {kFailedTitle, "An error occurred. Please try again later."}},
      {"empty", [] { return engine::Future<Items>::ready(Items{}); }, false, {kNothing}},
      {"loaded",
       [] {
         return engine::Future<Items>::ready(Items{"one", "two"});
       },
       false,
       {"one", "two"}},
  };
  for (const auto& c : cases) {
    // Otherwise the previous case's value would stay on screen while a pending future waits, as
    // ANewFutureKeepsTheLastValueUntilItsOwnArrives shows.
    show(SizedBox{});  // a fresh LoadView for each case
    show(itemsView(c.future()));
    EXPECT_EQ(loading(), c.loading) << c.name;
    for (const auto& text : c.seen) EXPECT_TRUE(shows(text)) << c.name << ": " << text;
    // Every known text the case does not list must be absent; "one" stands for the loaded rows.
    for (const auto& text : {kNothing, kFailedTitle, std::string("one")}) {
      if (std::find(c.seen.begin(), c.seen.end(), text) == c.seen.end()) {
        EXPECT_FALSE(shows(text)) << c.name << ": " << text;
      }
    }
    EXPECT_FALSE(shows("Boom")) << c.name << ": no error text reaches the user";
  }
}

TEST_F(LoadViewTest, AFailureShowsTheEmptyStateWhenTheScreenHasNoFailedState) {
  // With no failed builder, a failed future falls back to the empty state.
  show(itemsView(engine::Future<Items>::failed(std::make_exception_ptr(engine::Error("boom"))), {},
                 /*withFailed=*/false));
  EXPECT_TRUE(shows(kNothing));
  EXPECT_FALSE(shows(kFailedTitle));
}

TEST_F(LoadViewTest, ANewFutureKeepsTheLastValueUntilItsOwnArrives) {
  show(itemsView(engine::Future<Items>::ready(Items{"old"})));
  engine::Completer<Items> next;
  show(itemsView(next.future()));
  // Until `next` completes, the previous value stays and no loading state replaces it.
  EXPECT_TRUE(shows("old"));
  EXPECT_FALSE(loading()) << "no spinner over what is shown";
  next.complete(Items{"new"});
  tester.pump();
  EXPECT_TRUE(shows("new"));
  EXPECT_FALSE(shows("old"));
}

TEST_F(LoadViewTest, TheFrameStandsAroundEveryStateAndSeesTheValueShown) {
  engine::Completer<Items> answer;
  const auto framed = [](engine::Future<Items> future) {
    LoadView<Items> view = itemsView(std::move(future));
    // The frame gets the value being shown, or null when there is none, plus the view of the
    // current state to wrap.
    view.frame = [](BuildContext&, const Items* value, ViewRef state) -> ViewRef {
      return Column{.children = {Text{.text = value ? "count " + std::to_string(value->size()) : "count none"},
                                 std::move(state)}};
    };
    return view;
  };
  show(framed(answer.future()));
  // While pending there is no value yet, and the loading state still shows inside the frame.
  EXPECT_TRUE(shows("count none"));
  EXPECT_TRUE(loading());
  answer.complete(Items{"one", "two"});
  tester.pump();
  EXPECT_TRUE(shows("count 2"));
  EXPECT_TRUE(shows("two"));
  show(framed(engine::Future<Items>::failed(std::make_exception_ptr(engine::Error("boom")))));
  // A failed future gives the frame no value, even though the previous future had two items.
  EXPECT_TRUE(shows("count none"));
  EXPECT_TRUE(shows(kFailedTitle));
}

TEST_F(LoadViewTest, TheFailedStateOffersRetryOnlyWhenGivenOne) {
  const auto failed = [] { return engine::Future<Items>::failed(std::make_exception_ptr(engine::Error("boom"))); };
  show(itemsView(failed()));
  EXPECT_FALSE(shows("Retry"));
  int retries = 0;
  // Rebuilds from scratch so the second view does not inherit the first one's state.
  show(SizedBox{});
  show(itemsView(failed(), [&] { ++retries; }));
  tester.tap(find::text("Retry"));
  EXPECT_EQ(retries, 1);
}

// A screen's loader: it shows its items and refreshes them through reload().
struct Loader : StatefulView {
  // Called on each refresh; its future is what reload() waits for.
  std::function<engine::Future<Items>()> request;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class LoaderState final : public ViewState<Loader> {
 public:
  // Starts already loaded with one item, so something is on screen before any refresh.
  void initState() override { items_ = engine::Future<Items>::ready(Items{"first"}); }
  ViewRef build(BuildContext&) override { return itemsView(items_); }

  engine::Future<void> refresh() {
    // reload() runs the callback only while this state is still in the tree; the returned future
    // completes either way, also on failure, as the tests below check.
    return reload(*this, view().request(), [this](Items items) {
      // Counts applied values, so tests can tell an applied value from a dropped one.
      ++applied;
      setState([&] { items_ = engine::Future<Items>::ready(std::move(items)); });
    });
  }

  int applied = 0;

 private:
  engine::Future<Items> items_;
};

std::shared_ptr<ViewStateBase> Loader::createState() const { return std::make_shared<LoaderState>(); }

class ReloadTest : public LoadViewTest {
 protected:
  // The loader under a pull-to-refresh that outlives it: the spinner is
  // the page's, the loader (its content) may go while it turns.
  void showPage(bool withLoader) {
    ViewRef content = withLoader ? ViewRef(Loader{.request = [this] { return answer_.future(); }, .key = Key("loader")})
                                 : ViewRef(Text{.text = "elsewhere"});
    // With no loader, onRefresh answers with a completed future, so the spinner has nothing to
    // wait for.
    show(AppRefresh{.onRefresh = [this] { return loader_ ? loader_->refresh() : engine::readyFuture(); },
                    .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                                      .children = {SizedBox{.height = 300, .child = content}}},
                    .key = handle_});
    // A raw pointer into the tree's state, valid only while the loader is shown; tests set it to
    // null before removing the loader.
    if (withLoader) loader_ = &tester.stateOf<LoaderState>(find::byKey(Key("loader")));
  }
  // Starts a refresh with the spinner, as a pull does.
  engine::Future<void> pull() {
    // Shows the indicator through its key as a pull would; the pumps let its opening animation run
    // so the spinner is up.
    auto done = handle_.currentState()->show();
    tester.pump();
    tester.pump(milliseconds(300));
    return done;
  }
  void settle() {
    // Four 300 ms pumps, 1.2 s in all, let the answer arrive and the spinner close.
    for (int i = 0; i < 4; ++i) tester.pump(milliseconds(300));
  }
  bool spinning() const { return tester.exists(find::byType<CircularProgressIndicator>()); }

  // Every request returns this completer's future, so each test decides when and how the reload
  // answers.
  engine::Completer<Items> answer_;
  GlobalKey<RefreshIndicatorState> handle_;
  LoaderState* loader_ = nullptr;
};

TEST_F(ReloadTest, AppliesTheNewValueAndStops) {
  showPage(true);
  auto done = pull();
  EXPECT_TRUE(spinning());
  answer_.complete(Items{"second"});
  settle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_FALSE(spinning());
  EXPECT_EQ(loader_->applied, 1);
  EXPECT_TRUE(shows("second"));
}

TEST_F(ReloadTest, AFailedReloadKeepsWhatIsShownAndStops) {
  showPage(true);
  auto done = pull();
  answer_.completeError(engine::Error("boom"));
  settle();
  EXPECT_TRUE(done.isCompleted());
  EXPECT_FALSE(spinning());
  // Nothing applied: the failure leaves the "first" items on screen.
  EXPECT_EQ(loader_->applied, 0);
  EXPECT_TRUE(shows("first"));
  EXPECT_TRUE(uncaught.empty()) << "the failure is the reload's to keep quiet";
}

TEST_F(ReloadTest, TheSpinnerStopsWhenTheLoaderWentDuringTheRequest) {
  showPage(true);
  auto done = pull();
  EXPECT_TRUE(spinning());
  // Cleared first so nothing reaches the LoaderState once the loader is gone.
  loader_ = nullptr;
  showPage(false);  // the loader goes while its request is out
  EXPECT_TRUE(shows("elsewhere"));
  // The answer arrives after the loader left; its value must not be applied anywhere.
  answer_.complete(Items{"second"});
  settle();
  EXPECT_TRUE(done.isCompleted()) << "the spinner's wait ends";
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(shows("second"));
}

}  // namespace
}  // namespace quibs
