// NowPlayingPager: the now-playing sheet's vertical pager over a list of
// quib records, bound to the shared player, one full page per playable
// record (a non-empty "file_url"), in list order.
//
//   NowPlayingPager{.quibs = list, .player = &AudioService::player(), .initialIndex = i,
//                   .key = Key(queueSignatureOf(*list))}
//
// It starts on `initialIndex` clamped to the playable records and, after
// its first frame, binds the player once:
// - the player holds exactly these records (its media ids equal their ids,
//   in order) and is not idle: it takes the player over as it is (nothing
//   stopped or reloaded), publishes the list (AudioService::publishQueue)
//   and turns to the player's current item;
// - otherwise it replaces the queue through AudioService's job chain
//   (generation rule): stop, load the records' sources at the page shown
//   with a new ForwardOnlyShuffleOrder, write the queue's signature, publish,
//   go to the page shown by then, apply the speed and shuffle settings, and
//   play when autoplay is on. A load that fails or is superseded leaves the
//   pages as they are.
// Turning to a page (a swipe, the wheel) seeks the player to the start of
// that item through the chain, and plays it when autoplay is on; only the
// latest turn acts, and only while the player still holds these records.
// When the player moves to another item by itself (an item ended, next or
// previous pressed), the pager turns to it: animated (300 ms) at speeds up
// to 1.0, at once above; not while the user drags or its own seek runs,
// catching up when the scroll ends. Every change of the speed setting is
// applied to the player while the pager is shown.
//
// A page shows the record's blurred cover behind its cover picture, title,
// author, the seek bar and the transport controls of the shared player.
// The pager takes no new parameters while it lives: a new list needs a new
// key.
#pragma once

#include <memory>

#include "core/audio/audio_service.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct NowPlayingPager : toolkit::StatefulView {
  QuibList quibs;
  // Not owned, never null: the shared player.
  engine::AudioPlayer* player = nullptr;
  // The page to show first, clamped to the playable records.
  int initialIndex = 0;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
