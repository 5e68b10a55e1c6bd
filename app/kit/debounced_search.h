// DebouncedSearch: what a search field's results show (a picker that finds
// tags, authors or quibs as the user types). A search runs once the typing
// has paused for `delay`; only the newest search's answer is kept, so an
// answer to an older search that arrives after a newer one started is
// dropped, and the results always belong to the field's latest text.
//
//   DebouncedSearch search_{kDelay, [this](std::string q) { return api_().searchTags(std::move(q)); },
//                           [this] { setState(); }};
//   void initState() override { search_.searchNow(""); }   // the first rows
//   void dispose() override { search_.cancel(); }
//   field's onChanged: search_.queryChanged(text);          // after the pause
//   a retry button:    search_.searchNow(text);             // at once
//   build:             search_.searching(), search_.failed(), search_.results()
//
// The query is sent without white space at its ends. A failed search shows
// no rows and failed(); the next search clears it. searching() is true from
// the start until the first answer, as a picker searches as soon as it shows,
// and again while a newer search is out (the last rows stay until its answer).
// `onChanged` is called whenever one of the three changes, also from inside
// searchNow; never after cancel() or destruction, which stop the pause and
// drop every answer still out. The owner (a view state) cancels in dispose.
// Not thread-safe; the UI thread's.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/future.h"
#include "engine/async/timer.h"
#include "services/rest/reply_rules.h"

namespace quibs {

class DebouncedSearch {
 public:
  using Request = std::function<engine::Future<RecordList>(std::string query)>;

  DebouncedSearch(std::chrono::milliseconds delay, Request request, std::function<void()> onChanged);
  DebouncedSearch(const DebouncedSearch&) = delete;
  DebouncedSearch& operator=(const DebouncedSearch&) = delete;
  ~DebouncedSearch();

  // The field's text changed: searches for it once `delay` has passed
  // without another change.
  void queryChanged(std::string query);
  // Searches for `query` now, dropping a pause still running.
  void searchNow(std::string query);
  // Stops the pause and drops the answers still out.
  void cancel();

  [[nodiscard]] const RecordList& results() const;
  [[nodiscard]] bool searching() const;
  [[nodiscard]] bool failed() const;

 private:
  struct State;
  // Awaits one search's answer and shows it if that search is still the
  // newest. Holds the state weakly: the owner may go while the request is out.
  static engine::Future<void> takeAnswer(std::weak_ptr<State> weak, int search, engine::Future<RecordList> request);

  std::chrono::milliseconds delay_;
  // Shared with the answers still out, which hold it weakly.
  std::shared_ptr<State> state_;
  engine::Timer pause_;
};

}  // namespace quibs
