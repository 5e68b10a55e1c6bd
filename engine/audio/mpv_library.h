// libmpv opened by name, with the client functions the back end calls.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "audio/dynamic_library.h"
#include "audio/mpv_client_api.h"

namespace engine {

struct MpvLibrary {
  using Loaded = std::shared_ptr<const MpvLibrary>;
  // The library, or why it cannot be used (an Error when it or one of the
  // functions is missing; the other one is null).
  using LoadedCallback = std::function<void(Loaded library, std::exception_ptr failure)>;

  // Starts loading `name` on a thread of its own unless it is loaded or
  // being loaded, and returns at once. `done`, when given, runs once the
  // load has ended: on the loading thread, or here and now when the library
  // was loaded already. After a failed load the next one tries again.
  static void loadInBackground(const std::string& name, LoadedCallback done = {});

  // The library when it is loaded already; never waits.
  static Loaded loadedOrNull(const std::string& name);

  std::unique_ptr<DynamicLibrary> library;
  mpv::CreateFn create = nullptr;
  mpv::InitializeFn initialize = nullptr;
  mpv::TerminateDestroyFn terminateDestroy = nullptr;
  mpv::SetOptionStringFn setOptionString = nullptr;
  mpv::CommandNodeAsyncFn commandNodeAsync = nullptr;
  mpv::GetPropertyFn getProperty = nullptr;
  mpv::SetPropertyAsyncFn setPropertyAsync = nullptr;
  mpv::ObservePropertyFn observeProperty = nullptr;
  mpv::WaitEventFn waitEvent = nullptr;
  mpv::WakeupFn wakeup = nullptr;
  mpv::ErrorStringFn errorString = nullptr;
  mpv::HookAddFn hookAdd = nullptr;
  mpv::HookContinueFn hookContinue = nullptr;
};

}  // namespace engine
