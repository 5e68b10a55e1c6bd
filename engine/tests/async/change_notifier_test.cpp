// ListenerHandle: a listener lasts exactly as long as its handle, and a
// handle is safe to drop whatever happened to its notifier.
#include "engine/async/change_notifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ListenerHandleTest, EveryWayOfLettingGoRemovesTheListener) {
  struct Case {
    const char* name;
    std::function<void(std::optional<ListenerHandle>&)> letGo;
  };
  const Case cases[] = {
      {"reset", [](auto& h) { h->reset(); }},
      {"destroyed", [](auto& h) { h.reset(); }},
      {"assigned an empty handle", [](auto& h) { *h = ListenerHandle(); }},
      {"moved out and dropped", [](auto& h) { ListenerHandle taken = std::move(*h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeNotifier notifier;
    int calls = 0;
    std::optional<ListenerHandle> handle = notifier.addListener([&] { ++calls; });
    notifier.notifyListeners();
    c.letGo(handle);
    notifier.notifyListeners();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(notifier.hasListeners());
  }
}

TEST(ListenerHandleTest, AssigningOverAHandleRemovesOnlyTheListenerItHeld) {
  ChangeNotifier notifier;
  std::vector<std::string> heard;
  auto handle = notifier.addListener([&] { heard.push_back("old"); });
  handle = notifier.addListener([&] { heard.push_back("new"); });
  notifier.notifyListeners();
  EXPECT_EQ(heard, std::vector<std::string>{"new"});
}

TEST(ListenerHandleTest, AMovedHandleKeepsTheListenerAndItsSourceHoldsNone) {
  ChangeNotifier notifier;
  int calls = 0;
  auto first = notifier.addListener([&] { ++calls; });
  ListenerHandle second = std::move(first);
  EXPECT_FALSE(first.isActive());
  EXPECT_TRUE(second.isActive());
  first.reset();  // holds nothing: removes nothing
  notifier.notifyListeners();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ListenerHandle().isActive());
}

TEST(ListenerHandleTest, AHandleThatOutlivesItsNotifierIsHarmless) {
  auto notifier = std::make_unique<ChangeNotifier>();
  auto reset = notifier->addListener([] {});
  auto destroyed = notifier->addListener([] {});
  notifier.reset();
  EXPECT_FALSE(reset.isActive());
  reset.reset();  // under ASan: no use of the dead notifier
}  // `destroyed` goes here, just as harmlessly

TEST(ListenerHandleTest, AListenerMayDropItsOwnHandleDuringTheRound) {
  ChangeNotifier notifier;
  std::vector<std::string> heard;
  ListenerHandle own;
  // The captured text lives in the listener: under ASan, running on after
  // the handle is dropped shows whether the listener itself was kept.
  own = notifier.addListener([&own, &heard, text = std::string(64, 'x')] {
    own.reset();
    heard.push_back(text.substr(0, 4));
  });
  auto other = notifier.addListener([&] { heard.push_back("other"); });
  notifier.notifyListeners();
  notifier.notifyListeners();
  EXPECT_EQ(heard, (std::vector<std::string>{"xxxx", "other", "other"}));
}

TEST(ListenerHandleTest, AListenerMayDestroyTheNotifierAndThenDropItsHandle) {
  auto notifier = std::make_unique<ChangeNotifier>();
  int later = 0;
  ListenerHandle handle;
  handle = notifier->addListener([&] {
    notifier.reset();
    handle.reset();
  });
  auto after = notifier->addListener([&] { ++later; });
  notifier->notifyListeners();
  EXPECT_EQ(later, 0) << "no listener runs after its notifier died";
  EXPECT_FALSE(after.isActive());
}

}  // namespace
}  // namespace engine
