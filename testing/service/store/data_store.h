// The service's data behind one lock. Route handlers run with the lock held
// (the dispatcher takes it), look entities up through the finders and mark
// the store changed after a write so that it is saved.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "store/entities.h"

namespace quibs_service {

class DataStore {
 public:
  // The lock every reader and writer holds.
  [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }

  Data& data() { return data_; }
  const Data& data() const { return data_; }
  void replace(Data data) {
    data_ = std::move(data);
    changed_ = true;
  }

  // A new identifier of one kind ("user", "quib", …): decimal text.
  [[nodiscard]] std::string nextId(const std::string& kind, int64_t first);

  // Finders skip deleted entities; nullptr when there is none.
  User* user(const std::string& id);
  User* userByName(const std::string& username);  // ignores ASCII case
  Quib* quib(const std::string& id);
  Quib* quibByShortUrl(const std::string& shortUrl);
  Station* station(const std::string& idOrShortUrl);
  Comment* comment(const std::string& id);
  Tag* tag(const std::string& id);
  Tag* tagByTitle(const std::string& title);  // ignores ASCII case
  Session* session(const std::string& id);

  void markChanged() { changed_ = true; }
  // Writes the data to `path` (through a temporary file) when it changed
  // since the last save; an empty path only clears the flag.
  void saveIfChanged(const std::filesystem::path& path);
  // Reads data saved by saveIfChanged; false when the file is missing or unreadable.
  [[nodiscard]] bool load(const std::filesystem::path& path);

 private:
  std::mutex mutex_;
  Data data_;
  bool changed_ = false;
};

}  // namespace quibs_service
