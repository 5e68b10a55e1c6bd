// Comments: the thread of a quib, new comments and answers, likes and deletion.
#include <algorithm>

#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/moderation.h"
#include "store/queries.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// The limit is counted in characters as utf8Length measures them, not in bytes, and it applies to
// the text after trimming.
constexpr size_t kMaxCommentChars = 1000;

// Resolves quib_id to a quib that may be read and commented on: it must exist, be approved and be
// visible to the caller. Any failure returns null, which every caller turns into notFound, so a
// hidden quib looks the same as a missing one.
Quib* commentableQuib(const Call& call, ServiceContext& context) {
  Quib* quib = context.store.quib(call.get("quib_id"));
  if (quib == nullptr || quib->status != "approved" || !quibVisible(context.store, *quib, call.userId)) {
    return nullptr;
  }
  return quib;
}

// Top-level comments newest first, each with its answers oldest first.
Reply feed(Call& call, ServiceContext& context) {
  Quib* quib = commentableQuib(call, context);
  if (quib == nullptr) return notFound();
  std::vector<const Comment*> top;
  for (const auto& comment : context.store.data().comments) {
    // Only top-level comments (empty replyTo) are gathered. Deleted ones are skipped, and so are
    // those where either the caller or the author has blocked the other.
    if (comment.deleted || comment.quibId != quib->id || !comment.replyTo.empty()) continue;
    if (blockedBetween(context.store, call.userId, comment.userId)) continue;
    top.push_back(&comment);
  }
  // stable_sort keeps store order among comments with the same createdAt, so the feed's order is
  // repeatable.
  std::stable_sort(top.begin(), top.end(),
                   [](const Comment* a, const Comment* b) { return a->createdAt > b->createdAt; });
  Json list = Json::array();
  const View view = viewOf(call, context);
  for (const Comment* comment : top) list.push_back(commentRecord(view, *comment));
  return Reply::data(list);
}

Reply add(Call& call, ServiceContext& context) {
  Quib* quib = commentableQuib(call, context);
  if (quib == nullptr) return notFound();
  const std::string text = trim(call.get("text"));
  // Text that is only whitespace trims to empty and is refused, as is text over 1000 characters.
  if (text.empty() || utf8Length(text) > kMaxCommentChars) return Reply::refuse("invalid_value");
  const Comment* answered = nullptr;
  // An absent or empty reply_to makes a top-level comment. Otherwise the answered comment must
  // exist in the same quib. It may itself be an answer, so answers can nest.
  if (call.has("reply_to") && !call.get("reply_to").empty()) {
    answered = context.store.comment(call.get("reply_to"));
    if (answered == nullptr || answered->quibId != quib->id) return notFound();
  }
  Comment comment;
  comment.id = context.store.nextId("comment", 20001);
  comment.quibId = quib->id;
  comment.userId = call.userId;
  comment.text = text;
  comment.replyTo = answered ? answered->id : "";
  comment.createdAt = call.now;
  // The answered author is copied out before push_back, so later steps do not rely on the answered
  // pointer once the comment list has grown.
  const std::string answeredAuthor = answered ? answered->userId : "";
  context.store.data().comments.push_back(comment);
  context.store.markChanged();
  // The quib's author is always notified of the comment. The answered author gets a separate reply
  // notice only when they are someone else, so one comment never sends both notices to the same
  // person.
  notify(context.store, {quib->userId, "comment", call.userId, quib->id, ""}, call.now);
  if (!answeredAuthor.empty() && answeredAuthor != quib->userId) {
    notify(context.store, {answeredAuthor, "reply", call.userId, quib->id, ""}, call.now);
  }
  // back() is the comment pushed above, read from the store rather than from the local copy.
  return Reply::data(commentRecord(viewOf(call, context), context.store.data().comments.back()));
}

Reply like(Call& call, ServiceContext& context) {
  Comment* comment = context.store.comment(call.get("comment_id"));
  // The optional quib_id must match the comment's quib; a mismatch is answered as not found.
  if (comment == nullptr || (call.has("quib_id") && comment->quibId != call.get("quib_id"))) return notFound();
  Quib* quib = context.store.quib(comment->quibId);
  if (quib == nullptr || !quibVisible(context.store, *quib, call.userId)) return notFound();
  // toggle's result is used as the new state: true when the like was added, false when it was
  // removed. Only an added like notifies the comment's author.
  const bool liked = toggle(context.store.data().commentLikes, call.userId, comment->id, call.now);
  context.store.markChanged();
  if (liked) notify(context.store, {comment->userId, "comment_like", call.userId, quib->id, ""}, call.now);
  return Reply::ok({{"liked", liked}, {"likes", countTo(context.store.data().commentLikes, comment->id)}});
}

// Marks the comment deleted, and recursively every live comment whose replyTo names it, so a whole
// chain of nested answers disappears. Comments already deleted are neither re-marked nor descended
// into.
void removeWithAnswers(DataStore& store, const std::string& id) {
  for (auto& comment : store.data().comments) {
    if (comment.deleted) continue;
    if (comment.id == id)
      comment.deleted = true;
    else if (comment.replyTo == id)
      removeWithAnswers(store, comment.id);
  }
}

Reply remove(Call& call, ServiceContext& context) {
  Comment* comment = context.store.comment(call.get("comment_id"));
  // Only the author may delete; anyone else gets the same not-found reply as for a missing
  // comment.
  if (comment == nullptr || comment->userId != call.userId) return notFound();
  removeWithAnswers(context.store, comment->id);
  context.store.markChanged();
  return Reply::ok();
}

}  // namespace

void addCommentRoutes(ActionTable& table) {
  table.add("Comments", "Feed", kQuery, Access::anyone, feed);
  table.add("Comments", "Add", kJson, Access::signedIn, add);
  table.add("Comments", "Like", kJson, Access::signedIn, like);
  table.add("Comments", "Delete", kJson, Access::signedIn, remove);
}

}  // namespace quibs_service
