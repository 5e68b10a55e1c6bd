#include "audio/mpv_library.h"

#include <map>
#include <mutex>

#include "engine/error.h"

namespace engine {

namespace {

template <class Fn>
void bind(const DynamicLibrary& library, const std::string& libraryName, const char* symbol, Fn& target) {
  void* address = library.symbol(symbol);
  if (address == nullptr) throw Error("Cannot use " + libraryName + ": it has no " + symbol);
  target = reinterpret_cast<Fn>(address);
}

}  // namespace

std::shared_ptr<const MpvLibrary> MpvLibrary::load(const std::string& name) {
  // Loaded once per name and never unloaded: libmpv and the libraries
  // under it keep threads and global state that do not survive dlclose.
  // The table itself is never destroyed, so no exit handler closes them.
  static std::mutex mutex;
  static auto& loaded = *new std::map<std::string, std::shared_ptr<const MpvLibrary>>();
  std::lock_guard lock(mutex);
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
  auto mpv = std::make_shared<MpvLibrary>();
  mpv->library = DynamicLibrary::open(name);
  const auto& library = *mpv->library;
  bind(library, name, "mpv_create", mpv->create);
  bind(library, name, "mpv_initialize", mpv->initialize);
  bind(library, name, "mpv_terminate_destroy", mpv->terminateDestroy);
  bind(library, name, "mpv_set_option_string", mpv->setOptionString);
  bind(library, name, "mpv_command_node_async", mpv->commandNodeAsync);
  bind(library, name, "mpv_get_property", mpv->getProperty);
  bind(library, name, "mpv_set_property_async", mpv->setPropertyAsync);
  bind(library, name, "mpv_observe_property", mpv->observeProperty);
  bind(library, name, "mpv_wait_event", mpv->waitEvent);
  bind(library, name, "mpv_wakeup", mpv->wakeup);
  bind(library, name, "mpv_error_string", mpv->errorString);
  bind(library, name, "mpv_hook_add", mpv->hookAdd);
  bind(library, name, "mpv_hook_continue", mpv->hookContinue);
  loaded.emplace(name, mpv);
  return mpv;
}

}  // namespace engine
