// QuibActionsWidget: the buttons shown with a playing quib: like, comments,
// bookmark, share and report, each counted action with its count under its
// button. The player page shows it as a column beside the quib's card
// (compact layout) or as a row below it (wide layout).
//
//   QuibActionsWidget{.quib = post, .axis = Axis::vertical}
//
// The record. When the state is made it takes a shallow copy of `quib`
// (kept for its life: a new record handed to the same bar is not picked
// up). The nested `actions` and `stats` maps stay shared with the caller,
// so the defaults below and every later flip land in the maps the pager,
// the page and the audio service hold; where either is missing or null the
// copy gets a new map of its own that the caller never sees. Defaults:
// actions.liked / bookmarked / shared false when null, stats.likes /
// comments / bookmarks / shares 0 when null.
//
// Sizes: the button is 0.1 × the window's shorter side, clamped to 36 … 56;
// the scale k = button / 40; icons 20·k, counts 13·k under their buttons.
// Items are 4 apart in the column, 16 apart in the row.
//
// Items in order: like, comments, then bookmark, share and report (report
// left out on the viewer's own quib: signed in and user.username, as text,
// is the signed-in user's name), or, in a column in a window under 700
// high, one "more" button whose menu holds save / remove from saved, share
// and report (the last one apart, in red, also left out on the own quib).
// The row is as wide as its items; the column spreads them evenly over the
// height it is offered and shrinks as a whole when they do not fit.
//
// An active action (its flag exactly true) is a filled circle of the ink
// colour with the filled glyph in the page colour; otherwise a round glass
// button with the outlined glyph. Comments are never active.
//
// Actions:
// - like, bookmark: signed out, they open the sign-in sheet and send
//   nothing. Signed in, Quibs/Like or Quibs/Bookmark for the quib's id.
// - share (signed in or not): opens the share sheet; only a share that the
//   system dialog reported as done (the sheet closed with true) sends
//   Quibs/Share. A copied link or a dismissed sheet sends nothing.
// - comments: the comments sheet of the quib; report: the report sheet for
//   ("quib", id), which itself sends a signed-out user to sign-in.
// A reply whose `success` is exactly true flips the flag and, when the
// count is an integer, moves it by one (down when the flag was set, up
// otherwise); share flips `shared` / `shares` the same way, as the service
// toggles the listener's share. Nothing changes before the reply. Any other
// reply or a failure shows the error alert and leaves the record as it
// was. Each tap sends its own request; replies that arrive after the bar
// left the screen, and sheets that close after it, are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/value/value.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace quibs {

struct QuibActionsWidget : toolkit::StatefulView {
  // The QuibRecord the buttons act on.
  engine::Value quib;
  toolkit::Axis axis = toolkit::Axis::vertical;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// The actions that send a request. The name is the action handed to
// QuibActionsApi::action and the stem of the record keys it flips.
enum class QuibActionType { like, bookmark, share };

// "like", "bookmark", "share".
[[nodiscard]] std::string_view nameOf(QuibActionType type);

// A count as the bar writes it: under 1,000 (negative ones too) the plain
// number; up to 999,999 the thousands, and from 1,000,000 the millions, as
// a double with no decimal when whole and otherwise one, rounded to the
// nearest tenth from the double's exact value (ties away from zero), then
// "K" or "M": 1000 → "1K", 1049 → "1.0K", 1050 → "1.1K", 999999 →
// "1000.0K", 2000000 → "2M".
[[nodiscard]] std::string formatNumber(std::int64_t count);

}  // namespace quibs
