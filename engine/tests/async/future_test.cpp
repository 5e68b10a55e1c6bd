#include "engine/async/future.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/future_utils.h"
#include "engine/error.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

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
  EXPECT_EQ(log, (std::vector<std::string>{"a waits", "b waits", "c waits", "a got 1", "b got 1", "c got 1"}));
  EXPECT_EQ(a.value() + b.value() + c.value(), 6);
}

TEST_F(FutureTest, AwaitingACompletedFutureStillYieldsToTheLoop) {
  std::vector<std::string> order;
  auto body = [&]() -> Future<void> {
    order.push_back("before");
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
  loop.advance(10ms);
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), "TimeoutException: Request timeout");
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(FutureTest, ExceptionBeforeTheFirstAwaitCompletesTheFutureWithIt) {
  auto body = []() -> Future<int> {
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
  loop.advance(29s);
  EXPECT_FALSE(limited.isCompleted());
  loop.advance(1s);
  ASSERT_TRUE(limited.hasError());
  const Error* error = asError(limited.error());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), Error::Kind::timeout);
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
  c.complete(3);
  a.complete(1);
  b.complete(2);
  loop.runUntilIdle();
  EXPECT_EQ(all.value(), (std::vector<int>{1, 2, 3}));

  Completer<int> d, e;
  auto failing = waitAll(std::vector<Future<int>>{d.future(), e.future()});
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
    waiting = [](Future<void> f, std::shared_ptr<int> held) -> Future<void> {
      co_await f;
      ++*held;
    }(never.future(), std::move(tracker));
    loop.runUntilIdle();
    EXPECT_FALSE(watch.expired());
  }
  // The coroutine frame (and what it held) is destroyed, not leaked.
  EXPECT_TRUE(watch.expired());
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

  Future<void> load(Future<std::string> reply) {
    auto self = shared_from_this();
    const std::string text = co_await reply;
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
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
