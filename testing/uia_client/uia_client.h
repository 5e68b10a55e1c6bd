// UI Automation's client, as a screen reader or a test tool reaches a
// program's controls, two ways:
//  - IUIAutomation from uiautomationcore (CUIAutomation): the elements it
//    gives, their properties and the Invoke and Value patterns. Wine 8 has
//    none (its class factory is a stub): ready() is false there.
//  - The flat node functions (UiaNodeFromHandle, UiaFind,
//    UiaGetPropertyValue), which Wine 8 implements: findElement().
// MinGW's headers lack the client's interfaces and functions; uia_client.cpp
// declares the ones it calls.
//
// Use it on a thread of its own with COM initialised (a client must not
// wait on the thread of the window it asks).
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <optional>
#include <string>

namespace quibs::testing {

// What the flat functions read of an element.
struct FoundElement {
  std::wstring name;
  int controlType = 0;
  bool hasKeyboardFocus = false;
  bool isEnabled = false;
  // On the screen; empty where the client gives none (Wine 8 answers
  // "not supported" for BoundingRectangle).
  RECT bounds{};
};

// The first element below `window`'s (any depth) of `controlType` (0: any)
// named `name`, found with UiaFind; nullopt when there is none or the
// functions are missing.
std::optional<FoundElement> findElement(HWND window, int controlType, const std::wstring& name);

class UiaClient;

// One element; empty when none was found.
class UiaElement {
 public:
  UiaElement() = default;
  explicit UiaElement(IUnknown* element) : element_(element) {}
  UiaElement(UiaElement&& other) noexcept : element_(other.element_) { other.element_ = nullptr; }
  UiaElement& operator=(UiaElement&& other) noexcept;
  UiaElement(const UiaElement&) = delete;
  UiaElement& operator=(const UiaElement&) = delete;
  ~UiaElement();

  explicit operator bool() const { return element_ != nullptr; }

  // The first element below this one (any depth) of `controlType` named
  // `name`.
  UiaElement findFirst(const UiaClient& client, int controlType, const std::wstring& name) const;
  std::wstring name() const;
  int controlType() const;
  bool boolProperty(int property) const;
  // The HRESULT of the Invoke pattern's Invoke (E_NOINTERFACE: the client
  // offers no Invoke pattern, or the element none).
  HRESULT invoke() const;
  // The Value pattern's value and SetValue.
  HRESULT value(std::wstring& out) const;
  HRESULT setValue(const std::wstring& value) const;

 private:
  VARIANT property(int property) const;
  IUnknown* pattern(int pattern, REFIID iid) const;

  IUnknown* element_ = nullptr;
};

class UiaClient {
 public:
  // Asks COM for the class only: Wine's library would end the process if
  // asked directly.
  UiaClient();
  ~UiaClient();
  UiaClient(const UiaClient&) = delete;
  UiaClient& operator=(const UiaClient&) = delete;

  // Whether uiautomationcore gave a client.
  bool ready() const { return automation_ != nullptr; }
  UiaElement elementFromHandle(HWND window) const;
  // A condition: property `property` equals `value` (owned by the caller,
  // released with Release).
  IUnknown* propertyCondition(int property, VARIANT value) const;
  IUnknown* andCondition(IUnknown* first, IUnknown* second) const;

 private:
  IUnknown* automation_ = nullptr;
};

}  // namespace quibs::testing
