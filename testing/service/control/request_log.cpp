/*
 * Keeps a capped, mutex-guarded queue of request entries, stamps each with a rising sequence
 * number on arrival, and filters them by target when read.
 */
#include "control/request_log.h"

namespace quibs_service {

void RequestLog::add(nlohmann::json entry) {
  std::lock_guard<std::mutex> guard(mutex_);
  entry["seq"] = ++sequence_;
  entries_.push_back(std::move(entry));
  // Past 500 entries the oldest is dropped, so the first "seq" a test sees may be above 1.
  if (entries_.size() > kCapacity) entries_.pop_front();
}

nlohmann::json RequestLog::entries(const std::string& target) const {
  std::lock_guard<std::mutex> guard(mutex_);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : entries_) {
    if (target.empty() || entry.value("target", "") == target) list.push_back(entry);
  }
  return list;
}

void RequestLog::clear() {
  std::lock_guard<std::mutex> guard(mutex_);
  // The sequence counter is not reset, so "seq" keeps rising across clears.
  entries_.clear();
}

}  // namespace quibs_service
