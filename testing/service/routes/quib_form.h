// Reading the form of a new or edited quib: title, description, language,
// tags (a JSON array of texts) and transcript (a JSON array of {t, text}).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "http/call.h"
#include "store/data_store.h"

namespace quibs_service {

struct QuibForm {
  std::string title, description, lang;
  std::vector<std::string> tagIds;
  std::vector<TranscriptLine> transcript;
};

struct QuibFormResult {
  std::optional<QuibForm> form;
  std::string message;  // the refusal code when there is no form
};

// Unknown tag titles become new tags (so the store may change).
[[nodiscard]] QuibFormResult readQuibForm(const Call& call, DataStore& store);

}  // namespace quibs_service
