// FeedBody: the home feed ("/feed", the shell's first tab): the tag chips
// over the feed pager of the home feed's quibs, on the shared player.
//
//   FeedBody{.player = &audio.player()}
//
// Loading. When it first resolves its surroundings the screen takes the
// content language (the interface locale's language code, kept for the
// screen's life), starts listening to FeedModeController::mode and loads
// the home result: the tags (FeedApi::getTags for the language) and the
// first page of quibs (FeedApi::getQuibs: the selected tag, the language,
// the effective mode's name, page 1), asked for together; the result waits
// for both, and the first failure of the two is the load's. The effective mode is the stored mode
// while a user is signed in, mixed otherwise; signing in or out reloads
// nothing by itself. Each first page sets FeedModeController::
// hasSubscriptions; signed out or without subscriptions, a stored mode other
// than mixed is set to mixed after the frame, which reloads once more.
//
// The home-feed cache (HomeFeedCache, the run's, read from the tree)
// outlives the screen: the last result (tags, quibs and
// its feed key "<tag>|<language>|<mode>|<refresh counter>"), the page last
// loaded and whether more pages may come. A load whose key equals the
// cached one while the player, not idle, still plays exactly the cached
// playable quibs takes the cached result without a request, so coming back
// to the feed goes on playing where it was.
//
// - More: the pager's onLoadMore asks for the next page of its list while
//   more may come (one request at a time); an empty or failed page ends the
//   paging; a page advances the page number even when all its quibs are
//   already loaded, and only new ids reach the pager and the cache. A reply
//   for a list that another load replaced meanwhile is dropped.
// - Refresh (the pager's pull, the empty and error states' pull and
//   button): a new refresh counter, so the tags and the first page are
//   asked for again for the selected tag, and the pager is replaced.
// - Tag chips: the all chip reloads with the tags already there; a tag chip
//   asks for its first page: with quibs it becomes the selection, empty it
//   opens the tag-empty sheet and the feed and selection stay. Of quick
//   taps the last one wins, and of loads under way the latest one (a chip,
//   a pull, a mode change) is what shows and what the cache keeps.
// - A mode change clears the selected tag and reloads.
// - Layout: wide at 900 or more across and wider than high: the search
//   field (centred, top inset + 8, at most 420 wide; Enter goes to
//   "/search?q=<text>" with the text trimmed, or "/search" when blank) and
//   the feed-mode pill (16 from the left, top inset + 12), the chips at top
//   inset + 64; compact: the chips at top inset + 8, no search field and no
//   pill (the shell's top bar has it). These layers keep within the side
//   insets (the shell's side bar), as the pages do. The pager gets a top
//   inset of the screen's + 40 (+ 56 wide) and is keyed by the result (its
//   feed key and the load that made it): a list fetched again, by a chip or
//   a pull, gets a new pager, which shows and plays it.
// - States (LoadView): a spinner until the first result; while another
//   result loads the last one stays; an empty tag or quib list shows the
//   empty state, a failed load (the tags' or the first page's request) the
//   failed state, both in AppRefreshMessage with a button that refreshes. A
//   failed refresh keeps what is shown.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "feed/feed_mode_controller.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace toolkit {
class ViewBinding;
}

namespace quibs {

class ApiHandler;
struct HomeFeedCache;

struct FeedBody : toolkit::StatefulView {
  // Not owned, never null: the shared player, which outlives the screen.
  engine::AudioPlayer* player = nullptr;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;

  // Asks for the home result of no tag, `language` (the content language
  // the screen will take; sent when given) and `mode` (the effective mode)
  // before the screen exists, so that the requests overlap the rest of the
  // start-up. The next load of the home result without a tag under the same
  // feed key (with no quib published meanwhile) takes it, its failure
  // included; a load under another key drops it. With `pictures`, the first
  // playable quib's cover goes into its picture cache as soon as the first
  // page is in, asked for as the page will show it (at its natural size,
  // at the view's pixel ratio), so that the page shows it in its first
  // frame. What was asked for waits in `cache`, the run's.
  static void prefetchHome(HomeFeedCache& cache, const ApiHandler& api, std::optional<std::string> language,
                           FeedMode mode, toolkit::ViewBinding* pictures = nullptr);
};

}  // namespace quibs
