// QuibCreateApi: publishing a new quib and editing one.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"

namespace quibs {

// What createQuib sends, in the order of the form's fields.
struct NewQuib {
  std::string title;
  std::string description;
  std::string language;
  // Sent as JSON text, as the create screen holds it.
  engine::Value tags = engine::Value::list();
  // The creation mode.
  std::string mode;
  // Transcript lines as JSON objects; sent only when a non-empty list.
  std::optional<engine::Value> transcript;
  bool autoTranscribe = false;
  // Sent (as "1") only when set.
  bool aiGenerated = false;
  // The audio: these bytes, named `audioFileName` ("quib.webm" when none) …
  std::optional<std::string> audioBytes;
  std::optional<std::string> audioFileName;
  // … or, without bytes, the file at this path.
  std::filesystem::path audioPath;
  // The cover picture; not sent with audio bytes.
  std::optional<std::filesystem::path> artwork;
};

// What updateQuib sends. Mode, transcription and AI marks are never changed.
struct QuibEdit {
  std::string quibId;
  std::string title;
  std::string description;
  std::string language;
  engine::Value tags = engine::Value::list();
  // Sent only when not empty.
  engine::Value transcript = engine::Value::list();
  // A new cover picture; with one the edit is an upload.
  std::optional<std::filesystem::path> artwork;
};

class QuibCreateApi {
 public:
  explicit QuibCreateApi(ApiHandler api) : api_(std::move(api)) {}

  // Upload to Quibs/Create. The main file is "audio" (from the bytes, or from
  // the path when there is no cover), or "artwork" with "audio" from the
  // path as an extra file. Whether `success` is true.
  //
  // An upload whose answer never came may have reached the service. Before
  // "Try again" sends it again, the newest quib on the profile of `author`
  // (the signed-in user's name) is looked at: when it has this quib's
  // title, description and language, the service has it and the call
  // answers true without sending it again.
  [[nodiscard]] engine::Future<bool> createQuib(NewQuib quib, std::string author) const;
  // POST Quibs/Update, or an upload with the main file "artwork". A copy of
  // the whole reply.
  [[nodiscard]] engine::Future<engine::Value> updateQuib(QuibEdit edit) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
