#include "audio/mpv_library.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/error.h"

namespace engine {

namespace {

template <class Fn>
void bind(const DynamicLibrary& library, const std::string& libraryName, const char* symbol, Fn& target) {
  void* address = library.symbol(symbol);
  if (address == nullptr) throw Error("Cannot use " + libraryName + ": it has no " + symbol);
  target = reinterpret_cast<Fn>(address);
}

MpvLibrary::Loaded open(const std::string& name) {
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
  return mpv;
}

// One name's state: loaded, being loaded by a thread with callers waiting
// for it, or neither (never asked for, or the last load failed: the next
// one tries again).
struct Slot {
  MpvLibrary::Loaded library;
  bool loading = false;
  std::vector<MpvLibrary::LoadedCallback> callbacks;
};

// Loaded once per name and never unloaded: libmpv and the libraries under
// it keep threads and global state that do not survive dlclose. The table
// itself is never destroyed, so no exit handler closes them.
struct Table {
  std::mutex mutex;
  std::map<std::string, Slot> slots;
};

Table& table() {
  static auto& loaded = *new Table();
  return loaded;
}

// Runs on the loading thread.
void finishLoad(const std::string& name) {
  MpvLibrary::Loaded library;
  std::exception_ptr failure;
  try {
    library = open(name);
  } catch (...) {
    failure = std::current_exception();
  }
  Table& t = table();
  std::vector<MpvLibrary::LoadedCallback> callbacks;
  {
    std::lock_guard lock(t.mutex);
    Slot& slot = t.slots[name];
    slot.loading = false;
    slot.library = library;
    callbacks = std::move(slot.callbacks);
    slot.callbacks.clear();
  }
  for (auto& callback : callbacks) callback(library, failure);
}

}  // namespace

void MpvLibrary::loadInBackground(const std::string& name, LoadedCallback done) {
  Table& t = table();
  Loaded library;
  {
    std::lock_guard lock(t.mutex);
    Slot& slot = t.slots[name];
    library = slot.library;
    if (!library) {
      if (done) slot.callbacks.push_back(std::move(done));
      if (slot.loading) return;
      slot.loading = true;
      // Detached: a load cannot be stopped half way, and the table outlives
      // every caller.
      std::thread([name] { finishLoad(name); }).detach();
      return;
    }
  }
  if (done) done(library, nullptr);
}

MpvLibrary::Loaded MpvLibrary::loadedOrNull(const std::string& name) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const auto found = t.slots.find(name);
  return found == t.slots.end() ? nullptr : found->second.library;
}

}  // namespace engine
