/*
 * Builds the COM objects through which UI Automation sees the view's semantics tree. A
 * NodeProvider for a node id acts as simple provider and as fragment, and for the root also as
 * fragment root; it creates a new control-pattern object each time a pattern is asked for. Every
 * object holds only the shared UiaHost and a node id, and each call goes through the host's
 * call(), which hands over the UiaSemantics in which the node is looked up again by id. Actions
 * are not carried out here: after checks for disabled nodes and missing actions, they are passed
 * on through UiaSemantics::act. Reference counts are interlocked, and each object deletes itself
 * when its count falls to zero.
 */
#include "embedder/windows/uia_providers.h"

#include <cmath>
#include <utility>

#include "embedder/windows/uia_api.h"
#include "embedder/windows/uia_mapping.h"
#include "engine/platform/wide_text.h"

namespace engine::windows::uia {
namespace {

using NodeWork = std::function<HRESULT(UiaSemantics&, const SemanticsNode&)>;

// True when any bit of `state` is set among the node's state flags.
bool has(const SemanticsNode& node, std::uint32_t state) { return (node.states & state) != 0; }

// Asks for `action`, as a disabled control or one without the action
// refuses it.
HRESULT request(UiaSemantics& semantics, const SemanticsNode& node, SemanticsAction action, std::string argument = {}) {
  // Disabled is checked first, so a disabled node that also lacks the action reports not-enabled
  // rather than invalid-operation.
  if (has(node, kSemanticsDisabled)) return uia::kElementNotEnabled;
  if ((node.actions & action) == 0) return uia::kInvalidOperation;
  // S_OK means the action was handed to act; no outcome of the action is read here.
  semantics.act(node.id, action, std::move(argument));
  return S_OK;
}

// Hands out `provider` AddRef'ed (null stays null).
template <class Interface>
Interface* handOut(Interface* provider) {
  // A COM out parameter carries a reference that its receiver releases, so one is added before the
  // provider leaves.
  if (provider) provider->AddRef();
  return provider;
}

// IUnknown for an object of one or more interfaces, counted across threads.
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  // *out is nulled before any match is tried, so every failure returns with a null pointer.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown always comes through the first interface, so each query for IUnknown on one object
    // gives the same pointer, as COM identity requires. The fold below tries the other interfaces
    // in order and stops at the first whose id matches and that offers() allows.
    if (iid == __uuidof(IUnknown)) {
      *out = static_cast<IUnknown*>(static_cast<First*>(this));
    } else {
      ((iid == __uuidof(Interfaces) && offers(iid) ? (*out = static_cast<Interfaces*>(this), true) : false) || ...);
    }
    // No interface matched, or offers() refused it: for example, the fragment-root interface asked
    // of a node other than the root.
    if (!*out) return E_NOINTERFACE;
    // The reference added here belongs to the caller.
    AddRef();
    return S_OK;
  }
  // Interlocked, so references may be added and dropped from several threads at once.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&references_);
    // `left` is taken before the delete, so no member is read after the object is gone.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  // A protected virtual destructor: only Release deletes, and deleting through ComObject reaches
  // the derived class.
  virtual ~ComObject() = default;
  // Whether QueryInterface hands out `iid`, one of Interfaces.
  virtual bool offers(REFIID) const { return true; }

 private:
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
  // A new object starts with one reference, owned by whoever called new; makePattern's objects are
  // handed out with that reference and no extra AddRef.
  LONG references_ = 1;
};

// What every provider of a node holds: the view's host and the node's id.
class NodeReference {
 public:
  // Each provider shares ownership of the host, so the host lives at least as long as any provider
  // of the view.
  NodeReference(std::shared_ptr<UiaHost> host, std::int32_t id) : host_(std::move(host)), id_(id) {}

  // `work` with the node, on the window's thread.
  HRESULT withNode(const NodeWork& work) {
    // The node is looked up again by id on every call, because it may have left the tree since the
    // provider was made.
    return host_->call([&](UiaSemantics& semantics) -> HRESULT {
      const SemanticsNode* node = semantics.tree().find(id_);
      // A node that is no longer in the tree answers kElementNotAvailable, and `work` does not
      // run.
      return node ? work(semantics, *node) : uia::kElementNotAvailable;
    });
  }

  // Shared by every provider made for the same view.
  std::shared_ptr<UiaHost> host_;
  // The node's semantics id, fixed for the provider's lifetime.
  std::int32_t id_;
};

// --- control patterns -------------------------------------------------------------

class InvokePattern final : public ComObject<IInvokeProvider>, NodeReference {
 public:
  using NodeReference::NodeReference;
  HRESULT STDMETHODCALLTYPE Invoke() override {
    // Invoke is a press, subject to request's checks for disabled nodes and missing actions.
    return withNode([](UiaSemantics& s, const SemanticsNode& node) { return request(s, node, kSemanticsPress); });
  }
};

class TogglePattern final : public ComObject<IToggleProvider>, NodeReference {
 public:
  using NodeReference::NodeReference;
  HRESULT STDMETHODCALLTYPE Toggle() override {
    // Toggle only sends a press; get_ToggleState then reads the checked flag back from the node.
    return withNode([](UiaSemantics& s, const SemanticsNode& node) { return request(s, node, kSemanticsPress); });
  }
  HRESULT STDMETHODCALLTYPE get_ToggleState(ToggleState* state) override {
    if (!state) return E_INVALIDARG;
    // The checked flag maps to on and anything else to off; no indeterminate state is reported.
    return withNode([state](UiaSemantics&, const SemanticsNode& node) {
      *state = has(node, kSemanticsChecked) ? kToggleOn : kToggleOff;
      return S_OK;
    });
  }
};

class ValuePattern final : public ComObject<IValueProvider>, NodeReference {
 public:
  using NodeReference::NodeReference;
  HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override {
    if (!value) return E_INVALIDARG;
    // Converted to UTF-8 before the host call and then moved into the request.
    std::string text = narrow(value);
    return withNode([&text](UiaSemantics& s, const SemanticsNode& node) -> HRESULT {
      // Checked before valueIsReadOnly, which also counts disabled nodes, so a disabled field
      // reports not-enabled rather than invalid-operation.
      if (has(node, kSemanticsDisabled)) return uia::kElementNotEnabled;
      if (valueIsReadOnly(node)) return uia::kInvalidOperation;
      return request(s, node, kSemanticsSetText, std::move(text));
    });
  }
  HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override {
    if (!value) return E_INVALIDARG;
    *value = nullptr;
    // A node that has gone returns kElementNotAvailable with *value still null.
    return withNode([value](UiaSemantics&, const SemanticsNode& node) {
      // An obscured field's value comes out as bullets, never as its text.
      const std::wstring shown = shownValue(node);
      *value = ::SysAllocStringLen(shown.data(), static_cast<UINT>(shown.size()));
      // SysAllocStringLen gives null only when it cannot allocate.
      return *value ? S_OK : E_OUTOFMEMORY;
    });
  }
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override {
    if (!readOnly) return E_INVALIDARG;
    // valueIsReadOnly is the same test SetValue uses to refuse, so the two answers agree.
    return withNode([readOnly](UiaSemantics&, const SemanticsNode& node) {
      *readOnly = valueIsReadOnly(node);
      return S_OK;
    });
  }
};

class RangeValuePattern final : public ComObject<IRangeValueProvider>, NodeReference {
 public:
  using NodeReference::NodeReference;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override {
    return withNode([value](UiaSemantics& s, const SemanticsNode& node) -> HRESULT {
      if (has(node, kSemanticsDisabled)) return uia::kElementNotEnabled;
      if (rangeIsReadOnly(node)) return uia::kInvalidOperation;
      // NaN, infinities and values outside the range are refused before anything is asked: with
      // min 0 and max 100, 100 is taken and 100.5 gives E_INVALIDARG. A value between steps passes
      // unchanged.
      if (!std::isfinite(value) || value < node.range.min || value > node.range.max) return E_INVALIDARG;
      // The number travels as text from numberText; for example, 42.5 is sent as "42.5".
      return request(s, node, kSemanticsSetValue, numberText(value));
    });
  }
  // Reads range.current from the node at the time of the call.
  HRESULT STDMETHODCALLTYPE get_Value(double* value) override { return number(value, &SemanticsRange::current); }
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override {
    if (!readOnly) return E_INVALIDARG;
    return withNode([readOnly](UiaSemantics&, const SemanticsNode& node) {
      *readOnly = rangeIsReadOnly(node);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Maximum(double* value) override { return number(value, &SemanticsRange::max); }
  HRESULT STDMETHODCALLTYPE get_Minimum(double* value) override { return number(value, &SemanticsRange::min); }
  // The toolkit knows one step only: a large change is one too.
  HRESULT STDMETHODCALLTYPE get_LargeChange(double* value) override { return number(value, &SemanticsRange::step); }
  // Both changes report the same step, for example 1 for a slider with step 1.
  HRESULT STDMETHODCALLTYPE get_SmallChange(double* value) override { return number(value, &SemanticsRange::step); }

 private:
  // One helper serves every numeric getter: `field` is a member pointer into SemanticsRange, so
  // get_Minimum reads node.range.min.
  HRESULT number(double* out, double SemanticsRange::*field) {
    if (!out) return E_INVALIDARG;
    return withNode([out, field](UiaSemantics&, const SemanticsNode& node) {
      *out = node.range.*field;
      return S_OK;
    });
  }
};

class SelectionItemPattern final : public ComObject<ISelectionItemProvider>, NodeReference {
 public:
  using NodeReference::NodeReference;
  HRESULT STDMETHODCALLTYPE Select() override {
    return withNode([](UiaSemantics& s, const SemanticsNode& node) {
      // Selecting an item that is already selected does nothing and succeeds; otherwise the item
      // is pressed, which is how a tab or radio button is selected.
      return isSelected(node) ? S_OK : request(s, node, kSemanticsPress);
    });
  }
  // One item of a group is selected at a time: adding one selects it.
  HRESULT STDMETHODCALLTYPE AddToSelection() override { return Select(); }
  HRESULT STDMETHODCALLTYPE RemoveFromSelection() override {
    // An item cannot be deselected by itself: removing a selected one is refused, and removing one
    // that is not selected succeeds with nothing done.
    return withNode(
        [](UiaSemantics&, const SemanticsNode& node) { return isSelected(node) ? uia::kInvalidOperation : S_OK; });
  }
  HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) override {
    if (!selected) return E_INVALIDARG;
    return withNode([selected](UiaSemantics&, const SemanticsNode& node) {
      *selected = isSelected(node);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** container) override {
    if (!container) return E_INVALIDARG;
    *container = nullptr;
    return withNode([this, container](UiaSemantics& s, const SemanticsNode&) {
      // The container is the node's parent in the tree; a node with no parent leaves *container
      // null and still succeeds.
      if (auto parent = s.tree().parentOf(id_)) *container = handOut(s.provider(*parent));
      return S_OK;
    });
  }
};

class ExpandCollapsePattern final : public ComObject<IExpandCollapseProvider>, NodeReference {
 public:
  using NodeReference::NodeReference;
  HRESULT STDMETHODCALLTYPE Expand() override { return change(true, kSemanticsExpand); }
  HRESULT STDMETHODCALLTYPE Collapse() override { return change(false, kSemanticsCollapse); }
  HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(ExpandCollapseState* state) override {
    if (!state) return E_INVALIDARG;
    return withNode([state](UiaSemantics&, const SemanticsNode& node) {
      *state = has(node, kSemanticsExpanded) ? kExpanded : kCollapsed;
      return S_OK;
    });
  }

 private:
  // To `expanded` by its own action, else by a press (a menu button opens
  // and closes its menu so); already there, nothing.
  HRESULT change(bool expanded, SemanticsAction action) {
    return withNode([expanded, action](UiaSemantics& s, const SemanticsNode& node) {
      // Already in the requested state: success, and no action is sent.
      if (has(node, kSemanticsExpanded) == expanded) return S_OK;
      // For example, Expand on a collapsed menu button without a kSemanticsExpand action sends
      // kSemanticsPress.
      return request(s, node, (node.actions & action) != 0 ? action : kSemanticsPress);
    });
  }
};

// --- the fragments ------------------------------------------------------------------

class NodeProvider final
    : public ComObject<IRawElementProviderSimple, IRawElementProviderFragment, IRawElementProviderFragmentRoot>,
      NodeReference {
 public:
  using NodeReference::NodeReference;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    // ServerSideProvider tells UI Automation that these providers live in this process.
    if (!options) return E_INVALIDARG;
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // withThis lets the root answer before its node exists. A pattern the node does not offer
    // leaves *out null with S_OK.
    return withThis([&](UiaSemantics&, const SemanticsNode* node) {
      // The new pattern object's starting reference becomes the caller's.
      if (node && hasPattern(*node, pattern)) *out = makePattern(pattern);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
    if (!out) return E_INVALIDARG;
    ::VariantInit(out);
    return withThis([&](UiaSemantics&, const SemanticsNode* node) {
      // The view is a pane, whatever its root node says.
      if (isRoot() && property == UIA_ControlTypePropertyId) {
        out->vt = VT_I4;
        out->lVal = kPaneControl;
      } else if (node) {
        // A property that propertyValue does not set stays VT_EMPTY from the VariantInit above.
        propertyValue(*node, property, *out);
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
    if (!host) return E_INVALIDARG;
    *host = nullptr;
    // The view's window stands for the root: UI Automation takes its own
    // properties from the window's provider.
    if (!isRoot()) return S_OK;
    // Without uiautomationcore's functions, the root reports no host provider and still succeeds.
    const Api* functions = api();
    return functions ? functions->hostProviderFromHwnd(host_->window(), host) : S_OK;
  }

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return withThis([&](UiaSemantics& s, const SemanticsNode* node) {
      const std::optional<std::int32_t> next = neighbour(s.tree(), node, direction);
      // fragmentOf's pointer comes from QueryInterface and already carries the caller's reference.
      if (next) *out = fragmentOf(s.provider(*next));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return withThis([&](UiaSemantics&, const SemanticsNode*) -> HRESULT {
      // The root's is its window's.
      if (isRoot()) return S_OK;
      *out = ::SafeArrayCreateVector(VT_I4, 0, 2);
      if (!*out) return E_OUTOFMEMORY;
      // Node 7's runtime id is {3, 7}; UI Automation puts the window's own part in front of it.
      const int parts[2] = {uia::kAppendRuntimeId, id_};
      // SafeArrayPutElement copies each int in; the const_cast only matches its non-const
      // parameter.
      for (LONG i = 0; i < 2; ++i) ::SafeArrayPutElement(*out, &i, const_cast<int*>(&parts[i]));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
    if (!out) return E_INVALIDARG;
    *out = UiaRect{};
    // The root gives the view's screen bounds, and any other node gives its rect in screen
    // coordinates. withThis has already refused a non-root node that is missing, so `node` is set
    // whenever it is dereferenced.
    return withThis([&](UiaSemantics& s, const SemanticsNode* node) {
      *out = isRoot() ? s.screenBounds() : s.screenRect(node->rect);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // There are no embedded fragment roots: a null array with success.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFocus() override {
    return withThis([&](UiaSemantics& s, const SemanticsNode* node) {
      // A node without the focus action is left alone, and the call still succeeds.
      if (node && (node->actions & kSemanticsFocus) != 0) return request(s, *node, kSemanticsFocus);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return withThis([&](UiaSemantics& s, const SemanticsNode*) {
      // Every fragment reports the root's provider as its fragment root; offers() allows the
      // fragment-root interface there, and QueryInterface adds the caller's reference.
      IRawElementProviderSimple* root = s.provider(kSemanticsRootId);
      return root->QueryInterface(__uuidof(IRawElementProviderFragmentRoot), reinterpret_cast<void**>(out));
    });
  }

  // IRawElementProviderFragmentRoot (the root's only)
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return withThis([&](UiaSemantics& s, const SemanticsNode*) {
      // On the view but on none of its nodes: the view itself.
      const std::optional<std::int32_t> hit = s.hitTest(x, y);
      // A miss, or a hit on the root itself, leaves *out null.
      if (hit && *hit != kSemanticsRootId) *out = fragmentOf(s.provider(*hit));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return withThis([&](UiaSemantics& s, const SemanticsNode*) {
      // A negative id means nothing is focused; that case and focus on the root both leave *out
      // null.
      const std::int32_t focused = s.tree().focused();
      if (focused >= 0 && focused != kSemanticsRootId) *out = fragmentOf(s.provider(focused));
      return S_OK;
    });
  }

 private:
  bool isRoot() const { return id_ == kSemanticsRootId; }
  // Only the root answers to IRawElementProviderFragmentRoot; every node offers every other
  // interface.
  bool offers(REFIID iid) const override { return iid != __uuidof(IRawElementProviderFragmentRoot) || isRoot(); }

  // `work` with this node, which the root may be without (no update yet).
  HRESULT withThis(const std::function<HRESULT(UiaSemantics&, const SemanticsNode*)>& work) {
    return host_->call([&](UiaSemantics& semantics) -> HRESULT {
      const SemanticsNode* node = semantics.tree().find(id_);
      // The root still runs `work`, with a null node, before any update has reached the tree.
      if (!node && !isRoot()) return uia::kElementNotAvailable;
      return work(semantics, node);
    });
  }

  static IRawElementProviderFragment* fragmentOf(IRawElementProviderSimple* provider) {
    IRawElementProviderFragment* fragment = nullptr;
    // A null provider gives a null fragment; otherwise the pointer carries a reference from
    // QueryInterface.
    if (provider) provider->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&fragment));
    return fragment;
  }

  // The node in `direction` from this one: its parent, siblings or children,
  // skipping children not sent yet; none beyond the root.
  std::optional<std::int32_t> neighbour(const SemanticsTree& tree, const SemanticsNode* node,
                                        NavigateDirection direction) const {
    // Children come from the node's own list, so a root without a node has none.
    if (direction == NavigateDirection_FirstChild || direction == NavigateDirection_LastChild) {
      if (!node) return std::nullopt;
      const bool first = direction == NavigateDirection_FirstChild;
      const auto& children = node->children;
      for (std::size_t i = 0; i < children.size(); ++i) {
        // With children {4, 9, 12}, where 12 is not in the tree yet, LastChild gives 9.
        const std::int32_t child = children[first ? i : children.size() - 1 - i];
        if (tree.find(child)) return child;
      }
      return std::nullopt;
    }
    // The root has no parent or siblings within the view's tree.
    if (isRoot()) return std::nullopt;
    const std::optional<std::int32_t> parent = tree.parentOf(id_);
    if (!parent || direction == NavigateDirection_Parent) return parent;
    const auto& siblings = tree.find(*parent)->children;
    const int step = direction == NavigateDirection_NextSibling ? 1 : -1;
    // Steps one place at a time from this node's index in its parent, skipping ids not in the
    // tree; at index 0, PreviousSibling starts at -1 and finds nothing.
    for (int i = tree.indexInParent(id_) + step; i >= 0 && i < static_cast<int>(siblings.size()); i += step) {
      if (tree.find(siblings[static_cast<std::size_t>(i)])) return siblings[static_cast<std::size_t>(i)];
    }
    return std::nullopt;
  }

  // Each call creates a new pattern object that holds the same host and node id as this provider.
  IUnknown* makePattern(PATTERNID pattern) const {
    switch (pattern) {
      case UIA_InvokePatternId:
        return new InvokePattern(host_, id_);
      case UIA_TogglePatternId:
        return new TogglePattern(host_, id_);
      case UIA_ValuePatternId:
        return new ValuePattern(host_, id_);
      case UIA_RangeValuePatternId:
        return new RangeValuePattern(host_, id_);
      case UIA_SelectionItemPatternId:
        return new SelectionItemPattern(host_, id_);
      case UIA_ExpandCollapsePatternId:
        return new ExpandCollapsePattern(host_, id_);
      default:
        // Any pattern id not named above yields null, so GetPatternProvider leaves *out empty.
        return nullptr;
    }
  }
};

}  // namespace

ComPtr<IRawElementProviderSimple> makeNodeProvider(std::shared_ptr<UiaHost> host, std::int32_t id) {
  // The NodeProvider starts with its one reference and is held as an IRawElementProviderSimple.
  IRawElementProviderSimple* provider = new NodeProvider(std::move(host), id);
  return ComPtr<IRawElementProviderSimple>(provider);
}

}  // namespace engine::windows::uia
