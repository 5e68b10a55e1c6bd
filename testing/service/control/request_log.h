// The last calls the service received, for tests that check what a client
// sent. Tokens are not kept: only whether each token header was present.
// Thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace quibs_service {

class RequestLog {
 public:
  static constexpr size_t kCapacity = 500;

  void add(nlohmann::json entry);
  // Entries for one "Module/Action" (all when empty), oldest first.
  [[nodiscard]] nlohmann::json entries(const std::string& target) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<nlohmann::json> entries_;
  int64_t sequence_ = 0;
};

}  // namespace quibs_service
