/*
 * Turns a JSON request into a Fault and holds armed faults in a list guarded by one mutex, so
 * calls that arm or clear faults can run on other threads than the handlers that take them. take
 * hands out the first matching fault and uses up one of its count. wait and stop share the mutex
 * and a condition variable so that a delay can be cut short.
 */
#include "control/fault_plan.h"

#include <chrono>

namespace quibs_service {

namespace {

struct KindName {
  FaultKind kind;
  const char* name;
};
// The one table of kinds and names, read both when parsing and when describing.
constexpr KindName kKinds[] = {
    {FaultKind::delay, "delay"},      {FaultKind::status, "status"},        {FaultKind::drop, "drop"},
    {FaultKind::notJson, "not_json"}, {FaultKind::jsonArray, "json_array"}, {FaultKind::error, "error"},
    {FaultKind::reply, "reply"},
};

const char* nameOf(FaultKind kind) {
  for (const auto& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "?";
}

}  // namespace

FaultParse parseFault(const nlohmann::json& request) {
  if (!request.is_object()) return {std::nullopt, "a fault is a JSON object"};
  Fault fault;
  const auto target = request.value("target", nlohmann::json());
  if (!target.is_string() || target.get<std::string>().empty())
    return {std::nullopt, "`target` must name Module/Action or *"};
  fault.target = target.get<std::string>();
  const auto kind = request.value("kind", nlohmann::json());
  bool known = false;
  for (const auto& k : kKinds) {
    if (kind.is_string() && kind.get<std::string>() == k.name) {
      fault.kind = k.kind;
      known = true;
    }
  }
  if (!known) return {std::nullopt, "`kind` must be delay, status, drop, not_json, json_array, error or reply"};
  // An absent key yields the fallback; a present value that is not an integer within low and high
  // yields nothing, which the checks below turn into a message.
  auto integer = [&](const char* key, int64_t fallback, int64_t low, int64_t high) -> std::optional<int64_t> {
    if (!request.contains(key)) return fallback;
    const auto& v = request[key];
    if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high) return std::nullopt;
    return v.get<int64_t>();
  };
  // -1 passes the range and means the fault never runs out, since take decrements only positive
  // counts; 0 is refused below.
  auto count = integer("count", 1, -1, 1000000);
  auto delay = integer("delay_ms", 0, 0, 3600000);
  // The default status depends on the kind, so the kind is parsed first: 500 for a status fault,
  // 200 otherwise.
  auto status = integer("status", fault.kind == FaultKind::status ? 500 : 200, 100, 599);
  if (!count || *count == 0) return {std::nullopt, "`count` must be -1 or 1 and more"};
  if (!delay) return {std::nullopt, "`delay_ms` must be 0 … 3600000"};
  if (!status) return {std::nullopt, "`status` must be 100 … 599"};
  fault.count = static_cast<int>(*count);
  fault.delayMs = *delay;
  fault.status = static_cast<int>(*status);
  if (request.contains("body")) fault.body = request["body"];
  if (request.contains("error")) fault.error = request["error"];
  if (fault.kind == FaultKind::reply && !request.contains("body")) return {std::nullopt, "a reply fault needs `body`"};
  return {fault, ""};
}

nlohmann::json describeFault(const Fault& fault) {
  return {{"id", fault.id},       {"target", fault.target},    {"kind", nameOf(fault.kind)},
          {"count", fault.count}, {"delay_ms", fault.delayMs}, {"status", fault.status}};
}

int FaultPlan::arm(Fault fault) {
  std::lock_guard<std::mutex> guard(mutex_);
  // nextId_ is not reset by clear, so ids stay distinct across clears.
  fault.id = nextId_++;
  faults_.push_back(std::move(fault));
  return faults_.back().id;
}

std::optional<Fault> FaultPlan::take(const std::string& target) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->target != target && it->target != "*") continue;
    // The copy is made before the decrement. Example with count 2: the first take leaves 1, and
    // the second brings it to 0 and erases the entry. The loop returns at once, so the erased
    // iterator is never advanced.
    Fault taken = *it;
    if (it->count > 0 && --it->count == 0) faults_.erase(it);
    return taken;
  }
  return std::nullopt;
}

void FaultPlan::clear() {
  std::lock_guard<std::mutex> guard(mutex_);
  faults_.clear();
}

nlohmann::json FaultPlan::describe() const {
  std::lock_guard<std::mutex> guard(mutex_);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& fault : faults_) list.push_back(describeFault(fault));
  return list;
}

bool FaultPlan::wait(int64_t ms) {
  std::unique_lock<std::mutex> guard(mutex_);
  // True when the whole time passed; false as soon as stop is called, and at once if it already
  // was.
  return !wake_.wait_for(guard, std::chrono::milliseconds(ms), [&] { return stopped_; });
}

void FaultPlan::stop() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    stopped_ = true;
  }
  // Notified after the lock is released; stopped_ is never reset, so later waits return false
  // immediately.
  wake_.notify_all();
}

}  // namespace quibs_service
