// The background thread of the platform services (file digests). Internal to
// the engine.
#pragma once

#include "engine/platform/worker_thread.h"

namespace engine {

WorkerThread& platformWorker();

}  // namespace engine
