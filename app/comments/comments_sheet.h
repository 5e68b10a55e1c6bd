// The comments sheet: the threaded comments of one quib, where the user
// writes a comment, answers one, likes one, deletes an own one or reports
// someone else's (the rows, CommentThumbnail, report by themselves).
//
//   showCommentsModal(context, quibId);          // comments/comments_opener.h
//
// Top to bottom, in a column at most 0.85 of the window's height and
// otherwise as small as its content: a grabber, the title with the number of
// comments in the whole tree (once loaded and not empty), a divider, then a
// spinner while the first load runs, the empty state when there is nothing,
// the failed state with its retry after a failed load, or the thread with
// pull-to-refresh (a failed pull keeps the thread shown); at the
// bottom the composer (the reply banner when answering, the field of one to
// four lines, the send button), lifted above an on-screen keyboard.
//
// The thread: each comment's answers follow it, indented 14 px with a thin
// rule and 14 px more down to depth 4; deeper answers line up under their
// parent. The records are the service's maps, changed in place (likes,
// added answers, removed comments). Sending, liking and deleting follow the
// service's answer: a failed send keeps the text and shows
// S::error_send_comment; a like shows at once and is taken back when the
// service refuses it (S::error_occurred); a delete asks first and removes
// the comment with all its answers once the service agrees.
// While a send, or a like or delete of one comment, is on its way, the same
// action again does nothing: two quick taps send one request.
//
// The sheet does not check the session: a signed-out user may write and
// like, and the service's refusal takes the failure path. Ctrl+Enter in the
// field sends as the send button does. Texts longer than kMaxCommentLength
// characters cannot be typed; the field counts down from 100 before it.
//
// Probe keys: comments.loading, comments.empty, comments.failed, comments.count, comments.list,
// comments.node#id, comments.answers#id (the answers' block of a comment),
// comments.field, comments.send, comments.reply_banner, comments.reply_close.
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/view.h"

namespace quibs {

// The longest comment the service takes, in characters.
inline constexpr int kMaxCommentLength = 1000;

struct CommentsSheet : toolkit::StatefulView {
  // The quib whose comments are shown.
  std::string quibId;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
