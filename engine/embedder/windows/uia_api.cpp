#include "embedder/windows/uia_api.h"

namespace engine::windows::uia {
namespace {

template <class Function>
void lookUp(HMODULE library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// Wine answers for Windows' libraries with its own; its uiautomationcore
// (8.0) exports some functions as stubs that end the process when called.
bool underWine() {
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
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
  // One of Wine's stubs: no structure events there.
  if (underWine()) api.raiseStructureChangedEvent = nullptr;
  return api;
}

}  // namespace

const Api* api() {
  // Loaded once, by whichever thread asks first; kept for the process.
  static const Api loaded = load();
  const bool complete = loaded.returnRawElementProvider && loaded.hostProviderFromHwnd && loaded.clientsAreListening &&
                        loaded.raiseAutomationEvent && loaded.raisePropertyChangedEvent;
  return complete ? &loaded : nullptr;
}

}  // namespace engine::windows::uia
