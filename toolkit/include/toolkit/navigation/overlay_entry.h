// toolkit::OverlayEntry: one layer of an Overlay, built by its own builder
// and inserted or removed from code.
//
//   auto banner = OverlayEntry::make([](BuildContext&) -> ViewRef {
//     return Positioned{.left = 12, .top = 8, .right = 12, .child = Banner{}};
//   });
//   Overlay::of(context, OverlayScope::root).insert(banner);
//   ...
//   banner->remove();
//
// An entry lives in at most one overlay at a time. Its builder runs when the
// entry is first shown and again after markNeedsBuild(); it is laid out over
// the whole overlay (Positioned children place themselves). An opaque entry
// hides the entries below it: they keep their state but are neither painted
// nor hit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "toolkit/core/key.h"
#include "toolkit/core/view.h"

namespace toolkit {

class OverlayState;
class OverlayEntryState;

enum class EntryOpacity { translucent, opaque };

class OverlayEntry {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;

  explicit OverlayEntry(Builder builder, EntryOpacity opacity = EntryOpacity::translucent);
  ~OverlayEntry();
  OverlayEntry(const OverlayEntry&) = delete;
  OverlayEntry& operator=(const OverlayEntry&) = delete;

  [[nodiscard]] static std::shared_ptr<OverlayEntry> make(Builder builder,
                                                          EntryOpacity opacity = EntryOpacity::translucent) {
    return std::make_shared<OverlayEntry>(std::move(builder), opacity);
  }

  bool opaque() const { return opacity_ == EntryOpacity::opaque; }
  // Rebuilds the overlay when it changes.
  void setOpacity(EntryOpacity opacity);
  // Inserted in an overlay.
  bool inserted() const { return overlay_ != nullptr; }
  OverlayState* overlay() const { return overlay_; }
  // Takes the entry out of its overlay; nothing when it is not inserted.
  void remove();
  // Runs the builder again in the next frame.
  void markNeedsBuild();

  // The overlay's side.
  ViewRef build(BuildContext& context) const { return builder_ ? builder_(context) : ViewRef(); }
  const Key& key() const { return key_; }
  void attach(OverlayState* overlay) { overlay_ = overlay; }
  void setViewState(OverlayEntryState* state) { state_ = state; }

 private:
  Builder builder_;
  EntryOpacity opacity_;
  Key key_;
  OverlayState* overlay_ = nullptr;
  OverlayEntryState* state_ = nullptr;
};

}  // namespace toolkit
