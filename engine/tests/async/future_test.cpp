/*
 * Tests futures and coroutines on a manual-clock loop whose uncaught-error handler records each
 * error as text. A coroutine runs eagerly up to its first await, and its continuations wait for
 * the loop, even when the awaited future is already complete. An error reaches the awaiter, fails
 * the future when thrown before any await, and is reported when nobody observes it. The tests also
 * cover timeouts, waitAll, and the destruction of frames whose producer is gone. Two view-like
 * classes show lifetime rules for async members, and resumeIf is tested as a condition, asked at
 * completion, that decides whether a waiting coroutine goes on or is dropped with its frame
 * released.
 */
#include "engine/async/future.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future_utils.h"
#include "engine/error.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Fixture: the loop uses a manual clock, so time moves only through advance(). Every uncaught
// error is recorded as text, and many tests check that this list stays empty.
class FutureTest : public ::testing::Test {
 protected:
  FutureTest() {
    loop.setUncaughtErrorHandler([this](std::exception_ptr e) { uncaught.push_back(describeException(e)); });
  }
  EventLoop loop{ClockKind::manual};
  std::vector<std::string> uncaught;
};

Future<int> addOne(Future<int> input, std::vector<std::string>& log, std::string name) {
  log.push_back(name + " waits");
  const int v = co_await input;
  log.push_back(name + " got " + std::to_string(v));
  co_return v + 1;
}

TEST_F(FutureTest, AsyncFunctionRunsEagerlyUntilItsFirstAwait) {
  Completer<int> source;
  std::vector<std::string> log;
  Future<int> result = addOne(source.future(), log, "a");
  EXPECT_EQ(log, std::vector<std::string>{"a waits"});
  EXPECT_FALSE(result.isCompleted());
  source.complete(41);
  EXPECT_FALSE(result.isCompleted()) << "continuations never run inline";
  loop.runUntilIdle();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), 42);
}

TEST_F(FutureTest, OneFutureAwaitedByThreeCoroutines) {
  Completer<int> source;
  std::vector<std::string> log;
  auto a = addOne(source.future(), log, "a");
  auto b = addOne(source.future(), log, "b");
  auto c = addOne(source.future(), log, "c");
  source.complete(1);
  loop.runUntilIdle();
  // All three coroutines wait before any of them resumes, and they resume in the order in which
  // they began to await.
  EXPECT_EQ(log, (std::vector<std::string>{"a waits", "b waits", "c waits", "a got 1", "b got 1", "c got 1"}));
  EXPECT_EQ(a.value() + b.value() + c.value(), 6);
}

TEST_F(FutureTest, AwaitingACompletedFutureStillYieldsToTheLoop) {
  std::vector<std::string> order;
  auto body = [&]() -> Future<void> {
    order.push_back("before");
    // Awaiting a ready future still suspends, so the caller runs on first and "after" is logged
    // only when the loop runs.
    co_await Future<int>::ready(5);
    order.push_back("after");
  };
  auto done = body();
  order.push_back("caller continues");
  loop.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"before", "caller continues", "after"}));
  EXPECT_TRUE(done.isCompleted());
}

Future<int> fails() {
  co_await delay(10ms);
  throw Error("Request timeout", Error::Kind::timeout);
}

Future<std::string> catches() {
  try {
    co_await fails();
    co_return "no error";
  } catch (const Error& e) {
    co_return e.toString();
  }
}

TEST_F(FutureTest, ExceptionSurfacesAtTheAwaiter) {
  auto result = catches();
  // Advancing 10ms fires the delay, fails() throws, and catches() receives the Error. toString()
  // puts the kind's name before the message.
  loop.advance(10ms);
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), "TimeoutException: Request timeout");
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(FutureTest, ExceptionBeforeTheFirstAwaitCompletesTheFutureWithIt) {
  auto body = []() -> Future<int> {
    // The throw comes before any co_await, yet the call returns a failed future instead of
    // throwing.
    throw Error("bad input");
    co_return 0;
  };
  auto result = body();
  ASSERT_TRUE(result.hasError());
  EXPECT_THROW(result.value(), Error);
}

TEST_F(FutureTest, UnobservedErrorIsReportedWhenTheFutureDies) {
  { unawaited(Future<int>::failed(std::make_exception_ptr(Error("lost")))); }
  EXPECT_EQ(uncaught, std::vector<std::string>{"Exception: lost"});
}

TEST_F(FutureTest, TimeoutFailsWithATimeoutErrorAndIgnoresTheLateResult) {
  Completer<int> slow;
  auto limited = slow.future().timeout(30s);
  // 29s is one second short of the limit; the next second fires the time-out.
  loop.advance(29s);
  EXPECT_FALSE(limited.isCompleted());
  loop.advance(1s);
  ASSERT_TRUE(limited.hasError());
  const Error* error = asError(limited.error());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), Error::Kind::timeout);
  // The late value is ignored and raises nothing.
  slow.complete(7);
  loop.runUntilIdle();
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(FutureTest, TimeoutPassesAResultThatComesInTime) {
  Completer<int> quick;
  auto limited = quick.future().timeout(30s);
  loop.advance(5s);
  quick.complete(3);
  loop.runUntilIdle();
  EXPECT_EQ(limited.value(), 3);
  EXPECT_FALSE(loop.nextDue().has_value()) << "the time-out timer is cancelled";
}

TEST_F(FutureTest, WaitAllKeepsOrderAndFailsWithTheFirstErrorToArrive) {
  Completer<int> a, b, c;
  auto all = waitAll(std::vector<Future<int>>{a.future(), b.future(), c.future()});
  // Completing in the order c, a, b still yields the results in the order of the input list.
  c.complete(3);
  a.complete(1);
  b.complete(2);
  loop.runUntilIdle();
  EXPECT_EQ(all.value(), (std::vector<int>{1, 2, 3}));

  Completer<int> d, e;
  auto failing = waitAll(std::vector<Future<int>>{d.future(), e.future()});
  // e fails before d, so "second" is the first error to arrive and becomes the result.
  e.completeError(Error("second"));
  d.completeError(Error("first"));
  loop.runUntilIdle();
  ASSERT_TRUE(failing.hasError());
  EXPECT_EQ(asError(failing.error())->message(), "second");
  EXPECT_TRUE(uncaught.empty()) << "the other error is observed, not reported";
}

TEST_F(FutureTest, WaitAllOfMixedTypes) {
  Completer<int> n;
  Completer<std::string> s;
  // The two-argument form gives a tuple in argument order, whatever order the futures complete in.
  auto both = waitAll(n.future(), s.future());
  s.complete("x");
  n.complete(1);
  loop.runUntilIdle();
  EXPECT_EQ(both.value(), std::make_tuple(1, std::string("x")));
}

TEST_F(FutureTest, WaitersOfAFutureWhoseProducerIsGoneAreReleased) {
  auto tracker = std::make_shared<int>(0);
  std::weak_ptr<int> watch = tracker;
  Future<void> waiting;
  {
    Completer<void> never;
    // The coroutine's frame holds the only reference to the tracker, so the tracker lives exactly
    // as long as that frame.
    waiting = [](Future<void> f, std::shared_ptr<int> held) -> Future<void> {
      co_await f;
      ++*held;
    }(never.future(), std::move(tracker));
    loop.runUntilIdle();
    EXPECT_FALSE(watch.expired());
  }
  // The coroutine frame (and what it held) is destroyed, not leaked.
  EXPECT_TRUE(watch.expired());
  // The frame was released without completing, so this future stays pending.
  EXPECT_FALSE(waiting.isCompleted());
}

// The lifetime rule for async members: keep the object alive across the
// await with shared_from_this(), and check that it is still mounted before
// touching state.
class FakeViewState : public std::enable_shared_from_this<FakeViewState> {
 public:
  bool mounted() const { return mounted_; }
  void dispose() { mounted_ = false; }
  const std::string& title() const { return title_; }

  // Copies a shared pointer to the object into the frame, so `this` stays valid across the await
  // even after every owner lets go.
  Future<void> load(Future<std::string> reply) {
    auto self = shared_from_this();
    const std::string text = co_await reply;
    // Checked after resuming, because dispose() may have run while the load was waiting.
    if (!mounted()) {
      skippedAfterDispose = true;
      co_return;
    }
    title_ = text;
  }

  bool skippedAfterDispose = false;

 private:
  bool mounted_ = true;
  std::string title_;
};

TEST_F(FutureTest, StateKeptAliveAcrossAnAwaitSeesThatItWasUnmounted) {
  Completer<std::string> reply;
  std::weak_ptr<FakeViewState> watch;
  Future<void> loading;
  {
    auto state = std::make_shared<FakeViewState>();
    watch = state;
    loading = state->load(reply.future());
    state->dispose();
  }  // the view tree dropped its reference while the load was pending
  EXPECT_FALSE(watch.expired()) << "the coroutine keeps its state alive";
  reply.complete("late title");
  loop.runUntilIdle();
  EXPECT_TRUE(loading.isCompleted());
  // Finishing the coroutine drops `self`, the last reference, so the state is freed.
  EXPECT_TRUE(watch.expired());
}

// --- resumeIf: the condition, asked when the result arrives, decides
// whether the waiting coroutine goes on.

Future<std::string> greet(Future<std::string> name, std::function<bool()> goOn, std::shared_ptr<int> held,
                          std::vector<std::string>& log) {
  log.push_back("waits");
  // resumeIf asks goOn when `name` completes. If the answer is no, the coroutine never resumes.
  const std::string n = co_await name.resumeIf(std::move(goOn));
  log.push_back("got " + n);
  co_return n + std::to_string(*held);
}

TEST_F(FutureTest, ResumeIfGoesOnOrDropsTheCoroutineByTheConditionAtCompletion) {
  struct Case {
    const char* name;
    bool goOn;
    bool fails;
  };
  const Case cases[] = {
      {"goes on with the value", true, false},
      {"goes on with the error", true, true},
      {"dropped with a value", false, false},
      {"dropped with an error", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uncaught.clear();
    {
      Completer<std::string> reply;
      std::vector<std::string> log;
      auto held = std::make_shared<int>(7);
      std::weak_ptr<int> heldWatch = held;
      auto token = std::make_shared<int>(0);  // what the condition captures
      std::weak_ptr<int> tokenWatch = token;
      // Starts opposite to the case's value and is set just before completion, so a condition read
      // too early would give the wrong outcome.
      bool goOn = !c.goOn;  // flipped below: only the value at completion counts
      Future<std::string> result = greet(
          reply.future(), [&goOn, token] { return goOn; }, std::move(held), log);
      // From here the condition holds the only reference to the token, which tokenWatch tracks.
      token.reset();
      loop.runUntilIdle();
      EXPECT_FALSE(tokenWatch.expired()) << "the condition lives while the coroutine waits";
      goOn = c.goOn;
      if (c.fails) {
        reply.completeError(Error("Connection refused", Error::Kind::socket));
      } else {
        reply.complete("ann");
      }
      loop.runUntilIdle();

      EXPECT_TRUE(tokenWatch.expired()) << "the condition goes once it has been asked";
      EXPECT_TRUE(heldWatch.expired()) << "the frame's locals are released either way";
      if (!c.goOn) {
        EXPECT_EQ(log, std::vector<std::string>{"waits"});
        EXPECT_FALSE(result.isCompleted());
      } else if (c.fails) {
        EXPECT_EQ(log, std::vector<std::string>{"waits"});
        ASSERT_TRUE(result.hasError());
        EXPECT_EQ(asError(result.error())->message(), "Connection refused");
      } else {
        EXPECT_EQ(log, (std::vector<std::string>{"waits", "got ann"}));
        EXPECT_EQ(result.value(), "ann7");
      }
    }  // every future of the case is gone here
    EXPECT_TRUE(uncaught.empty()) << "a dropped result is not an unobserved error";
  }
}

TEST_F(FutureTest, ResumeIfReleasesTheConditionWhenTheProducerIsGone) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> tokenWatch = token;
  std::vector<std::string> log;
  Future<std::string> result;
  {
    Completer<std::string> never;
    result = greet(
        never.future(), [token] { return true; }, std::make_shared<int>(1), log);
    token.reset();
    loop.runUntilIdle();
    EXPECT_FALSE(tokenWatch.expired());
  }
  // Destroying the only Completer releases the waiting frame, and the condition with it.
  EXPECT_TRUE(tokenWatch.expired());
  EXPECT_FALSE(result.isCompleted());
}

Future<int> doubled(Future<int> source, std::function<bool()> goOn) {
  const int v = co_await source.resumeIf(std::move(goOn));
  co_return v * 2;
}

Future<int> addHeld(Future<int> inner, std::shared_ptr<int> held) {
  const int v = co_await inner;
  co_return v + *held;
}

TEST_F(FutureTest, ACoroutineAwaitingADroppedOneIsReleasedToo) {
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "the inner one goes on" : "the inner one is dropped");
    Completer<int> source;
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> heldWatch = held;
    // With goOn, 20 is doubled to 40 and held's 1 is added, giving 41. If doubled is dropped,
    // addHeld, which waits on it, is released too and never completes.
    Future<int> outer = addHeld(doubled(source.future(), [goOn] { return goOn; }), std::move(held));
    source.complete(20);
    loop.runUntilIdle();
    EXPECT_TRUE(heldWatch.expired());
    EXPECT_EQ(outer.isCompleted(), goOn);
    if (goOn) {
      EXPECT_EQ(outer.value(), 41);
    }
  }
}

// The view-state pattern without `auto self` in the frame: the condition
// holds the object, which covers the code after the await.
class GuardedLoader : public std::enable_shared_from_this<GuardedLoader> {
 public:
  bool mounted() const { return mounted_; }
  void dispose() { mounted_ = false; }

  Future<void> load(Future<std::string> reply) {
    // The condition owns a shared pointer to the loader, which keeps the loader alive while the
    // code after the await runs. If the loader was disposed, the condition says no and the
    // coroutine is dropped instead.
    auto guard = [self = shared_from_this()] { return self->mounted(); };
    const std::string text = co_await reply.resumeIf(std::move(guard));
    // Touches `this` in inline code, which ASan checks: alive, since the
    // condition holds it while this runs.
    ++loads_;
    reportedTitle = text;
  }

  // Static, so the test can read the result after the loader is freed.
  static inline std::string reportedTitle;

 private:
  bool mounted_ = true;
  int loads_ = 0;
};

TEST_F(FutureTest, ResumeIfKeepsWhatTheConditionHoldsAliveWhileTheCoroutineRunsOn) {
  for (const bool disposed : {false, true}) {
    SCOPED_TRACE(disposed ? "disposed while waiting" : "still mounted");
    GuardedLoader::reportedTitle.clear();
    Completer<std::string> reply;
    std::weak_ptr<GuardedLoader> watch;
    Future<void> loading;
    {
      // Not make_shared: the object's memory must go with the object (not
      // with the last weak reference) for ASan to see a late use.
      std::shared_ptr<GuardedLoader> loader(new GuardedLoader);
      watch = loader;
      loading = loader->load(reply.future());
      if (disposed) loader->dispose();
    }  // the owner let go while the load was pending
    EXPECT_FALSE(watch.expired());
    reply.complete("late title");
    loop.runUntilIdle();
    // When disposed, nothing is reported and the load never completes; in both runs the loader is
    // freed once the round ends.
    EXPECT_EQ(GuardedLoader::reportedTitle, disposed ? "" : "late title");
    EXPECT_EQ(loading.isCompleted(), !disposed);
    EXPECT_TRUE(watch.expired());
  }
}

}  // namespace
}  // namespace engine
