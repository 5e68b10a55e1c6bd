// CommentThumbnail: one comment row of the comments sheet: the author's
// avatar, name, user name and the comment's age, its text in full, a Reply
// button, the owner's delete button or a report button, and a like button
// with the like count.
//
//   CommentThumbnail{.comment = record, .onReply = [this, record] { onReply_(record); },
//                    .onLike = ..., .onDelete = ..., .isReply = depth > 0}
//
// It holds no state and never changes the record: the sheet rebuilds it
// after every change and runs every action but reporting, which it does
// itself (showReportSheet with the comment's id and "comment"; a signed-out
// user is asked to sign in there).
//
// Layout, in reading order, top-aligned, 8 px above and below (6 for an
// answer): the avatar (radius 18, 15 for an answer); 12 px; a column with
// the name line (the shown name 13.5 px bold; "@user name" when it differs
// from the shown name; "· age" when there is an age; the last two 12 px in
// the ink at alpha 0.45; 6 px apart, wrapping), 3 px, the text (14 px, line
// height 1.32), 6 px, the action line (Reply … delete or report); 8 px; the
// like button (a heart above the count: filled red 0xFFFF3B57 when liked,
// else an outline in the ink at 0.7 with the count at 0.55; no number at 0).
//
// Probe keys, by the comment's id: comment.row, comment.avatar,
// comment.reply, comment.like, comment.delete, comment.report.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/value/value.h"
#include "services/settings/app_config.h"
#include "toolkit/core/view.h"

namespace quibs {

struct CommentThumbnail : toolkit::StatelessView {
  // A CommentRecord; read, never changed here.
  engine::Value comment;
  std::function<void()> onReply;
  std::function<void()> onLike;
  // Offered only on the user's own comments (`is_owner`).
  std::function<void()> onDelete;
  // An answer below the top level: a more compact row.
  bool isReply = false;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// The address of a comment author's picture, or none. The author's `avatar`
// as a text that is not blank is the service's own address for it: an
// http(s) address is taken as it is, a path without a scheme is joined to
// `config`'s API base address (the base followed by the path, as picture paths
// are); any other scheme (file:, data:, javascript:, a drive letter) gives
// none, so a reply can never make the app read something local. Otherwise,
// `avatar` true and a non-empty `id` give config.avatarUrlFor(id).
[[nodiscard]] std::optional<std::string> commentAvatarUrl(const AppConfig& config, const engine::Value& author);

// The one character the avatar shows without a picture: the first grapheme
// of the trimmed display name (else of the user name), upper-cased; "?"
// when neither has any.
[[nodiscard]] std::string commentAvatarInitial(const engine::Value& author);

}  // namespace quibs
