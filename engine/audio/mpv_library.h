// libmpv opened by name, with the client functions the back end calls.
#pragma once

#include <memory>
#include <string>

#include "audio/dynamic_library.h"
#include "audio/mpv_client_api.h"

namespace engine {

struct MpvLibrary {
  // Throws Error when the library or one of the functions is missing.
  static std::shared_ptr<const MpvLibrary> load(const std::string& name);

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
