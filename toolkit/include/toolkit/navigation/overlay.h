// toolkit::Overlay: a stack of entries (OverlayEntry) that code inserts and
// removes; every navigator has one, holding its routes' entries at the
// bottom and the entries inserted from code above them.
//
//   OverlayState& overlay = Overlay::of(context);                     // nearest
//   OverlayState& top = Overlay::of(context, OverlayScope::root);     // outermost
//   overlay.insert(entry);          // on top of everything in that overlay
//
// Entries are laid out over the whole overlay, the last on top. Entries
// below the topmost opaque one are kept (state and layout) but neither
// painted nor hit. Removing an entry, or the overlay going away, detaches
// it; an entry may be inserted again later.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/core/view_state.h"
#include "toolkit/navigation/overlay_entry.h"

namespace toolkit {

class OverlayState;

enum class OverlayScope { nearest, root };

struct Overlay : StatefulView {
  std::vector<std::shared_ptr<OverlayEntry>> initialEntries;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  // The overlay above `context` (nearest or outermost); asserts there is one.
  static OverlayState& of(const BuildContext& context, OverlayScope scope = OverlayScope::nearest);
  static OverlayState* maybeOf(const BuildContext& context, OverlayScope scope = OverlayScope::nearest);
};

class OverlayState final : public ViewState<Overlay> {
 public:
  // Inserts on top (or just above `above`, which must be in this overlay).
  void insert(std::shared_ptr<OverlayEntry> entry, const OverlayEntry* above = nullptr);
  void insertAll(const std::vector<std::shared_ptr<OverlayEntry>>& entries, const OverlayEntry* above = nullptr);
  // Puts `entries` at the bottom in this order (inserting those not yet
  // here); the other entries stay above them in their order.
  void rearrange(const std::vector<std::shared_ptr<OverlayEntry>>& entries);
  const std::vector<std::shared_ptr<OverlayEntry>>& entries() const { return entries_; }
  // How many entries at the bottom are hidden by an opaque one above.
  std::size_t offstageCount() const;

  // OverlayEntry's side.
  void removeEntry(OverlayEntry& entry);
  void entryChanged() { changed(); }

  // ViewState:
  ViewRef build(BuildContext& context) override;

 protected:
  void initState() override;
  void dispose() override;

 private:
  void adopt(OverlayEntry& entry);
  void changed();
  std::size_t indexOf(const OverlayEntry& entry) const;

  std::vector<std::shared_ptr<OverlayEntry>> entries_;
};

}  // namespace toolkit
