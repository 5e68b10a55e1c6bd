// Faults that tests arm through the control endpoint. Each fault targets one
// "Module/Action" (or "*" for every action) and applies to its next `count`
// calls (count -1: until cleared). Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quibs_service {

enum class FaultKind {
  delay,      // wait delay_ms, then answer normally
  status,     // answer `status` with a JSON object (or `body`)
  drop,       // close the connection without an answer
  notJson,    // answer 200 with an HTML page
  jsonArray,  // answer 200 with a JSON array
  error,      // answer {"success": false, "error": error}
  reply,      // answer `status` with exactly `body` (any JSON value)
};

struct Fault {
  int id = 0;
  std::string target;  // "Module/Action" or "*"
  FaultKind kind = FaultKind::delay;
  int count = 1;
  int64_t delayMs = 0;  // every kind waits this long first
  int status = 200;
  nlohmann::json body;  // null: the kind's own body
  nlohmann::json error = "Injected failure";
};

// Reads a fault from the control request's JSON; the message says what is wrong.
struct FaultParse {
  std::optional<Fault> fault;
  std::string message;
};
[[nodiscard]] FaultParse parseFault(const nlohmann::json& request);
[[nodiscard]] nlohmann::json describeFault(const Fault& fault);

class FaultPlan {
 public:
  int arm(Fault fault);
  // Takes one use of the first fault for the target (or for "*").
  [[nodiscard]] std::optional<Fault> take(const std::string& target);
  void clear();
  [[nodiscard]] nlohmann::json describe() const;

  // Sleeps up to `ms`; answers false when the plan is stopped meanwhile.
  bool wait(int64_t ms);
  // Wakes every waiting delay (the server is stopping).
  void stop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Fault> faults_;
  int nextId_ = 1;
  bool stopped_ = false;
};

}  // namespace quibs_service
