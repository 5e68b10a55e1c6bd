#include "embedder/windows/uia_api.h"

namespace engine::windows::uia {
namespace {

template <class Function>
void lookUp(HMODULE library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

Api load() {
  Api api;
  HMODULE library = ::LoadLibraryW(L"uiautomationcore.dll");
  if (!library) return api;
  lookUp(library, "UiaReturnRawElementProvider", api.returnRawElementProvider);
  lookUp(library, "UiaHostProviderFromHwnd", api.hostProviderFromHwnd);
  lookUp(library, "UiaClientsAreListening", api.clientsAreListening);
  lookUp(library, "UiaRaiseAutomationEvent", api.raiseAutomationEvent);
  lookUp(library, "UiaRaiseAutomationPropertyChangedEvent", api.raisePropertyChangedEvent);
  lookUp(library, "UiaRaiseStructureChangedEvent", api.raiseStructureChangedEvent);
  lookUp(library, "UiaRaiseNotificationEvent", api.raiseNotificationEvent);
  lookUp(library, "UiaDisconnectProvider", api.disconnectProvider);
  return api;
}

}  // namespace

const Api* api() {
  // Loaded once, by whichever thread asks first; kept for the process.
  static const Api loaded = load();
  const bool complete = loaded.returnRawElementProvider && loaded.hostProviderFromHwnd && loaded.clientsAreListening &&
                        loaded.raiseAutomationEvent && loaded.raisePropertyChangedEvent &&
                        loaded.raiseStructureChangedEvent;
  return complete ? &loaded : nullptr;
}

}  // namespace engine::windows::uia
