// toolkit::AppLifecycleState and its observers: where the application
// stands, as the platform view reports it through the ViewBinding.
//
//   resumed   visible and focused
//   inactive  visible, the focus is elsewhere
//   hidden    not visible (minimized, not shown yet)
//   paused    not running its interface (platforms that suspend apps)
//   detached  the view is going away (the binding is being destroyed)
//
// A desktop window reports the first three; "detached" comes once, when
// the binding goes. Observers hear every change:
//
//   class RootState : public ViewState<Root>, AppLifecycleObserver {
//     AppLifecycleListener listener_{*this};          // registers, unregisters
//     void didChangeAppLifecycleState(AppLifecycleState s) override { ... }
//   };
#pragma once

#include "engine/embedder/app_lifecycle.h"

namespace toolkit {

class ViewBinding;

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

inline AppLifecycleState toAppLifecycleState(engine::AppLifecycleState state) {
  switch (state) {
    case engine::AppLifecycleState::resumed:
      return AppLifecycleState::resumed;
    case engine::AppLifecycleState::inactive:
      return AppLifecycleState::inactive;
    case engine::AppLifecycleState::hidden:
      break;
  }
  return AppLifecycleState::hidden;
}

class AppLifecycleObserver {
 public:
  virtual void didChangeAppLifecycleState(AppLifecycleState state) = 0;

 protected:
  ~AppLifecycleObserver() = default;
};

// Keeps `observer` registered with the running binding for its own life.
class AppLifecycleListener {
 public:
  explicit AppLifecycleListener(AppLifecycleObserver& observer);
  ~AppLifecycleListener();
  AppLifecycleListener(const AppLifecycleListener&) = delete;
  AppLifecycleListener& operator=(const AppLifecycleListener&) = delete;

 private:
  AppLifecycleObserver& observer_;
  ViewBinding* binding_;
};

}  // namespace toolkit
