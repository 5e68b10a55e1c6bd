// The engine's loop inside GLib's main context: the descriptors the loop
// watches are polled by GLib, and their callbacks run from its dispatch.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/async/event_loop.h"
#include "gtk_fixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

class GLibLoopDriverTest : public GtkFixture {};

TEST_F(GLibLoopDriverTest, WatchedDescriptorsArePolledByGLib) {
  auto controller = ViewController::create(100, 100, probeProject());
  EventLoop& loop = EventLoop::current();
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
  int calls = 0;
  unsigned seen = 0;
  loop.watchFd(fds[0], kFdReadable, [&](unsigned events) {
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    ++calls;
    seen = events;
    loop.unwatchFd(fds[0]);
  });
  std::thread writer([&] {
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(write(fds[1], "xx", 2), 2);
  });
  EXPECT_TRUE(runUntil([&] { return calls > 0; }));
  writer.join();
  EXPECT_EQ(seen, unsigned{kFdReadable});

  // Unwatched by its own callback: the byte left in the pipe calls nobody.
  bool waited = false;
  loop.addTimer(100ms, [&] { waited = true; });
  EXPECT_TRUE(runUntil([&] { return waited; }));
  EXPECT_EQ(calls, 1);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace engine::testing
