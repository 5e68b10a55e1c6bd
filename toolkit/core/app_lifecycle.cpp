/*
 * Registers the observer with the ViewBinding current at construction, if any, and unregisters it
 * on destruction only if that same binding is still the current one.
 */
#include "toolkit/core/app_lifecycle.h"

#include "toolkit/core/view_binding.h"

namespace toolkit {

AppLifecycleListener::AppLifecycleListener(AppLifecycleObserver& observer)
    : observer_(observer), binding_(ViewBinding::instanceOrNull()) {
  if (binding_) binding_->addLifecycleObserver(observer_);
}

AppLifecycleListener::~AppLifecycleListener() {
  if (binding_ && ViewBinding::instanceOrNull() == binding_) binding_->removeLifecycleObserver(observer_);
}

}  // namespace toolkit
