// TagFeedScreen: the full-screen player of one tag's quibs, the page of
// "/tag/:id" (the tag chips, search and a profile's interests open it).
//
//   TagFeedScreen{.id = "12", .title = "jazz"}
//
// When first shown it asks the service once for the tag's quibs
// (FeedApi::getQuibs: limit 20, page 1, the tag id; no language, no feed
// mode) on the ApiHandler of the app's scope, and never for a further page.
// Until the answer is there it shows a centred spinner; then:
// - quibs: the feed pager (QuibsFeed) over them on the shared player
//   (AudioService::player()), from the first, with pull-to-refresh and no
//   load-more, keyed by the quibs' ids joined with "," (so a refresh that
//   brings another list gives a fresh pager). A list in which no quib has a
//   file still shows the pager, which then has no pages.
// - none: "No quibs here yet" with its explanation and a "Go back" button
//   (goBack: back when the router can, else to /feed), in a pull-to-refresh
//   message.
// - a failed request: the failed state (AppFailedState) with its retry, in a
//   pull-to-refresh message.
// A pull (on the pager's first page or anywhere on the message) loads again
// from the service and shows the new list when it arrives; a failed reload
// leaves the screen as it was. What arrives after the screen has gone is
// dropped. `title` is the address's "title" (the shell shows it); the
// screen itself does not.
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/view.h"

namespace quibs {

struct TagFeedScreen : toolkit::StatefulView {
  std::string id;
  std::string title;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
