// The loop's watches of file descriptors (Linux): run() and runUntil() sleep
// in poll() on them and on the posts.
#if defined(__linux__)

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "patience.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Owns a nonblocking pipe for the tests. closeWriter() sets the write end to -1, so the destructor
// does not close it a second time.
class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_.data(), O_CLOEXEC | O_NONBLOCK) != 0) ADD_FAILURE() << "pipe2 failed";
  }
  ~Pipe() {
    closeWriter();
    close(fds_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }
  // ASSERT_EQ in a void function only returns from that function; the test itself goes on after a
  // failed write.
  void put() const { ASSERT_EQ(write(fds_[1], "x", 1), 1); }
  void closeWriter() {
    if (fds_[1] >= 0) close(std::exchange(fds_[1], -1));
  }

 private:
  std::array<int, 2> fds_{-1, -1};
};

TEST(FdWatchTest, AWatchedPipeWakesTheSleepingLoop) {
  EventLoop loop;
  Pipe pipe;
  std::vector<unsigned> seen;
  loop.watchFd(pipe.reader(), kFdReadable, [&](unsigned events) {
    char byte = 0;
    ASSERT_EQ(read(pipe.reader(), &byte, 1), 1);
    seen.push_back(events);
    loop.quit();
  });
  // A guard timer ends the loop if the pipe never wakes it, so a failure cannot hang the test.
  loop.addTimer(quibs::testing::kPatience, [&] { loop.quit(); });
  // Written once the loop has nothing else to do but sleep.
  std::thread writer([&] {
    std::this_thread::sleep_for(50ms);
    pipe.put();
  });
  loop.run();
  writer.join();
  // Exactly one wake-up, carrying only the readable event.
  EXPECT_EQ(seen, std::vector<unsigned>{kFdReadable});
}

TEST(FdWatchTest, ReportsWhatTheDescriptorIsReadyFor) {
  EventLoop loop;
  Pipe pipe;
  unsigned writerEvents = 0;
  unsigned readerEvents = 0;
  loop.watchFd(pipe.writer(), kFdWritable, [&](unsigned events) {
    writerEvents = events;
    // The writer's watch is removed before its descriptor is closed, so the loop is not left
    // watching a closed number.
    loop.unwatchFd(pipe.writer());
    pipe.closeWriter();  // the reader sees the end of the stream
  });
  loop.watchFd(pipe.reader(), kFdReadable, [&](unsigned events) {
    readerEvents = events;
    loop.unwatchFd(pipe.reader());
  });
  // The write end of an empty pipe is ready at once; closing it from that callback makes the read
  // end report a hang-up.
  ASSERT_TRUE(loop.runUntil([&] { return readerEvents != 0; }, quibs::testing::kPatience));
  EXPECT_EQ(writerEvents, unsigned{kFdWritable});
  // A hang-up: readable (a read returns the end), and flagged as an error.
  EXPECT_EQ(readerEvents, unsigned{kFdReadable | kFdError});
}

TEST(FdWatchTest, AWatchUnwatchedInsideACallbackIsNotCalledAgain) {
  EventLoop loop;
  Pipe first;
  Pipe second;
  first.put();
  second.put();  // both are ready in the same round
  int firstCalls = 0;
  int secondCalls = 0;
  auto unwatchBoth = [&](int& calls) {
    return [&](unsigned) {
      ++calls;
      loop.unwatchFd(first.reader());
      loop.unwatchFd(second.reader());
    };
  };
  loop.watchFd(first.reader(), kFdReadable, unwatchBoth(firstCalls));
  loop.watchFd(second.reader(), kFdReadable, unwatchBoth(secondCalls));
  // Neither pipe is read: both stay ready.
  EXPECT_FALSE(loop.runUntil([] { return false; }, 100ms));
  // Whichever callback runs first unwatches both descriptors, so the other one is not called, even
  // though its pipe was ready in the same round.
  EXPECT_EQ(firstCalls + secondCalls, 1);

  // Watching again replaces a watch; the new callback is the one called.
  int replaced = 0;
  int latest = 0;
  loop.watchFd(first.reader(), kFdReadable, [&](unsigned) { ++replaced; });
  loop.watchFd(first.reader(), kFdReadable, [&](unsigned) {
    ++latest;
    loop.unwatchFd(first.reader());
  });
  EXPECT_FALSE(loop.runUntil([] { return false; }, 100ms));
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(latest, 1);
}

TEST(FdWatchTest, PostsAndQuitFromOtherThreadsWakeALoopWaitingOnDescriptors) {
  // Runs twice: once woken by a post from the other thread, once by quit() from it.
  for (const bool byQuit : {false, true}) {
    SCOPED_TRACE(byQuit ? "quit" : "post");
    EventLoop loop;
    Pipe idle;  // never ready
    loop.watchFd(idle.reader(), kFdReadable, [](unsigned) { ADD_FAILURE() << "nothing was written"; });
    std::atomic<bool> ran{false};
    std::thread other([&] {
      std::this_thread::sleep_for(50ms);
      if (byQuit) {
        loop.quit();
      } else {
        loop.post([&] {
          ran = true;
          loop.quit();
        });
      }
    });
    const auto guard = loop.addTimer(quibs::testing::kPatience, [&] { ADD_FAILURE() << "the loop slept on"; });
    loop.run();
    other.join();
    // The guard timer is still pending, so the loop was woken by the other thread and not by the
    // time-out.
    EXPECT_TRUE(loop.isTimerPending(guard));
    EXPECT_EQ(ran.load(), !byQuit);
  }
}

TEST(FdWatchTest, AnEmbeddingHostIsToldOfTheWatchesAndDispatchesThem) {
  EventLoop loop(ClockKind::manual);
  Pipe pipe;
  int calls = 0;
  // Adds 1 for each readable-only dispatch and 100 for any other event set, so a wrong set shows
  // in the total.
  loop.watchFd(pipe.reader(), kFdReadable, [&](unsigned events) { calls += events == kFdReadable ? 1 : 100; });
  std::vector<std::pair<int, unsigned>> told;
  // Setting the handler reports the watch that already exists. After that, each watch and unwatch
  // is reported, with an unwatch reported as events 0.
  loop.setFdWatchHandler([&](int fd, unsigned events) { told.emplace_back(fd, events); });
  loop.watchFd(pipe.writer(), kFdWritable, [](unsigned) {});
  loop.dispatchFd(pipe.reader(), kFdReadable);
  loop.unwatchFd(pipe.reader());
  loop.dispatchFd(pipe.reader(), kFdReadable);  // no longer watched: ignored
  // With the handler cleared, the writer's unwatch is not reported.
  loop.setFdWatchHandler(nullptr);
  loop.unwatchFd(pipe.writer());

  // Only the first dispatch reached the callback.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(told, (std::vector<std::pair<int, unsigned>>{
                      {pipe.reader(), kFdReadable},  // already watched when the host came
                      {pipe.writer(), kFdWritable},
                      {pipe.reader(), 0u},
                  }));
}

}  // namespace
}  // namespace engine

#endif
