#include "engine/platform/private_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/error.h"
#include "platform/linux/home_folder.h"
#include "platform/linux/write_all.h"
#include "platform/private_files_internal.h"

namespace engine {

namespace {

using linux_platform::absolutePathFromEnv;
using linux_platform::homeFolder;

[[noreturn]] void failFolder(const std::filesystem::path& folder, const std::string& why) {
  throw Error("No private folder at " + folder.string() + ": " + why);
}

// Closes a descriptor when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Makes `folder` (its parent must exist) or takes the one there when it is
// a real folder of this user's, and leaves it with mode 0700.
void makePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) failFolder(folder, std::strerror(errno));
  // Opened without following a link, so the checks below are of the folder
  // itself and hold for what is used afterwards.
  const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (dir.fd < 0) {
    failFolder(folder, errno == ELOOP || errno == ENOTDIR ? "not a folder (a link or a file)" : std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(dir.fd, &status) != 0) failFolder(folder, std::strerror(errno));
  if (status.st_uid != ::geteuid()) failFolder(folder, "it belongs to another user");
  if ((status.st_mode & 07777) != 0700 && ::fchmod(dir.fd, 0700) != 0) failFolder(folder, std::strerror(errno));
}

}  // namespace

std::filesystem::path privateTemporaryFolder() {
  if (const auto runtime = absolutePathFromEnv("XDG_RUNTIME_DIR")) {
    std::error_code ec;
    if (std::filesystem::is_directory(*runtime, ec)) {
      auto folder = *runtime / "quibs";
      makePrivateFolder(folder);
      return folder;
    }
  }
  auto cache = absolutePathFromEnv("XDG_CACHE_HOME");
  if (!cache) {
    const auto home = homeFolder();
    if (!home) throw Error("No private folder: the home folder is unknown");
    cache = *home / ".cache";
  }
  const auto parent = *cache / "quibs";
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) failFolder(parent / "tmp", ec.message());
  auto folder = parent / "tmp";
  makePrivateFolder(folder);
  return folder;
}

void systemRandomBytes(std::span<std::uint8_t> bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(std::string("No random bytes for a file name: ") + std::strerror(errno));
    got += static_cast<std::size_t>(n);
  }
}

bool systemWriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents) {
  // Exclusive: a file or link already there (even one pointing nowhere) is
  // never opened; only the user may read or write what is made.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) return false;
  const auto fail = [&path](const char* step, int error) {
    throw Error("Cannot write " + path.string() + " (" + step + "): " + std::strerror(error));
  };
  if (fd < 0) fail("create", errno);
  const std::string_view bytes(reinterpret_cast<const char*>(contents.data()), contents.size());
  const bool written = linux_platform::writeAll(fd, bytes);
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : writeError;
    ::unlink(path.c_str());
    fail(written ? "close" : "write", error);
  }
  return true;
}

}  // namespace engine
