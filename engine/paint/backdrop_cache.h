// Engine-private: blurred backdrops kept between the frames of a window.
//
// A backdrop blur reads the pixels under its clip (with a margin), reduces
// and blurs them, and enlarges the result into the frame. When those pixels
// are the same as in the last frame (a glass pane whose own content changed
// over an unchanged background), the reduced blurred copy of the last frame
// is enlarged again instead of being made anew. The input is compared pixel
// for pixel, so a kept blur is never laid over pixels that changed.
//
// An entry whose input keeps changing (a list scrolling under the pane)
// stops keeping a copy of its input for a while, so such frames do not pay
// for copies that never match.
//
// A blur drawn by a layer's own operation is also known by that layer and
// operation (its site): when the compositor has found that nothing under it
// changed, a frame that redraws only a part of the pane enlarges that part
// from the kept copy (keptFor()), without reading or comparing its input,
// which that frame has not drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/paint/pixel_rect.h"
#include "paint/blur_part.h"

namespace engine {

class BackdropCache {
 public:
  // What a blur is made of: the box it reads (in its target's pixels), the
  // sigmas in device pixels and the reduction.
  struct Key {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double sigmaX = 0, sigmaY = 0;
    int factor = 1;
    // The layer and the index of its operation that draws the blur; null:
    // not known.
    const void* owner = nullptr;
    std::size_t op = 0;
    // The rows its blocks start above its top (ReducedBlur::lead).
    int lead = 0;
    bool operator==(const Key&) const = default;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    ReducedBlur blur() const { return {width(), height(), factor, sigmaX, sigmaY, lead}; }
    // The box its blocks cover, the lead's rows above it included: what
    // its copy is enlarged from.
    PixelRect blocks() const { return {x0, y0 - lead, x1, y1}; }
  };
  // Fills `out` with the reduced blurred copy of the input.
  using Make = std::function<void(std::vector<std::uint8_t>& out)>;

  // The reduced blurred copy for `key`, whose input is the premultiplied
  // ARGB32 rows at `input` (`stride` bytes apart): the kept one when the
  // input is the same as when it was made, else made now by `make`. Valid
  // until the next call.
  const std::vector<std::uint8_t>& blurred(const Key& key, const std::uint8_t* input, int stride, const Make& make);

  // Whether a blurred copy drawn by `owner`'s operation `op` is kept.
  bool has(const void* owner, std::size_t op) const;
  // Keeps that copy through the next frame (it is not made room for).
  void reserve(const void* owner, std::size_t op);
  // That copy's box moved by (dx, dy) device pixels, with what it reads (a
  // glass card in a list moved in the last frame's pixels).
  void move(const void* owner, std::size_t op, int dx, int dy);
  // That copy's box moved `dy` rows with what it reads, and taken to `to`
  // (the same width and reduction), cut by the target's edge again: its
  // reduced rows on the same blocks are kept, those that came at its top or
  // foot are to be blurred again (patch()).
  void carry(const void* owner, std::size_t op, int dy, const Key& to);
  // The key and reduced blurred copy drawn by `owner`'s operation `op`, as
  // last made; null when none is kept. Counts as a reuse.
  struct Kept {
    const Key& key;
    const std::vector<std::uint8_t>& blurred;
  };
  std::optional<Kept> keptFor(const void* owner, std::size_t op);
  // The key of the copy drawn by `owner`'s operation `op`; null when none
  // is kept.
  const Key* keyFor(const void* owner, std::size_t op) const;
  // Blurs that copy again where a change of the pixels `changed` (its
  // target's) reaches it, from the target's pixels at `pixels` (`stride`
  // bytes a row), which hold the change: the part blurPartOf() names. The
  // copy is then the whole blur of those pixels, if they are what it was
  // made from elsewhere. False when no copy is kept.
  bool patch(const void* owner, std::size_t op, BlurWindow changed, const std::uint8_t* pixels, int stride);

  // Ends a frame that was drawn: entries no frame has used for a while are
  // dropped.
  void endFrame();
  void clear() { entries_.clear(); }

  // Blurs of the frame so far taken from kept copies.
  int reusedThisFrame() const { return reused_; }

 private:
  struct Entry {
    Key key;
    std::vector<std::uint8_t> input;  // rows of key.width() × 4 bytes
    // `input` holds the input of `blurred` (else it is a buffer kept for
    // the next copy).
    bool inputKept = false;
    std::vector<std::uint8_t> blurred;
    int changedInARow = 0;
    int framesWithoutCopy = 0;
    // The next rest from copying the input (kRestFrames, doubling).
    int rest = 0;
    int idleFrames = 0;
    bool used = false;
    bool reserved = false;
  };
  Entry& entryFor(const Key& key);
  // Its input differs from the kept one: after a few changes in a row it
  // is not copied for a while.
  static void noteChanged(Entry& entry);
  // The index of the entry of a site; entries_.size() when none.
  std::size_t siteIndex(const void* owner, std::size_t op) const;
  std::size_t keptInputBytes() const;

  std::vector<Entry> entries_;
  int reused_ = 0;
};

// The blur of `sigmaX`, `sigmaY` (device pixels) reading `read` (its area
// and margin, which may reach past the target's `bounds`): the box cut at
// the bounds and its reduction. A box cut at the top alone has its blocks
// counted from its foot (a lead), which moves with its content across that
// edge, so a copy moved with it holds the same blocks.
BackdropCache::Key backdropKey(const PixelRect& read, const PixelRect& bounds, double sigmaX, double sigmaY,
                               const void* owner = nullptr, std::size_t op = 0);

// What a change of the pixels `changed` (the target's) reaches of the
// blur `key` names: its reduced part, and the target's pixels that part is
// blurred from and those whose enlargement reads it.
BlurPart blurPartOf(const BackdropCache::Key& key, BlurWindow changed);

// The reduced blurred copy of the premultiplied ARGB32 box `key` reads, its
// top-left pixel at `input` (`stride` bytes a row): from `cache` when given
// and still valid, else made into `made`. Valid until the next call.
const std::vector<std::uint8_t>& blurredBackdrop(BackdropCache* cache, const BackdropCache::Key& key,
                                                 const std::uint8_t* input, int stride,
                                                 std::vector<std::uint8_t>& made);

}  // namespace engine
