/*
 * Finds entities by scanning the Data vectors in order, hands out per-kind identifiers and saves
 * or loads the whole Data as one JSON document. Finders return pointers into the vectors, which
 * stay valid only until that vector grows or replace() swaps the data.
 */
#include "store/data_store.h"

#include <fstream>
#include <iostream>

#include "util/text.h"

namespace quibs_service {

namespace {

template <typename T, typename Match>
T* findLive(std::vector<T>& items, Match match) {
  for (auto& item : items) {
    if (!item.deleted && match(item)) return &item;
  }
  return nullptr;
}

}  // namespace

std::string DataStore::nextId(const std::string& kind, int64_t first) {
  // try_emplace seeds a counter with `first` only for a kind not seen before; the value is
  // returned, then advanced. Calling nextId("notification", 5001) twice gives "5001", then "5002".
  auto [it, inserted] = data_.counters.try_emplace(kind, first);
  return std::to_string(it->second++);
}

User* DataStore::user(const std::string& id) {
  return findLive(data_.users, [&](const User& u) { return u.id == id; });
}

User* DataStore::userByName(const std::string& username) {
  // Both sides are lowered, so "Alice" finds a user stored as "alice".
  const std::string wanted = lowerAscii(username);
  return findLive(data_.users, [&](const User& u) { return lowerAscii(u.username) == wanted; });
}

Quib* DataStore::quib(const std::string& id) {
  return findLive(data_.quibs, [&](const Quib& q) { return q.id == id; });
}

Quib* DataStore::quibByShortUrl(const std::string& shortUrl) {
  return findLive(data_.quibs, [&](const Quib& q) { return q.shortUrl == shortUrl; });
}

Station* DataStore::station(const std::string& idOrShortUrl) {
  return findLive(data_.stations, [&](const Station& s) { return s.id == idOrShortUrl || s.shortUrl == idOrShortUrl; });
}

Comment* DataStore::comment(const std::string& id) {
  return findLive(data_.comments, [&](const Comment& c) { return c.id == id; });
}

Tag* DataStore::tag(const std::string& id) {
  for (auto& t : data_.tags) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

Tag* DataStore::tagByTitle(const std::string& title) {
  const std::string wanted = lowerAscii(title);
  for (auto& t : data_.tags) {
    if (lowerAscii(t.title) == wanted) return &t;
  }
  return nullptr;
}

// Sessions have no deleted flag and revoked is not checked here, so revoked sessions are found
// too.
Session* DataStore::session(const std::string& id) {
  for (auto& s : data_.sessions) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

void DataStore::saveIfChanged(const std::filesystem::path& path) {
  if (!changed_) return;
  changed_ = false;
  // The flag is already cleared at this point, so an empty path counts as a save.
  if (path.empty()) return;
  const auto temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Inputs are checked to be UTF-8; replacing is only a safety net.
    out << nlohmann::json(data_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!out) {
      std::cerr << "quibs-service: cannot write " << temporary << "\n";
      return;
    }
  }
  std::error_code error;
  // Writing to the .tmp file first means a failed write leaves the previous file untouched.
  std::filesystem::rename(temporary, path, error);
  if (error) std::cerr << "quibs-service: cannot replace " << path << ": " << error.message() << "\n";
}

bool DataStore::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    // Assignment runs only after parsing and conversion both succeed, so a failure keeps the
    // current data; keys missing from the file take the struct defaults.
    data_ = nlohmann::json::parse(in).get<Data>();
  } catch (const std::exception& e) {
    std::cerr << "quibs-service: ignoring unreadable " << path << ": " << e.what() << "\n";
    return false;
  }
  changed_ = false;
  return true;
}

}  // namespace quibs_service
