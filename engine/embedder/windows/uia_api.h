// What the view's UI Automation providers need beyond MinGW's headers: the
// control patterns' provider interfaces, the ids of control types, events and
// a few newer properties, and uiautomationcore's functions, looked up when a
// client first asks (MinGW has no import library for it, and a process no
// client asks never loads it).
#pragma once

#include <windows.h>

#include <ole2.h>
// Not <uiautomation.h>: its functions' declarations are C only (a
// parameter named `new`).
#include <uiautomationclient.h>
#include <uiautomationcore.h>

namespace engine::windows::uia {

// The object id of WM_GETOBJECT that asks for UI Automation's provider.
inline constexpr LONG kRootObjectId = -25;
// A runtime id's first part that UI Automation prefixes with the window's.
inline constexpr int kAppendRuntimeId = 3;

inline constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);
inline constexpr HRESULT kTimeout = static_cast<HRESULT>(0x80131505);

// Control types (UIA_*ControlTypeId).
enum ControlType : int {
  kButtonControl = 50000,
  kCheckBoxControl = 50002,
  kEditControl = 50004,
  kHyperlinkControl = 50005,
  kImageControl = 50006,
  kListItemControl = 50007,
  kListControl = 50008,
  kMenuControl = 50009,
  kMenuItemControl = 50011,
  kProgressBarControl = 50012,
  kRadioButtonControl = 50013,
  kSliderControl = 50015,
  kTabControl = 50018,
  kTabItemControl = 50019,
  kTextControl = 50020,
  kGroupControl = 50026,
  kPaneControl = 50033,
};

// Events (UIA_*EventId).
inline constexpr EVENTID kStructureChangedEvent = 20002;
inline constexpr EVENTID kFocusChangedEvent = 20005;
inline constexpr EVENTID kElementSelectedEvent = 20012;
inline constexpr EVENTID kLiveRegionChangedEvent = 20024;

// Properties newer than MinGW's list.
inline constexpr PROPERTYID kIsDialogProperty = 30174;

enum ToggleState : int { kToggleOff = 0, kToggleOn = 1 };
enum ExpandCollapseState : int { kCollapsed = 0, kExpanded = 1 };
enum StructureChangeType : int { kChildrenInvalidated = 2 };
enum LiveSetting : int { kLiveOff = 0, kLivePolite = 1, kLiveAssertive = 2 };
enum NotificationKind : int { kNotificationOther = 4 };
enum NotificationProcessing : int { kProcessImportantMostRecent = 1, kProcessAll = 2 };

// The control patterns' provider interfaces, slot for slot.
struct IInvokeProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

struct IToggleProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* state) = 0;
};

struct IValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

struct IRangeValueProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Maximum(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Minimum(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double* value) = 0;
};

struct ISelectionItemProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** container) = 0;
};

struct IExpandCollapseProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
  virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* state) = 0;
};

// uiautomationcore's functions. Those newer than the system may be null
// (UiaRaiseNotificationEvent came with Windows 10 1709; Wine 8 lacks it),
// and so is one Wine has only as a stub that would end the process
// (UiaRaiseStructureChangedEvent).
struct Api {
  LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  BOOL(WINAPI* clientsAreListening)() = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  HRESULT(WINAPI* raisePropertyChangedEvent)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT) = nullptr;
  HRESULT(WINAPI* raiseStructureChangedEvent)(IRawElementProviderSimple*, int, int*, int) = nullptr;
  HRESULT(WINAPI* raiseNotificationEvent)(IRawElementProviderSimple*, int, int, BSTR, BSTR) = nullptr;
  HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;
};

// Loads uiautomationcore.dll on the first call (kept for the process); null
// when it or one of the functions every system has is missing.
const Api* api();

}  // namespace engine::windows::uia

__CRT_UUID_DECL(engine::windows::uia::IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75,
                0x99, 0xa2)
__CRT_UUID_DECL(engine::windows::uia::IToggleProvider, 0x56d00bd0, 0xc4f4, 0x433c, 0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e,
                0x08, 0x92)
__CRT_UUID_DECL(engine::windows::uia::IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb,
                0xf6, 0x4a)
__CRT_UUID_DECL(engine::windows::uia::IRangeValueProvider, 0x36dc7aef, 0x33e6, 0x4691, 0xaf, 0xe1, 0x2b, 0xe7, 0x27,
                0x4b, 0x3d, 0x33)
__CRT_UUID_DECL(engine::windows::uia::ISelectionItemProvider, 0x2acad808, 0xb2d4, 0x452d, 0xa4, 0x07, 0x91, 0xff, 0x1a,
                0xd1, 0x67, 0xb2)
__CRT_UUID_DECL(engine::windows::uia::IExpandCollapseProvider, 0xd847d3a5, 0xcab0, 0x4a98, 0x8c, 0x32, 0xec, 0xb4, 0x5c,
                0x59, 0xad, 0x24)
