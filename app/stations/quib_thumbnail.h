// QuibThumbnail: the card lists show for one quib: its cover, title, author
// (or description), counters and, in the owner's view, its moderation
// status with an edit and delete menu. A tap plays the quib in the mini
// player, starting a queue made of the list the card sits in.
//
//   QuibThumbnail{.quib = record, .queue = records}
//   QuibThumbnail{.quib = record, .source = "profile", .ownerView = true}
//
// - cover: 56 × 56, the picture at the API base address + `artwork_url`
//   when that is not empty (the theme's default artwork when it fails),
//   else the default artwork.
// - title: `title`, or "Unnamed" when null. Second line: `description`
//   when `source` is "profile", else user.display_name (user.username when
//   display_name is null); not shown when empty.
// - report button: not in the owner's view, and only on other people's
//   quibs (signed out, on every quib); opens the report sheet.
// - owner's view: the pending-edit badge, a menu with Edit (approved only)
//   and Delete (confirmed; the outcome is not shown), and for a status other
//   than "approved" a status row; a rejected quib's row has Edit (for the
//   reasons "cover", "rules", "other") and Delete (confirmed, the outcome
//   shown in an alert).
// - counters: plays, likes, comments, shares, bookmarks, each the value read
//   as a whole number (else 0), written in full.
// - tap: nothing for a status other than "approved"; else the queue from
//   this quib, or this quib alone when it has a `file_url`, or its
//   single-quib page ("/listen/" + short_url).
#pragma once

#include <optional>
#include <string>

#include "engine/value/value.h"
#include "services/rest/reply_rules.h"
#include "toolkit/core/view.h"

namespace quibs {

struct QuibThumbnail : toolkit::StatelessView {
  // The quib record (QuibRecord).
  engine::Value quib;
  // The list the card sits in: "profile" shows the description as the
  // second line; other values change nothing.
  std::optional<std::string> source;
  bool ownerView = false;
  // Played from this quib on a tap; may be empty.
  RecordList queue;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
