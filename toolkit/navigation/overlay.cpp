/*
 * Stacks overlay entries in one box, each in its own layer that can be rebuilt alone. An entry
 * attaches to one OverlayState at a time and registers its layer's state. markNeedsBuild then
 * rebuilds only that layer, while setOpacity or removal rebuilds the overlay. Entries under the
 * topmost opaque one stay in the tree and keep their state, but the box skips them and they cannot
 * take focus.
 */
#include "toolkit/navigation/overlay.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "render_theater.h"
#include "toolkit/core/render_view.h"
#include "toolkit/focus/focus.h"
#include "toolkit/layout/stack.h"

namespace toolkit {

namespace {

// The overlay's box: children fill it, the hidden ones are skipped.
struct Theater : RenderView {
  // Number of children at the bottom that RenderTheater skips.
  std::size_t skipCount = 0;
  std::vector<ViewRef> children;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderTheater>(skipCount); }
  void updateRenderBox(BuildContext&, RenderTheater& box) const { box.setSkipCount(skipCount); }
};

// One entry's layer: rebuilt on its own when the entry asks.
struct OverlayEntryView : StatefulView {
  std::shared_ptr<OverlayEntry> entry;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

// Increasing ids give every entry a distinct key; the atomic keeps them distinct across threads.
std::int64_t nextEntryId() {
  static std::atomic<std::int64_t> next{1};
  return next++;
}

}  // namespace

// Named (not in the anonymous namespace): OverlayEntry points at it.
class OverlayEntryState final : public ViewState<OverlayEntryView> {
 public:
  void rebuild() { setState(); }

  ViewRef build(BuildContext& context) override {
    // A stack of one, so an entry's Positioned places itself in the overlay.
    return Stack{.fit = StackFit::expand, .clipBehavior = Clip::none, .children = {view().entry->build(context)}};
  }

 protected:
  // Registering this state lets OverlayEntry::markNeedsBuild reach it. didUpdateView moves the
  // registration when the layer gets another entry, and dispose clears it.
  void initState() override { view().entry->setViewState(this); }
  void didUpdateView(const OverlayEntryView& old) override {
    if (old.entry == view().entry) return;
    old.entry->setViewState(nullptr);
    view().entry->setViewState(this);
  }
  void dispose() override { view().entry->setViewState(nullptr); }
};

std::shared_ptr<ViewStateBase> OverlayEntryView::createState() const { return std::make_shared<OverlayEntryState>(); }

// --- OverlayEntry ------------------------------------------------------------

OverlayEntry::OverlayEntry(Builder builder, EntryOpacity opacity)
    : builder_(std::move(builder)), opacity_(opacity), key_(Key(nextEntryId())) {}

OverlayEntry::~OverlayEntry() = default;

// Setting the same opacity again does nothing. A change rebuilds the overlay, since it can alter
// which entries are skipped.
void OverlayEntry::setOpacity(EntryOpacity opacity) {
  if (opacity_ == opacity) return;
  opacity_ = opacity;
  if (overlay_) overlay_->entryChanged();
}

void OverlayEntry::remove() {
  if (overlay_) overlay_->removeEntry(*this);
}

void OverlayEntry::markNeedsBuild() {
  // Has no effect before the layer is built or after it is gone.
  if (state_ && state_->mounted()) state_->rebuild();
}

// --- Overlay -----------------------------------------------------------------

std::shared_ptr<ViewStateBase> Overlay::createState() const { return std::make_shared<OverlayState>(); }

// The nearest scope returns the closest overlay above; any other scope walks on to the outermost.
// Returns null when there is none.
OverlayState* Overlay::maybeOf(const BuildContext& context, OverlayScope scope) {
  OverlayState* found = context.findAncestorState<OverlayState>();
  if (scope == OverlayScope::nearest) return found;
  while (found) {
    OverlayState* outer = found->context().findAncestorState<OverlayState>();
    if (!outer) break;
    found = outer;
  }
  return found;
}

OverlayState& Overlay::of(const BuildContext& context, OverlayScope scope) {
  OverlayState* found = maybeOf(context, scope);
  assert(found && "Overlay::of(): no overlay above this context (is it inside a Navigator?)");
  return *found;
}

// initialEntries is read only here; later lists arrive through rearrange or insert.
void OverlayState::initState() {
  for (const auto& entry : view().initialEntries) {
    adopt(*entry);
    entries_.push_back(entry);
  }
}

void OverlayState::dispose() {
  for (const auto& entry : entries_) entry->attach(nullptr);
  entries_.clear();
}

// An entry held by another overlay is removed from it first, so it belongs to one overlay at a
// time.
void OverlayState::adopt(OverlayEntry& entry) {
  if (entry.overlay() == this) return;
  if (entry.overlay()) entry.remove();
  entry.attach(this);
}

// Returns entries_.size() when the entry is not here.
std::size_t OverlayState::indexOf(const OverlayEntry& entry) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&entry](const auto& e) { return e.get() == &entry; });
  return static_cast<std::size_t>(it - entries_.begin());
}

void OverlayState::insert(std::shared_ptr<OverlayEntry> entry, const OverlayEntry* above) {
  insertAll({std::move(entry)}, above);
}

void OverlayState::insertAll(const std::vector<std::shared_ptr<OverlayEntry>>& entries, const OverlayEntry* above) {
  if (entries.empty()) return;
  for (const auto& entry : entries) {
    assert(entry && "OverlayState::insert(): no entry");
    // An entry already here is taken out first, so it moves rather than appearing twice.
    if (entry->overlay() == this) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(indexOf(*entry)));
    adopt(*entry);
  }
  std::size_t at = entries_.size();
  if (above) {
    assert(above->overlay() == this && "OverlayState::insert(): `above` is not in this overlay");
    // Example: with entries a, b, c and above = b, the new entries go in at index 2, between b and
    // c; with no above, they go on top.
    at = indexOf(*above) + 1;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), entries.begin(), entries.end());
  changed();
}

void OverlayState::rearrange(const std::vector<std::shared_ptr<OverlayEntry>>& entries) {
  // The given list sets the order from the bottom; entries it leaves out are kept on top, in their
  // old order. Example: current a, b, c with new list c, a gives c, a, b.
  std::vector<std::shared_ptr<OverlayEntry>> next = entries;
  for (const auto& entry : entries) adopt(*entry);
  for (const auto& entry : entries_) {
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) next.push_back(entry);
  }
  // An unchanged order causes no rebuild.
  if (next == entries_) return;
  entries_ = std::move(next);
  changed();
}

void OverlayState::removeEntry(OverlayEntry& entry) {
  const std::size_t index = indexOf(entry);
  if (index == entries_.size()) return;
  // Keep the entry alive until it is detached: the list may hold its last reference.
  std::shared_ptr<OverlayEntry> keep = entries_[index];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  entry.attach(nullptr);
  changed();
}

void OverlayState::changed() {
  if (mounted()) setState();
}

// Returns the index of the topmost opaque entry, so every entry below it is off stage. Example: a
// opaque, b, c opaque, d gives 2; with no opaque entry the result is 0.
std::size_t OverlayState::offstageCount() const {
  for (std::size_t i = entries_.size(); i > 0; --i) {
    if (entries_[i - 1]->opaque()) return i - 1;
  }
  return 0;
}

ViewRef OverlayState::build(BuildContext&) {
  std::vector<ViewRef> children;
  children.reserve(entries_.size());
  // The entries under the top opaque one are laid out but not shown; Tab
  // does not reach their controls. Each entry keeps its wrapper, on stage or
  // off, so that its state stays.
  const std::size_t offstage = offstageCount();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Keyed by the entry, so each wrapper follows its entry when the order changes. Entries off
    // stage keep their wrapper, but their descendants cannot take focus.
    children.push_back(Focus{.canRequestFocus = false,
                             .skipTraversal = true,
                             .descendantsAreFocusable = i >= offstage,
                             .child = OverlayEntryView{.entry = entries_[i]},
                             .key = entries_[i]->key()});
  }
  return Theater{.skipCount = offstage, .children = std::move(children)};
}

}  // namespace toolkit
