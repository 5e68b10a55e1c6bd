// Clients that hold connections without finishing a request never keep
// the others waiting.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "http/server_capacity.h"
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

using quibs::testing::kPatience;

// Checks that work given to the service never queues behind stalled work. Two tests use WorkerPool
// directly. In one, a hundred jobs block on a shared condition variable and a later job must still
// run. In the other, fifty jobs go into a pool limited to two and all must finish by the time the
// pool's destructor returns. The fixture test opens two hundred loopback connections that each
// send part of a request head through HalfRequest, then expects an ordinary feed request to
// succeed.
TEST(WorkerPoolTest, AJobRunsWhileEveryEarlierOneStillWaits) {
  std::mutex mutex;
  std::condition_variable changed;
  int waiting = 0;
  bool released = false, lastRan = false;
  {
    WorkerPool pool(256);
    for (int i = 0; i < 100; ++i) {
      pool.enqueue([&] {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        changed.notify_all();
        // Each job stays parked here until the main thread sets released, so the final job can
        // only set lastRan while all hundred are still held.
        changed.wait(lock, [&] { return released; });
      });
    }
    pool.enqueue([&] {
      std::lock_guard<std::mutex> lock(mutex);
      lastRan = true;
      changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    // Waits up to kPatience for the final job and all hundred blockers together; released stays
    // false until then, so no blocker can finish early and free its worker.
    EXPECT_TRUE(changed.wait_for(lock, kPatience, [&] { return lastRan && waiting == 100; }));
    // This must happen before the pool leaves scope, because its destructor joins the threads and
    // the parked jobs would otherwise never return.
    released = true;
    changed.notify_all();
  }  // the pool joins its threads
  EXPECT_TRUE(lastRan);
}

TEST(WorkerPoolTest, BeyondItsLimitJobsWaitTheirTurnAndAllRun) {
  std::mutex mutex;
  int done = 0;
  {
    WorkerPool pool(2);
    for (int i = 0; i < 50; ++i) {
      pool.enqueue([&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
      });
    }
  }
  // The pool's destructor ran at the closing brace, so every job has returned by here, including
  // those enqueued beyond the limit of two.
  EXPECT_EQ(done, 50);
}

// A connection on which half a request head was sent, and nothing more.
class HalfRequest {
 public:
  explicit HalfRequest(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // connected_ stays false if the socket could not be made or connect failed.
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // The head stops in the middle of a header with no blank line, so it never forms a complete
    // request.
    const std::string half = "GET /Tags/Feed HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Ag";
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the test process, and a short send
    // also counts as not connected.
    connected_ = connected_ && ::send(fd_, half.data(), half.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(half.size());
  }
  ~HalfRequest() {
    if (fd_ >= 0) ::close(fd_);
  }
  HalfRequest(const HalfRequest&) = delete;
  HalfRequest& operator=(const HalfRequest&) = delete;
  [[nodiscard]] bool connected() const { return connected_; }

 private:
  int fd_;
  bool connected_ = false;
};

class CapacityTest : public ServiceTest {};

TEST_F(CapacityTest, ManyHalfSentRequestsDoNotKeepARealOneWaiting) {
  // Far more than a fixed set of threads could wait out within the
  // patience of the request below.
  std::vector<std::unique_ptr<HalfRequest>> idle;
  for (int i = 0; i < 200; ++i) {
    idle.push_back(std::make_unique<HalfRequest>(service_->port()));
    // The index shows how many connections opened before one failed.
    ASSERT_TRUE(idle.back()->connected()) << i;
  }
  const Answer answer = get("/Tags/Feed");
  EXPECT_EQ(answer.status, 200) << httplib::to_string(answer.error);
  EXPECT_EQ(answer.body["success"], true);
}

}  // namespace
}  // namespace quibs_service::testing
