// What every backend shows for a kind of file: the filter's name and
// extensions, and the dialog's title when the app gives none. The texts are
// the plug-in's own plain English ones (it has no message catalogue).
#pragma once

#include <span>

#include "picker_backend.h"

namespace file_picker {

struct KindFilter {
  const char* name;
  // Lower case, without the dot; the backends match them in any case.
  std::span<const char* const> extensions;
};

// The filter of a kind; none (empty name) for any file.
[[nodiscard]] KindFilter filterFor(engine::FileKind kind);

// "Choose a Picture", "Choose Audio Files", "Choose a File", …
[[nodiscard]] const char* defaultTitle(const PickRequest& request);

}  // namespace file_picker
