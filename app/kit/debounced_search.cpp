/*
 * Implements the debounce with a timer and a generation counter held in a shared State.
 * queryChanged restarts the timer, and searchNow bumps the counter and starts the request.
 * takeAnswer applies an answer only if its number is still the newest. cancel also bumps the
 * counter, so every answer still out becomes stale.
 */
#include "kit/debounced_search.h"

#include <utility>

#include "services/utils/text.h"

namespace quibs {

struct DebouncedSearch::State {
  Request request;
  std::function<void()> onChanged;
  RecordList results;
  bool searching = true;
  bool failed = false;
  // The newest search's number; an answer to any other is dropped.
  int newest = 0;
};

DebouncedSearch::DebouncedSearch(std::chrono::milliseconds delay, Request request, std::function<void()> onChanged)
    : delay_(delay),
      state_(std::make_shared<State>(State{.request = std::move(request), .onChanged = std::move(onChanged)})) {}

DebouncedSearch::~DebouncedSearch() { cancel(); }

void DebouncedSearch::queryChanged(std::string query) {
  pause_.cancel();
  // Cancelling the previous timer first restarts the pause on every keystroke. Capturing this
  // relies on the destructor cancelling the timer.
  pause_ = engine::Timer::start(delay_, [this, query = std::move(query)] { searchNow(query); });
}

void DebouncedSearch::searchNow(std::string query) {
  pause_.cancel();
  // Example: searches 1 and 2 are both out, so newest is 2. When answer 1 arrives it no longer
  // matches and is dropped, even if it comes after answer 2.
  const int search = ++state_->newest;
  state_->searching = true;
  state_->failed = false;
  if (state_->onChanged) state_->onChanged();
  engine::unawaited(takeAnswer(state_, search, state_->request(trimWhitespace(query))));
}

void DebouncedSearch::cancel() {
  pause_.cancel();
  // Bumping the counter without starting a search makes every outstanding number stale. The flags
  // and rows stay as they were.
  ++state_->newest;
}

const RecordList& DebouncedSearch::results() const { return state_->results; }
bool DebouncedSearch::searching() const { return state_->searching; }
bool DebouncedSearch::failed() const { return state_->failed; }

engine::Future<void> DebouncedSearch::takeAnswer(std::weak_ptr<State> weak, int search,
                                                 engine::Future<RecordList> request) {
  RecordList rows;
  bool failed = false;
  try {
    rows = co_await request;
  } catch (...) {
    // Shown as failed, with no rows.
    failed = true;
  }
  // If the owner has been destroyed, the State is gone and the lock fails, so the answer is
  // dropped without touching freed memory.
  const std::shared_ptr<State> state = weak.lock();
  if (!state || search != state->newest) co_return;
  state->results = std::move(rows);
  state->searching = false;
  state->failed = failed;
  if (state->onChanged) state->onChanged();
}

}  // namespace quibs
