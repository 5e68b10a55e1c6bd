// The plug-in's channel handler (see engine/audio/audio_recorder.h for the
// protocol). Every call runs on the handler's worker thread in the order it
// arrived, so starting (which opens the input) and stopping (which finishes
// the file) never hold the UI thread up, and a "stop" sent after a "start"
// sees its recording. One recording at a time, owned by the recorder that
// started it.
#pragma once

#include <memory>

#include "engine/channels/plugin_registrar.h"
#include "recorder_backend.h"

namespace audio_recorder {

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's; tests pass their own). Unloading the plug-in stops a recording
// under way, keeping its file.
void registerAudioRecorderPlugin(engine::PluginRegistrar& registrar, std::unique_ptr<RecorderBackend> backend);

}  // namespace audio_recorder
