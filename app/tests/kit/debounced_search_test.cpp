// DebouncedSearch on the manual clock, its requests answered by hand: one
// search once the typing has paused, the newest search's answer kept and an
// older one dropped whenever it arrives, a failure shown until the next
// search, and nothing after cancel or destruction.
#include "kit/debounced_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/error.h"
#include "engine/value/value.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;

constexpr auto kDelay = 350ms;

RecordList rowsNamed(const std::string& id) { return {engine::Value::map({{"id", id}})}; }

std::vector<std::string> idsOf(const RecordList& rows) {
  std::vector<std::string> ids;
  for (const engine::Value& row : rows) ids.push_back(row["id"].asString());
  return ids;
}

class DebouncedSearchTest : public ::testing::Test {
 protected:
  // Each request's query, and its answer to give by hand.
  struct Sent {
    std::string query;
    engine::Completer<RecordList> answer;
  };

  DebouncedSearch::Request request() {
    return [this](std::string query) {
      sent.push_back({std::move(query), {}});
      return sent.back().answer.future();
    };
  }

  std::unique_ptr<DebouncedSearch> make() {
    return std::make_unique<DebouncedSearch>(kDelay, request(), [this] { ++changes; });
  }

  void answer(std::size_t index, RecordList rows) {
    sent.at(index).answer.complete(std::move(rows));
    loop.runUntilIdle();
  }

  std::vector<std::string> queries() const {
    std::vector<std::string> out;
    for (const Sent& s : sent) out.push_back(s.query);
    return out;
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  std::vector<Sent> sent;
  int changes = 0;
};

TEST_F(DebouncedSearchTest, TypingSearchesOnceForTheLastTextAfterThePause) {
  auto search = make();
  EXPECT_TRUE(search->searching());  // a picker's first search starts as it shows
  search->queryChanged("n");
  loop.advance(kDelay - 1ms);
  search->queryChanged("ni");
  loop.advance(kDelay - 1ms);
  search->queryChanged(" night\u00A0");
  loop.advance(kDelay - 1ms);
  EXPECT_TRUE(sent.empty());
  loop.advance(1ms);
  EXPECT_EQ(queries(), std::vector<std::string>{"night"});
  loop.advance(10 * kDelay);
  EXPECT_EQ(sent.size(), 1u);

  answer(0, rowsNamed("t1"));
  EXPECT_FALSE(search->searching());
  EXPECT_EQ(idsOf(search->results()), std::vector<std::string>{"t1"});
}

TEST_F(DebouncedSearchTest, SearchNowDropsThePauseStillRunning) {
  auto search = make();
  search->queryChanged("a");
  search->searchNow("b");
  loop.advance(2 * kDelay);
  EXPECT_EQ(queries(), std::vector<std::string>{"b"});
}

TEST_F(DebouncedSearchTest, OnlyTheNewestSearchsAnswerIsShown) {
  struct Case {
    const char* name;
    std::vector<std::size_t> answerOrder;  // of the searches "old" (0) and "new" (1)
  };
  for (const Case& c : {Case{"the older answers last", {1, 0}}, Case{"the older answers first", {0, 1}}}) {
    SCOPED_TRACE(c.name);
    sent.clear();
    auto search = make();
    search->searchNow("old");
    search->searchNow("new");
    const std::vector<std::string> names = {"old-row", "new-row"};
    bool newestAnswered = false;
    for (std::size_t index : c.answerOrder) {
      answer(index, rowsNamed(names[index]));
      newestAnswered = newestAnswered || index == 1;
      // Until the newest search answers, it is still searching, with no rows.
      EXPECT_EQ(search->searching(), !newestAnswered);
      EXPECT_EQ(idsOf(search->results()),
                newestAnswered ? std::vector<std::string>{"new-row"} : std::vector<std::string>{});
    }
  }
}

TEST_F(DebouncedSearchTest, AFailureShowsNoRowsUntilTheNextSearch) {
  auto search = make();
  search->searchNow("");
  answer(0, rowsNamed("t1"));
  search->searchNow("x");
  EXPECT_EQ(idsOf(search->results()), std::vector<std::string>{"t1"});  // the last rows stay meanwhile
  sent.at(1).answer.completeError(engine::Error("refused", engine::Error::Kind::socket));
  loop.runUntilIdle();
  EXPECT_TRUE(search->failed());
  EXPECT_FALSE(search->searching());
  EXPECT_TRUE(search->results().empty());

  search->searchNow("x");  // a retry
  EXPECT_FALSE(search->failed());
  EXPECT_TRUE(search->searching());
  answer(2, rowsNamed("t2"));
  EXPECT_EQ(idsOf(search->results()), std::vector<std::string>{"t2"});
}

TEST_F(DebouncedSearchTest, NothingChangesAfterCancelOrDestruction) {
  auto search = make();
  search->searchNow("a");
  search->queryChanged("ab");
  const int before = changes;
  search->cancel();
  loop.advance(2 * kDelay);
  EXPECT_EQ(sent.size(), 1u);  // the pause was stopped
  answer(0, rowsNamed("late"));
  EXPECT_EQ(changes, before);
  EXPECT_TRUE(search->results().empty());

  search->searchNow("b");
  search->queryChanged("bc");
  search.reset();
  loop.advance(2 * kDelay);
  EXPECT_EQ(sent.size(), 2u);
  const int beforeAnswer = changes;
  answer(1, rowsNamed("late"));  // its owner went: ASan sees any touch
  EXPECT_EQ(changes, beforeAnswer);
}

}  // namespace
}  // namespace quibs
