// The UI thread's loop inside the Win32 message loop: what other threads
// post, timers and microtasks all run from GetMessage/DispatchMessage.
#include "embedder/loop_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/timer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Runs the thread's message loop until WM_QUIT.
void runMessages() {
  // GetMessageW returns 0 on WM_QUIT and -1 on error, and the loop stops on either.
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

TEST(WindowsLoopDriverTest, PostsTimersAndMicrotasksRunFromTheMessageLoop) {
  EventLoop loop;
  LoopDriver driver(loop);
  std::vector<std::string> order;
  const auto started = std::chrono::steady_clock::now();
  // The 120 ms timer ends the loop with PostQuitMessage, so runMessages returns only after it has
  // run.
  auto late = Timer::start(120ms, [&] {
    order.push_back("timer 120 ms");
    ::PostQuitMessage(0);
  });
  auto early = Timer::start(40ms, [&] { order.push_back("timer 40 ms"); });
  std::thread worker([poster = loop.poster(), &order, &loop] {
    poster.post([&order, &loop] {
      order.push_back("posted");
      // A microtask scheduled from a posted task runs right after that task, before either timer.
      loop.scheduleMicrotask([&order] { order.push_back("microtask"); });
    });
  });
  worker.join();
  // Nothing has run before this point: the post and both timers wait for the message loop to
  // dispatch them.
  runMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "microtask", "timer 40 ms", "timer 120 ms"}));
  // At least 120 ms have passed, because the quit comes from the late timer.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 120ms);
}

TEST(WindowsLoopDriverTest, ManyPostsFromManyThreadsAllRun) {
  EventLoop loop;
  LoopDriver driver(loop);
  int ran = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([poster = loop.poster(), &ran] {
      for (int i = 0; i < 250; ++i) {
        poster.post([&ran] {
          // The thousandth task (4 threads of 250 posts each) quits, so the loop only ends once
          // every post has run.
          if (++ran == 1000) ::PostQuitMessage(0);
        });
      }
    });
  }
  for (auto& worker : workers) worker.join();
  runMessages();
  EXPECT_EQ(ran, 1000);
}

}  // namespace
}  // namespace engine
