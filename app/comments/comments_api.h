// CommentsApi: a quib's comments, through the ApiHandler it was made with.
//
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

class CommentsApi {
 public:
  explicit CommentsApi(ApiHandler api) : api_(std::move(api)) {}

  // GET Comments/Feed (`quib_id`): the top-level comments with their
  // replies; an empty list when refused.
  [[nodiscard]] engine::Future<RecordList> getComments(std::string quibId) const;
  // POST Comments/Add: `quib_id`, `text`, and `reply_to` when answering a
  // comment. The new comment (the reply's `data`, which must be an object)
  // when `success` is true and `data` is set; otherwise an empty object.
  [[nodiscard]] engine::Future<engine::Value> sendComment(std::string quibId, std::optional<std::string> replyTo,
                                                          std::string text) const;
  // POST Comments/Delete (`comment_id`): whether `success` is true.
  [[nodiscard]] engine::Future<bool> deleteComment(std::string commentId) const;
  // POST Comments/Like (`quib_id`, `comment_id`), a toggle: whether `success`
  // is true.
  [[nodiscard]] engine::Future<bool> likeComment(std::string quibId, std::string commentId) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
