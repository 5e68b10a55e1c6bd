// engine::AppLibrary: the application's shared library (data/app.so), loaded
// and its entry found.
//
// Never unloaded: the app leaves code behind that may run until the process
// ends (static destructors, callbacks held by engine objects, thread-local
// cleanup), so unloading it with the engine would pull code from under them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app_entry.h"

namespace engine {

class AppLibrary {
 public:
  // Loads `file` and looks up kAppEntrySymbol. On failure returns null and
  // sets `error` to one line saying why; a library without the entry is
  // unloaded again (none of its code has run).
  [[nodiscard]] static std::unique_ptr<AppLibrary> open(const std::filesystem::path& file, std::string& error);

  AppEntry entry() const { return entry_; }

 private:
  explicit AppLibrary(AppEntry entry) : entry_(entry) {}
  AppEntry entry_;
};

}  // namespace engine
