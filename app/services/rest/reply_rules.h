// The rules by which the API wrappers turn a service reply into what their
// callers use, written once.
//
// A reply is the decoded object ApiHandler answers. `success` counts only
// when it is exactly JSON true. Records are shared maps: a rule that "keeps
// the items" hands on the very maps of the reply; a rule that "copies" makes
// a shallow copy (one level), so a caller that edits the copy's members in
// place does not touch the reply it came from. Nested maps stay shared.
//
// A list that must hold objects fails with a format Error on any other item,
// which reaches the wrapper's caller like every other failure (the house
// contract, docs/api-wrappers.md).
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"

namespace quibs {

// A list of records (maps) from a reply.
using RecordList = std::vector<engine::Value>;

// Whether the reply's `success` is exactly true (the "success flag" rule).
[[nodiscard]] bool isSuccess(const engine::Value& reply);

// The items of `list`, each of which must be an object; the maps are shared.
[[nodiscard]] RecordList objectItems(const engine::Value& list);

// "data list": when `success` is true and `data` is a list, its items (each
// an object, shared); otherwise an empty list.
[[nodiscard]] RecordList dataList(const engine::Value& reply);

// "data list or object": as dataList; in addition a `data` object gives a
// list holding one copy of it.
[[nodiscard]] RecordList dataListOrObject(const engine::Value& reply);

// When `success` is true and `data` is a list, its items as they are, of
// whatever kind; otherwise an empty list.
[[nodiscard]] RecordList dataItems(const engine::Value& reply);

// "reply copy": when `success` is true, a copy of the whole reply (these
// calls answer their fields at the top level); otherwise none.
[[nodiscard]] std::optional<engine::Value> replyCopy(const engine::Value& reply);

// A record list as a list Value (for results that are maps of lists).
[[nodiscard]] engine::Value toListValue(RecordList items);

// Request parameters: sets `key` only when `value` is given and not empty.
void setIfNotEmpty(const engine::Value& params, std::string_view key, const std::optional<std::string>& value);

// The failure of a reply whose `data` is not what the call needs.
[[nodiscard]] std::exception_ptr unexpectedData();

// Awaits `reply` and applies `rule` to it; a failure of either reaches the
// returned future.
template <class Rule>
auto applyRule(engine::Future<engine::Value> reply, Rule rule)
    -> engine::Future<std::invoke_result_t<Rule&, const engine::Value&>> {
  const engine::Value decoded = co_await reply;
  co_return rule(decoded);
}

}  // namespace quibs
