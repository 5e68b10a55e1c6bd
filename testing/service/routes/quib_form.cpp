/*
 * Validates and normalises the fields of a quib form, turning them into a QuibForm or a refusal
 * code. readQuibForm checks title, description and language first, then reads tags and the
 * transcript from JSON parameters. Both are read before either result is checked, so tags may be
 * created even when the transcript is refused. readTags looks up each title in the store and adds
 * unknown ones as new lowercase tags, marking the store changed even if the form is later refused.
 */
#include "routes/quib_form.h"

#include <algorithm>

#include "routes/route_helpers.h"
#include "util/text.h"

namespace quibs_service {

namespace {

constexpr size_t kMaxTags = 10;
constexpr size_t kMaxTranscriptLines = 500;

// A missing or blank tags parameter succeeds with no tags. A tags value that does not parse as a
// JSON array fails the whole form.
std::optional<std::vector<std::string>> readTags(const Call& call, DataStore& store) {
  std::vector<std::string> ids;
  if (!call.has("tags") || trim(call.get("tags")).empty()) return ids;
  auto tags = jsonParam(call, "tags");
  if (!tags || !tags->is_array()) return std::nullopt;
  for (const auto& item : *tags) {
    // The create screen sends texts; records echoed back may hold {id, title}.
    std::string title = item.is_string()                                              ? item.get<std::string>()
                        : item.is_object() && item.value("title", Json()).is_string() ? item["title"].get<std::string>()
                                                                                      : std::string();
    title = trim(title);
    // Items that are empty or longer than 40 characters after trimming are skipped rather than
    // refused, as are items that are neither strings nor objects with a string title.
    if (title.empty() || utf8Length(title) > 40) continue;
    Tag* tag = store.tagByTitle(title);
    if (tag == nullptr) {
      store.data().tags.push_back({store.nextId("tag", 1), lowerAscii(title)});
      store.markChanged();
      tag = &store.data().tags.back();
    }
    // Duplicate tags are kept once, and tags beyond the tenth are dropped silently; any new tag
    // records already created for them remain in the store.
    if (std::find(ids.begin(), ids.end(), tag->id) == ids.end() && ids.size() < kMaxTags) ids.push_back(tag->id);
  }
  return ids;
}

std::optional<std::vector<TranscriptLine>> readTranscript(const Call& call) {
  std::vector<TranscriptLine> lines;
  if (!call.has("transcript")) return lines;
  auto transcript = jsonParam(call, "transcript");
  // More than 500 lines fails the form rather than truncating it.
  if (!transcript || !transcript->is_array() || transcript->size() > kMaxTranscriptLines) return std::nullopt;
  for (const auto& item : *transcript) {
    // Every item must be an object with a numeric t and a string text; a single bad item fails the
    // whole transcript.
    if (!item.is_object() || !item.value("t", Json()).is_number() || !item.value("text", Json()).is_string()) {
      return std::nullopt;
    }
    const double t = item["t"].get<double>();
    // t must lie in 0..3600 inclusive, and each line's text is cut to its first 500 characters.
    if (t < 0 || t > 3600) return std::nullopt;
    lines.push_back({t, utf8Prefix(item["text"].get<std::string>(), 500)});
  }
  return lines;
}

}  // namespace

QuibFormResult readQuibForm(const Call& call, DataStore& store) {
  QuibForm form;
  form.title = trim(call.get("title"));
  form.description = trim(call.get("description"));
  form.lang = trim(call.get("language"));
  // The title must be 3 to 100 characters after trimming. The description may be empty but not
  // longer than 2000 characters.
  if (utf8Length(form.title) < 3 || utf8Length(form.title) > 100) return {std::nullopt, "invalid_title"};
  if (utf8Length(form.description) > 2000) return {std::nullopt, "invalid_description"};
  if (form.lang.empty()) form.lang = "en";
  // An empty language defaults to "en". The 12 limit is in bytes (size), not characters.
  if (form.lang.size() > 12) return {std::nullopt, "invalid_value"};
  auto tags = readTags(call, store);
  auto transcript = readTranscript(call);
  if (!tags || !transcript) return {std::nullopt, "invalid_value"};
  form.tagIds = std::move(*tags);
  form.transcript = std::move(*transcript);
  // An empty message marks success.
  return {form, ""};
}

}  // namespace quibs_service
