// The engine's SVG renderer: the document tree is walked once, each shape
// built as an engine Path in its user space, mapped to the picture's pixels
// and filled through the scan converter. Group opacity and masks draw into
// layers of the picture's size, composited when the group ends.
#include "image/svg/svg_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/error.h"
#include "engine/paint/matrix.h"
#include "engine/paint/path.h"
#include "image/svg/coverage.h"
#include "image/svg/path_data.h"
#include "image/svg/xml_reader.h"

namespace engine::svg {
namespace {

// Every refusal by the renderer is an Error of kind format, its message starting "Invalid SVG (".
[[noreturn]] void invalidSvg(const std::string& why) { throw Error("Invalid SVG (" + why + ")", Error::Kind::format); }

// Curves are flattened to within this many device pixels.
constexpr double kTolerance = 0.05;
// The ratio of a corner's miter length to the stroke width above which addStroke draws a bevel
// instead.
constexpr double kMiterLimit = 4;
// Elements drawn in one picture, counting each time a mask's content is
// drawn again: masks that use masks would otherwise multiply the work
// without end. A picture past it is refused before anything is drawn.
constexpr int kMaxDraws = 250000;

// Only spaces and tabs are trimmed.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// ---- Values ----

struct Colour {
  // True for paint "none": nothing is painted and r, g, b are unused.
  bool none = false;
  double r = 0, g = 0, b = 0;  // 0–1
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A paint: none, #rgb, #rrggbb or a basic colour name. nullopt for anything
// else, which SVG treats as if the attribute were not there.
std::optional<Colour> parsePaint(std::string_view s) {
  s = trim(s);
  if (s == "none") return Colour{true};
  // Only #rgb and #rrggbb; any other length or a non-hex digit gives nullopt.
  if (!s.empty() && s[0] == '#' && (s.size() == 4 || s.size() == 7)) {
    int v[6] = {};
    for (std::size_t i = 1; i < s.size(); ++i) {
      v[i - 1] = hexDigit(s[i]);
      if (v[i - 1] < 0) return std::nullopt;
    }
    // A single hex digit times 17 doubles it, so 'a' (10) becomes 170, the same as "aa".
    if (s.size() == 4) return Colour{false, v[0] * 17 / 255.0, v[1] * 17 / 255.0, v[2] * 17 / 255.0};
    return Colour{false, (v[0] * 16 + v[1]) / 255.0, (v[2] * 16 + v[3]) / 255.0, (v[4] * 16 + v[5]) / 255.0};
  }
  static const std::pair<std::string_view, std::uint32_t> kNames[] = {
      {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080},   {"white", 0xFFFFFF},
      {"maroon", 0x800000}, {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
      {"green", 0x008000},  {"lime", 0x00FF00},   {"olive", 0x808000},  {"yellow", 0xFFFF00},
      {"navy", 0x000080},   {"blue", 0x0000FF},   {"teal", 0x008080},   {"aqua", 0x00FFFF}};
  for (const auto& [name, rgb] : kNames) {
    // The table packs a colour as 0xRRGGBB; each byte is scaled to 0–1.
    if (s == name) return Colour{false, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
  }
  return std::nullopt;
}

// A number, or a percentage of `percentOf`, with an optional absolute unit
// (px, pt, pc, in, cm, mm). nullopt for anything else.
std::optional<double> parseLength(std::string_view s, double percentOf) {
  s = trim(s);
  std::size_t pos = 0;
  auto n = readNumber(s, pos, false);
  if (!n) return std::nullopt;
  // The unit must follow the number directly and exactly: "10 px" and "10PX" give nullopt.
  const std::string_view unit = s.substr(pos);
  if (unit.empty() || unit == "px") return *n;
  if (unit == "%") return *n * percentOf / 100;
  // At 96 px per inch a point is 4/3 px, so 12pt is 16 px.
  if (unit == "pt") return *n * 4 / 3;
  if (unit == "pc") return *n * 16;
  if (unit == "in") return *n * 96;
  if (unit == "cm") return *n * 96 / 2.54;
  if (unit == "mm") return *n * 96 / 25.4;
  return std::nullopt;
}

// opacity and its kin: a number or a percentage, clamped to 0–1.
std::optional<double> parseOpacity(std::string_view s) {
  s = trim(s);
  std::size_t pos = 0;
  auto n = readNumber(s, pos, false);
  if (!n) return std::nullopt;
  double v = *n;
  // "50%" gives 0.5. Any other text after the number rejects the value.
  if (s.substr(pos) == "%") {
    v /= 100;
  } else if (pos != s.size()) {
    return std::nullopt;
  }
  return std::clamp(v, 0.0, 1.0);
}

// A transform list; nullopt when it is malformed (the element is then drawn
// untransformed).
std::optional<Matrix> parseTransform(std::string_view s) {
  Matrix m;
  std::size_t pos = 0;
  while (true) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == ',' || s[pos] == '\t')) ++pos;
    if (pos >= s.size()) return m;
    const std::size_t open = s.find('(', pos);
    if (open == std::string_view::npos) return std::nullopt;
    const std::string_view name = trim(s.substr(pos, open - pos));
    const std::size_t close = s.find(')', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inside = s.substr(open + 1, close - open - 1);
    std::vector<double> v;
    std::size_t at = 0;
    while (auto n = readNumber(inside, at)) v.push_back(*n);
    // Anything inside the parentheses that is not a number makes the whole list malformed.
    if (!trim(inside.substr(at)).empty()) return std::nullopt;
    pos = close + 1;
    const double deg = std::numbers::pi / 180;
    Matrix t;
    if (name == "matrix" && v.size() == 6) {
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
      // translate(x) leaves y at 0, and scale(s) scales both axes by s.
      t = Matrix::translation(v[0], v.size() == 2 ? v[1] : 0);
    } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
      t = Matrix::scaling(v[0], v.size() == 2 ? v[1] : v[0]);
    } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
      t = Matrix::rotation(v[0] * deg);
      if (v.size() == 3) {
        // Rotation about (cx, cy): translate to it, rotate, then translate back.
        t = Matrix::translation(v[1], v[2]).preConcat(t).preConcat(Matrix::translation(-v[1], -v[2]));
      }
    } else if (name == "skewX" && v.size() == 1) {
      // The skews use the same six-number order as matrix(), with the tangent of the angle in the
      // shear slot.
      t = {1, 0, std::tan(v[0] * deg), 1, 0, 0};
    } else if (name == "skewY" && v.size() == 1) {
      t = {1, std::tan(v[0] * deg), 0, 1, 0, 0};
    } else {
      return std::nullopt;
    }
    m = m.preConcat(t);
  }
}

// ---- Style ----

struct Style {
  // The initial fill is black, since Colour{} is not none and every channel is 0.
  Colour fill{};
  // The initial stroke is none.
  Colour stroke{true};
  double fillOpacity = 1;
  double strokeOpacity = 1;
  double strokeWidth = 1;
  FillType fillRule = FillType::nonZero;
};

// Attributes on `e` override the parent's values. A value that does not parse keeps the parent's,
// and stroke-width percentages are taken of `diagonal`.
Style inherit(const Style& parent, const XmlElement& e, double diagonal) {
  Style s = parent;
  auto value = [&](std::string_view key) { return e.attribute(key); };
  if (auto* v = value("fill")) s.fill = parsePaint(*v).value_or(s.fill);
  if (auto* v = value("stroke")) s.stroke = parsePaint(*v).value_or(s.stroke);
  if (auto* v = value("fill-opacity")) s.fillOpacity = parseOpacity(*v).value_or(s.fillOpacity);
  if (auto* v = value("stroke-opacity")) s.strokeOpacity = parseOpacity(*v).value_or(s.strokeOpacity);
  if (auto* v = value("stroke-width")) {
    auto w = parseLength(*v, diagonal);
    // Negative stroke widths are ignored.
    if (w && *w >= 0) s.strokeWidth = *w;
  }
  if (auto* v = value("fill-rule")) {
    if (trim(*v) == "evenodd") s.fillRule = FillType::evenOdd;
    if (trim(*v) == "nonzero") s.fillRule = FillType::nonZero;
  }
  return s;
}

// ---- Surfaces ----

// Pixels of the picture's size: the picture itself or a layer, whose memory
// is held against the decode's budget while it lives.
class Layer {
 public:
  // The memory is charged before it is allocated. If the allocation throws, the charge is given
  // back here, because the destructor will not run.
  Layer(int width, int height, DecodeBudget& budget)
      : budget_(budget), bytes_(std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t)) {
    budget_.take(bytes_);
    try {
      pixels_.assign(std::size_t(width) * std::size_t(height), 0);
    } catch (...) {
      budget_.release(bytes_);
      throw;
    }
  }
  ~Layer() {
    // The pixels are freed before the charge is released, so the budget never counts less than is
    // held.
    pixels_ = {};
    budget_.release(bytes_);
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  std::uint32_t* data() { return pixels_.data(); }

 private:
  DecodeBudget& budget_;
  std::size_t bytes_;
  std::vector<std::uint32_t> pixels_;
};

std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Rounds each channel to the nearest integer and clamps it to 0–255 before packing it as ARGB.
std::uint32_t pack(double a, double r, double g, double b) {
  auto c = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// src (premultiplied, scaled by `f`) over dst.
std::uint32_t over(std::uint32_t dst, double sa, double sr, double sg, double sb) {
  // Premultiplied source-over. For sa 128 over opaque white, k is about 0.498, and the alpha
  // becomes 128 + 255 × 0.498 ≈ 255.
  const double k = 1 - sa / 255;
  return pack(sa + channel(dst, 24) * k, sr + channel(dst, 16) * k, sg + channel(dst, 8) * k, sb + channel(dst, 0) * k);
}

class Renderer {
 public:
  // All ids are collected up front, so a mask may be referenced before the element that defines
  // it.
  Renderer(const XmlElement& root, int width, int height, std::uint32_t* pixels, DecodeBudget& budget)
      : root_(root), width_(width), height_(height), pixels_(pixels), budget_(budget) {
    collectIds(root);
  }

  void draw() {
    double vbx = 0, vby = 0, vbw = 0, vbh = 0;
    bool hasViewBox = readViewBox(root_, vbx, vby, vbw, vbh);
    const DocumentSize size = sizeOf(root_);
    // Without a viewBox, a positive width and height stand in for one at the origin.
    if (!hasViewBox && size.width > 0 && size.height > 0) {
      vbw = size.width;
      vbh = size.height;
      hasViewBox = true;
    }
    Matrix view;
    if (hasViewBox) {
      if (vbw <= 0 || vbh <= 0) return;  // a viewBox of no area draws nothing
      // Uniform scale, centred. A viewBox of 0 0 100 50 into 200 × 200 gives scale 2 and shifts y
      // down by (200 − 100) / 2 = 50.
      const double scale = std::min(width_ / vbw, height_ / vbh);
      view = Matrix::translation((width_ - vbw * scale) / 2 - vbx * scale, (height_ - vbh * scale) / 2 - vby * scale)
                 .preConcat(Matrix::scaling(scale, scale));
      // Percent lengths later resolve against the viewBox size in user units.
      viewportWidth_ = vbw;
      viewportHeight_ = vbh;
    } else {
      viewportWidth_ = width_;
      viewportHeight_ = height_;
    }
    // The work is counted and refused before any pixel is drawn.
    if (countDraws(root_, true) > kMaxDraws) invalidSvg("more than " + std::to_string(kMaxDraws) + " elements to draw");
    drawElement(root_, view, Style{}, pixels_, true);
  }

  static bool readViewBox(const XmlElement& e, double& x, double& y, double& w, double& h) {
    const std::string* v = e.attribute("viewBox");
    if (!v) return false;
    const std::vector<double> n = readNumberList(*v);
    // A list that is not exactly four numbers, or that has a negative width or height, counts as
    // no viewBox.
    if (n.size() != 4 || n[2] < 0 || n[3] < 0) return false;
    x = n[0], y = n[1], w = n[2], h = n[3];
    return true;
  }

  static DocumentSize sizeOf(const XmlElement& root) {
    const std::string* w = root.attribute("width");
    const std::string* h = root.attribute("height");
    std::optional<double> width, height;
    // Percentage sizes are ignored and treated as absent.
    if (w && trim(*w).find('%') == std::string_view::npos) width = parseLength(*w, 0);
    if (h && trim(*h).find('%') == std::string_view::npos) height = parseLength(*h, 0);
    if ((width && *width < 0) || (height && *height < 0)) invalidSvg("a negative width or height");
    if (width && height) return {*width, *height};
    double x, y, vbw, vbh;
    // When either dimension is missing, the viewBox size is used; with neither, the size is 0 × 0.
    if (readViewBox(root, x, y, vbw, vbh)) return {vbw, vbh};
    return {};
  }

 private:
  void collectIds(const XmlElement& e) {
    // emplace keeps the first element with a given id; later duplicates are ignored.
    if (auto* id = e.attribute("id")) ids_.emplace(*id, &e);
    for (const auto& child : e.children) collectIds(*child);
  }

  // sqrt((w² + h²) / 2): the length that SVG percentages tied to no single axis refer to.
  double diagonal() const { return std::hypot(viewportWidth_, viewportHeight_) / std::numbers::sqrt2; }

  // A missing or unparseable attribute gives `fallback`.
  double length(const XmlElement& e, std::string_view key, double percentOf, double fallback = 0) const {
    const std::string* v = e.attribute(key);
    if (!v) return fallback;
    return parseLength(*v, percentOf).value_or(fallback);
  }

  // The shape's outline in its user space; nullopt when it draws nothing.
  std::optional<Path> shapePath(const XmlElement& e) const {
    const double vw = viewportWidth_, vh = viewportHeight_;
    Path path;
    if (e.name == "path") {
      const std::string* d = e.attribute("d");
      if (!d) return std::nullopt;
      path = parsePathData(*d);
    } else if (e.name == "rect") {
      const double x = length(e, "x", vw), y = length(e, "y", vh);
      const double w = length(e, "width", vw), h = length(e, "height", vh);
      // A rect with zero, negative or NaN width or height draws nothing.
      if (!(w > 0 && h > 0)) return std::nullopt;
      const std::string* rxText = e.attribute("rx");
      const std::string* ryText = e.attribute("ry");
      std::optional<double> rx = rxText ? parseLength(*rxText, vw) : std::nullopt;
      std::optional<double> ry = ryText ? parseLength(*ryText, vh) : std::nullopt;
      if (rx && *rx < 0) rx.reset();
      if (ry && *ry < 0) ry.reset();
      // When only one radius is valid it stands for both. Each is then capped at half the side it
      // runs along.
      if (!rx) rx = ry;
      if (!ry) ry = rx;
      const double rX = std::min(rx.value_or(0), w / 2), rY = std::min(ry.value_or(0), h / 2);
      if (rX > 0 && rY > 0) {
        path.moveTo(x + rX, y);
        path.lineTo(x + w - rX, y);
        // Each corner is a quarter arc with sweep set, going round the rect in the same direction
        // as its straight sides.
        appendArc(path, {x + w - rX, y}, rX, rY, 0, false, true, {x + w, y + rY});
        path.lineTo(x + w, y + h - rY);
        appendArc(path, {x + w, y + h - rY}, rX, rY, 0, false, true, {x + w - rX, y + h});
        path.lineTo(x + rX, y + h);
        appendArc(path, {x + rX, y + h}, rX, rY, 0, false, true, {x, y + h - rY});
        path.lineTo(x, y + rY);
        appendArc(path, {x, y + rY}, rX, rY, 0, false, true, {x + rX, y});
        path.close();
      } else {
        path.moveTo(x, y);
        path.lineTo(x + w, y);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
        path.close();
      }
    } else if (e.name == "circle" || e.name == "ellipse") {
      const double cx = length(e, "cx", vw), cy = length(e, "cy", vh);
      double rx, ry;
      if (e.name == "circle") {
        // A circle's r percentage is taken of the viewport diagonal.
        rx = ry = length(e, "r", diagonal());
      } else {
        rx = length(e, "rx", vw);
        ry = length(e, "ry", vh);
      }
      if (!(rx > 0 && ry > 0)) return std::nullopt;
      path.moveTo(cx + rx, cy);
      // Four quarter arcs from the rightmost point round to it again.
      appendArc(path, {cx + rx, cy}, rx, ry, 0, false, true, {cx, cy + ry});
      appendArc(path, {cx, cy + ry}, rx, ry, 0, false, true, {cx - rx, cy});
      appendArc(path, {cx - rx, cy}, rx, ry, 0, false, true, {cx, cy - ry});
      appendArc(path, {cx, cy - ry}, rx, ry, 0, false, true, {cx + rx, cy});
      path.close();
    } else if (e.name == "line") {
      path.moveTo(length(e, "x1", vw), length(e, "y1", vh));
      path.lineTo(length(e, "x2", vw), length(e, "y2", vh));
    } else if (e.name == "polyline" || e.name == "polygon") {
      const std::string* points = e.attribute("points");
      if (!points) return std::nullopt;
      const std::vector<double> n = readNumberList(*points);
      // Needs at least two points; a trailing odd number is ignored.
      if (n.size() < 4) return std::nullopt;
      path.moveTo(n[0], n[1]);
      for (std::size_t i = 2; i + 1 < n.size(); i += 2) path.lineTo(n[i], n[i + 1]);
      if (e.name == "polygon") path.close();
    } else {
      return std::nullopt;
    }
    if (path.isEmpty()) return std::nullopt;
    return path;
  }

  static bool isShape(std::string_view name) {
    return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
           name == "polyline" || name == "polygon";
  }

  // The mask an element names ("url(#id)"), or nullptr.
  const XmlElement* maskOf(const XmlElement& e) const {
    const std::string* v = e.attribute("mask");
    if (!v) return nullptr;
    std::string_view s = trim(*v);
    // The check on the first five characters runs first, so back() is only read on a string of at
    // least five characters.
    if (s.substr(0, 5) != "url(#" || s.back() != ')') return nullptr;
    s = trim(s.substr(5, s.size() - 6));
    if (!s.empty() && (s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    auto found = ids_.find(std::string(s));
    if (found == ids_.end() || found->second->name != "mask") return nullptr;
    return found->second;
  }

  // A mask drawn while its own content is drawn draws nothing.
  bool maskInUse(const XmlElement* mask) const {
    return mask && std::find(masksInUse_.begin(), masksInUse_.end(), mask) != masksInUse_.end();
  }
  static bool hidden(const XmlElement& e) {
    const std::string* display = e.attribute("display");
    return display && trim(*display) == "none";
  }
  static double opacityOf(const XmlElement& e) {
    return e.attribute("opacity") ? parseOpacity(*e.attribute("opacity")).value_or(1) : 1;
  }

  // The elements drawElement() goes through for `e`, each time a mask's
  // content is drawn counted again, or kMaxDraws + 1 once past it. At most
  // what drawing takes: the mask of an element that turns out to have no
  // path or no area is counted, though not drawn.
  int countDraws(const XmlElement& e, bool isRoot = false) {
    // The root is walked like a group, as drawElement walks it.
    const bool group = e.name == "g" || isRoot;
    if (!group && !isShape(e.name)) return 0;
    int count = 1;
    // A hidden or fully transparent element counts once, and its children do not count, matching
    // drawElement's early returns.
    if (hidden(e) || opacityOf(e) <= 0) return count;
    const XmlElement* mask = maskOf(e);
    if (maskInUse(mask)) return count;
    auto add = [&](const XmlElement& parent) {
      for (const auto& child : parent.children) {
        if (count > kMaxDraws) return;
        // Each child's count is added until the total passes kMaxDraws, after which the rest are
        // skipped.
        count += countDraws(*child);
      }
    };
    if (group) add(e);
    if (mask) {
      masksInUse_.push_back(mask);
      // A mask's content is counted again at every element that uses it.
      add(*mask);
      masksInUse_.pop_back();
    }
    // The cap keeps counts of nested masks from growing without bound.
    return std::min(count, kMaxDraws + 1);
  }

  void drawElement(const XmlElement& e, const Matrix& parent, const Style& parentStyle, std::uint32_t* target,
                   bool isRoot = false) {
    const bool group = e.name == "g" || isRoot;
    if (!group && !isShape(e.name)) return;
    if (hidden(e)) return;
    Matrix m = parent;
    if (!isRoot) {
      // The root's transform is not applied. A malformed transform leaves the element
      // untransformed.
      if (const std::string* t = e.attribute("transform")) m = parent.preConcat(parseTransform(*t).value_or(Matrix{}));
    }
    const Style style = inherit(parentStyle, e, diagonal());
    const double opacity = opacityOf(e);
    // Opacity 0 skips the element and all of its children.
    if (opacity <= 0) return;
    const XmlElement* mask = maskOf(e);
    if (maskInUse(mask)) {
      return;  // a mask that uses itself draws nothing
    }

    std::optional<Path> path;
    if (!group) {
      path = shapePath(e);
      if (!path) return;
    }
    const bool filled = !style.fill.none && style.fillOpacity > 0;
    const bool stroked = !style.stroke.none && style.strokeOpacity > 0 && style.strokeWidth > 0;
    // A layer is needed for a mask, and for opacity below 1 on a group or on a shape that is both
    // filled and stroked. Drawn straight, the fill would show through the stroke where they
    // overlap. Otherwise opacity is folded into the shape's single paint.
    const bool layered = mask || (opacity < 1 && (group || (filled && stroked)));
    if (!layered) {
      if (group) {
        for (const auto& child : e.children) drawElement(*child, m, style, target);
      } else {
        drawShape(*path, m, style, opacity, target);
      }
      return;
    }
    // The layer is charged to the budget and released when it leaves scope, after compositing.
    Layer content(width_, height_, budget_);
    if (group) {
      for (const auto& child : e.children) drawElement(*child, m, style, content.data());
    } else {
      // Drawn at full alpha in the layer; opacity is applied once, in composite().
      drawShape(*path, m, style, 1, content.data());
    }
    if (!mask) {
      composite(content.data(), target, opacity, nullptr);
      return;
    }
    Layer luminance(width_, height_, budget_);
    // The mask is marked in use while its content is drawn, so a mask reached again through that
    // content draws nothing.
    masksInUse_.push_back(mask);
    drawMask(*mask, e, m, luminance.data());
    masksInUse_.pop_back();
    composite(content.data(), target, opacity, luminance.data());
  }

  // Fills and strokes a shape; `alpha` scales both (an element's opacity
  // when one of the two is drawn).
  void drawShape(const Path& path, const Matrix& m, const Style& style, double alpha, std::uint32_t* target) const {
    if (!style.fill.none && style.fillOpacity > 0) {
      Coverage coverage;
      // The fill is flattened in device space by `m`; the stroke outline is built in user space by
      // addStroke.
      coverage.addPath(path, m, kTolerance);
      paint(coverage, style.fillRule, style.fill, style.fillOpacity * alpha, target);
    }
    if (!style.stroke.none && style.strokeOpacity > 0 && style.strokeWidth > 0) {
      Coverage coverage;
      addStroke(coverage, path, m, style.strokeWidth / 2);
      // Stroke quadrilaterals and joins overlap, so nonzero lets them add up instead of
      // cancelling.
      paint(coverage, FillType::nonZero, style.stroke, style.strokeOpacity * alpha, target);
    }
  }

  void paint(const Coverage& coverage, FillType rule, const Colour& colour, double alpha, std::uint32_t* target) const {
    // Colour channels are premultiplied by the paint's alpha.
    const double a = 255 * alpha;
    const double r = colour.r * a, g = colour.g * a, b = colour.b * a;
    coverage.fill(rule, width_, height_, [&](int y, int x0, int x1, const float* cover) {
      std::uint32_t* row = target + std::size_t(y) * std::size_t(width_);
      for (int x = x0; x < x1; ++x) {
        const double c = cover[x - x0];
        if (c <= 0) continue;
        // Coverage scales all four channels, which antialiases the edges.
        row[x] = over(row[x], a * c, r * c, g * c, b * c);
      }
    });
  }

  // Each segment of the outline's polylines a quadrilateral, each corner a
  // miter (a bevel past the miter limit), all wound the same way so that
  // they add up under the nonzero rule. Open ends are butt.
  static void addStroke(Coverage& coverage, const Path& path, const Matrix& m, double half) {
    std::vector<std::vector<Offset>> lines;
    std::vector<bool> closed;
    // Flattened in user space, with the tolerance divided by the largest scale of `m`, so the
    // device error stays near kTolerance. The 1e-9 floor guards against a zero scale.
    flatten(path, Matrix{}, kTolerance / std::max(m.maxScale(), 1e-9), lines, closed);
    auto emit = [&](std::vector<Offset> poly) {
      double area = 0;
      // The shoelace sum gives twice the signed area. Negative polygons are reversed, so every
      // piece winds the same way.
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const Offset p = poly[i], q = poly[(i + 1) % poly.size()];
        area += p.x * q.y - q.x * p.y;
      }
      if (area < 0) std::reverse(poly.begin(), poly.end());
      for (Offset& p : poly) p = m.map(p);
      coverage.addPolygon(poly);
    };
    for (std::size_t l = 0; l < lines.size(); ++l) {
      std::vector<Offset> pts;
      for (Offset p : lines[l]) {
        // Consecutive points closer than 1e-9 are dropped, so no segment has the zero length that
        // normal() divides by.
        if (pts.empty() || std::hypot(p.x - pts.back().x, p.y - pts.back().y) > 1e-9) pts.push_back(p);
      }
      const bool isClosed = closed[l];
      // A closed line that repeats its first point as its last drops the repeat, since the
      // wrap-around already joins them.
      if (isClosed && pts.size() > 1 &&
          std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) <= 1e-9) {
        pts.pop_back();
      }
      const std::size_t n = pts.size();
      if (n < 2) continue;
      const std::size_t segments = isClosed ? n : n - 1;
      auto normal = [&](std::size_t i) {
        const Offset p = pts[i], q = pts[(i + 1) % n];
        const double len = std::hypot(q.x - p.x, q.y - p.y);
        // The left perpendicular of segment i, scaled to half the stroke width.
        return Offset{-(q.y - p.y) / len * half, (q.x - p.x) / len * half};
      };
      for (std::size_t i = 0; i < segments; ++i) {
        const Offset p = pts[i], q = pts[(i + 1) % n], k = normal(i);
        // A rectangle of the stroke's width along the segment: the two ends shifted by ±k.
        emit({{p.x + k.x, p.y + k.y}, {q.x + k.x, q.y + k.y}, {q.x - k.x, q.y - k.y}, {p.x - k.x, p.y - k.y}});
      }
      // Corners: at every inner point, and at every point of a closed line.
      for (std::size_t i = isClosed ? 0 : 1; i < (isClosed ? n : n - 1); ++i) {
        const std::size_t before = (i + n - 1) % n;
        const Offset b = pts[i];
        const Offset n1 = normal(before), n2 = normal(i);
        const Offset d1{pts[i].x - pts[before].x, pts[i].y - pts[before].y};
        const Offset d2{pts[(i + 1) % n].x - b.x, pts[(i + 1) % n].y - b.y};
        const double cross = d1.x * d2.y - d1.y * d2.x;
        // A corner with no turn needs no join.
        if (cross == 0) continue;
        // s picks the side of the point the turn opens away from, where the gap between segment
        // rectangles lies.
        const double s = cross > 0 ? -1 : 1;
        const Offset p1{b.x + s * n1.x, b.y + s * n1.y}, p2{b.x + s * n2.x, b.y + s * n2.y};
        // The sum of the unit normals; the miter's length is 2 / |sum| half widths.
        const Offset sum{s * (n1.x + n2.x) / half, s * (n1.y + n2.y) / half};
        const double sumLength = std::hypot(sum.x, sum.y);
        if (sumLength > 0 && 2 / sumLength <= kMiterLimit) {
          // The tip lies 2·half / |sum| from b. At a right angle |sum| is √2, so the tip is
          // half·√2 from b, a ratio of 2/√2 ≈ 1.41, within the limit.
          const double k = 2 * half / (sumLength * sumLength);
          emit({b, p1, {b.x + sum.x * k, b.y + sum.y * k}, p2});
        } else {
          // Past the miter limit the gap is filled by a triangle only.
          emit({b, p1, p2});
        }
      }
    }
  }

  // The bounds of what an element draws (fill geometry), in the space `m`
  // maps it into.
  std::optional<Rect> boundsOf(const XmlElement& e, const Matrix& m) const {
    Matrix own = m;
    // The element's own transform is included, as drawElement applies it.
    if (const std::string* t = e.attribute("transform")) own = m.preConcat(parseTransform(*t).value_or(Matrix{}));
    std::optional<Rect> result;
    auto add = [&](const Rect& r) { result = result ? result->expandToInclude(r) : r; };
    if (isShape(e.name)) {
      if (auto path = shapePath(e)) {
        std::vector<std::vector<Offset>> lines;
        std::vector<bool> closed;
        flatten(*path, own, kTolerance, lines, closed);
        for (const auto& line : lines) add(Rect::bounding(line));
      }
    } else if (e.name == "g") {
      for (const auto& child : e.children) {
        if (auto r = boundsOf(*child, own)) add(*r);
      }
    }
    return result;
  }

  // The mask's luminance, times its region's coverage, as the alpha of
  // `out`'s pixels.
  void drawMask(const XmlElement& mask, const XmlElement& masked, const Matrix& m, std::uint32_t* out) {
    const std::string* units = mask.attribute("maskUnits");
    const bool userSpace = units && trim(*units) == "userSpaceOnUse";
    const std::string* contentUnits = mask.attribute("maskContentUnits");
    const bool contentInBox = contentUnits && trim(*contentUnits) == "objectBoundingBox";
    std::optional<Rect> box;
    if (!userSpace || contentInBox) {
      // The masked element's bounding box in its own user space.
      Matrix undo = Matrix{};
      // `m` already includes the masked element's transform. Undoing it here makes the bounds come
      // out in the element's own user space.
      if (const std::string* t = masked.attribute("transform")) undo = parseTransform(*t).value_or(Matrix{}).inverted();
      box = boundsOf(masked, undo);
      // With no box the mask layer stays all zero, so the element composites to nothing.
      if (!box || box->width() <= 0 || box->height() <= 0) return;  // nothing to size it by: all masked out
    }
    Rect region;
    if (userSpace) {
      const double vw = viewportWidth_, vh = viewportHeight_;
      // Defaults are −10% and 120% of the viewport, in user units.
      const double x = length(mask, "x", vw, -0.1 * vw), y = length(mask, "y", vh, -0.1 * vh);
      region = Rect::fromLTWH(x, y, length(mask, "width", vw, 1.2 * vw), length(mask, "height", vh, 1.2 * vh));
    } else {
      // Here x, y, width and height are fractions of the box, with the same −10% and 120%
      // defaults.
      const double x = length(mask, "x", 1, -0.1), y = length(mask, "y", 1, -0.1);
      const double w = length(mask, "width", 1, 1.2), h = length(mask, "height", 1, 1.2);
      region = Rect::fromLTWH(box->left + x * box->width(), box->top + y * box->height(), w * box->width(),
                              h * box->height());
    }
    if (region.width() <= 0 || region.height() <= 0) return;

    Matrix content = m;
    // With objectBoundingBox content, mask coordinates 0–1 map onto the box.
    if (contentInBox)
      content =
          m.preConcat(Matrix::translation(box->left, box->top)).preConcat(Matrix::scaling(box->width(), box->height()));
    // The mask's content inherits from the initial style, not from the masked element's style.
    const Style style = inherit(Style{}, mask, diagonal());
    for (const auto& child : mask.children) drawElement(*child, content, style, out);

    // Luminance to alpha, then clipped to the region.
    Coverage clip;
    clip.addPolygon({m.map({region.left, region.top}), m.map({region.right, region.top}),
                     m.map({region.right, region.bottom}), m.map({region.left, region.bottom})});
    std::vector<float> inside(std::size_t(width_), 0.0f);
    int done = 0;
    auto toAlpha = [&](int y, const float* cover) {
      std::uint32_t* row = out + std::size_t(y) * std::size_t(width_);
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t p = row[x];
        // The colour is premultiplied, so transparent mask content gives zero luminance. The
        // result replaces the pixel as its alpha alone.
        const double lum = 0.2125 * channel(p, 16) + 0.7154 * channel(p, 8) + 0.0721 * channel(p, 0);
        row[x] = std::uint32_t(std::clamp(std::lround(lum * (cover ? cover[x] : 0)), 0L, 255L)) << 24;
      }
    };
    clip.fill(FillType::nonZero, width_, height_, [&](int y, int x0, int x1, const float* cover) {
      // Rows the clip region does not touch get alpha 0; the loop after fill does the same below
      // the last touched row.
      for (; done < y; ++done) toAlpha(done, nullptr);
      std::fill(inside.begin(), inside.end(), 0.0f);
      // Only x0–x1 carry coverage; every other pixel of the row stays 0.
      std::copy(cover, cover + (x1 - x0), inside.begin() + x0);
      toAlpha(y, inside.data());
      done = y + 1;
    });
    for (; done < height_; ++done) toAlpha(done, nullptr);
  }

  // `layer` over `target`, times `opacity` and the alpha of `mask`'s pixels.
  void composite(const std::uint32_t* layer, std::uint32_t* target, double opacity, const std::uint32_t* mask) const {
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t p = layer[i];
      // A fully transparent layer pixel leaves the target unchanged.
      if (p == 0) continue;
      double f = opacity;
      // The mask's alpha, as drawMask leaves it, scales the layer pixel along with the opacity.
      if (mask) f *= channel(mask[i], 24) / 255.0;
      if (f <= 0) continue;
      target[i] = over(target[i], channel(p, 24) * f, channel(p, 16) * f, channel(p, 8) * f, channel(p, 0) * f);
    }
  }

  const XmlElement& root_;
  int width_;
  int height_;
  std::uint32_t* pixels_;
  DecodeBudget& budget_;
  double viewportWidth_ = 0;
  double viewportHeight_ = 0;
  // Filled once by collectIds; maskOf looks up mask references here.
  std::unordered_map<std::string, const XmlElement*> ids_;
  // The masks whose content is being drawn or counted, innermost last.
  std::vector<const XmlElement*> masksInUse_;
};

std::unique_ptr<XmlElement> readDocument(std::span<const std::uint8_t> bytes) {
  auto root = readXml(bytes);
  // Any root element other than <svg> is refused.
  if (root->name != "svg") invalidSvg("the root element is <" + root->name + ">, not <svg>");
  return root;
}

}  // namespace

// Parses the whole document to read the root's width, height or viewBox.
DocumentSize documentSize(std::span<const std::uint8_t> bytes) { return Renderer::sizeOf(*readDocument(bytes)); }

void render(std::span<const std::uint8_t> bytes, int width, int height, std::uint32_t* pixels, DecodeBudget& budget) {
  const auto root = readDocument(bytes);
  // Draws over whatever `pixels` already holds; the renderer and its layers live only for this
  // call.
  Renderer(*root, width, height, pixels, budget).draw();
}

}  // namespace engine::svg
