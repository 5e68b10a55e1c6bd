// Engine-private (Linux): the pixels of layers' groups kept between the
// frames of a window.
//
// A group (Canvas::saveLayer) is drawn onto transparency and then laid over
// what is below it. What it holds depends only on its own operations, the
// state they are drawn in and the clip it is opened under, not on what lies
// below: a glass pane's tint, sheen and edge over a list that scrolls under
// it are the same pixels every frame, while its backdrop changes. Such a
// group is drawn once and its pixels laid over again while the same
// operations are drawn in the same state, at the same device matrix and
// under the same clip.
//
// Only groups of a layer's own list are kept (the site is the layer and the
// operation that opens the group), holding no layer, no backdrop blur and
// no filter of their own, and drawn whole (not cut by the damage of a
// partial frame). Entries no frame used for a while go; past the byte budget
// groups are drawn in place.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/paint/pixel_rect.h"
#include "paint/display_list.h"

namespace engine {

class GroupCache {
 public:
  // The pixels kept at most.
  static constexpr std::size_t kBudgetBytes = std::size_t(32) << 20;

  // Where a group is drawn and what its pixels depend on besides its
  // operations.
  struct Key {
    // The layer whose list opens the group, and the index of the operation
    // that opens it.
    const void* owner = nullptr;
    std::size_t op = 0;
    // The device matrix the group is opened in.
    double a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    // The owner's place in the frame (its parents' state and clips), and
    // the frame (which bounds the blur of shadows).
    std::uint64_t place = 0;
    PixelRect clip;
    PixelRect frame;
    bool operator==(const Key&) const = default;
  };

  GroupCache() = default;
  ~GroupCache();
  GroupCache(const GroupCache&) = delete;
  GroupCache& operator=(const GroupCache&) = delete;

  // The kept group of `key` when it was made of the same operations as
  // `list`'s [from, to) (the one that opens it to the one that closes it);
  // null when there is none. A surface pattern, owned by the cache.
  cairo_pattern_t* find(const Key& key, const DisplayList& list, std::size_t from, std::size_t to);
  // Keeps `group` (a popped group's pattern, referenced here) for `key`, made
  // of `list`'s operations [from, to).
  void keep(const Key& key, const DisplayList& list, std::size_t from, std::size_t to, cairo_pattern_t* group);

  // Ends a drawn frame: entries no frame used for a while are dropped.
  void endFrame();
  void clear();

  std::size_t bytes() const { return bytes_; }
  // Groups laid over from kept pixels in the frame so far.
  int reusedThisFrame() const { return reused_; }

 private:
  struct Entry {
    Key key;
    std::vector<Op> ops;
    std::vector<std::uint64_t> opState;
    std::vector<Rect> opBounds;
    cairo_pattern_t* pattern = nullptr;
    std::size_t bytes = 0;
    int idleFrames = 0;
  };
  void drop(std::size_t index);

  std::vector<Entry> entries_;
  std::size_t bytes_ = 0;
  int reused_ = 0;
};

// Whether the group opened by `list`'s operation `open` and closed by `close`
// can be kept: nothing in it draws a layer, blurs its backdrop or is filtered
// as a whole.
bool keepableGroup(const DisplayList& list, std::size_t open, std::size_t close);

}  // namespace engine
