// SearchApi: search across quibs, authors, stations and tags, suggestions.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

class SearchApi {
 public:
  explicit SearchApi(ApiHandler api) : api_(std::move(api)) {}

  // GET Search/All (`q`, `limit` "8"): a map with exactly the keys `quibs`,
  // `authors`, `stations`, `tags`, in this order, each a list. A key holds
  // the items of its list in `data` when `success` is true and `data` is an
  // object; otherwise it is empty. Items must be objects.
  [[nodiscard]] engine::Future<engine::Value> searchAll(std::string query) const;
  // GET Search/Quibs, Search/Authors, Search/Tags (`q`, `limit` 5): data
  // list.
  [[nodiscard]] engine::Future<RecordList> searchQuibs(std::string query) const;
  [[nodiscard]] engine::Future<RecordList> searchAuthors(std::string query) const;
  [[nodiscard]] engine::Future<RecordList> searchTags(std::string query) const;
  // GET Search/Suggestions (`limit` "10", `sort` "random"): when `success`
  // is true the items of `data`, which must be a list of objects (anything
  // else fails); otherwise an empty list.
  [[nodiscard]] engine::Future<RecordList> getSuggestions() const;
  // GET Search/Suggest (`q`, `limit` "8"): data list.
  [[nodiscard]] engine::Future<RecordList> suggestQueries(std::string query) const;

 private:
  engine::Future<RecordList> search(std::string kind, std::string query) const;

  ApiHandler api_;
};

}  // namespace quibs
