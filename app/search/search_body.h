// SearchBody: the page of "/search" (the Search tab; the wide home feed's
// search field leads here with its text as `q`).
//
//   SearchBody{.query = "jazz", .key = Key("search-jazz")}
//
// A search field floats over a scrolling list of two sections:
// - suggestions: chips of Search/Suggest for the text typed (the popular
//   searches, headed "Popular searches", while it is empty), asked for 300 ms
//   after the last keystroke; a chip opens its tag's feed, author's profile or
//   quib's page.
// - results: for a submitted query the matching quibs, authors, stations and
//   tags (Search/All) in groups, or "Nothing found"; without one the
//   "Discover" selection (Search/Suggestions). Submitting the field (its
//   search key) asks for both; typing never asks for results, except that
//   clearing the field brings Discover back.
// The trimmed `query` is searched at once, as if submitted. Each section
// shows only its newest request, so a late reply to an older one is never
// shown; the results show the spinner until the answer to their newest
// request (the chips keep the last answer meanwhile). A failed suggestion request shows no chips; a failed results
// request the error view with Retry (the results alone again), with the
// rate-limit text when the service refused for too many requests. A pull
// asks for both again and keeps what is shown when the results fail.
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/view.h"

namespace quibs {

struct SearchBody : toolkit::StatefulView {
  // The route's query; may be empty.
  std::string query;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
