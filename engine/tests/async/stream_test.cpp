/*
 * Checks StreamController and Observable, with the streams running on a manual-clock EventLoop. An
 * asynchronous controller queues each added event as a microtask that runs only when the loop
 * drains, and the event reaches only the listeners that were subscribed when add was called. A
 * sync controller delivers inside add. A subscription ends when it is cancelled or destroyed,
 * close runs each listener's done callback and fails a pending first(), and first() unsubscribes
 * after one event. Observable notifies only on a real change unless Notify::always is passed, and
 * it stops notifying once a handle is reset or the notifier dies during a notification.
 */
#include "engine/async/stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/async/observable.h"

namespace engine {
namespace {

TEST(StreamTest, BroadcastDeliversInOrderAsMicrotasksToListenersPresentAtAdd) {
  EventLoop loop(ClockKind::manual);
  StreamController<int> controller;
  std::vector<int> first, second;
  auto a = controller.stream().listen([&](const int& v) { first.push_back(v); });
  controller.add(1);
  // b subscribes after add(1), so it receives only 2, while a receives both events.
  auto b = controller.stream().listen([&](const int& v) { second.push_back(v); });
  controller.add(2);
  EXPECT_TRUE(first.empty()) << "asynchronous delivery";
  loop.runUntilIdle();
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, (std::vector<int>{2}));
}

TEST(StreamTest, CancelledOrDestroyedSubscriptionGetsNothingMore) {
  EventLoop loop(ClockKind::manual);
  StreamController<int> controller;
  std::vector<int> got;
  {
    auto sub = controller.stream().listen([&](const int& v) { got.push_back(v); });
    controller.add(1);
    loop.runUntilIdle();
  }
  // sub was destroyed when its scope ended, so 2 reaches nobody and the controller is left with no
  // listener.
  controller.add(2);
  loop.runUntilIdle();
  EXPECT_EQ(got, std::vector<int>{1});
  EXPECT_FALSE(controller.hasListener());
}

TEST(StreamTest, CloseEndsListenersAndFirstFailsOnAnEmptyStream) {
  EventLoop loop(ClockKind::manual);
  StreamController<int> controller;
  bool done = false;
  // The third callback runs when the stream is closed; the empty second argument is left at its
  // default.
  auto sub = controller.stream().listen([](const int&) {}, {}, [&] { done = true; });
  auto first = controller.stream().first();
  controller.close();
  loop.runUntilIdle();
  EXPECT_TRUE(done);
  EXPECT_TRUE(first.hasError());
}

TEST(StreamTest, FirstTakesTheNextEventOnly) {
  EventLoop loop(ClockKind::manual);
  StreamController<int> controller;
  auto first = controller.stream().first();
  controller.add(5);
  // first() has already taken 5 and unsubscribed, so 6 has no listener at all.
  controller.add(6);
  loop.runUntilIdle();
  EXPECT_EQ(first.value(), 5);
  EXPECT_FALSE(controller.hasListener());
}

TEST(StreamTest, SyncControllerDeliversInsideAdd) {
  EventLoop loop(ClockKind::manual);
  StreamController<int> controller(StreamDelivery::sync);
  int got = 0;
  auto sub = controller.stream().listen([&](const int& v) { got = v; });
  controller.add(3);
  EXPECT_EQ(got, 3);
}

TEST(ObservableTest, NotifiesOnlyOnARealChangeUnlessForced) {
  Observable<int> value(1);
  int calls = 0;
  auto listener = value.addListener([&] { ++calls; });
  value.set(1);
  value.set(2);
  // The value is the same but the call is forced, so this is the second call after the real change
  // from 1 to 2.
  value.set(2, Notify::always);
  EXPECT_EQ(calls, 2);
  listener.reset();
  value.set(3);
  EXPECT_EQ(calls, 2);
}

TEST(ObservableTest, ListenerRemovedDuringNotifyIsNotCalledAndOwnerMayDie) {
  auto value = std::make_unique<Observable<int>>(0);
  std::vector<std::string> calls;
  ListenerHandle second;
  auto first = value->addListener([&] {
    calls.push_back("first");
    // Resetting second during this notification keeps it from running in the same round.
    second.reset();
  });
  second = value->addListener([&] { calls.push_back("second"); });
  value->set(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});

  // This listener destroys the Observable from inside its own notification. first runs again
  // before it, but late, added after it, must not run.
  auto destroyer = value->addListener([&] { value.reset(); });
  auto late = value->addListener([&] { calls.push_back("after destruction"); });
  value->set(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}  // the handles go after their notifier

}  // namespace
}  // namespace engine
