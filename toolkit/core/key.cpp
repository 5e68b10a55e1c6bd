/*
 * Key holds nothing, a string, an integer or a shared global key core in a variant; globalCore
 * returns the core only for the global case. hash and describe each pick a branch by the held
 * alternative; a global key hashes by the core's address, so two keys sharing one core hash alike.
 */
#include "toolkit/core/key.h"

#include <functional>

namespace toolkit {

GlobalKeyCore* Key::globalCore() const {
  if (auto* global = std::get_if<std::shared_ptr<GlobalKeyCore>>(&value_)) return global->get();
  return nullptr;
}

std::size_t Key::hash() const {
  struct Hasher {
    // An empty key always hashes to 0.
    std::size_t operator()(std::monostate) const { return 0; }
    std::size_t operator()(const std::string& s) const { return std::hash<std::string>()(s); }
    std::size_t operator()(std::int64_t v) const { return std::hash<std::int64_t>()(v) ^ 0x9e3779b9u; }
    std::size_t operator()(const std::shared_ptr<GlobalKeyCore>& g) const { return std::hash<const void*>()(g.get()); }
  };
  return std::visit(Hasher{}, value_);
}

std::string Key::describe() const {
  struct Describer {
    std::string operator()(std::monostate) const { return "[no key]"; }
    std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(const std::shared_ptr<GlobalKeyCore>&) const { return "[global]"; }
  };
  return std::visit(Describer{}, value_);
}

}  // namespace toolkit
