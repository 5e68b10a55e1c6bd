#include "store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/error.h"
#include "platform/linux/write_all.h"

namespace engine {

namespace {

using linux_platform::writeAll;

[[noreturn]] void fail(const std::filesystem::path& file, const char* step, int error) {
  throw Error("Cannot write " + file.string() + " (" + step + "): " + std::strerror(error));
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string temp = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) fail(file, "create", errno);

  // Removes the temporary file and reports `step` with the errno it left.
  auto abandon = [&](const char* step, bool closeFirst) {
    const int error = errno;
    if (closeFirst) ::close(fd);
    ::unlink(temp.c_str());
    fail(file, step, error);
  };
  if (!writeAll(fd, contents)) abandon("write", true);
  if (::fsync(fd) != 0) abandon("flush", true);
  if (::close(fd) != 0) abandon("close", false);
  if (::rename(temp.c_str(), file.c_str()) != 0) abandon("rename", false);

  // The rename itself is only durable once the folder is flushed; the new
  // contents are in place either way, so a failure here is not reported.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace engine
