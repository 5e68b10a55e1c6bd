// ShakeReportController: opening "Report a problem" by shaking the device.
// A desktop has no motion sensor, so there is nothing to listen to: the
// root makes one for the run and provides it (AppScope), starts it with
// the app and tells it when the app becomes active or inactive, and each
// of these does nothing here.
//
//   read<ShakeReportController>(context).start();
//
// `enabled` (whether shaking would open the report) starts true.
#pragma once

#include "engine/async/observable.h"

namespace quibs {

class ShakeReportController {
 public:
  engine::Observable<bool> enabled{true};

  void start() {}
  void appActive() {}
  void appInactive() {}
};

}  // namespace quibs
