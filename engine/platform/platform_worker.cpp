#include "platform/platform_worker.h"

namespace engine {

WorkerThread& platformWorker() {
  // Made on first use; joined at exit after what is queued has run.
  static WorkerThread worker;
  return worker;
}

}  // namespace engine
