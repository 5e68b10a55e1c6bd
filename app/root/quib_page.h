// QuibPageBody: the page of a quib's short link ("/listen/<shortUrl>"): the
// quib, then the service's recommendations for it, in the feed pager on the
// shared player.
//
//   QuibPageBody{.shortUrl = "a1b2"}
//
// When first shown it takes the shared player (AudioService::player()) and
// starts its one load: FeedApi::getQuibByShortUrl, then
// FeedApi::getRecommendations for the same link, on the ApiHandler of the
// app's scope. Its quibs are the quib followed by the recommendations as the
// service ordered them. Until they are there it shows a centred spinner;
// then the feed pager (QuibsFeed) over them on that player, from the
// first, with no change callback, no load-more and no refresh. The list is kept across
// rebuilds; a new page loads anew.
//
// A quib the service does not give (no such link, a time-out, a refused
// offline prompt) shows the failed state, whose retry loads anew; failed
// recommendations leave the quib alone.
#pragma once

#include <memory>
#include <string>

#include "services/audio/audio_service.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct QuibPageBody : toolkit::StatefulView {
  std::string shortUrl;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
