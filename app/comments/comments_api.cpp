/*
 * Wraps the four Comments requests on the ApiHandler the object holds. Each reply goes through
 * applyRule with a rule that turns it into the call's result. Feed is a plain request; Add, Delete
 * and Like are posts.
 */
#include "comments/comments_api.h"

#include "services/rest/api_handler.h"

namespace quibs {

using engine::Future;
using engine::Value;

Future<RecordList> CommentsApi::getComments(std::string quibId) const {
  auto reply = api_.request("Feed", "Comments", {.params = Value::map({{"quib_id", quibId}})});
  return applyRule(std::move(reply), dataList);
}

Future<Value> CommentsApi::sendComment(std::string quibId, std::optional<std::string> replyTo, std::string text) const {
  const Value params = Value::map({{"quib_id", quibId}, {"text", text}});
  // `reply_to` is only sent when answering a comment; a top-level comment leaves it out.
  if (replyTo) params.set("reply_to", *replyTo);
  auto reply = api_.request("Add", "Comments", {.params = params, .isPost = true});
  return applyRule(std::move(reply), [](const Value& r) {
    const Value& data = r["data"];
    // An empty map means a refusal, and the sheet shows its send error for it.
    if (!isSuccess(r) || data.isNull()) return Value::map();
    // Data that is present but not an object fails the future with the exception from
    // unexpectedData.
    if (!data.isMap()) std::rethrow_exception(unexpectedData());
    // The new comment itself: the reply is not kept.
    return data;
  });
}

Future<bool> CommentsApi::deleteComment(std::string commentId) const {
  auto reply = api_.request("Delete", "Comments", {.params = Value::map({{"comment_id", commentId}}), .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

Future<bool> CommentsApi::likeComment(std::string quibId, std::string commentId) const {
  auto reply = api_.request("Like", "Comments",
                            {.params = Value::map({{"quib_id", quibId}, {"comment_id", commentId}}), .isPost = true});
  return applyRule(std::move(reply), isSuccess);
}

}  // namespace quibs
