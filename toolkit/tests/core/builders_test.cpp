// Builders that follow futures, streams and observables; providers; global
// keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/async/observable.h"
#include "engine/async/stream.h"
#include "engine/error.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/future_builder.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/stream_builder.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// What a snapshot looked like, as text: "waiting", "done 5", "error boom".
template <class T>
std::string describe(const AsyncSnapshot<T>& s) {
  // The connection state gives the first word, then data and error are appended in that order; a
  // waiting snapshot holding 5 reads "waiting 5".
  std::string out;
  switch (s.connectionState) {
    case ConnectionState::none:
      out = "none";
      break;
    case ConnectionState::waiting:
      out = "waiting";
      break;
    case ConnectionState::active:
      out = "active";
      break;
    case ConnectionState::done:
      out = "done";
      break;
  }
  // Data comes before the error, so a snapshot that keeps an old value and then fails reads "done
  // 5 error Exception: boom".
  if (s.hasData()) out += " " + std::to_string(*s.data);
  if (s.hasError()) out += " error " + engine::describeException(s.error);
  return out;
}

// The builder captures seen by reference, so seen must outlive every build of the returned view.
ViewRef futureView(engine::Future<int> future, std::string& seen) {
  return FutureBuilder<int>{.future = std::move(future),
                            .builder = [&seen](BuildContext&, const AsyncSnapshot<int>& s) -> ViewRef {
                              seen = describe(s);
                              return SizedBox{};
                            }};
}

TEST(FutureBuilderView, FollowsItsFuture) {
  std::string seen;
  ViewTester tester;
  engine::Completer<int> first;
  tester.pumpView(futureView(first.future(), seen));
  EXPECT_EQ(seen, "waiting");
  // Completing only records the value; the builder sees "done 5" after the next pump, not before.
  first.complete(5);
  tester.pump();
  EXPECT_EQ(seen, "done 5");

  engine::Completer<int> second;
  tester.pumpView(futureView(second.future(), seen));
  EXPECT_EQ(seen, "waiting 5") << "a new future waits, keeping the last value";
  second.completeError(engine::Error("boom"));
  tester.pump();
  EXPECT_EQ(seen, "done 5 error Exception: boom");

  // A ready future is already complete, so the first build shows "done 7" without waiting for a
  // pump.
  tester.pumpView(futureView(engine::Future<int>::ready(7), seen));
  EXPECT_EQ(seen, "done 7") << "a completed future shows at once";
}

TEST(FutureBuilderView, IgnoresAReplacedFuture) {
  std::string seen;
  ViewTester tester;
  engine::Completer<int> old;
  engine::Completer<int> next;
  tester.pumpView(futureView(old.future(), seen));
  tester.pumpView(futureView(next.future(), seen));
  // The old future completes after it was replaced and no value was ever delivered, so the
  // snapshot stays "waiting" with no data.
  old.complete(1);
  tester.pump();
  EXPECT_EQ(seen, "waiting");
  next.complete(2);
  tester.pump();
  EXPECT_EQ(seen, "done 2");
}

TEST(StreamBuilderView, ShowsTheLatestEvent) {
  std::string seen;
  engine::StreamController<int> events;
  ViewTester tester;
  tester.pumpView(StreamBuilder<int>{.stream = events.stream(),
                                     .initialData = 0,
                                     .builder = [&seen](BuildContext&, const AsyncSnapshot<int>& s) -> ViewRef {
                                       seen = describe(s);
                                       return SizedBox{};
                                     }});
  // initialData shows as data while the connection is still waiting for a first event.
  EXPECT_EQ(seen, "waiting 0");
  events.add(3);
  events.add(4);
  // Two events before one pump lead to a build that shows only the latest, 4, with the connection
  // active.
  tester.pump();
  EXPECT_EQ(seen, "active 4");
  events.close();
  tester.pump();
  // Closing the stream moves the snapshot to done and keeps the last data, 4.
  EXPECT_EQ(seen, "done 4");
}

TEST(StreamBuilderView, StopsListeningWhenRemoved) {
  engine::StreamController<int> events;
  ViewTester tester;
  tester.pumpView(
      StreamBuilder<int>{.stream = events.stream(),
                         .builder = [](BuildContext&, const AsyncSnapshot<int>&) -> ViewRef { return SizedBox{}; }});
  EXPECT_TRUE(events.hasListener());
  tester.pumpView(SizedBox{});
  // Replacing the builder cancels its subscription, leaving the controller with no listener.
  EXPECT_FALSE(events.hasListener());
}

TEST(ObservableBuilderView, RebuildsOnRealChangesOnly) {
  engine::Observable<int> count{1};
  int builds = 0;
  int shown = 0;
  ViewTester tester;
  tester.pumpView(ObservableBuilder<int>{.observable = &count,
                                         .builder = [&](BuildContext&, const int& value, const ViewRef&) -> ViewRef {
                                           ++builds;
                                           shown = value;
                                           return SizedBox{};
                                         }});
  // Setting the same value 1 causes no rebuild; builds is still 1 after the pump, while setting 2
  // brings it to 2.
  count.set(1);
  tester.pump();
  EXPECT_EQ(builds, 1);
  count.set(2);
  tester.pump();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(shown, 2);
  tester.pumpView(SizedBox{});
  // Removing the builder unsubscribes it from the observable.
  EXPECT_FALSE(count.hasListeners());
}

class Session : public engine::ChangeNotifier {
 public:
  std::string user;
  void signIn(std::string name) {
    user = std::move(name);
    // Listeners are notified only after user has changed, so a watcher that rebuilds reads the new
    // name.
    notifyListeners();
  }
};

struct Api {
  int id = 0;
};

TEST(ProviderView, CreatesOnFirstLookupAndRebuildsWatchers) {
  int created = 0;
  int watcherBuilds = 0;
  int readerBuilds = 0;
  std::string watched;
  auto session = std::make_shared<Session>();
  // The outer builder watches Session and so rebuilds on each notify; the inner one reads Api
  // without watching and checks that no int is provided above it.
  ViewRef body = Builder{.builder = [&](BuildContext& context) -> ViewRef {
    ++watcherBuilds;
    watched = watch<Session>(context).user;
    return Builder{.builder = [&](BuildContext& inner) -> ViewRef {
      ++readerBuilds;
      EXPECT_EQ(read<Api>(inner).id, 42);
      // maybeRead gives nullptr when no provider of that type is above the context.
      EXPECT_EQ(maybeRead<int>(inner), nullptr);
      return SizedBox{};
    }};
  }};
  ViewTester tester;
  tester.pumpView(Provider<Api>{.create =
                                    [&created](BuildContext&) {
                                      ++created;
                                      return std::make_shared<Api>(Api{42});
                                    },
                                .child = ChangeNotifierProvider<Session>{.value = session, .child = body}});
  // created is already 1 after the first pump because the inner builder's read of Api triggered
  // the create callback during that build.
  EXPECT_EQ(created, 1);
  EXPECT_EQ(watched, "");

  session->signIn("ada");
  tester.pump();
  EXPECT_EQ(watched, "ada");
  // Two builds: the first pump and the rebuild after signIn notified.
  EXPECT_EQ(watcherBuilds, 2);
  EXPECT_EQ(created, 1) << "made once";

  tester.pumpView(SizedBox{});
  // Removing the tree stops the provider listening to session, which this test still owns through
  // its shared pointer.
  EXPECT_FALSE(session->hasListeners());
}

TEST(ProviderView, LazyCreateWaitsForALookup) {
  int created = 0;
  ViewTester tester;
  tester.pumpView(Provider<Api>{.create =
                                    [&created](BuildContext&) {
                                      ++created;
                                      return std::make_shared<Api>();
                                    },
                                .child = SizedBox{}});
  // Nothing below reads Api, so create never runs.
  EXPECT_EQ(created, 0);
}

struct Counter : StatefulView {
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};
class CounterState : public ViewState<Counter> {
 public:
  // The test reads this starting value through the global key to prove it reaches this very state.
  int count = 3;
  ViewRef build(BuildContext&) override { return SizedBox{.width = 20, .height = 20}; }
};
std::shared_ptr<ViewStateBase> Counter::createState() const { return std::make_shared<CounterState>(); }

TEST(GlobalKeys, ReachStateAndBox) {
  GlobalKey<CounterState> key;
  ViewTester tester;
  EXPECT_EQ(key.currentState(), nullptr);
  tester.pumpView(Counter{.key = key});
  ASSERT_NE(key.currentState(), nullptr);
  EXPECT_EQ(key.currentState()->count, 3);
  // The root passes tight constraints, so the 20 by 20 the box asks for becomes the 800 by 600
  // surface.
  EXPECT_EQ(key.currentRenderBox()->size(), (Size{800, 600})) << "tight at the root";
  EXPECT_TRUE(key.currentContext()->mounted());
  tester.pumpView(SizedBox{});
  // Once the keyed view is removed, the key no longer finds a state.
  EXPECT_EQ(key.currentState(), nullptr);
}

}  // namespace
}  // namespace toolkit
