// A fresh folder under the system's temporary folder, removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("quibs-") + (test ? test->name() : "test") + "-XXXXXX";
    for (auto& c : name) {
      if (c == '/') c = '_';
    }
    path_ = makeUnique(std::filesystem::temp_directory_path() / name);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `text` to `name` under the folder (parents made) and returns the path.
  std::filesystem::path write(const std::filesystem::path& name, const std::string& text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  // A new folder named `pattern` with its XXXXXX made unique.
  static std::filesystem::path makeUnique(const std::filesystem::path& pattern) {
#if defined(_WIN32)
    // No mkdtemp: random names until one is new (create_directory says
    // whether it made the folder).
    std::random_device random;
    std::wstring name = pattern.native();
    const auto at = name.rfind(L"XXXXXX");
    for (;;) {
      for (std::size_t i = 0; i < 6; ++i) name[at + i] = L"abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
      if (std::filesystem::create_directory(name)) return name;
    }
#else
    std::string text = pattern.string();
    return ::mkdtemp(text.data());
#endif
  }

  std::filesystem::path path_;
};

}  // namespace engine::testing
