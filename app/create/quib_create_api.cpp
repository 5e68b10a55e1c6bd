#include "create/quib_create_api.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "services/rest/profile_api.h"
#include "services/rest/reply_rules.h"

namespace quibs {
namespace {

using engine::Future;
using engine::Value;

bool isNonEmptyList(const Value& v) { return v.isList() && v.size() > 0; }

// What tells a quib just sent among its author's quibs.
struct SentQuib {
  std::string title;
  std::string description;
  std::string language;
};

// The service's answer when it already holds `sent`: a success with the
// newest quib of `author` when that is the one, else none.
Future<std::optional<Value>> alreadyCreated(ApiHandler api, std::string author, SentQuib sent) {
  auto asking = ProfileApi(api).getProfile(author);
  const Value profile = co_await asking;
  const Value& quibs = profile["quibs"];
  if (!quibs.isList() || quibs.size() == 0) co_return std::nullopt;
  const Value& newest = quibs[0];
  if (engine::textOrEmpty(newest["title"]) != sent.title ||
      engine::textOrEmpty(newest["description"]) != sent.description ||
      engine::textOrEmpty(newest["lang"]) != sent.language) {
    co_return std::nullopt;
  }
  co_return Value::map({{"success", true}, {"data", newest}});
}

// Coroutines, so that a failure while building the form (a tag list that is
// not JSON) fails through the future, as a failed request does. Requests are
// made outside the co_await expressions: GCC 12 destroys some temporaries
// of a co_await expression twice.
Future<bool> sendCreate(ApiHandler api, NewQuib quib, std::string author) {
  const Value fields = Value::map({{"title", quib.title},
                                   {"description", quib.description},
                                   {"language", quib.language},
                                   {"tags", engine::toJson(quib.tags)},
                                   {"mode", quib.mode}});
  if (quib.transcript && isNonEmptyList(*quib.transcript)) fields.set("transcript", engine::toJson(*quib.transcript));
  fields.set("auto_transcribe", quib.autoTranscribe ? "1" : "0");
  if (quib.aiGenerated) fields.set("ai_generated", "1");

  std::string fileField = "audio";
  UploadOptions files;
  if (quib.audioBytes) {
    files.fileBytes = std::move(quib.audioBytes);
    files.fileName = quib.audioFileName.value_or("quib.webm");
  } else if (quib.artwork) {
    fileField = "artwork";
    files.file = *quib.artwork;
    files.extraFiles = std::vector{quib.audioPath};
    files.extraFileFields = std::vector<std::string>{"audio"};
  } else {
    files.file = quib.audioPath;
  }
  files.beforeRepeat = [api, author = std::move(author), sent = SentQuib{quib.title, quib.description, quib.language}] {
    return alreadyCreated(api, author, sent);
  };
  auto sent = api.multipartRequest("Create", fileField, "Quibs", fields, std::move(files));
  co_return isSuccess(co_await sent);
}

Future<Value> sendUpdate(ApiHandler api, QuibEdit edit) {
  const Value fields = Value::map({{"quib_id", edit.quibId},
                                   {"title", edit.title},
                                   {"description", edit.description},
                                   {"language", edit.language},
                                   {"tags", engine::toJson(edit.tags)}});
  if (isNonEmptyList(edit.transcript)) fields.set("transcript", engine::toJson(edit.transcript));

  auto sent = edit.artwork ? api.multipartRequest("Update", "artwork", "Quibs", fields, {.file = *edit.artwork})
                           : api.request("Update", "Quibs", {.params = fields, .isPost = true});
  // A copy whatever `success` says: the edit screen reads the reply's
  // `success` and `message` itself.
  co_return (co_await sent).shallowCopy();
}

}  // namespace

Future<bool> QuibCreateApi::createQuib(NewQuib quib, std::string author) const {
  return sendCreate(api_, std::move(quib), std::move(author));
}

Future<Value> QuibCreateApi::updateQuib(QuibEdit edit) const { return sendUpdate(api_, std::move(edit)); }

}  // namespace quibs
