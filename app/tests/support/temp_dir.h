// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes. Each test gets its own, so tests that run
// at the same time (CTest runs them in parallel processes) never share files.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace quibs::testing {

class TempDir {
 public:
  explicit TempDir(const std::string& name) {
    std::random_device random;
    const auto tag = std::to_string(random()) + std::to_string(random());
    path_ = std::filesystem::temp_directory_path() / ("quibs-" + name + "-" + tag);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace quibs::testing
