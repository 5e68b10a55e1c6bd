// A libmpv that loads late, for the tests of a player asked to play while
// its library is still loading. It needs libmpv, so libmpv's functions are
// found through it; its constructor, which runs inside the load, waits until
// the file named by QUIBS_LATE_MPV_GATE exists (ten seconds at most) and then
// makes the file named by QUIBS_LATE_MPV_DONE, so the test can tell whether
// anything waited for the load. It makes the file named by
// QUIBS_LATE_MPV_BEGUN, when set, as the load begins.
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

__attribute__((constructor)) static void waitAtTheGate(void) {
  const char* gate = getenv("QUIBS_LATE_MPV_GATE");
  const char* done = getenv("QUIBS_LATE_MPV_DONE");
  if (!gate || !done) return;
  const char* begun = getenv("QUIBS_LATE_MPV_BEGUN");
  if (begun) {
    const int file = open(begun, O_CREAT | O_WRONLY, 0600);
    if (file >= 0) close(file);
  }
  const struct timespec step = {0, 2 * 1000 * 1000};
  for (int i = 0; i < 5000 && access(gate, F_OK) != 0; ++i) nanosleep(&step, NULL);
  const int file = open(done, O_CREAT | O_WRONLY, 0600);
  if (file >= 0) close(file);
}
