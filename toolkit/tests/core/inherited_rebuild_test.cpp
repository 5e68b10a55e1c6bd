// Inherited data rebuilds the views that depend on it, and only those.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/core/view_state.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

struct Counts {
  int dependent = 0;
  int bystander = 0;
  // -1 marks that no view has read Shared yet.
  int lastSeen = -1;
};

struct Shared : InheritedView {
  int value = 0;
  int unnoticed = 0;  // changes to this alone do not notify
  ViewRef child;
  // Only a change of value notifies; unnoticed may differ without any dependent rebuilding.
  bool updateShouldNotify(const Shared& old) const { return value != old.value; }
};

struct Dependent : StatelessView {
  std::shared_ptr<Counts> counts;
  ViewRef build(BuildContext& context) const {
    ++counts->dependent;
    // dependOn registers this view as a dependent, so a notifying update of Shared rebuilds it.
    counts->lastSeen = context.dependOn<Shared>()->value;
    return SizedBox{};
  }
};

struct Bystander : StatelessView {
  std::shared_ptr<Counts> counts;
  ViewRef build(BuildContext&) const {
    ++counts->bystander;
    return SizedBox{};
  }
};

// Rebuilds Shared with new values; its subtree is a constant view, so only
// dependencies can rebuild what is below.
struct Host : StatefulView {
  ViewRef body;
  std::shared_ptr<ViewStateBase> createState() const;
};

class HostState : public ViewState<Host> {
 public:
  int value = 1;
  int unnoticed = 0;
  ViewRef build(BuildContext&) override { return Shared{.value = value, .unnoticed = unnoticed, .child = view().body}; }
};

std::shared_ptr<ViewStateBase> Host::createState() const { return std::make_shared<HostState>(); }

TEST(InheritedRebuild, OnlyDependentsRebuild) {
  auto counts = std::make_shared<Counts>();
  ViewTester tester;
  tester.pumpView(Host{.body = Column{.children = {Dependent{.counts = counts}, Bystander{.counts = counts}}}});
  ASSERT_EQ(counts->dependent, 1);
  ASSERT_EQ(counts->bystander, 1);
  auto& host = tester.stateOf<HostState>(find::byType<Host>());

  // Changing value to 2 rebuilds only Dependent; Bystander's count stays at 1.
  host.setState([&] { host.value = 2; });
  tester.pump();
  EXPECT_EQ(counts->dependent, 2);
  EXPECT_EQ(counts->lastSeen, 2);
  EXPECT_EQ(counts->bystander, 1);

  host.setState([&] { host.unnoticed = 5; });
  tester.pump();
  EXPECT_EQ(counts->dependent, 2) << "updateShouldNotify said no";
}

TEST(InheritedRebuild, FindDoesNotRegisterADependency) {
  auto counts = std::make_shared<Counts>();
  struct Reader : StatelessView {
    std::shared_ptr<Counts> counts;
    ViewRef build(BuildContext& context) const {
      ++counts->bystander;
      // find reads the value without registering a dependency, so the later change to 3 never
      // reaches this view and lastSeen stays 1.
      counts->lastSeen = context.find<Shared>()->value;
      return SizedBox{};
    }
  };
  ViewTester tester;
  tester.pumpView(Host{.body = Reader{.counts = counts}});
  auto& host = tester.stateOf<HostState>(find::byType<Host>());
  host.setState([&] { host.value = 3; });
  tester.pump();
  EXPECT_EQ(counts->bystander, 1);
  EXPECT_EQ(counts->lastSeen, 1);
}

TEST(InheritedRebuild, NearestAncestorWins) {
  auto counts = std::make_shared<Counts>();
  ViewTester tester;
  // dependOn returns the nearest Shared above, so the inner value 7 wins over the outer 1.
  tester.pumpView(Shared{.value = 1, .child = Shared{.value = 7, .child = Dependent{.counts = counts}}});
  EXPECT_EQ(counts->lastSeen, 7);
}

}  // namespace
}  // namespace toolkit
