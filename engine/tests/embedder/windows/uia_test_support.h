// The UI Automation tests' fixture: a Win32 view inside a top-level window
// at (100, 60) on the screen, a delegate that records what reaches it, a
// hand-made tree of the controls the app has, and helpers that ask the
// providers as UI Automation does (what they hand out is kept until the test
// ends).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/windows/com_ptr.h"
#include "embedder/windows/uia_api.h"
#include "embedder/windows/win32_platform_view.h"
#include "engine/async/event_loop.h"

namespace engine {

// One onSemanticsAction call as the delegate saw it. The defaulted == compares id, action and
// argument, so tests compare whole vectors of these.
struct RecordedAction {
  std::int32_t id = 0;
  SemanticsAction action{};
  std::string argument;
  friend bool operator==(const RecordedAction&, const RecordedAction&) = default;
};

// Lets gtest print a RecordedAction in a failed expectation.
inline void PrintTo(const RecordedAction& a, std::ostream* out) {
  *out << "{" << a.id << ", " << a.action << ", \"" << a.argument << "\"}";
}

// Frames, metrics and pointers are ignored, and keys are reported unhandled. It keeps every
// semantics enabled change in order and every action.
struct UiaRecordingDelegate final : PlatformViewDelegate {
  std::vector<bool> enabledChanges;
  std::vector<RecordedAction> actions;
  // Overwritten by each action, so it holds the thread of the latest one.
  DWORD actionThread = 0;

  void onMetricsChanged() override {}
  void onBeginFrame(TimePoint) override {}
  void onPointerEvent(const PointerEvent&) override {}
  bool onKeyEvent(const KeyEvent&) override { return false; }
  void onFrameTiming(const FrameTiming&) override {}
  void onSemanticsEnabledChanged(bool enabled) override { enabledChanges.push_back(enabled); }
  void onSemanticsAction(std::int32_t id, SemanticsAction action, std::string_view argument) override {
    actions.push_back({id, action, std::string(argument)});
    actionThread = ::GetCurrentThreadId();
  }
};

// The sample tree's nodes.
enum SampleNode : std::int32_t {
  kPlay = 1,
  kLike = 2,
  kSeek = 3,
  kEmail = 4,
  kCode = 5,
  kTabs = 6,
  kMenu = 7,
  kOff = 8,
  kUpload = 9,
  kFeedTab = 10,
  kSearchTab = 11,
  kTitle = 12,
};

// The root covers the whole 400x300 view, the host size SetUp uses. Callers pass its direct
// children, so an update can re-send it with a child left out.
inline SemanticsNode rootNode(std::vector<std::int32_t> children) {
  SemanticsNode root;
  root.id = kSemanticsRootId;
  root.rect = Rect{0, 0, 400, 300};
  root.children = std::move(children);
  return root;
}

// A button, a like, the seek bar, two fields (one hidden), tabs, a menu
// button, a disabled button, a progress bar and a heading, as the toolkit
// would send them the first time.
inline SemanticsUpdate sampleTree() {
  SemanticsUpdate update;
  // Feed and Search are not children of the root but of Tabs.
  update.nodes.push_back(rootNode({kPlay, kLike, kSeek, kEmail, kCode, kTabs, kMenu, kOff, kUpload, kTitle}));
  // Returns a reference into update.nodes so the caller can set range, value or children. The next
  // push_back may move the vector, so each reference is used before the next add.
  auto add = [&](std::int32_t id, SemanticsRole role, std::string name, std::uint32_t states, std::uint32_t actions,
                 Rect rect) -> SemanticsNode& {
    SemanticsNode node;
    node.id = id;
    node.role = role;
    node.name = std::move(name);
    node.states = states;
    node.actions = actions;
    node.rect = rect;
    update.nodes.push_back(node);
    return update.nodes.back();
  };
  // Rects are left, top, right, bottom in view coordinates: Play spans x 10 to 110 and y 10 to 50.
  add(kPlay, SemanticsRole::button, "Play", kSemanticsFocusable, kSemanticsPress | kSemanticsFocus,
      Rect{10, 10, 110, 50})
      .description = "Plays the station from the start";
  add(kLike, SemanticsRole::toggleButton, "Like", kSemanticsFocusable | kSemanticsCheckable | kSemanticsChecked,
      kSemanticsPress, Rect{120, 10, 160, 50});
  SemanticsNode& seek = add(kSeek, SemanticsRole::slider, "Seek", kSemanticsFocusable,
                            kSemanticsSetValue | kSemanticsIncrease | kSemanticsDecrease, Rect{10, 60, 390, 80});
  // Seek runs from 0 to 200, stands at 65 and steps by 5. Its value text is what the Value pattern
  // reads.
  seek.range = SemanticsRange{0, 200, 65, 5};
  seek.value = "1:05 of 3:20";
  add(kEmail, SemanticsRole::textField, "Email", kSemanticsFocusable | kSemanticsFocused, kSemanticsSetText,
      Rect{10, 90, 390, 120})
      .value = "ana@";
  // The only obscured node: its "1234" is read back as bullets.
  add(kCode, SemanticsRole::textField, "Code", kSemanticsFocusable | kSemanticsObscured, kSemanticsSetText,
      Rect{10, 130, 390, 160})
      .value = "1234";
  // The tab list has no states and no actions, so it is neither focusable nor actionable.
  SemanticsNode& tabs = add(kTabs, SemanticsRole::tabList, "Tabs", 0, 0, Rect{10, 170, 390, 200});
  tabs.children = {kFeedTab, kSearchTab};
  add(kFeedTab, SemanticsRole::tab, "Feed", kSemanticsFocusable | kSemanticsSelected, kSemanticsPress,
      Rect{10, 170, 200, 200});
  add(kSearchTab, SemanticsRole::tab, "Search", kSemanticsFocusable, kSemanticsPress, Rect{200, 170, 390, 200});
  add(kMenu, SemanticsRole::button, "More", kSemanticsFocusable | kSemanticsExpandable, kSemanticsPress,
      Rect{10, 210, 60, 240});
  // Disabled and without kSemanticsFocusable.
  add(kOff, SemanticsRole::button, "Publish", kSemanticsDisabled, kSemanticsPress, Rect{70, 210, 160, 240});
  SemanticsNode& upload = add(kUpload, SemanticsRole::progressBar, "Upload", 0, 0, Rect{170, 210, 390, 240});
  // Upload has a range but no actions, so its setters are refused.
  upload.range = SemanticsRange{0, 100, 40, 0};
  upload.value = "40 %";
  add(kTitle, SemanticsRole::heading, "Station", 0, 0, Rect{10, 250, 390, 280});
  return update;
}

// Runs what is queued for this thread's windows.
inline void pumpMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

class UiaViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The static's initialiser runs in the first SetUp only, so the class is registered once per
    // process and later tests reuse the result.
    static const bool registered = [] {
      WNDCLASSEXW windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = ::DefWindowProcW;
      windowClass.hInstance = ::GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"QuibsUiaTestHost";
      return ::RegisterClassExW(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    // No frame: the client area starts where the window does.
    host = ::CreateWindowExW(0, L"QuibsUiaTestHost", L"Quibs UIA test", WS_POPUP, 100, 60, 400, 300, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(host);
    // The view gets the host's 400x300 size. Its delegate is set only after its window is checked
    // to exist.
    view = std::make_unique<Win32PlatformView>(host, 400, 300);
    ASSERT_TRUE(view->window());
    view->setDelegate(&delegate);
  }
  void TearDown() override {
    // Kept references are released while the view still exists. The delegate is detached before
    // the view is destroyed.
    kept_.clear();
    if (view) view->setDelegate(nullptr);
    view.reset();
    ::DestroyWindow(host);
  }

  // What a client's first request does.
  LRESULT requestRoot() {
    // Sent synchronously to the view's own window, with the UI Automation root object id as
    // lParam.
    return ::SendMessageW(view->window(), WM_GETOBJECT, 0, static_cast<LPARAM>(windows::uia::kRootObjectId));
  }
  void enableWith(const SemanticsUpdate& update) {
    // Semantics must be enabled before the update, or the view drops it.
    requestRoot();
    view->updateSemantics(update);
  }

  // Borrowed from the view.
  IRawElementProviderSimple* provider(std::int32_t id) { return view->semantics()->provider(id); }
  IRawElementProviderSimple* root() { return provider(kSemanticsRootId); }

  template <class Interface>
  static Interface* hold(Interface* p) {
    if (p) p->AddRef();
    return p;
  }
  static void release(IUnknown* p) {
    if (p) p->Release();
  }
  // The object's identity (COM's IUnknown), for comparing providers.
  static IUnknown* identity(IUnknown* p) {
    // Every interface of one COM object answers IUnknown with the same pointer, so that pointer
    // identifies the object. The added reference is dropped at once, and the result is only good
    // while others hold the object.
    if (!p) return nullptr;
    IUnknown* unknown = nullptr;
    p->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&unknown));
    unknown->Release();
    return unknown;
  }

  // `p` as `Interface`, kept until the test ends; null when it is not one.
  template <class Interface>
  Interface* query(IUnknown* p) {
    // The reference QueryInterface adds is owned by kept_, so returned pointers stay valid until
    // TearDown and callers never release them.
    Interface* out = nullptr;
    if (!p || FAILED(p->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(&out)))) return nullptr;
    kept_.emplace_back(out);
    return out;
  }
  IRawElementProviderFragment* fragment(IRawElementProviderSimple* p) { return query<IRawElementProviderFragment>(p); }
  IRawElementProviderFragmentRoot* fragmentRootOf(IRawElementProviderSimple* p) {
    return query<IRawElementProviderFragmentRoot>(p);
  }
  IRawElementProviderFragment* navigate(IRawElementProviderFragment* from, NavigateDirection direction) {
    IRawElementProviderFragment* to = nullptr;
    // Navigation must succeed even with nothing there, as S_OK with null.
    EXPECT_EQ(from->Navigate(direction, &to), S_OK);
    if (to) kept_.emplace_back(to);
    return to;
  }
  IUnknown* patternOf(IRawElementProviderSimple* p, PATTERNID pattern) {
    IUnknown* out = nullptr;
    // An absent pattern must also give S_OK, with null.
    EXPECT_EQ(p->GetPatternProvider(pattern, &out), S_OK);
    if (out) kept_.emplace_back(out);
    return out;
  }
  template <class Interface>
  Interface* as(IRawElementProviderSimple* p, PATTERNID pattern) {
    // A null from patternOf passes through query as null, and the expectation names the missing
    // pattern.
    Interface* out = query<Interface>(patternOf(p, pattern));
    EXPECT_NE(out, nullptr) << "pattern " << pattern;
    return out;
  }

  static VARIANT property(IRawElementProviderSimple* p, PROPERTYID property) {
    VARIANT value;
    ::VariantInit(&value);
    EXPECT_EQ(p->GetPropertyValue(property, &value), S_OK);
    return value;
  }
  static int intProperty(IRawElementProviderSimple* p, PROPERTYID id) {
    VARIANT value = property(p, id);
    // -1 marks an answer that is not VT_I4, such as VT_EMPTY.
    return value.vt == VT_I4 ? value.lVal : -1;
  }
  static bool boolProperty(IRawElementProviderSimple* p, PROPERTYID id) {
    VARIANT value = property(p, id);
    // Only VT_BOOL with VARIANT_TRUE counts. Any other answer reads as false.
    return value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
  }
  static std::wstring textProperty(IRawElementProviderSimple* p, PROPERTYID id) {
    VARIANT value = property(p, id);
    // The length comes from SysStringLen, so the whole BSTR is copied. Any other type gives an
    // empty string.
    std::wstring text = value.vt == VT_BSTR ? std::wstring(value.bstrVal, ::SysStringLen(value.bstrVal)) : L"";
    ::VariantClear(&value);
    return text;
  }
  static std::vector<int> runtimeId(IRawElementProviderSimple* p) {
    IRawElementProviderFragment* fragment = nullptr;
    p->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&fragment));
    SAFEARRAY* id = nullptr;
    EXPECT_EQ(fragment->GetRuntimeId(&id), S_OK);
    fragment->Release();
    std::vector<int> parts;
    // A null array, as the root gives, is an empty id.
    if (!id) return parts;
    LONG low = 0;
    // If the bound calls fail, low 0 and high -1 make the loop run zero times.
    LONG high = -1;
    ::SafeArrayGetLBound(id, 1, &low);
    ::SafeArrayGetUBound(id, 1, &high);
    for (LONG i = low; i <= high; ++i) {
      int part = 0;
      ::SafeArrayGetElement(id, &i, &part);
      parts.push_back(part);
    }
    ::SafeArrayDestroy(id);
    return parts;
  }
  std::wstring valueOf(IRawElementProviderSimple* p) {
    BSTR value = nullptr;
    EXPECT_EQ(as<windows::uia::IValueProvider>(p, UIA_ValuePatternId)->get_Value(&value), S_OK);
    // The length comes from SysStringLen, and the BSTR is freed once copied.
    std::wstring text(value, ::SysStringLen(value));
    ::SysFreeString(value);
    return text;
  }

  // Members are destroyed in reverse order, so the view goes before the delegate and the loop.
  EventLoop loop;
  // Set at construction, on the thread that creates the windows. Client threads post WM_NULL here
  // to wake the pump.
  DWORD uiThread = ::GetCurrentThreadId();
  UiaRecordingDelegate delegate;
  HWND host = nullptr;
  std::unique_ptr<Win32PlatformView> view;

 private:
  // Holds one reference for each pointer that query, navigate and patternOf hand out.
  std::vector<windows::ComPtr<IUnknown>> kept_;
};

}  // namespace engine
