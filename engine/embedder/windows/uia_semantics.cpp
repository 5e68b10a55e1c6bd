/*
 * Bridges UI Automation to the view's semantics on the window's thread. UiaHost runs a provider's
 * request directly when it is already on that thread; otherwise it sends a registered message
 * carrying a heap-held shared SentCall, and runSentCall takes it there. UiaSemantics answers
 * WM_GETOBJECT with the root provider and turns on semantics at the first such request; update()
 * is ignored until then. It keeps the tree and a cache of providers keyed by node id, converts
 * between logical and screen coordinates, posts actions to the loop and turns each update's
 * changes into UIA events. The destructor detaches the host before anything else, so late requests
 * answer not-available.
 */
#include "embedder/windows/uia_semantics.h"

#include <atomic>
#include <utility>

#include "embedder/windows/uia_api.h"
#include "embedder/windows/uia_mapping.h"
#include "embedder/windows/uia_providers.h"
#include "engine/async/event_loop.h"
#include "engine/platform/wide_text.h"

namespace engine {
namespace {

using windows::uia::boolVariant;
using windows::uia::doubleVariant;
using windows::uia::intVariant;
using windows::uia::textVariant;

// How long a call from another thread waits for the window's thread before
// it gives up with UIA_E_TIMEOUT (a thread that does not answer for this
// long is hung; the client is told rather than held).
constexpr UINT kCallPatienceMs = 10000;

// A call sent to the window's thread. Taken by exactly one side: the window
// runs it (pending → running → done), or the caller, tired of waiting, gives
// it up first (pending → abandoned) and the window then skips it.
struct SentCall {
  // The state decides whether the window or the caller owns the call: the window may only move it
  // from pending to running, and the caller only from pending to abandoned.
  enum State : int { pending, running, done, abandoned };
  // Points at the caller's own std::function, which stays valid only while call() is still on the
  // caller's stack.
  const std::function<HRESULT(UiaSemantics&)>* work = nullptr;
  HRESULT result = windows::uia::kElementNotAvailable;
  std::atomic<int> state{pending};
};

bool isLive(const SemanticsNode& node) {
  return node.role == SemanticsRole::alert || (node.states & kSemanticsLiveRegion) != 0;
}

}  // namespace

// --- UiaHost --------------------------------------------------------------------------

UiaHost::UiaHost(HWND window, UiaSemantics* semantics)
    : window_(window), thread_(::GetWindowThreadProcessId(window, nullptr)), semantics_(semantics) {}

UINT UiaHost::callMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"QuibsUiaCall");
  return message;
}

HRESULT UiaHost::call(const std::function<HRESULT(UiaSemantics&)>& work) {
  // A request made on the window's thread runs inline; sending a message to one's own thread would
  // serve nothing.
  if (::GetCurrentThreadId() == thread_) return semantics_ ? work(*semantics_) : windows::uia::kElementNotAvailable;
  // The window's thread owns the call's record from here (runSentCall), as it
  // may take the message after this thread stopped waiting.
  if (callMessage() == 0) return windows::uia::kElementNotAvailable;
  // The record is shared, so that either side can outlive the other's use of it.
  auto call = std::make_shared<SentCall>();
  call->work = &work;
  // A heap copy of the shared pointer travels in LPARAM; whoever receives it must delete it.
  auto* handed = new std::shared_ptr<SentCall>(call);
  DWORD_PTR ignored = 0;
  // SMTO_ABORTIFHUNG gives up at once on a hung window instead of waiting out the full ten
  // seconds. On success runSentCall has already returned, so result is final.
  if (::SendMessageTimeoutW(window_, callMessage(), 0, reinterpret_cast<LPARAM>(handed), SMTO_ABORTIFHUNG,
                            kCallPatienceMs, &ignored)) {
    return call->result;
  }
  // Taken before anything else can overwrite the thread's last error; it tells a late window apart
  // from one that never took the message.
  const bool timedOut = ::GetLastError() == ERROR_TIMEOUT;
  int expected = SentCall::pending;
  // If this succeeds, the window has not started the call. On a timeout the message may still be
  // queued; runSentCall then frees the heap pointer and skips the work.
  if (call->state.compare_exchange_strong(expected, SentCall::abandoned)) {
    // Never delivered (the window is gone): the record is still ours.
    if (!timedOut) delete handed;
    return timedOut ? windows::uia::kTimeout : windows::uia::kElementNotAvailable;
  }
  // The window's thread is running it right now: `work` is in use.
  call->state.wait(SentCall::running);
  return call->result;
}

LRESULT UiaHost::runSentCall(LPARAM lparam) {
  // The unique_ptr frees the heap shared pointer on every return path. The SentCall stays alive
  // while the caller still holds its own copy.
  std::unique_ptr<std::shared_ptr<SentCall>> handed(reinterpret_cast<std::shared_ptr<SentCall>*>(lparam));
  SentCall& call = **handed;
  int expected = SentCall::pending;
  // Losing this exchange means the caller abandoned the call, and its work may no longer exist.
  if (!call.state.compare_exchange_strong(expected, SentCall::running)) return 0;
  call.result = semantics_ ? (*call.work)(*semantics_) : windows::uia::kElementNotAvailable;
  // Storing done and then notifying wakes the caller blocked in state.wait.
  call.state.store(SentCall::done);
  call.state.notify_all();
  return 0;
}

// --- UiaSemantics ---------------------------------------------------------------------

UiaSemantics::UiaSemantics(HWND window, std::function<PlatformViewDelegate*()> delegate)
    : window_(window), delegate_(std::move(delegate)), host_(std::make_shared<UiaHost>(window, this)) {}

// Detaching first makes any request reaching the host during teardown answer not-available instead
// of touching a half-destroyed object.
UiaSemantics::~UiaSemantics() {
  host_->detach();
  if (!enabled_) return;
  providers_.clear();
  // UI Automation lets go of every provider of the window.
  if (const windows::uia::Api* uia = windows::uia::api()) uia->returnRawElementProvider(window_, 0, 0, nullptr);
}

std::optional<LRESULT> UiaSemantics::handleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // (0 when the message could not be registered: then no call comes.)
  if (message != 0 && message == UiaHost::callMessage()) return host_->runSentCall(lparam);
  // Other object ids, such as the accessibility client object, are left to default handling.
  if (message != WM_GETOBJECT || static_cast<LONG>(lparam) != windows::uia::kRootObjectId) return std::nullopt;
  const windows::uia::Api* uia = windows::uia::api();
  if (!uia) return std::nullopt;
  // The delegate learns of this first request, after which the toolkit starts sending updates.
  if (!enabled_) enable();
  return uia->returnRawElementProvider(window_, wparam, lparam, provider(kSemanticsRootId));
}

void UiaSemantics::enable() {
  enabled_ = true;
  if (PlatformViewDelegate* delegate = delegate_()) delegate->onSemanticsEnabledChanged(true);
}

void UiaSemantics::update(const SemanticsUpdate& update) {
  if (!enabled_) return;
  // The tree is updated before providers are dropped, so removed ids are already gone when clients
  // ask again.
  const SemanticsTree::Changes changes = tree_.apply(update);
  const windows::uia::Api* uia = windows::uia::api();
  for (std::int32_t id : changes.removed) {
    auto gone = providers_.find(id);
    if (gone == providers_.end()) continue;
    // Clients holding it learn it is gone.
    if (uia && uia->disconnectProvider) uia->disconnectProvider(gone->second.get());
    // Erasing the entry means a node that later reuses this id gets a fresh provider.
    providers_.erase(gone);
  }
  // Events are built only when a client listens; the tree and the cache are kept up to date either
  // way.
  if (uia && uia->clientsAreListening()) raiseEvents(changes, update);
}

IRawElementProviderSimple* UiaSemantics::provider(std::int32_t id) {
  // operator[] inserts an empty slot for a new id, which is then filled. The cache keeps the
  // reference, and callers only borrow the pointer.
  auto& slot = providers_[id];
  if (!slot) slot = windows::uia::makeNodeProvider(host_, id);
  return slot.get();
}

double UiaSemantics::pixelRatio() const {
  const UINT dpi = ::GetDpiForWindow(window_);
  // At 144 dpi, for example, 144 / 96 gives a ratio of 1.5. A zero answer falls back to 1.
  return dpi > 0 ? dpi / double(USER_DEFAULT_SCREEN_DPI) : 1.0;
}

UiaRect UiaSemantics::screenRect(const Rect& rect) const {
  POINT origin{0, 0};
  ::ClientToScreen(window_, &origin);
  const double ratio = pixelRatio();
  // For example, with the client origin at (100, 50), a ratio of 1.5 and a rect at left 10, top
  // 20, size 40×30, the result is {115, 80, 60, 45}.
  return UiaRect{origin.x + rect.left * ratio, origin.y + rect.top * ratio, rect.width() * ratio,
                 rect.height() * ratio};
}

UiaRect UiaSemantics::screenBounds() const {
  RECT client{};
  ::GetClientRect(window_, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window_, &origin);
  // GetClientRect's origin is always (0, 0), so right and bottom are the width and height, already
  // in device pixels and not scaled.
  return UiaRect{double(origin.x), double(origin.y), double(client.right), double(client.bottom)};
}

std::optional<std::int32_t> UiaSemantics::hitTest(double screenX, double screenY) const {
  POINT origin{0, 0};
  ::ClientToScreen(window_, &origin);
  const double ratio = pixelRatio();
  // This inverts screenRect: the screen point (115, 80) with origin (100, 50) and ratio 1.5 maps
  // back to (10, 20).
  return tree_.hitTest(Offset{(screenX - origin.x) / ratio, (screenY - origin.y) / ratio});
}

void UiaSemantics::act(std::int32_t id, SemanticsAction action, std::string argument) {
  std::weak_ptr<UiaHost> host = host_;
  // `this` is used only after the locked host still reports semantics. Detach clears them in the
  // destructor, so a task that runs after teardown does nothing.
  auto deliver = [this, host, id, action, argument = std::move(argument)] {
    auto alive = host.lock();
    if (!alive || !alive->semantics()) return;
    if (PlatformViewDelegate* delegate = delegate_()) delegate->onSemanticsAction(id, action, argument);
  };
  if (EventLoop* loop = EventLoop::currentOrNull()) {
    loop->post(std::move(deliver));
  } else {
    // Without a loop on this thread, the action is delivered at once.
    deliver();
  }
}

// --- events ---------------------------------------------------------------------------

void UiaSemantics::raiseEvents(const SemanticsTree::Changes& changes, const SemanticsUpdate& update) {
  const windows::uia::Api* uia = windows::uia::api();
  for (const SemanticsTree::NodeChange& change : changes.nodes) raiseNodeEvents(change);
  // A negative id means focus left the tree; no focus event is raised for it.
  if (changes.focusMovedTo && *changes.focusMovedTo >= 0) {
    uia->raiseAutomationEvent(provider(*changes.focusMovedTo), windows::uia::kFocusChangedEvent);
  }
  // Announcements are dropped when the loaded API has no notification function.
  if (!uia->raiseNotificationEvent) return;
  for (const SemanticsAnnouncement& announcement : update.announcements) {
    const std::wstring text = windows::widen(announcement.text);
    // The text is copied into BSTRs for the call and freed right after it.
    BSTR shown = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    BSTR activity = ::SysAllocString(L"quibs.announcement");
    // Assertive: said at once, over what is being said from this source.
    const int processing = announcement.priority == AnnouncementPriority::assertive
                               ? windows::uia::kProcessImportantMostRecent
                               : windows::uia::kProcessAll;
    // Announcements are raised on the root provider, since they belong to no node.
    uia->raiseNotificationEvent(provider(kSemanticsRootId), windows::uia::kNotificationOther, processing, shown,
                                activity);
    ::SysFreeString(shown);
    ::SysFreeString(activity);
  }
}

void UiaSemantics::raiseNodeEvents(const SemanticsTree::NodeChange& change) {
  using namespace windows::uia;
  const Api* uia = api();
  const SemanticsNode* node = tree_.find(change.id);
  // A node removed in this same update has no provider left to raise on.
  if (!node) return;
  IRawElementProviderSimple* element = provider(change.id);
  const std::uint32_t what = change.what;
  if ((what & SemanticsTree::kNodeAdded) != 0) {
    // A notice read out as it appears; the rest comes with its parent's
    // children.
    if (isLive(*node)) uia->raiseAutomationEvent(element, kLiveRegionChangedEvent);
    return;
  }
  if ((what & SemanticsTree::kChildrenChanged) != 0 && uia->raiseStructureChangedEvent) {
    // The runtime id is in appended form, the node id after the marker; the root passes none.
    int runtimeId[2] = {kAppendRuntimeId, change.id};
    const bool root = change.id == kSemanticsRootId;
    uia->raiseStructureChangedEvent(element, kChildrenInvalidated, root ? nullptr : runtimeId, root ? 0 : 2);
  }
  if ((what & SemanticsTree::kNameChanged) != 0) {
    raiseProperty(element, UIA_NamePropertyId, textVariant(windows::widen(node->name)));
  }
  if ((what & SemanticsTree::kDescriptionChanged) != 0) {
    raiseProperty(element, UIA_HelpTextPropertyId, textVariant(windows::widen(node->description)));
  }
  if ((what & SemanticsTree::kValueChanged) != 0 && hasPattern(*node, UIA_ValuePatternId)) {
    raiseProperty(element, UIA_ValueValuePropertyId, textVariant(shownValue(*node)));
  }
  if ((what & SemanticsTree::kRangeChanged) != 0 && hasPattern(*node, UIA_RangeValuePatternId)) {
    raiseProperty(element, UIA_RangeValueValuePropertyId, doubleVariant(node->range.current));
  }
  if ((what & SemanticsTree::kStatesChanged) != 0) {
    // Only bits that flipped raise events. For example, old checked|disabled and new checked gives
    // flipped = disabled, so only IsEnabled is raised.
    const std::uint32_t flipped = change.oldStates ^ node->states;
    if ((flipped & kSemanticsChecked) != 0 && hasPattern(*node, UIA_TogglePatternId)) {
      raiseProperty(element, UIA_ToggleToggleStatePropertyId,
                    intVariant((node->states & kSemanticsChecked) != 0 ? kToggleOn : kToggleOff));
    }
    if ((flipped & kSemanticsExpanded) != 0 && hasPattern(*node, UIA_ExpandCollapsePatternId)) {
      raiseProperty(element, UIA_ExpandCollapseExpandCollapseStatePropertyId,
                    intVariant((node->states & kSemanticsExpanded) != 0 ? kExpanded : kCollapsed));
    }
    if ((flipped & kSemanticsDisabled) != 0) {
      raiseProperty(element, UIA_IsEnabledPropertyId, boolVariant((node->states & kSemanticsDisabled) == 0));
    }
    if ((flipped & (kSemanticsSelected | kSemanticsChecked)) != 0 && hasPattern(*node, UIA_SelectionItemPatternId)) {
      // isSelected may read selected or checked, so the node is judged with both old and new
      // states; the property is raised only when the answer changes.
      SemanticsNode before = *node;
      before.states = change.oldStates;
      if (isSelected(before) != isSelected(*node)) {
        raiseProperty(element, UIA_SelectionItemIsSelectedPropertyId, boolVariant(isSelected(*node)));
        // ElementSelected is raised only on becoming selected, not on losing it.
        if (isSelected(*node)) uia->raiseAutomationEvent(element, kElementSelectedEvent);
      }
    }
  }
  // Live nodes are announced again when their name or value changes.
  if ((what & (SemanticsTree::kNameChanged | SemanticsTree::kValueChanged)) != 0 && isLive(*node)) {
    uia->raiseAutomationEvent(element, kLiveRegionChangedEvent);
  }
}

// Takes `value` by copy and clears it after raising, which frees any BSTR the variant helpers
// made; the old value is passed as VT_EMPTY.
void UiaSemantics::raiseProperty(IRawElementProviderSimple* provider, PROPERTYID property, VARIANT value) {
  // The value before is gone with the node the update replaced.
  VARIANT before;
  ::VariantInit(&before);
  windows::uia::api()->raisePropertyChangedEvent(provider, property, before, value);
  ::VariantClear(&value);
}

}  // namespace engine
