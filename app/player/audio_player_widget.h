// AudioPlayerWidget: the full-screen page of one quib in the feed pager: the
// blurred cover behind everything, a square card that turns between its
// sides (cover, transcript, spectrum), the title, author, description and
// tags, the seek bar and the transport controls of the shared player, and
// the quib's action buttons.
//
//   AudioPlayerWidget{.post = quib, .player = &audio.player(), .key = Key(id)}
//
// Layout, from the window (MediaQuery) and the space inside the safe area
// (W0 × H0; the bottom inset counts only in the wide layout):
// - wide when the window is at least 720 wide and wider than high,
//   otherwise compact; scale s = clamp(min(W0, H0) / 390, 0.8, 1.6),
//   margin P = 16·s.
// - compact: the card (hero mode: the card rounds, shadows and clips the
//   sides) at the top, left of a column of action buttons 64·s wide (top
//   right in every language); an information panel anchored at the
//   bottom, blurred and tinted, that grows with an expanded description and
//   scrolls what does not fit. The card is as large as the width beside
//   the actions and the height above the panel allow; a panel taller than
//   half the page overlaps it instead of shrinking it further.
//
//         ┌──────────────────────────┐
//         │  ┌──────────────┐    o   │   card: a square T + 16·s′ from
//         │  │     card     │    o   │   the top; actions: 64·s wide, P
//         │  │              │    o   │   from the top and the right edge
//         │  └──────────────┘    o   │
//         │╭────────────────────────╮│   panel: tint 0.35 (0.6 expanded),
//         ││ title, author, seek bar││   blur σ 20, top corners 20; size
//         ││ controls, description  ││   and tint animate 350 ms
//         ││ tags                   ││
//         └┴────────────────────────┴┘
//
// - wide: inside a margin P, at most 1100 wide and centred, a row of the
//   card (framed mode: each side frames itself), 40·s apart from a column
//   of title, author, description, tags, seek bar, controls and the action
//   bar; the card is a square of at most clamp(min(0.92·H, 0.46·W), 220,
//   560). Card and column are centred vertically.
//
// The card shows side `sideIndex` modulo the sides there are: the cover
// always, the transcript when the record's `transcript` holds a map, the
// spectrum always; a tap turns to the next side, the old side fading into
// the new one over 400 ms. A record's `artwork_url` that is absent or blank
// is no cover (coverPathOf): the cover side and the backdrop show the
// default picture for the theme at once, with no request for it first.
//
// Keyboard, in the wide layout only (the page takes the keyboard focus when
// it is shown there, and again whenever it is on top again after a sheet or
// a page above it went): Space pauses or plays once per press (a held key's
// repeats do nothing); the right and left arrows, also repeating, seek 10 s
// forward or back, clamped to 0 and the item's duration when known. Keys
// with Ctrl, Alt or Meta held pass on.
//
// The record (`post`) is shared with the pager and edited in place by the
// views inside (follow state, action counts); it is read afresh on every
// build. A rebuild with a different record object shows it and collapses
// the description; the side shown stays. The page never loads or replaces
// the play queue.
#pragma once

#include <memory>

#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct AudioPlayerWidget : toolkit::StatefulView {
  // The QuibRecord, shared with the pager.
  engine::Value post;
  // Not owned, never null: the shared player, which outlives every page.
  engine::AudioPlayer* player = nullptr;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// Starts loading into the image cache the pictures a page of `quib` under
// `context` shows (its backdrop and its cover, or the default picture), so
// that a page built later, as the pager turns to it, draws them in its
// first frame instead of the bare page colour.
void preloadPagePictures(toolkit::BuildContext& context, const engine::Value& quib);

}  // namespace quibs
