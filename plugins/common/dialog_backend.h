// The system dialog behind a dialog plug-in: one implementation per OS, a
// scripted one in the tests.
#pragma once

#include <functional>

namespace plugin_common {

// A system dialog. UI thread only. show() must not block: it puts the
// dialog up and returns; the outcome comes later through `done`, called once
// on the UI thread. Destroying the backend takes down a dialog still open
// without calling its `done`.
template <class RequestType, class OutcomeType>
class DialogBackend {
 public:
  using Request = RequestType;
  using Outcome = OutcomeType;

  virtual ~DialogBackend() = default;
  virtual void show(const Request& request, std::function<void(Outcome)> done) = 0;
};

}  // namespace plugin_common
