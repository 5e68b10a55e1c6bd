// Engine-private: what the rasterizer keeps between the frames of a
// window, so a frame redraws only what changed.
//
// A frame is a tree of layers (engine::Layer, drawn by reference). Before a
// frame is drawn, the compositor walks the tree (only where layers are
// drawn, not every operation) and compares each layer with the last frame:
// a layer drawn at another place (matrix, clip, clip shapes, open layers
// above it) damages the device pixels its own drawing covered before and
// covers now; a layer with another picture at the same place damages what
// the differing operations cover (the two recordings compared operation by
// operation, in their states; the longest equal start and end are left
// out); a layer that came or went damages what it covers. Effects that read around themselves (a backdrop blur, a
// filtered layer) that the damage touches are redrawn whole, with the
// margin their blur reads; except a backdrop blur drawn by a layer's own
// operation outside any group, whose blurred copy is kept (BackdropCache),
// when nothing drawn before it changed within what it reads: the damage
// inside it then takes its backdrop from that copy and is not enlarged.
//
// Within the damage, layers are then composed: a layer that can be drawn
// alone keeps the pixels of its own drawing up to its first nested layer
// (for a layer without nested layers, all of it) at the device scale and
// sub-pixel place it was drawn at, and lays them over again while its
// picture and place stay; the rest is replayed, operations outside the
// damage skipped. Kept pixels of layers that left the tree are dropped.
//
// A layer that only moved by whole device pixels (a scrolled list's
// content), over a plain colour and under clips of whole-pixel rectangles,
// is moved in the last frame's pixels instead (shifts()): the damage is
// then the strip that came into view, what changed in it, and what is
// drawn over it (layer_shift.cpp). One over something else that stays (a
// list in a glass sheet over a blurred page) is drawn again over a kept copy
// of what lies under it, and what lies under it is not drawn
// (layer_underlay.cpp).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/paint/pixel_rect.h"
#include "engine/paint/rasterizer.h"
#include "image/image_data.h"
#include "paint/backdrop_cache.h"
#include "paint/damage.h"
#include "paint/display_list.h"

namespace engine {

// An index that names nothing: no operation of a list, no change.
inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

class GroupCache;
class LayerCompositor;
class PictureCache;
struct FramePrefix;

// A point of a frame's drawing order: from the frame's root list (keyed by
// its compositor) to the list the point is in, each list with the index of
// its operation there (the DrawLayer that leads on, then the operation the
// point stands before).
using DrawingPoint = std::vector<std::pair<const void*, std::size_t>>;

// Where kept pixels were drawn: the device scale and the fraction of a pixel
// the origin sat at. Pixels drawn at one place are laid over again only at
// the same.
struct SubpixelPlace {
  double sx = 0, sy = 0, fx = 0, fy = 0;
  // The place of an axis-aligned matrix whose origin's whole pixel is
  // (floor(tx), floor(ty)).
  static SubpixelPlace of(const Matrix& m) { return {m.a, m.d, m.tx - std::floor(m.tx), m.ty - std::floor(m.ty)}; }
  bool matches(const SubpixelPlace& o) const {
    return sx == o.sx && sy == o.sy && std::abs(fx - o.fx) < 1e-6 && std::abs(fy - o.fy) < 1e-6;
  }
};

// How one replay of a display list goes (rasterizer.cpp plays it).
struct ReplayScope {
  // Drawing operations that cannot touch it are skipped; null = draw all.
  const Damage* damage = nullptr;
  // Draws the layers met; null = each layer's picture in place.
  LayerCompositor* layers = nullptr;
  // Drawing operations before this index are skipped (their pixels are
  // kept); saves, clips and transforms still run.
  std::size_t drawFrom = 0;
  // Operations from this index on are not played.
  std::size_t stopAt = kNoIndex;
  // The frame's device pixels in this target's device space (blur boxes of
  // shadows are bounded by it, the same in the frame and in kept pixels).
  PixelRect frame;
  // Blurred backdrops kept between frames; null = each blurred anew.
  BackdropCache* backdrops = nullptr;
  // Pixels of kept pictures (Canvas::drawPictureKept); null = each drawn in
  // place.
  PictureCache* pictures = nullptr;
  // The layer whose list is played (the frame's root: the compositor), by
  // which its backdrop blurs are known; null = not known.
  const void* owner = nullptr;
  // Pixels of groups kept between frames (each OS's own kind); null = each
  // group drawn in place.
  GroupCache* groups = nullptr;
  // Only this layer and what it holds is drawn, under the transforms and
  // clips it is drawn under: the lists that lead to it play their states
  // alone (LayerCompositor::drawRelay()); null = all.
  const void* only = nullptr;
  // Device pixels that every antialiased clip the list is played under lets
  // through whole, as the list that draws this layer knows them (a card's
  // rounded clip around a glass button in a layer of its own); empty when
  // not known.
  PixelRect smoothClipsCover;
};
// What the compositor needs of the target a layer is met in, given by each
// OS's rasterizer (rasterizer.cpp).
class LayerTarget {
 public:
  // A layer's kept pixels, each OS's own kind.
  class Pixels {
   public:
    virtual ~Pixels() = default;
  };

  virtual ~LayerTarget() = default;
  // The current matrix (to device pixels).
  virtual Matrix matrix() const = 0;
  // Whether the current clip lets every device pixel through whole or not
  // at all.
  virtual bool clipIsPixelAligned() const = 0;
  // Plays `list` here; true when some drawing of it ran.
  virtual bool replay(const DisplayList& list, const ReplayScope& scope) = 0;
  // New transparent pixels of `width` × `height` with `list` played into
  // them with `matrix`.
  virtual std::unique_ptr<Pixels> keep(int width, int height, const Matrix& matrix, const DisplayList& list,
                                       const ReplayScope& scope) = 0;
  // Lays `pixels` over, source over, their top-left at device pixel (x, y).
  virtual void layOver(const Pixels& pixels, int x, int y) = 0;
  // A copy of the device pixels `area` of what is drawn into; null when that
  // is not the frame itself (a group is open) or the target cannot tell.
  virtual std::unique_ptr<Pixels> copy(const PixelRect& /*area*/) { return nullptr; }
  // Puts `pixels` in place of what lies there (within the clip), their
  // top-left at device pixel (x, y).
  virtual void put(const Pixels& /*pixels*/, int /*x*/, int /*y*/) {}
};

// Operations that change the state (saves, layers, restores, transforms,
// clips) rather than draw.
bool changesState(const Op& op);
// The index of the operation that closes the group or save `list`'s
// operation `open` opens; list.ops.size() when the list leaves it open.
std::size_t closingOp(const DisplayList& list, std::size_t open);
// Whether two operations draw the same (in the same state).
bool sameOp(const Op& a, const Op& b);
// Whether `op` draws a layer, or a picture that holds layers.
bool leadsToLayers(const Op& op);
// Whether a group of `list` is still open at its operation `index`: what
// is drawn there lands in the group, not in what the list is played into.
bool groupOpenAt(const DisplayList& list, std::size_t index);

// Plays `list` into `player` (a rasterizer's replayer: it visits operations
// and opens a layer's save without its layer) as `scope` says: drawing
// operations outside its damage are skipped, and for the outermost list
// (`outermost`) those before its first-drawn index, and all from its stop
// index. `device` is the matrix the list starts in. True when some drawing
// of the list's own ran.
template <class Player>
bool playScoped(Player& player, const DisplayList& list, const ReplayScope& scope, bool outermost,
                const Matrix& device) {
  const std::size_t end = outermost ? std::min(list.ops.size(), scope.stopAt) : list.ops.size();
  const std::size_t from = outermost ? scope.drawFrom : 0;
  bool drew = false;
  for (std::size_t i = 0; i < end; ++i) {
    const Op& op = list.ops[i];
    // A player that asks is told which operation of the list it plays.
    if constexpr (requires { player.opIndex; }) player.opIndex = i;
    // A player that laid a group over from kept pixels skips its operations
    // up to the one that closes it.
    if constexpr (requires { player.resumeAt; }) {
      if (outermost && i < player.resumeAt) continue;
    }
    // Drawing only one layer: the lists that lead to it play their states
    // and the layers (or pictures of layers) it may be in.
    if (scope.only && !leadsToLayers(op)) {
      if (const auto* group = std::get_if<op::SaveLayer>(&op)) {
        player.openWithoutLayer(*group);
      } else if (changesState(op)) {
        std::visit(player, op);
      }
      continue;
    }
    if (changesState(op)) {
      if (i < from && std::holds_alternative<op::SaveLayer>(op)) {
        // Its pixels are kept: only its clip matters to what follows.
        player.openWithoutLayer(std::get<op::SaveLayer>(op));
      } else {
        std::visit(player, op);
      }
      continue;
    }
    if (i < from) continue;
    if (scope.damage && i < list.opBounds.size() && !scope.damage->overlaps(device.mapRect(list.opBounds[i]))) {
      continue;
    }
    if (!std::holds_alternative<op::DrawLayer>(op)) drew = true;
    std::visit(player, op);
  }
  return drew;
}

// Device pixels of the last frame moved by (dx, dy) into `area` before a
// frame's damage is drawn.
struct PixelShift {
  PixelRect area;
  int dx = 0, dy = 0;
};

class LayerCompositor {
 public:
  LayerCompositor();
  ~LayerCompositor();
  LayerCompositor(const LayerCompositor&) = delete;
  LayerCompositor& operator=(const LayerCompositor&) = delete;

  // Walks `frame` (device pixels `size`, matrix `ratio`) and returns what
  // changed since the last call; `everything` forces the whole frame. With
  // `backdrops`, a backdrop blur with nothing changed under it is redrawn
  // only where damaged, from its copy there (keepsBackdrop()).
  // `ground` is the colour the frame is cleared to.
  Damage prepare(const Picture& frame, int width, int height, double ratio, bool everything,
                 BackdropCache* backdrops = nullptr, Color ground = Color(0x00000000));
  // Whether prepare() may move kept pixels of the last frame (shifts());
  // off by default, for a rasterizer that does not apply them.
  void setShiftsPixels(bool on) { shiftsPixels_ = on; }
  // The moves of the last frame's pixels the damage of the last prepare()
  // counts on, in order.
  const std::vector<PixelShift>& shifts() const { return shifts_; }
  // Whether prepare() may draw a moved layer again over a kept copy of what
  // lies under it (relays()) rather than draw that too; off by default, for
  // a rasterizer that does not draw relays.
  void setLaysUnder(bool on) { laysUnder_ = on; }
  // The areas of the layers of the last prepare() drawn again over the kept
  // pixels of what lies under them (drawRelay()): outside the damage, they
  // are to be drawn so before the damage is.
  const std::vector<PixelRect>& relays() const { return relayAreas_; }
  // Draws relay `i` into `target` (the frame, its matrix the frame's root's,
  // clipped to the relay's area): the kept pixels of what lies under the
  // layer, then the layer as it is drawn in place, `frame` (the frame's
  // root list) played only for the transforms and clips leading to it.
  void drawRelay(LayerTarget& target, std::size_t i, const DisplayList& frame, ReplayScope scope);
  // Whether a backdrop blur drawn again may read the band around it from
  // the last frame's pixels (reads()) rather than have it drawn again; off
  // by default, for a rasterizer that does not copy them.
  void setCopiesReads(bool on) { copiesReads_ = on; }
  // What the last prepare()'s redrawn backdrop blurs read around their
  // areas that the damage leaves out: the last frame's pixels there (moved
  // as shifts() says) are what those blurs read, and are to be where the
  // frame is drawn before it is (outside the damage, which is drawn anew).
  const std::vector<PixelRect>& reads() const { return reads_; }
  // Whether the backdrop blur drawn by `owner`'s (ReplayScope::owner)
  // operation `op` is to be enlarged from its kept copy in this frame.
  bool keepsBackdrop(const void* owner, std::size_t op) const;
  // Whether that copy is first to be blurred again where the change
  // `changed` (device pixels, drawn before the blur within its band alone)
  // reaches it (BackdropCache::patch): the damage holds what that part is
  // blurred from and the pixels whose enlargement reads it.
  bool patchesBackdrop(const void* owner, std::size_t op, PixelRect& changed) const;
  // Where `owner`'s list (ReplayScope::owner) was met in this frame: its
  // place's hash and its clip in device pixels; false when it was not.
  bool placeOf(const void* owner, std::uint64_t& place, PixelRect& clip) const;
  // What a frame drawn whole draws before its first change, kept
  // (frame_prefix.h; frame_prefix.cpp): plans this frame, after prepare();
  // `whole`: it is drawn whole.
  void planPrefix(bool whole);
  // The root list's operation from which this frame is drawn, over the
  // kept pixels put back first (putPrefix()); kNoIndex: it is drawn from the
  // start.
  std::size_t prefixDrawFrom() const;
  // The root list's operation before which this frame's pixels are kept
  // (keepPrefix()); kNoIndex: none, or the point lies in a layer (drawLayer()
  // keeps them there).
  std::size_t prefixKeptAtRoot() const;
  // What this frame draws again into the kept pixels before they are put
  // back: what changed before the point (null: nothing). It is drawn as a
  // frame drawn in parts draws its damage, the root list played from the
  // start and stopped at the point (prefixStopAt(), setPrefixStopping()),
  // and copied into the kept pixels (prefixPixels()) and the frame.
  const Damage* prefixMend() const;
  std::size_t prefixStopAt() const;
  void setPrefixStopping(bool on);
  LayerTarget::Pixels* prefixPixels();
  // Keeps the frame's pixels of `target` as they stand.
  void keepPrefix(LayerTarget& target);
  // Puts the kept pixels back into `target` (the frame, before anything is
  // drawn).
  void putPrefix(LayerTarget& target);
  // Lets the kept pixels go when the frame that put them back drew nothing
  // after them.
  void endPrefixFrame();
  // Draws `o` (met while replaying within `damage`) into `target`.
  void drawLayer(LayerTarget& target, const op::DrawLayer& o, const ReplayScope& scope);
  // Drops every kept pixel and the last frame's tree.
  void reset();

  const RasterStats& stats() const { return stats_; }
  RasterStats& stats() { return stats_; }

 private:
  // Where an operation is drawn in the frame, in drawing order: the part of
  // its list between two nested layers (numbered across the frame) and its
  // index in the list.
  struct Order {
    std::uint64_t part = 0;
    std::size_t op = 0;
    friend bool operator<=(const Order& a, const Order& b) { return a.part != b.part ? a.part < b.part : a.op <= b.op; }
  };
  struct Visit {
    std::shared_ptr<const DisplayList> list;
    Matrix device;
    PixelRect clip;
    std::uint64_t place = 0;
    PixelRect own;
    PixelRect subtree;
    bool stable = false;
    // The layer whose list draws it (null for the frame's root) and the
    // index of its DrawLayer there (kNoIndex when drawn by a nested picture).
    const void* parent = nullptr;
    std::size_t index = kNoIndex;
    // Where its list first differs from the last frame's when operations
    // came or went there: from it on, an index no longer names the same
    // operation (kNoIndex: none came or went).
    std::size_t shiftedFrom = kNoIndex;
    // The first operation of each part of the list, and the part's number.
    std::vector<std::pair<std::size_t, std::uint64_t>> parts;
  };
  enum class WindowEdge { none, top, bottom };
  struct Reach {
    PixelRect area;
    int margin = 0;
    // What a backdrop blur reads as it is drawn: its area within the clip
    // and its margin, without the pixel for rounding around each (past the
    // window where its margin reaches past it).
    PixelRect exactRead;
    // The backdrop blur of `owner`'s own operation `op` (outside groups):
    // it may come from its kept copy.
    bool keepable = false;
    // A backdrop blur of `owner`'s own operation outside groups: it reads
    // the frame's pixels, its edge repeated past it.
    bool readsFrame = false;
    // A backdrop blur: what it draws lies in `area` (a filtered layer's
    // blur spreads over what it reads).
    bool backdrop = false;
    const void* owner = nullptr;
    std::size_t op = 0;
    Order at;
    // The moved layer whose pixels carry it, its reach inside them: it is
    // redrawn (whole) only when the damage reaches what it reads.
    const void* carrier = nullptr;
    // Carried, though it reads past the window's lower or upper edge, in
    // this frame and the last (a glass panel at the foot of a turning page,
    // coming in or going out): its copy is moved and blurred again near
    // that edge (edgePatchFor()).
    WindowEdge pastEdge = WindowEdge::none;
  };
  // Pixels that changed, and where what changed them is drawn.
  struct Change {
    PixelRect area;
    Order at;
  };
  struct Kept {
    std::shared_ptr<const DisplayList> list;
    SubpixelPlace at;
    // Relative to the whole device pixel at the layer's origin.
    PixelRect region;
    std::unique_ptr<LayerTarget::Pixels> pixels;
    std::size_t cut = 0;
    // The part in view the last frame drew it with (as `region`).
    PixelRect inView;
  };

  using Visits = std::unordered_map<const void*, Visit>;
  // What lies under a layer that moves over something else than a plain
  // colour (a list in a glass sheet), kept while it stays: the frame's pixels
  // of `area` (the layer's clip) as they were when the layer was drawn.
  struct Underlay {
    PixelRect area;
    std::unique_ptr<LayerTarget::Pixels> pixels;
    // Copied when the layer is drawn in this frame with all `area` drawn.
    bool copy = false;
    // Frames since the layer last moved.
    int idle = 0;
  };
  // A layer drawn again over its kept underlay in this frame.
  struct Relay {
    const void* layer = nullptr;
    PixelRect area;
    Order at;
  };
  // A layer moved in the last frame's pixels: by (dx, dy) within `area`.
  struct Moved {
    const void* layer = nullptr;
    PixelRect area;
    int dx = 0, dy = 0;
    Order at;
  };

  PixelRect walk(const DisplayList& list, const void* key, const Matrix& device, const PixelRect& clip,
                 std::uint64_t place, bool inGroup, const void* parent, std::size_t index);
  void walkNested(const DisplayList& list, const void* owner, bool direct, const Matrix& device, const PixelRect& clip,
                  std::uint64_t place, bool inGroup, PixelRect& subtree,
                  std::vector<std::pair<std::size_t, std::uint64_t>>& parts);
  // layer_shift.cpp: finds the layers to move (moved_) and adds what their
  // moves damage; the layers they hold are then accounted for.
  void findMoves(Damage& damage, Color ground);
  bool tryMove(const void* key, Damage& damage, Color ground);
  // The window's edge past which a blur in a layer moved by (dx, dy),
  // which reads `read`, is carried though it reads past it
  // (Reach::pastEdge); none when it is not carried so.
  WindowEdge readsPastEdge(const Reach& reach, const PixelRect& read, const PixelRect& keptClip, int dx, int dy) const;
  static bool within(const Visits& visits, const void* key, const void* ancestor);
  const Moved* movedHolding(const Visits& visits, const void* key) const;
  bool movedLayer(const void* key) const;
  static Order orderOf(const Visit& visit, std::size_t op);
  // layer_underlay.cpp: a moved layer that could not be moved in the last
  // frame's pixels is drawn again over its kept underlay when nothing under
  // it changed (relays_); else its area is drawn and what lies under it is
  // kept as it is drawn (copyUnder()).
  void noteUnderlay(const void* key);
  bool underlaid(const Visits& visits, const void* key) const;
  bool underlaidLayer(const void* key) const;
  static bool onFrame(const Visits& visits, const void* key);
  bool changedUnder(const Visit& visit, const PixelRect& area) const;
  void settleUnderlays(Damage& damage);
  void copyUnder(LayerTarget& target, const void* layer, const ReplayScope& scope);
  // The last part of the frame's drawing order that `key` and the layers
  // it holds draw, in `visits`.
  static std::uint64_t lastPartWithin(const Visits& visits, const void* key);
  // Calls `add` with where each drawing operation drawn after `key`'s
  // subtree (in drawing order, outside it) touches `area`, in `visits`.
  static void forEachDrawnOver(const Visits& visits, const void* key, const PixelRect& area,
                               const std::function<void(const PixelRect&)>& add);
  void change(Damage& damage, const PixelRect& area, Order at);
  // A kept blur copy carried past the window's edge: moved `dy` rows with
  // its carrier, and taken to `to`, cut at the edge again.
  struct CarriedBlur {
    int dy = 0;
    BackdropCache::Key to;
  };
  // layer_blur_part.cpp: a backdrop blur with a kept copy whose input
  // changed only within its band, outside its area, at the same place as
  // in the last frame, is blurred again only where the change reaches it.
  struct BlurPatch {
    // The change within what it reads (empty: blurred whole).
    PixelRect changed;
    // What is to be drawn for it: the pixels the part is blurred from, and
    // those whose enlargement reads the part (within its area).
    PixelRect input, output;
    // Carried past the window's edge: where its copy is taken first.
    std::optional<CarriedBlur> carried;
  };
  BlurPatch patchFor(const Reach& reach, const PixelRect& read, BackdropCache* backdrops, std::size_t ownChange) const;
  // A blur carried by moved pixels that reads past the window's edge
  // (Reach::pastEdge): its copy, moved and cut at the edge again, is
  // blurred again near the edge, where the strip that came into view (or
  // the edge itself) changed what it reads; the rest of it reads what it
  // read, moved. Empty when anything else changed what it reads.
  BlurPatch edgePatchFor(const Reach& reach, const PixelRect& read, BackdropCache* backdrops,
                         std::size_t ownChange) const;
  // Where that copy is taken; none when it cannot be carried.
  std::optional<CarriedBlur> carriedToEdge(const Reach& reach, const BackdropCache& backdrops) const;
  void resolveReaches(Damage& damage, const PixelRect& whole, BackdropCache* backdrops);
  // Whether an operation drawn after `at` (in drawing order) touches
  // `region` outside `damage`.
  bool drawnAfter(Order at, const PixelRect& region, const Damage& damage);
  void drawDirect(LayerTarget& target, const Layer* layer, const DisplayList& list, const ReplayScope& scope,
                  std::size_t drawFrom);
  void addChanges(const DisplayList& before, const DisplayList& now, Visit& visit, Damage& damage);
  static std::size_t keepUntil(const DisplayList& list);
  void dropKept(Kept& kept);
  void noteDrawn(const void* layer);
  void noteReused(const void* layer);
  // frame_prefix.cpp: the first change of this frame in drawing order, and
  // where it stands as a point of the frame's lists (empty when it lies
  // before everything, in a list drawn by a picture, or past a group).
  std::optional<Order> firstChange() const;
  DrawingPoint pointOf(const Order& at) const;
  // Where `point` stands in this frame's drawing order, when its lists are
  // drawn where they were and the operation it stands before is the one it
  // stood before (none came or went before it in its list).
  std::optional<Order> orderAt(const DrawingPoint& point) const;
  // What changed before `point` (at `at` in this frame) with what the
  // blurs drawn before it that read that read; false when something moved
  // there or it is most of the frame.
  bool damageBefore(const Order& at, Damage& out) const;
  // Where a frame's pixels are kept: before its first change, or before the
  // first that covers much of the frame (a barrier) when what changes
  // before that can be mended.
  Order keepingOrder(const Order& first) const;
  // Draws `layer` (on the way to the prefix's point) from that point, or
  // keeps the frame's pixels as it reaches it; false when it is not on the
  // way.
  bool drawsAtPrefix(LayerTarget& target, const Layer* layer, const DisplayList& list, const ReplayScope& scope);

  std::unordered_map<const void*, Visit> visits_;
  std::unordered_map<const void*, Visit> previous_;
  std::vector<Reach> reaches_;
  std::vector<Change> changes_;
  std::vector<Moved> moved_;
  std::vector<PixelShift> shifts_;
  bool shiftsPixels_ = false;
  // Moved layers that lie over more than a plain colour, in this frame.
  std::vector<const void*> underlaid_;
  std::unordered_map<const void*, Underlay> underlays_;
  std::vector<Relay> relays_;
  std::vector<PixelRect> relayAreas_;
  bool laysUnder_ = false;
  bool relaying_ = false;
  std::vector<PixelRect> reads_;
  bool copiesReads_ = false;
  // Each drawing operation of the frame: where it is drawn and what it may
  // touch (drawnAfter(); made once a frame, when first asked).
  std::vector<std::pair<Order, PixelRect>> drawings_;
  bool drawingsKnown_ = false;
  std::uint64_t parts_ = 0;
  // Backdrop blurs (owner, operation) enlarged from their kept copies.
  std::vector<std::pair<const void*, std::size_t>> keptBackdrops_;
  // Of those, the ones first blurred again where a change reaches them:
  // the change, the pixels the part is blurred from (BlurPatch::input) and
  // where the blur is drawn.
  struct Patched {
    const void* owner = nullptr;
    std::size_t op = 0;
    PixelRect changed;
    PixelRect input;
    Order at;
  };
  std::vector<Patched> patched_;
  // The last prepare()'s effects (a patched blur was at the same place).
  std::vector<Reach> lastReaches_;
  std::unordered_map<const void*, Kept> kept_;
  std::unordered_set<const void*> drawn_;
  std::unordered_set<const void*> reused_;
  std::size_t keptBytes_ = 0;
  std::size_t keptBudget_ = 0;
  std::unique_ptr<FramePrefix> prefix_;
  PixelRect frame_;
  double ratio_ = 1;
  bool duplicate_ = false;
  RasterStats stats_;
};

// What a rasterizer keeps between the frames of a window (renderFrame()):
// the last frame's pixels, its layers and its blurred backdrops.
struct FrameHistory {
  std::shared_ptr<Image::Data> frame;
  // The frame before `frame`, drawn into again once no Image holds it.
  std::shared_ptr<Image::Data> spare;
  Color background;
  double ratio = 0;
  LayerCompositor compositor;
  BackdropCache backdrops;
  Redraw redraw = Redraw::changed;
  // The rasterizer enlarges a backdrop's damaged part from its kept copy
  // (LayerCompositor::keepsBackdrop); else every backdrop the damage reaches
  // is redrawn whole.
  bool partialBackdrops = false;
  // The last frame's pixels of a layer that moved by whole device pixels
  // are moved in `frame` (LayerCompositor::shifts()) before the damage is
  // drawn; else such a layer is drawn again where it covers.
  bool shiftsPixels = false;
  // The rasterizer copies the last frame's pixels a redrawn backdrop blur
  // reads around its area (LayerCompositor::reads()) to where it draws the
  // damage before drawing it; else those bands are drawn again.
  bool copiesReads = false;
  // The rasterizer draws a moved layer again over the kept pixels of what
  // lies under it (LayerCompositor::relays()) before the damage is drawn;
  // else such a layer is drawn again with what lies under it.
  bool laysUnder = false;
  // The rasterizer keeps what a frame drawn whole draws before its first
  // change and draws the frames after over it while it stays
  // (LayerCompositor::planPrefix()); else each is drawn from the start.
  bool keepsPrefix = false;

  bool keeps() const { return redraw == Redraw::changed; }
  void setRedraw(Redraw r);
  // What a frame redraws: `damage`, or the whole frame when the damage is
  // most of it (drawing all costs less than the parts); `keep`: with kept
  // layers and backdrops.
  struct Plan {
    Damage damage;
    bool whole = false;
    bool keep = false;
    // Moves of the last frame's pixels already made in `frame`.
    std::vector<PixelShift> shifts;
    // Pixels of `frame` that blurs drawn in the damage read
    // (LayerCompositor::reads()).
    std::vector<PixelRect> reads;
    // Areas to draw with LayerCompositor::drawRelay() before the damage.
    std::vector<PixelRect> relays;
  };
  // Readies `frame` for a frame of `width` × `height` (a copy when the
  // last Image still holds it) and plans it.
  Plan begin(const Picture& picture, int width, int height, double ratio, Color background);
  // How a frame's picture is replayed: within `damage` (null: all of it),
  // with the kept layers and backdrops when `keep`.
  ReplayScope scope(const Damage* damage, bool keep, int width, int height);
  // The frame once `damage` is drawn (`whole`: all of it was); what
  // `shifts` moved and the `relays` drawn count as changed too.
  RasterFrame finish(const Damage& damage, bool whole, int width, int height,
                     const std::vector<PixelShift>& shifts = {}, const std::vector<PixelRect>& relays = {});
};

}  // namespace engine
