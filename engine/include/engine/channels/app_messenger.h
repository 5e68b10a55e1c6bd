// The application's end of the running engine's message channels.
//
// The embedder sets it when it creates the engine, before the app's entry
// runs, and clears it when the engine goes; tests set their own (the app end
// of a MessageHub). App services that talk to plug-ins (the secure store, the
// file picker, …) take it from here.
#pragma once

#include <memory>

#include "engine/channels/binary_messenger.h"
#include "engine/export.h"

namespace engine {

// Null while no engine runs.
ENGINE_API std::shared_ptr<BinaryMessenger> appMessenger();
ENGINE_API void setAppMessenger(std::shared_ptr<BinaryMessenger> messenger);

}  // namespace engine
