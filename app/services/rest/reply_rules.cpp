/*
 * Implements the reply rules. Each takes the decoded reply, checks the success flag and the kind
 * of `data`, and returns items, a copy or a refusal value, or throws the format error from
 * unexpectedData.
 */
#include "services/rest/reply_rules.h"

#include <memory>

#include "engine/error.h"
#include "engine/value/readers.h"

namespace quibs {

using engine::Value;

bool isSuccess(const Value& reply) { return engine::isTrue(reply["success"]); }

RecordList objectItems(const Value& list) {
  RecordList items;
  // Any non-list, null included, fails.
  if (!list.isList()) std::rethrow_exception(unexpectedData());
  items.reserve(list.size());
  for (const Value& item : *list.asList()) {
    if (!item.isMap()) std::rethrow_exception(unexpectedData());
    // Each item is the reply's own map, not a copy.
    items.push_back(item);
  }
  return items;
}

RecordList dataList(const Value& reply) {
  const Value& data = reply["data"];
  if (!isSuccess(reply) || !data.isList()) return {};
  return objectItems(data);
}

RecordList dataListOrObject(const Value& reply) {
  const Value& data = reply["data"];
  // A successful object `data` becomes a one-item list; anything else falls through to dataList's
  // rules.
  if (isSuccess(reply) && data.isMap()) return {data.shallowCopy()};
  return dataList(reply);
}

RecordList dataItems(const Value& reply) {
  const Value& data = reply["data"];
  if (!isSuccess(reply) || !data.isList()) return {};
  return data.asList()->items();
}

std::optional<Value> replyCopy(const Value& reply) {
  if (!isSuccess(reply)) return std::nullopt;
  return reply.shallowCopy();
}

Value toListValue(RecordList items) { return Value(std::make_shared<engine::ValueList>(std::move(items))); }

void setIfNotEmpty(const Value& params, std::string_view key, const std::optional<std::string>& value) {
  // An empty text counts as not given.
  if (value && !value->empty()) params.set(key, *value);
}

std::exception_ptr unexpectedData() {
  return std::make_exception_ptr(engine::Error("Unexpected data in reply", engine::Error::Kind::format));
}

}  // namespace quibs
