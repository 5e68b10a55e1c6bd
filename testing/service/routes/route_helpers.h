// Helpers the route files share.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "http/call.h"
#include "service/context.h"
#include "store/records.h"
#include "util/rng.h"

namespace quibs_service {

inline View viewOf(const Call& call, ServiceContext& context) {
  return View{context.store, call.userId, call.baseUrl, &context.media};
}

inline Json quibList(const View& view, const std::vector<const Quib*>& quibs) {
  Json list = Json::array();
  for (const Quib* quib : quibs) list.push_back(quibRecord(view, *quib));
  return list;
}

// Tag ids by how many visible quibs carry them (in `lang` when not empty), most first.
std::vector<std::pair<std::string, int64_t>> tagUsage(DataStore& store, const std::string& viewerId,
                                                      const std::string& lang);

// A random short key of `length` characters that `taken` does not know yet.
// New entities take these from the system's generator (seeded ones from the seed).
template <typename Taken>
std::string freshKey(size_t length, Taken taken) {
  static std::random_device device;
  Rng rng((uint64_t{device()} << 32) | device());
  std::string key;
  do {
    key = shortKey(rng, length);
  } while (taken(key));
  return key;
}

inline Reply notFound() { return Reply::refuse("not_found"); }

// A parameter that carries JSON text; nothing when it is missing or not JSON.
inline std::optional<Json> jsonParam(const Call& call, const std::string& key) {
  if (!call.has(key)) return std::nullopt;
  Json value = Json::parse(call.get(key), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace quibs_service
