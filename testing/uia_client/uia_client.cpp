/*
 * Reaches UI Automation in two ways, over interfaces and flat-function pointers declared by hand.
 * findElement loads the node functions once and asks UiaFind for every element below a window. It
 * then reads each node's name and control type, keeps the first match's focus, enabled state and
 * bounds, and releases every node it got. UiaClient holds the automation object made by
 * CoCreateInstance and builds property and And conditions from it. UiaElement owns one element
 * reference: it searches below itself with a client's conditions, reads current properties, and
 * reaches the Invoke and Value patterns through QueryInterface. A client that never got its object
 * yields only empty elements.
 */
#include "uia_client.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace quibs::testing {
namespace {

// Identifiers asked of COM: the class and its automation interface in UiaClient's constructor, and
// the two pattern interfaces in UiaElement::pattern.
constexpr GUID kUiAutomationClass = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr GUID kUiAutomationIid = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr GUID kInvokePatternIid = {0xfb377fbe, 0x8ea6, 0x46d5, {0x9c, 0x73, 0x64, 0x99, 0x64, 0x2d, 0x30, 0x59}};
constexpr GUID kValuePatternIid = {0xa94cd8b1, 0x0844, 0x4cd6, {0x9d, 0x2d, 0x64, 0x05, 0x37, 0xab, 0x39, 0xe9}};

// Passed as plain ints to FindFirst, CreatePropertyCondition, GetCurrentPropertyValue and
// GetCurrentPattern.
constexpr int kTreeScopeDescendants = 4;
constexpr int kNameProperty = 30005;
constexpr int kControlTypeProperty = 30003;
constexpr int kInvokePattern = 10000;
constexpr int kValuePattern = 10002;

// The client's interfaces, slot for slot up to the last one called; the
// slots between are never called.
struct IUIAutomationElement : IUnknown {
  // The order of these declarations fixes each method's vtable slot after IUnknown's three, so
  // inserting, removing or reordering a line makes every later call land on another method.
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, IUnknown* condition, IUIAutomationElement** found) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll(int, IUnknown*, IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, IUnknown*, IUnknown*, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, IUnknown*, IUnknown*, IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUnknown*, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int property, VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int, BOOL, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int, BOOL, VARIANT*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int, REFIID, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs(int, REFIID, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern(int pattern, IUnknown** object) = 0;
};

// Same rule as for the element: only ElementFromHandle, CreatePropertyCondition and
// CreateAndCondition are called, and every declaration before them must stay where it is.
struct IUIAutomation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements(IUnknown*, IUnknown*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, IUIAutomationElement** element) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(IUnknown*, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, IUnknown*, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, IUnknown*, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(IUnknown*, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(IUnknown*, IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateFalseCondition(IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePropertyCondition(int property, VARIANT value, IUnknown** condition) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePropertyConditionEx(int, VARIANT, int, IUnknown**) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateAndCondition(IUnknown* first, IUnknown* second, IUnknown** condition) = 0;
};

struct IUIAutomationInvokePattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

// value() and setValue() rely on SetValue coming first and get_CurrentValue second.
struct IUIAutomationValuePattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentValue(BSTR* value) = 0;
};

// A plain cast with no QueryInterface: in this file every stored element came from FindFirst or
// ElementFromHandle as an IUIAutomationElement.
IUIAutomationElement* asElement(IUnknown* element) { return static_cast<IUIAutomationElement*>(element); }

// The flat functions' types, as uiautomationcore takes them.
using Node = void*;
// Every condition struct begins with this tag, so any of them can be read through a Condition
// pointer.
enum ConditionType : int { kConditionTrue = 0, kConditionProperty = 2, kConditionAnd = 3 };
struct Condition {
  ConditionType type;
};
struct PropertyCondition {
  ConditionType type;
  int property;
  VARIANT value;
  int flags;
};
struct AndOrCondition {
  ConditionType type;
  int count;
  Condition** conditions;
};
struct FindParams {
  int maxDepth;
  BOOL findFirst;
  BOOL excludeRoot;
  Condition* condition;
};
struct CacheRequest {
  Condition* viewCondition;
  int scope;
  int* properties;
  int propertyCount;
  int* patterns;
  int patternCount;
  int elementMode;
};
constexpr int kTreeScopeElement = 1;
constexpr int kElementModeFull = 1;
constexpr int kHasKeyboardFocusProperty = 30008;
constexpr int kIsEnabledProperty = 30010;
constexpr int kBoundingRectangleProperty = 30001;

// A BoundingRectangle value (left, top, width, height) as a RECT.
RECT screenRect(const VARIANT& value) {
  RECT rect{};
  // Anything but a four-entry array of doubles, as when the client gives no bounds, yields the
  // all-zero RECT.
  if (value.vt != (VT_ARRAY | VT_R8) || !value.parray || value.parray->rgsabound[0].cElements != 4) return rect;
  double* parts = nullptr;
  if (FAILED(::SafeArrayAccessData(value.parray, reinterpret_cast<void**>(&parts)))) return rect;
  // Width and height become right and bottom: left 10, top 20, width 100, height 30 gives {10, 20,
  // 110, 50}, and LONG truncates the doubles toward zero.
  rect = RECT{LONG(parts[0]), LONG(parts[1]), LONG(parts[0] + parts[2]), LONG(parts[1] + parts[3])};
  ::SafeArrayUnaccessData(value.parray);
  return rect;
}

// Resolved at run time; nodeFunctions hands these out only when all five were found.
struct NodeFunctions {
  HRESULT(WINAPI* nodeFromHandle)(HWND, Node*) = nullptr;
  HRESULT(WINAPI* find)(Node, FindParams*, CacheRequest*, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**) = nullptr;
  HRESULT(WINAPI* getPropertyValue)(Node, int, VARIANT*) = nullptr;
  HRESULT(WINAPI* nodeFromVariant)(VARIANT*, Node*) = nullptr;
  BOOL(WINAPI* nodeRelease)(Node) = nullptr;
};

const NodeFunctions* nodeFunctions() {
  // Built once under the language's rules for static initialisation. The library is never freed
  // here, so the pointers stay valid.
  static const NodeFunctions functions = [] {
    NodeFunctions f;
    HMODULE library = ::LoadLibraryW(L"uiautomationcore.dll");
    // Without the library every pointer stays null, and the check below returns nullptr on every
    // call.
    if (!library) return f;
    // Casts through void* to the member's own pointer type, so one lambda serves all five
    // signatures. A missing export leaves that member null.
    auto look = [library](const char* name, auto& function) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          reinterpret_cast<void*>(::GetProcAddress(library, name)));
    };
    look("UiaNodeFromHandle", f.nodeFromHandle);
    look("UiaFind", f.find);
    look("UiaGetPropertyValue", f.getPropertyValue);
    look("UiaHUiaNodeFromVariant", f.nodeFromVariant);
    look("UiaNodeRelease", f.nodeRelease);
    return f;
  }();
  const bool complete = functions.nodeFromHandle && functions.find && functions.getPropertyValue &&
                        functions.nodeFromVariant && functions.nodeRelease;
  return complete ? &functions : nullptr;
}

// Tolerates null, so cleanup may pass pointers that a failed call left unset.
void release(IUnknown* p) {
  if (p) p->Release();
}

// Every node in `data` (UiaFind's requested data), each ours to release.
std::vector<Node> nodesIn(const NodeFunctions& f, SAFEARRAY* data) {
  std::vector<Node> nodes;
  VARIANT* cells = nullptr;
  // A null array, or one that cannot be locked, gives no nodes.
  if (!data || FAILED(::SafeArrayAccessData(data, reinterpret_cast<void**>(&cells)))) return nodes;
  ULONG count = 1;
  // The cell count is the product of every dimension's size, so a 2-by-3 array is walked as 6
  // cells in memory order.
  for (UINT d = 0; d < data->cDims; ++d) count *= data->rgsabound[d].cElements;
  for (ULONG i = 0; i < count; ++i) {
    // Windows gives an object the array releases with itself; Wine 8 the
    // node's address (VT_I8), whose reference is the caller's.
    const bool object = cells[i].vt == VT_UNKNOWN && cells[i].punkVal;
    // A cell of any other type is not a node and is skipped.
    if (!object && cells[i].vt != VT_I8) continue;
    // Takes a reference of our own, because findElement destroys the array, and the array's
    // reference with it, while the node is still in use.
    if (object) cells[i].punkVal->AddRef();
    // Passes a shallow copy, so whatever nodeFromVariant does to its argument leaves the array's
    // cell untouched.
    VARIANT mine = cells[i];
    Node node = nullptr;
    // A failed conversion or a null node is dropped, so the vector holds only nodes that need
    // releasing.
    if (SUCCEEDED(f.nodeFromVariant(&mine, &node)) && node) nodes.push_back(node);
  }
  ::SafeArrayUnaccessData(data);
  return nodes;
}

}  // namespace

// --- the flat functions -----------------------------------------------------------

std::optional<FoundElement> findElement(HWND window, int controlType, const std::wstring& name) {
  const NodeFunctions* f = nodeFunctions();
  Node root = nullptr;
  // Missing functions, a failed lookup or a null root give nullopt before UiaFind runs.
  if (!f || FAILED(f->nodeFromHandle(window, &root)) || !root) return std::nullopt;
  // Every element below, matched here: Wine 8's UiaFind takes no property
  // condition (E_NOTIMPL).
  Condition everything{kConditionTrue};
  // maxDepth -1 with findFirst FALSE asks for every match at any depth, and excludeRoot leaves the
  // window's own node out. The first match in UiaFind's order is the one kept below.
  FindParams params{-1, FALSE, TRUE, &everything};
  // Names no properties or patterns, so the nodes come back bare and each property is read live
  // afterwards with getPropertyValue.
  CacheRequest request{&everything, kTreeScopeElement, nullptr, 0, nullptr, 0, kElementModeFull};
  SAFEARRAY* data = nullptr;
  SAFEARRAY* offsets = nullptr;
  SAFEARRAY* structures = nullptr;
  // All three out-arrays become ours to destroy, but only data is read.
  const HRESULT found = f->find(root, &params, &request, &data, &offsets, &structures);
  // The root is not needed past the search; each found node is released on its own in the loop.
  f->nodeRelease(root);
  // When the search fails no nodes are taken, but any arrays it filled are still destroyed below.
  const std::vector<Node> nodes = SUCCEEDED(found) ? nodesIn(*f, data) : std::vector<Node>{};
  for (SAFEARRAY* array : {data, offsets, structures}) {
    if (array) ::SafeArrayDestroy(array);
  }
  // Starts as VT_EMPTY, so a read that fills nothing fails every type check below.
  auto property = [f](Node node, int id) {
    VARIANT value;
    ::VariantInit(&value);
    f->getPropertyValue(node, id, &value);
    return value;
  };
  std::optional<FoundElement> match;
  // Every node is visited and released even after a match, so none leaks. Only the first match is
  // kept.
  for (Node node : nodes) {
    VARIANT named = property(node, kNameProperty);
    VARIANT type = property(node, kControlTypeProperty);
    // A controlType of 0 accepts any type, but the type must still read as an integer, so a node
    // without one never matches.
    const bool typed = type.vt == VT_I4 && (controlType == 0 || type.lVal == controlType);
    // The BSTR is compared as a wide C string, which stops at its first null character.
    if (!match && named.vt == VT_BSTR && named.bstrVal == name && typed) {
      VARIANT focus = property(node, kHasKeyboardFocusProperty);
      VARIANT enabled = property(node, kIsEnabledProperty);
      VARIANT bounds = property(node, kBoundingRectangleProperty);
      // The name comes from the argument, which matched. The control type comes from the node, so
      // when 0 was asked for, the actual type is reported.
      match = FoundElement{name, type.lVal, focus.vt == VT_BOOL && focus.boolVal == VARIANT_TRUE,
                           enabled.vt == VT_BOOL && enabled.boolVal == VARIANT_TRUE, screenRect(bounds)};
      ::VariantClear(&bounds);
    }
    ::VariantClear(&named);
    f->nodeRelease(node);
  }
  return match;
}

// --- UiaElement -------------------------------------------------------------------

UiaElement& UiaElement::operator=(UiaElement&& other) noexcept {
  // Swapping instead of releasing hands the old reference to `other`, whose destructor releases
  // it.
  std::swap(element_, other.element_);
  return *this;
}

UiaElement::~UiaElement() { release(element_); }

UiaElement UiaElement::findFirst(const UiaClient& client, int controlType, const std::wstring& name) const {
  VARIANT type;
  ::VariantInit(&type);
  type.vt = VT_I4;
  type.lVal = controlType;
  VARIANT named;
  ::VariantInit(&named);
  named.vt = VT_BSTR;
  named.bstrVal = ::SysAllocString(name.c_str());
  IUnknown* byType = client.propertyCondition(kControlTypeProperty, type);
  IUnknown* byName = client.propertyCondition(kNameProperty, named);
  ::VariantClear(&named);
  // The And condition is made only when both parts exist. Otherwise no search runs and an empty
  // element is returned.
  IUnknown* both = byType && byName ? client.andCondition(byType, byName) : nullptr;
  IUIAutomationElement* found = nullptr;
  // Searches descendants only, so this element is never its own match. The found pointer is
  // adopted by the returned UiaElement without an extra AddRef.
  if (element_ && both) asElement(element_)->FindFirst(kTreeScopeDescendants, both, &found);
  // Each condition is released once the search is done; release skips any that is null.
  release(both);
  release(byName);
  release(byType);
  return UiaElement(found);
}

// Gives VT_EMPTY for an empty element or a failed read. The caller owns the result and clears it
// where it may hold an allocation, as name() does.
VARIANT UiaElement::property(int property) const {
  VARIANT value;
  ::VariantInit(&value);
  if (element_) asElement(element_)->GetCurrentPropertyValue(property, &value);
  return value;
}

std::wstring UiaElement::name() const {
  VARIANT value = property(kNameProperty);
  // A missing or null name gives an empty string, not an error.
  std::wstring text = value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : L"";
  ::VariantClear(&value);
  return text;
}

int UiaElement::controlType() const {
  VARIANT value = property(kControlTypeProperty);
  // Gives 0 whenever the type cannot be read as an integer.
  return value.vt == VT_I4 ? value.lVal : 0;
}

bool UiaElement::boolProperty(int id) const {
  VARIANT value = property(id);
  // Only an explicit VARIANT_TRUE counts; an empty value, another type or false all give false.
  return value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
}

IUnknown* UiaElement::pattern(int pattern, REFIID iid) const {
  IUnknown* object = nullptr;
  // An empty element, a failed call or a null object gives nullptr, which every caller turns into
  // E_NOINTERFACE.
  if (!element_ || FAILED(asElement(element_)->GetCurrentPattern(pattern, &object)) || !object) return nullptr;
  IUnknown* typed = nullptr;
  // If QueryInterface fails, typed stays null. The untyped object is released either way, leaving
  // the caller exactly one reference to release.
  object->QueryInterface(iid, reinterpret_cast<void**>(&typed));
  object->Release();
  return typed;
}

HRESULT UiaElement::invoke() const {
  // pattern already returns the requested interface, so the static_cast only names its slots.
  auto* invoke = static_cast<IUIAutomationInvokePattern*>(pattern(kInvokePattern, kInvokePatternIid));
  if (!invoke) return E_NOINTERFACE;
  const HRESULT result = invoke->Invoke();
  invoke->Release();
  return result;
}

HRESULT UiaElement::value(std::wstring& out) const {
  auto* value = static_cast<IUIAutomationValuePattern*>(pattern(kValuePattern, kValuePatternIid));
  if (!value) return E_NOINTERFACE;
  BSTR text = nullptr;
  const HRESULT result = value->get_CurrentValue(&text);
  // When the call succeeds with a null text, out is left unchanged. SysStringLen keeps any
  // embedded nulls in the copy.
  if (SUCCEEDED(result) && text) out.assign(text, ::SysStringLen(text));
  ::SysFreeString(text);
  value->Release();
  return result;
}

HRESULT UiaElement::setValue(const std::wstring& text) const {
  auto* value = static_cast<IUIAutomationValuePattern*>(pattern(kValuePattern, kValuePatternIid));
  if (!value) return E_NOINTERFACE;
  // The BSTR lives only for this call and is freed whatever SetValue returns.
  BSTR wanted = ::SysAllocString(text.c_str());
  const HRESULT result = value->SetValue(wanted);
  ::SysFreeString(wanted);
  value->Release();
  return result;
}

// --- UiaClient --------------------------------------------------------------------

UiaClient::UiaClient() {
  ::CoCreateInstance(kUiAutomationClass, nullptr, CLSCTX_INPROC_SERVER, kUiAutomationIid,
                     reinterpret_cast<void**>(&automation_));
}

UiaClient::~UiaClient() { release(automation_); }

// Without an automation object, or when ElementFromHandle fails, the element comes back empty.
UiaElement UiaClient::elementFromHandle(HWND window) const {
  IUIAutomationElement* element = nullptr;
  if (automation_) static_cast<IUIAutomation*>(automation_)->ElementFromHandle(window, &element);
  return UiaElement(element);
}

// value is passed by copy and never cleared here, so the caller still owns any BSTR in it, as
// findFirst does.
IUnknown* UiaClient::propertyCondition(int property, VARIANT value) const {
  IUnknown* condition = nullptr;
  if (automation_) static_cast<IUIAutomation*>(automation_)->CreatePropertyCondition(property, value, &condition);
  return condition;
}

IUnknown* UiaClient::andCondition(IUnknown* first, IUnknown* second) const {
  IUnknown* condition = nullptr;
  // Neither part is consumed: the caller releases first and second as well as the result.
  if (automation_) static_cast<IUIAutomation*>(automation_)->CreateAndCondition(first, second, &condition);
  return condition;
}

}  // namespace quibs::testing
