// toolkit::Finder: describes nodes to look for in a ViewTester's tree.
//
//   find::text("Save")              Text views showing exactly "Save"
//   find::byKey(Key("cover"))       views with that key
//   find::byType<Column>()          views of that type
//   find::byPredicate("…", pred)    nodes the predicate accepts
//   find::descendant(of, matching)  `matching` below a match of `of`
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "toolkit/core/key.h"
#include "toolkit/core/node.h"

namespace toolkit {

class Finder {
 public:
  using Predicate = std::function<bool(const Node&)>;

  Finder(std::string description, Predicate matches);

  // Matching nodes below `root` (included), parents before children.
  std::vector<Node*> evaluate(const Node& root) const;
  const std::string& description() const { return description_; }
  // The same, but only below a match of `ancestor`.
  Finder within(const Finder& ancestor) const;

 private:
  std::string description_;
  Predicate matches_;
  std::shared_ptr<const Finder> ancestor_;
};

namespace find {

Finder text(std::string text);
Finder textContaining(std::string part);
Finder byKey(Key key);
Finder byPredicate(std::string description, Finder::Predicate predicate);
Finder descendant(const Finder& of, const Finder& matching);

template <class T>
Finder byType() {
  return Finder(std::string("type ") + typeid(T).name(),
                [](const Node& node) { return node.view()->type() == typeid(T); });
}

}  // namespace find

}  // namespace toolkit
