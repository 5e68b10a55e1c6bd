// Held while a test puts windows on an X display or uses what all programs
// on it share (the screen, the keyboard focus, the clipboard): no window
// manager keeps two tests' windows apart, so tests in other processes wait
// for it. A file named after the display in the temporary folder, locked
// with flock; every window test of the project takes it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace quibs::testing {

class DisplayLock {
 public:
  explicit DisplayLock(const std::string& display) {
    std::string name = "quibs-display";
    for (char c : display) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    const auto file = std::filesystem::temp_directory_path() / (name + ".lock");
    fd_ = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DisplayLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace quibs::testing
