// Keyed children move with their state; unkeyed ones keep their position.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

int nextSerial = 0;

// A row of the list: its state gets a serial number when it is created.
struct Item : StatefulView {
  std::string label;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class ItemState : public ViewState<Item> {
 public:
  int serial = 0;
  bool disposed = false;
  void initState() override { serial = ++nextSerial; }
  ViewRef build(BuildContext&) override { return SizedBox{.width = 10, .height = 10}; }
};

std::shared_ptr<ViewStateBase> Item::createState() const { return std::make_shared<ItemState>(); }

ViewRef column(const std::vector<std::string>& keys, bool keyed) {
  std::vector<ViewRef> children;
  for (const auto& k : keys) children.push_back(Item{.label = k, .key = keyed ? Key(k) : Key()});
  return Column{.children = std::move(children)};
}

// The serial of each row, top to bottom.
std::vector<int> serials(ViewTester& tester) {
  std::vector<int> out;
  for (Node* node : tester.findAll(find::byType<Item>()))
    out.push_back(static_cast<ItemState*>(node->stateOrNull())->serial);
  return out;
}

std::map<std::string, int> serialByLabel(ViewTester& tester) {
  std::map<std::string, int> out;
  for (Node* node : tester.findAll(find::byType<Item>())) {
    out[viewAs<Item>(*node->view()).label] = static_cast<ItemState*>(node->stateOrNull())->serial;
  }
  return out;
}

TEST(KeyedChildren, MoveWithTheirState) {
  struct Case {
    std::vector<std::string> next;
  };
  const Case cases[] = {
      {{"c", "a", "b"}},       // rotate
      {{"b", "a", "c"}},       // swap at the top
      {{"a", "c"}},            // remove from the middle
      {{"x", "a", "b", "c"}},  // insert at the top
      {{"c", "b", "a"}},       // reverse
  };
  for (const Case& c : cases) {
    ViewTester tester;
    tester.pumpView(column({"a", "b", "c"}, /*keyed=*/true));
    const auto before = serialByLabel(tester);

    tester.pumpView(column(c.next, /*keyed=*/true));
    const auto after = serialByLabel(tester);
    for (const auto& label : c.next) {
      if (!before.count(label)) continue;
      EXPECT_EQ(after.at(label), before.at(label)) << "state of " << label << " was lost";
    }
    // The boxes follow the new order.
    double lastTop = -1;
    for (const auto& label : c.next) {
      const double top = tester.rectOf(find::byKey(Key(label))).top;
      EXPECT_GT(top, lastTop) << label;
      lastTop = top;
    }
  }
}

TEST(KeyedChildren, RemovedChildIsDisposedOthersKept) {
  ViewTester tester;
  tester.pumpView(column({"a", "b", "c"}, /*keyed=*/true));
  std::shared_ptr<ViewStateBase> b = tester.findOne(find::byKey(Key("b"))).stateOrNull()->shared_from_this();

  tester.pumpView(column({"a", "c"}, /*keyed=*/true));
  EXPECT_FALSE(b->mounted());
  EXPECT_EQ(tester.count(find::byType<Item>()), 2u);
}

TEST(KeyedChildren, UnkeyedChildrenStayByPosition) {
  ViewTester tester;
  tester.pumpView(column({"a", "b"}, /*keyed=*/false));
  const auto before = serials(tester);

  tester.pumpView(column({"b", "a"}, /*keyed=*/false));
  EXPECT_EQ(serials(tester), before);
  EXPECT_EQ(viewAs<Item>(*tester.findAll(find::byType<Item>()).front()->view()).label, "b");
}

}  // namespace
}  // namespace toolkit
