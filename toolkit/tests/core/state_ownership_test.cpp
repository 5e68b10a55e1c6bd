// What a view state owns: listeners and subscriptions released with it, and
// awaits that go on only while it is mounted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/async/stream.h"
#include "engine/error.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

// Listens to a counter and a stream for as long as it is in the tree.
struct Subscriber : StatefulView {
  // Not owned: the state dereferences it in initState and in dispose, so the Observable it points
  // to must still be alive when either runs.
  engine::Observable<int>* counter = nullptr;
  engine::Stream<int> events;
  // Shared with the test, so the test can still read entries written by dispose or by a destructor
  // after the state is gone.
  std::shared_ptr<Log> log;
  std::shared_ptr<ViewStateBase> createState() const;
};

// Registers in initState through listenTo and own. Its dispose logs whether the counter still has
// a listener, so the log shows whether those registrations are dropped before or after dispose
// runs.
class SubscriberState : public ViewState<Subscriber> {
 public:
  void initState() override {
    log_ = view().log;
    // The listener captures this reference and reads counter.value() when it is notified, so it
    // logs the new value, for example "counter 1" after set(1).
    engine::Observable<int>& counter = *view().counter;
    // listenTo ties the registration to the state; the tests expect it to be gone once dispose has
    // returned, or at once if added after unmount.
    listenTo(counter, [this, &counter] { log_->push_back("counter " + std::to_string(counter.value())); });
    // own keeps the subscription that listen returns, so the stream's listener lives exactly as
    // long as the state's other owned registrations.
    own(view().events.listen([this](const int& v) { log_->push_back("event " + std::to_string(v)); }));
  }
  void dispose() override {
    // The first test expects "yes" here: owned registrations are still in place while dispose runs
    // and are released only after it returns.
    log_->push_back(std::string("dispose, still listening: ") + (view().counter->hasListeners() ? "yes" : "no"));
  }
  ViewRef build(BuildContext&) override { return SizedBox{}; }

 private:
  std::shared_ptr<Log> log_;
};

std::shared_ptr<ViewStateBase> Subscriber::createState() const { return std::make_shared<SubscriberState>(); }

class StateOwnershipTest : public ::testing::Test {
 protected:
  // Each call builds a view wired to the fixture's counter, a new stream from the fixture's
  // controller, and the shared log.
  ViewRef subscriber() { return Subscriber{.counter = &counter, .events = events.stream(), .log = log}; }

  ViewTester tester;
  engine::Observable<int> counter{0};
  engine::StreamController<int> events;
  std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(StateOwnershipTest, OwnedRegistrationsLastUntilRightAfterDispose) {
  tester.pumpView(subscriber());
  counter.set(1);
  events.add(5);
  // The log is checked only after runUntilIdle, so anything queued by set and add has run before
  // the comparison.
  tester.runUntilIdle();
  EXPECT_EQ(*log, (Log{"counter 1", "event 5"}));

  log->clear();
  // Pumping a different view unmounts the Subscriber, which runs its dispose and then releases
  // what it owns.
  tester.pumpView(SizedBox{});
  EXPECT_EQ(*log, Log{"dispose, still listening: yes"});
  EXPECT_FALSE(counter.hasListeners());
  EXPECT_FALSE(events.hasListener());
  // With both registrations released, these values reach no listener, so the log keeps only the
  // dispose entry.
  counter.set(2);
  events.add(6);
  tester.runUntilIdle();
  EXPECT_EQ(*log, Log{"dispose, still listening: yes"});
}

TEST_F(StateOwnershipTest, ANotifierThatDiesBeforeTheStateIsHarmless) {
  tester.pumpView(subscriber());
  auto& state = tester.stateOf<SubscriberState>(find::byType<Subscriber>());
  auto doomed = std::make_unique<engine::Observable<int>>(0);
  int heard = 0;
  // The listener is added from outside the state's own code, on a notifier that is freed below
  // while the state still holds the registration.
  state.listenTo(*doomed, [&heard] { ++heard; });
  doomed->set(1);
  EXPECT_EQ(heard, 1);
  doomed.reset();
  tester.pumpView(SizedBox{});  // under ASan: releasing the dead notifier's handle touches nothing
  EXPECT_FALSE(counter.hasListeners());
}

TEST_F(StateOwnershipTest, WhatIsOwnedAfterDisposeIsReleasedAtOnce) {
  tester.pumpView(subscriber());
  // Holding a shared_ptr keeps the state object alive after the tester unmounts it, so the calls
  // below act on an unmounted but still existing state.
  std::shared_ptr<ViewStateBase> state = tester.stateOf<SubscriberState>(find::byType<Subscriber>()).shared_from_this();
  tester.pumpView(SizedBox{});
  ASSERT_FALSE(state->mounted());
  // Registered after unmount: the checks below expect both registrations to be released right
  // away, not kept until some later dispose.
  state->listenTo(counter, [] {});
  state->own(events.stream().listen([](const int&) {}));
  EXPECT_FALSE(counter.hasListeners());
  EXPECT_FALSE(events.hasListener());
}

// Loads through whileMounted; logs what it does after each await, and its
// own destruction.
struct Loader : StatefulView {
  std::shared_ptr<Log> log;
  std::shared_ptr<ViewStateBase> createState() const;
};

class LoaderState : public ViewState<Loader> {
 public:
  // Logging from the destructor lets the tests see, by the entry's place in the log, that the
  // state object itself was freed after any work its coroutines logged.
  ~LoaderState() override { log_->push_back("state destroyed"); }
  void initState() override { log_ = view().log; }
  ViewRef build(BuildContext&) override { return SizedBox{}; }

  // If the state is unmounted while the await waits, neither the success path nor the catch runs,
  // whether the reply brings a value or an error. The test cases expect only "state destroyed"
  // then.
  engine::Future<void> load(engine::Future<std::string> reply, std::shared_ptr<int> held) {
    try {
      const std::string text = co_await whileMounted(std::move(reply));
      log_->push_back("loaded " + text + " " + std::to_string(*held));
      // Reached only after the await resumes, which the tests show happens only while the state is
      // mounted.
      setState([&] { title_ = text; });
    } catch (const engine::Error& e) {
      log_->push_back(std::string("failed: ") + e.what());
    }
  }

  // A helper the state's coroutine awaits; it guards its own await too.
  engine::Future<void> fetch(engine::Future<std::string> reply, std::shared_ptr<int> held) {
    // If the state is unmounted while this await waits, "fetched" is never logged and heldByHelper
    // is released along with the helper.
    const std::string text = co_await whileMounted(std::move(reply));
    log_->push_back("fetched " + text + " " + std::to_string(*held));
  }
  engine::Future<void> show(engine::Future<std::string> reply, std::shared_ptr<int> heldByHelper,
                            std::shared_ptr<int> held) {
    // Two guarded awaits stacked: the helper guards its own reply, and show guards the helper.
    // With the state unmounted, neither "fetched" nor "shown" is logged and both held values are
    // freed.
    co_await whileMounted(fetch(std::move(reply), std::move(heldByHelper)));
    log_->push_back("shown " + std::to_string(*held));
  }

 private:
  std::shared_ptr<Log> log_;
  std::string title_;
};

std::shared_ptr<ViewStateBase> Loader::createState() const { return std::make_shared<LoaderState>(); }

// Four cases: mounted or unmounted while the reply is pending, and a reply that brings a value or
// an error.
TEST_F(StateOwnershipTest, AnAwaitGoesOnOnlyWhileTheStateIsMounted) {
  struct Case {
    const char* name;
    bool unmountWhileWaiting;
    bool fails;
    Log expected;
  };
  const Case cases[] = {
      {"mounted, value", false, false, {"loaded ann 7", "state destroyed"}},
      {"mounted, error", false, true, {"failed: refused", "state destroyed"}},
      {"unmounted, value", true, false, {"state destroyed"}},
      {"unmounted, error", true, true, {"state destroyed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's log is shared across cases, so it is cleared before each one.
    log->clear();
    tester.pumpView(Loader{.log = log});
    auto& state = tester.stateOf<LoaderState>(find::byType<Loader>());
    // A weak_ptr watches the state's lifetime without extending it.
    const std::weak_ptr<ViewStateBase> stateWatch = state.weak_from_this();
    engine::Completer<std::string> reply;
    // The 7 held here is what appears in "loaded ann 7".
    auto held = std::make_shared<int>(7);
    const std::weak_ptr<int> heldWatch = held;
    // load suspends at whileMounted, because the reply has not been completed yet.
    engine::Future<void> loading = state.load(reply.future(), std::move(held));

    if (c.unmountWhileWaiting) tester.pumpView(SizedBox{});
    tester.runUntilIdle();
    // Even after unmount, the pending await keeps the state object alive.
    EXPECT_FALSE(stateWatch.expired()) << "the waiting await holds its state";
    EXPECT_TRUE(log->empty());
    if (c.fails) {
      reply.completeError(engine::Error("refused"));
    } else {
      reply.complete("ann");
    }
    tester.runUntilIdle();
    // The mounted cases unmount only after the reply has been handled, so "state destroyed" comes
    // last in their expected log.
    if (!c.unmountWhileWaiting) tester.pumpView(SizedBox{});

    EXPECT_EQ(*log, c.expected);
    EXPECT_TRUE(stateWatch.expired());
    EXPECT_TRUE(heldWatch.expired()) << "the coroutine's locals are released";
    // loading completes only when its body ran through; after an unmount it is left incomplete.
    EXPECT_EQ(loading.isCompleted(), !c.unmountWhileWaiting);
    // No case may leave an uncaught exception behind: the error is either caught by load or
    // dropped along with the abandoned await.
    EXPECT_EQ(tester.pendingExceptionCount(), 0u);
  }
}

TEST_F(StateOwnershipTest, AnAwaitedHelperCoroutineIsReleasedWithTheState) {
  for (const bool unmount : {false, true}) {
    SCOPED_TRACE(unmount ? "unmounted while the helper waits" : "mounted throughout");
    log->clear();
    tester.pumpView(Loader{.log = log});
    auto& state = tester.stateOf<LoaderState>(find::byType<Loader>());
    engine::Completer<std::string> reply;
    // The values 1 and 2 show up in the log as "fetched ann 1" and "shown 2".
    auto heldByHelper = std::make_shared<int>(1);
    auto held = std::make_shared<int>(2);
    const std::weak_ptr<int> helperWatch = heldByHelper;
    const std::weak_ptr<int> outerWatch = held;
    engine::Future<void> showing = state.show(reply.future(), std::move(heldByHelper), std::move(held));

    // The state is unmounted before the reply completes, so completing it below must resume
    // nothing.
    if (unmount) tester.pumpView(SizedBox{});
    reply.complete("ann");
    tester.runUntilIdle();
    if (!unmount) tester.pumpView(SizedBox{});

    EXPECT_EQ(*log, unmount ? Log{"state destroyed"} : (Log{"fetched ann 1", "shown 2", "state destroyed"}));
    EXPECT_TRUE(helperWatch.expired());
    EXPECT_TRUE(outerWatch.expired());
    EXPECT_EQ(showing.isCompleted(), !unmount);
  }
}

}  // namespace
}  // namespace toolkit
