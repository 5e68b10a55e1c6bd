/*
 * Writes a whole buffer, retrying after EINTR and short writes.
 */
#include "platform/linux/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace engine::linux_platform {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write of zero with bytes left would loop forever, so it fails as EIO.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace engine::linux_platform
