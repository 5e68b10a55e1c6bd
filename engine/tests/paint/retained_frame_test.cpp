// Frames rasterized with kept pixels (Rasterizer::renderFrame) against the
// same frames drawn whole, frame by frame, and what the rasterizer redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/paint/layer.h"
#include "engine/paint/rasterizer.h"
#include "engine/text/paragraph_builder.h"

namespace engine {
namespace {

constexpr Color kGround{0xFFF4F1EA};
// Drawing a layer alone and laying it over blends in another order than
// drawing it in place: a level or two of 255 at antialiased edges and under
// translucent paint.
constexpr int kTolerance = 3;

struct Difference {
  int most = 0;
  long long pixels = 0;
  int x = -1, y = -1;
};

Difference compare(const Image& a, const Image& b) {
  Difference d;
  if (a.width() != b.width() || a.height() != b.height()) return {256, -1};
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const std::uint32_t p = a.pixels()[std::size_t(y) * a.width() + x];
      const std::uint32_t q = b.pixels()[std::size_t(y) * b.width() + x];
      if (p == q) continue;
      ++d.pixels;
      for (int shift = 0; shift < 32; shift += 8) {
        const int diff = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        if (diff > d.most) d.most = diff, d.x = x, d.y = y;
      }
    }
  }
  return d;
}

// Pixels that differ between two images lie inside `damage`.
bool covered(const Image& before, const Image& after, const std::vector<PixelRect>& damage) {
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      const std::size_t i = std::size_t(y) * after.width() + x;
      if (before.pixels()[i] == after.pixels()[i]) continue;
      const bool inside = std::any_of(damage.begin(), damage.end(), [&](const PixelRect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      });
      if (!inside) return false;
    }
  }
  return true;
}

Picture record(const std::function<void(Canvas&)>& paint) {
  Canvas canvas;
  paint(canvas);
  return canvas.finishRecording();
}

// Draws `layer` at `at`, as a parent's picture does.
void place(Canvas& c, const std::shared_ptr<Layer>& layer, Offset at) {
  c.save();
  c.translate(at.x, at.y);
  c.drawLayer(layer);
  c.restore();
}

Paint shadow(Color c, double sigma) {
  Paint p = Paint::fill(c);
  p.maskBlurSigma = sigma;
  return p;
}

// A frosted pane of `shape` (what lies under it blurred by `sigma`, tinted)
// holding `button` at `at`.
void frostedPane(Canvas& c, const RRect& shape, double sigma, Color tint, const std::shared_ptr<Layer>& button,
                 Offset at) {
  c.save();
  c.clipRRect(shape);
  c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(sigma, sigma));
  c.drawPaint(Paint::fill(tint));
  c.restore();
  place(c, button, at);
  c.restore();
}

// A screen: frame n's picture, its layers changed in place (as a view tree
// records only the boundaries that changed).
struct Scene {
  std::string name;
  Size size;
  std::function<Picture(int)> frame;
};

// An animating spectrum in its own layer on a card (shadow, clip, border)
// over a page; a label beside it.
Scene spectrum() {
  auto page = Layer::create();
  auto card = Layer::create();
  auto bars = Layer::create();
  auto label = Layer::create();
  label->setPicture(record([](Canvas& c) {
    c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 120, 18), Radius::circular(9)),
                Paint::fill(Color(0xCC3A5A80)));
    c.drawLine({8, 9}, {112, 9}, Paint::stroke(Color(0xFFFFFFFF), 1.5));
  }));
  card->setPicture(record([&](Canvas& c) {
    const RRect shape = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 160, 110), Radius::circular(14));
    c.drawRRect(shape.shift({0, 6}), shadow(Color(0x66000000), 8));
    c.drawRRect(shape, Paint::fill(Color(0xFF20263A)));
    c.save();
    c.clipRRect(shape);
    place(c, bars, {10, 10});
    c.restore();
    c.drawRRect(shape, Paint::stroke(Color(0x55FFFFFF), 1));
  }));
  page->setPicture(record([&](Canvas& c) {
    Paint ground;
    ground.shader =
        std::make_shared<Gradient>(Gradient::linear({0, 0}, {0, 200}, {Color(0xFFE8E0D0), Color(0xFFB0C4DE)}));
    c.drawRect(Rect::fromLTWH(0, 0, 260, 200), ground);
    place(c, card, {20.5, 30.25});
    place(c, label, {30, 160});
  }));
  auto frame = record([&](Canvas& c) { c.drawLayer(page); });
  return {"spectrum", {260, 200}, [=](int n) {
            bars->setPicture(record([n](Canvas& c) {
              for (int b = 0; b < 14; ++b) {
                const double h = 20 + 60 * std::abs(std::sin(n * 0.45 + b * 0.7));
                c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(b * 10.0, 90 - h, 7, h), Radius::circular(3)),
                            Paint::fill(Color(0xFF7FD1B9).withOpacity(0.6 + 0.4 * (b % 3) / 2.0)));
              }
            }));
            return frame;
          }};
}

// A list of rows (each its own layer) scrolling under a frosted pane that
// holds a button of its own.
Scene glassOverList() {
  std::vector<std::shared_ptr<Layer>> rows;
  for (int i = 0; i < 24; ++i) {
    auto row = Layer::create();
    row->setPicture(record([i](Canvas& c) {
      c.drawRect(Rect::fromLTWH(0, 0, 240, 30), Paint::fill(i % 2 ? Color(0xFFFFFFFF) : Color(0xFFF0F4FA)));
      c.drawCircle({16, 15}, 10, Paint::fill(Color::fromARGB(255, 40 + i * 8, 120, 200 - i * 5)));
      c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(34, 9, 80 + (i * 37) % 100, 12), Radius::circular(6)),
                  Paint::fill(Color(0xFF55606E)));
    }));
    rows.push_back(row);
  }
  auto list = Layer::create();
  auto button = Layer::create();
  button->setPicture(record([](Canvas& c) {
    c.drawCircle({14, 14}, 14, Paint::fill(Color(0x66FFFFFF)));
    c.drawCircle({14, 14}, 5, Paint::fill(Color(0xFF1B1B1F)));
  }));
  auto root = Layer::create();
  return {"glass over a scrolling list", {240, 220}, [=](int n) {
            // Half a pixel a frame at scale 1; whole pixels at scale 2.
            const double scroll = n * 7.5;
            list->setPicture(record([&](Canvas& c) {
              for (std::size_t i = 0; i < rows.size(); ++i) {
                const double y = double(i) * 30 - scroll;
                if (y < -30 || y > 220) continue;
                place(c, rows[i], {0, y});
              }
            }));
            root->setPicture(record([&](Canvas& c) {
              c.save();
              c.clipRect(Rect::fromLTWH(0, 0, 240, 220));
              c.drawLayer(list);
              c.restore();
              frostedPane(c, RRect::fromRectAndRadius(Rect::fromLTWH(20, 140, 200, 64), Radius::circular(18)), 9,
                          Color(0x8CFFFFFF), button, {36, 158});
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A frosted pane with an edge of wide strokes kept as pixels
// (drawPictureKept) over a scrolling list; the pane moves a quarter of a
// pixel at frame 5 and grows at frame 8 (a new recording of its edge).
Scene keptEdgeOverList(bool newTintEachFrame = false) {
  auto list = Layer::create();
  auto root = Layer::create();
  auto edgeFor = [](Size size) {
    return record([size](Canvas& c) {
      Path outline;
      outline.addRoundedSuperellipse(Rect::fromLTWH(0, 0, size.width, size.height), 16);
      for (int i = 1; i <= 4; ++i) c.drawPath(outline.shifted({0, -2}), Paint::stroke(Color(0x12000000), 3.0 * i));
      c.drawPath(outline, Paint::stroke(Color(0xB0FFFFFF), 2));
    });
  };
  auto small = std::make_shared<Picture>(edgeFor({200, 70}));
  auto large = std::make_shared<Picture>(edgeFor({200, 84}));
  return {
      "kept edge over a scrolling list", {240, 220}, [=](int n) {
        list->setPicture(record([&](Canvas& c) {
          for (int i = 0; i < 12; ++i) {
            const double y = i * 30.0 - n * 6;
            c.drawRect(Rect::fromLTWH(0, y, 240, 30), Paint::fill(i % 2 ? Color(0xFF90A4AE) : Color(0xFFFFF3E0)));
            c.drawCircle({20 + i * 17.0, y + 15}, 9, Paint::fill(Color(0xFF3949AB)));
          }
        }));
        const Size size = n < 8 ? Size{200, 70} : Size{200, 84};
        // A quarter of a logical pixel: a new fraction of a device pixel at
        // scale 1 and 2.
        const Offset at{20, n < 5 ? 130.0 : 130.25};
        root->setPicture(record([&](Canvas& c) {
          c.drawLayer(list);
          Path outline;
          const Rect box = Rect::fromOffsetSize(at, size);
          outline.addRoundedSuperellipse(box, 16);
          c.save();
          c.clipPath(outline);
          c.saveLayerWithBackdrop(box, ImageFilter::blur(6, 6));
          c.drawPaint(Paint::fill(newTintEachFrame ? Color::fromARGB(0x99, 0xFF, 0xFF, 0xF0 + n) : Color(0x99FFFFFF)));
          c.save();
          c.translate(at.x, at.y);
          Path local;
          local.addRoundedSuperellipse(Rect::fromOffsetSize({}, size), 16);
          c.drawPictureKept(n < 8 ? *small : *large, Rect::fromOffsetSize({}, size),
                            Rect::fromOffsetSize({}, size).deflate(32), local);
          c.restore();
          c.restore();
          c.restore();
        }));
        return record([&](Canvas& c) { c.drawLayer(root); });
      }};
}

// A glass dialog over a page darkened behind it, inside a rounded clip of
// its own (rounder than the glass's outline, so it cuts the edge at the
// corners), its edge kept as pixels: shown at once (frames 1 and 2), closed,
// then faded in (frame 4, in a group of its opacity) and resting (frames 5
// to 7), closed again and shown at once (frame 9). Each showing records its
// edge anew, as a new dialog does. `paneInLayer`: the glass is a layer of
// its own, drawn inside the rounded clip of the list that draws it.
Scene dialogShownTwice(bool paneInLayer) {
  auto root = Layer::create();
  auto pane = Layer::create();
  const Rect box = Rect::fromLTWH(40, 30, 150, 100);
  auto edges = std::make_shared<std::vector<Picture>>();
  auto edgeOf = [edges, box](std::size_t showing) {
    while (edges->size() <= showing) {
      edges->push_back(record([&](Canvas& c) {
        Path outline;
        outline.addRoundedSuperellipse(Rect::fromOffsetSize({}, box.size()), 16);
        for (int i = 1; i <= 4; ++i) c.drawPath(outline.shifted({0, -2}), Paint::stroke(Color(0x12000000), 3.0 * i));
        c.drawPath(outline, Paint::stroke(Color(0xE0FFFFFF), 2.5));
      }));
    }
    return (*edges)[showing];
  };
  return {paneInLayer ? "a glass dialog in a layer in a rounded clip shown, closed and faded in"
                      : "a glass dialog in a rounded clip shown, closed and faded in",
          {230, 160},
          [=](int n) {
            const bool shown = n != 0 && n != 3 && n != 8;
            const double opacity = n == 4 ? 0.5 : 1;
            const std::size_t showing = n < 3 ? 0 : n < 8 ? 1 : 2;
            auto paint = [&](Canvas& c) {
              Path outline;
              outline.addRoundedSuperellipse(box, 16);
              c.save();
              c.clipPath(outline);
              c.saveLayerWithBackdrop(box, ImageFilter::blur(6, 6));
              c.drawPaint(Paint::fill(Color(0xD9FAFAFA)));
              c.save();
              c.translate(box.left, box.top);
              Path local;
              local.addRoundedSuperellipse(Rect::fromOffsetSize({}, box.size()), 16);
              c.drawPictureKept(edgeOf(showing), Rect::fromOffsetSize({}, box.size()),
                                Rect::fromOffsetSize({}, box.size()).deflate(32), local);
              c.restore();
              c.restore();
              c.restore();
            };
            if (paneInLayer && shown) pane->setPicture(record(paint));
            root->setPicture(record([&](Canvas& c) {
              Paint page;
              page.shader = std::make_shared<Gradient>(
                  Gradient::linear({0, 0}, {230, 160}, {Color(0xFFF3EFE6), Color(0xFF9FB7D4)}));
              c.drawRect(Rect::fromLTWH(0, 0, 230, 160), page);
              if (!shown) return;
              c.drawRect(Rect::fromLTWH(0, 0, 230, 160), Paint::fill(Color(0xFF000000).withOpacity(0.54 * opacity)));
              if (opacity < 1) c.saveLayer(std::nullopt, Paint::withOpacity(opacity));
              c.save();
              c.clipRRect(RRect::fromRectAndRadius(box, Radius::circular(24)));
              if (paneInLayer) {
                c.drawLayer(pane);
              } else {
                paint(c);
              }
              c.restore();
              if (opacity < 1) c.restore();
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A frosted pane over a still page, a progress bar moving inside it; every
// fifth frame the page under it changes colour.
Scene paneOverStillPage() {
  auto page = Layer::create();
  auto progress = Layer::create();
  auto root = Layer::create();
  return {"pane over a still page", {240, 180}, [=](int n) {
            const bool pageChanges = n % 5 == 4;
            page->setPicture(record([&](Canvas& c) {
              Paint ground;
              ground.shader = std::make_shared<Gradient>(Gradient::linear(
                  {0, 0}, {240, 180}, {pageChanges ? Color(0xFFD84315) : Color(0xFF283593), Color(0xFFFFD54F)}));
              c.drawRect(Rect::fromLTWH(0, 0, 240, 180), ground);
              for (int i = 0; i < 6; ++i) c.drawCircle({30.0 + i * 36, 110}, 14, Paint::fill(Color(0xFF00897B)));
            }));
            progress->setPicture(record([n](Canvas& c) {
              c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 20.0 + n * 14, 6), Radius::circular(3)),
                          Paint::fill(Color(0xFFFFFFFF)));
            }));
            root->setPicture(record([&](Canvas& c) {
              c.drawLayer(page);
              const RRect pane = RRect::fromRectAndRadius(Rect::fromLTWH(16, 90, 208, 60), Radius::circular(16));
              c.save();
              c.clipRRect(pane);
              c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(8, 8));
              c.drawPaint(Paint::fill(Color(0x66FFFFFF)));
              c.restore();
              place(c, progress, {30, 126});
              c.restore();
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A pane whose tint changes each frame over a still page, below rows that
// come and go at the top (so the pane's operations move in the root's
// list from frame to frame, the pixels it reads staying the same).
Scene paneBelowComingRows() {
  auto page = Layer::create();
  page->setPicture(record([](Canvas& c) {
    Paint ground;
    ground.shader =
        std::make_shared<Gradient>(Gradient::linear({0, 0}, {240, 180}, {Color(0xFF283593), Color(0xFFFFD54F)}));
    c.drawRect(Rect::fromLTWH(0, 0, 240, 180), ground);
    for (int i = 0; i < 6; ++i) c.drawCircle({30.0 + i * 36, 130}, 14, Paint::fill(Color(0xFF00897B)));
  }));
  auto root = Layer::create();
  return {"pane below rows that come and go", {240, 180}, [=](int n) {
            root->setPicture(record([&](Canvas& c) {
              c.drawLayer(page);
              for (int i = 0; i < n % 3; ++i) {
                c.drawRect(Rect::fromLTWH(10, 6 + i * 14, 120, 10), Paint::fill(Color(0xFFFAFAFA)));
              }
              const RRect pane = RRect::fromRectAndRadius(Rect::fromLTWH(16, 110, 208, 56), Radius::circular(16));
              c.save();
              c.clipRRect(pane);
              c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(8, 8));
              c.drawPaint(Paint::fill(Color::fromARGB(0x40 + n * 8, 0xFF, 0xFF, 0xFF)));
              c.restore();
              c.restore();
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// How a thumb moving on a seek bar inside a pane is recorded.
enum class Thumb {
  // In a layer of its own.
  layer,
  // In the pane's own recording, recorded again each frame.
  inPane,
  // In the pane's recording, beside a round pane of its own (a glass button)
  // whose blur reads the thumb's track.
  besideButton,
};

// A frosted pane over a still page, a thumb moving along a track in it
// (right to left: `rtl`); the page changes colour at frame 4 and changes
// back at 5, and the pane grows upwards at frame 7. Each frame's thumb
// rectangle (logical) is written to `thumbAt`.
Scene thumbInPane(Thumb thumb, bool rtl, std::shared_ptr<std::vector<Rect>> thumbAt) {
  auto page = Layer::create();
  auto knob = Layer::create();
  auto root = Layer::create();
  knob->setPicture(record([](Canvas& c) { c.drawCircle({6, 6}, 6, Paint::fill(Color(0xFFFFFFFF))); }));
  return {"thumb in a pane", {260, 200}, [=](int n) {
            const bool pageChanged = n == 4;
            page->setPicture(record([&](Canvas& c) {
              Paint ground;
              ground.shader = std::make_shared<Gradient>(Gradient::linear(
                  {0, 0}, {260, 200}, {pageChanged ? Color(0xFF6A1B9A) : Color(0xFF00695C), Color(0xFFFFE082)}));
              c.drawRect(Rect::fromLTWH(0, 0, 260, 200), ground);
              for (int i = 0; i < 7; ++i) c.drawCircle({20.0 + i * 36, 120}, 15, Paint::fill(Color(0xFFEF6C00)));
            }));
            const double travel = 5.5 * n;
            const Rect at = Rect::fromLTWH(rtl ? 196 - travel : 40 + travel, 154, 12, 12);
            thumbAt->push_back(at);
            root->setPicture(record([&](Canvas& c) {
              c.drawLayer(page);
              const double top = n < 7 ? 96 : 90;
              const RRect pane = RRect::fromRectAndRadius(Rect{14, top, 246, 180}, Radius::circular(20));
              c.save();
              c.clipRRect(pane);
              c.saveLayerWithBackdrop(pane.rect, ImageFilter::blur(10, 10));
              c.drawPaint(Paint::fill(Color(0x59FFFFFF)));
              c.drawRRect(pane, Paint::stroke(Color(0x80FFFFFF), 1.5));
              c.restore();
              c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(36, 158, 188, 4), Radius::circular(2)),
                          Paint::fill(Color(0x66000000)));
              if (thumb == Thumb::layer) {
                place(c, knob, at.topLeft());
              } else {
                c.drawCircle(at.center(), 6, Paint::fill(Color(0xFFFFFFFF)));
              }
              if (thumb == Thumb::besideButton) {
                const RRect button = RRect::fromRectAndRadius(Rect::fromLTWH(104, 106, 40, 40), Radius::circular(20));
                c.save();
                c.clipRRect(button);
                c.saveLayerWithBackdrop(button.rect, ImageFilter::blur(4, 4));
                c.drawPaint(Paint::fill(Color(0x40FFFFFF)));
                c.restore();
                c.restore();
              }
              c.restore();
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A title sliding inside a clip (a marquee), faded by a layer whose opacity
// pulses.
Scene marquee() {
  auto title = Layer::create();
  title->setPicture(record([](Canvas& c) {
    for (int i = 0; i < 12; ++i) {
      c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(i * 26.0, 4, 18 + i % 3 * 4, 16), Radius::circular(4)),
                  Paint::fill(Color(0xFF202020)));
    }
  }));
  auto root = Layer::create();
  return {"marquee title", {200, 60}, [=](int n) {
            root->setPicture(record([&](Canvas& c) {
              c.drawRect(Rect::fromLTWH(0, 0, 200, 60), Paint::fill(Color(0xFFFFF8E1)));
              c.save();
              c.clipRect(Rect::fromLTWH(20, 10, 160, 28));
              c.saveLayer(std::nullopt, Paint::withOpacity(n % 4 < 2 ? 1.0 : 0.7));
              place(c, title, {20 - std::fmod(n * 1.3, 120.0), 12});
              c.restore();
              c.restore();
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A page turning: the old page slides out and tilts, the new one comes in
// under a clip whose corners round as it settles.
Scene pageTurn() {
  auto makePage = [](Color ink) {
    auto page = Layer::create();
    page->setPicture(record([ink](Canvas& c) {
      c.drawRect(Rect::fromLTWH(0, 0, 180, 140), Paint::fill(Color(0xFFFFFFFF)));
      for (int i = 0; i < 6; ++i) c.drawRect(Rect::fromLTWH(14, 14 + i * 20.0, 150 - i * 11.0, 8), Paint::fill(ink));
      c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 180, 140), Radius::circular(2)),
                  Paint::stroke(Color(0x33000000), 1));
    }));
    return page;
  };
  auto oldPage = makePage(Color(0xFF37474F));
  auto newPage = makePage(Color(0xFF8E24AA));
  auto root = Layer::create();
  return {"page turn", {200, 160}, [=](int n) {
            const double t = std::min(1.0, n / 6.0);
            root->setPicture(record([&](Canvas& c) {
              c.drawRect(Rect::fromLTWH(0, 0, 200, 160), Paint::fill(Color(0xFF263238)));
              if (t < 1) {
                c.save();
                c.translate(10 - 190 * t, 10);
                c.rotate(-0.2 * t);
                c.drawLayer(oldPage);
                c.restore();
              }
              c.save();
              c.clipRRect(RRect::fromRectAndRadius(Rect::fromLTWH(10, 10, 180, 140), Radius::circular(12 * (1 - t))));
              place(c, newPage, {10 + 190 * (1 - t), 10});
              c.restore();
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// Layers that come, go and come back, one inside a layer whose picture stays.
Scene comingAndGoing() {
  auto badge = Layer::create();
  badge->setPicture(record([](Canvas& c) {
    c.drawCircle({10, 10}, 10, Paint::fill(Color(0xFFE53935)));
    c.drawCircle({10, 10}, 12, shadow(Color(0x40000000), 3));
  }));
  auto holder = Layer::create();
  holder->setPicture(record([&](Canvas& c) {
    c.drawRect(Rect::fromLTWH(0, 0, 60, 40), Paint::fill(Color(0xFF90CAF9)));
    place(c, badge, {40, -8});
  }));
  auto root = Layer::create();
  return {"layers coming and going", {120, 90}, [=](int n) {
            root->setPicture(record([&](Canvas& c) {
              c.drawRect(Rect::fromLTWH(0, 0, 120, 90), Paint::fill(Color(0xFFFAFAFA)));
              if (n % 3 != 1) place(c, holder, {20, 30 + (n % 3) * 5.0});
              if (n % 2 == 0) place(c, badge, {90, 60});
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A list of rows, each its own layer with a label and a chevron of text and
// clipped to its cell, under a pointer that moves down them: the row under
// it is recorded again with a highlight, the one it left again without; the
// others stay.
Scene hoveredRows() {
  constexpr int kRows = 5;
  auto text = [](const std::string& t, double size) {
    ParagraphStyle style;
    style.defaultStyle.fontSize = size;
    style.defaultStyle.color = Color(0xFF1B1B1F);
    ParagraphBuilder builder(style);
    builder.addText(t);
    auto p = builder.build();
    p->layout(200);
    return p;
  };
  auto rowPicture = [text](int i, bool hovered) {
    return record([&](Canvas& c) {
      if (hovered) c.drawRect(Rect::fromLTWH(0, 0, 220, 32), Paint::fill(Color(0x141B1B1F)));
      c.drawParagraph(text("Row " + std::to_string(i), 15), {12, 7});
      c.drawParagraph(text("\u203A", 20), {196, 3});
    });
  };
  auto rows = std::make_shared<std::vector<std::shared_ptr<Layer>>>();
  for (int i = 0; i < kRows; ++i) {
    rows->push_back(Layer::create());
    rows->back()->setPicture(rowPicture(i, false));
  }
  auto hovered = std::make_shared<int>(-1);
  auto root = Layer::create();
  root->setPicture(record([&](Canvas& c) {
    c.drawRect(Rect::fromLTWH(0, 0, 220, 180), Paint::fill(Color(0xFFFAFAFA)));
    // Each row clipped to its cell, as a list clips its rows.
    for (int i = 0; i < kRows; ++i) {
      const double y = 4 + 34.0 * i;
      c.save();
      c.clipRect(Rect::fromLTWH(0, y, 220, 32));
      place(c, (*rows)[std::size_t(i)], {0, y});
      c.restore();
    }
  }));
  return {"hovered rows", {220, 180}, [=](int n) {
            // Two frames on each row, then on to the next.
            const int now = std::min(n / 2, kRows - 1);
            if (now != *hovered) {
              if (*hovered >= 0) (*rows)[std::size_t(*hovered)]->setPicture(rowPicture(*hovered, false));
              if (now >= 0) (*rows)[std::size_t(now)]->setPicture(rowPicture(now, true));
              *hovered = now;
            }
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// Where the page's glass is: a bar over the top of its list, or a side bar
// beside it, whose blur reads the list's edge (a row fading there changes
// what it reads in its band alone).
enum class PageGlass { topBar, sideBar };

// A page with glass of its own (a frosted bar over a list, or beside it)
// under a barrier that darkens a step in each frame, and a frosted sheet
// rising over it by half pixels; a row of the page's list under the bar (or
// beside it) fades through the first seven frames, and all its rows change
// at frame 9. Drawn in the frame's own list, or in a layer the frame draws.
Scene sheetOverDarkeningPage(bool inLayer, PageGlass glass = PageGlass::topBar) {
  const bool side = glass == PageGlass::sideBar;
  auto list = Layer::create();
  auto barButton = Layer::create();
  auto sheetButton = Layer::create();
  for (const auto& button : {barButton, sheetButton}) {
    button->setPicture(record([](Canvas& c) {
      c.drawCircle({12, 12}, 12, Paint::fill(Color(0x66FFFFFF)));
      c.drawCircle({12, 12}, 4, Paint::fill(Color(0xFF1B1B1F)));
    }));
  }
  auto root = Layer::create();
  std::string name = inLayer ? "a sheet rising over a page under a darkening barrier, in a layer"
                             : "a sheet rising over a page under a darkening barrier, in the frame's own list";
  if (side) name += ", a row fading beside a glass side bar";
  return {
      name, {240, 220}, [=](int n) {
        list->setPicture(record([&](Canvas& c) {
          for (int i = 0; i < 8; ++i) {
            // The row under the bar fades from the first frame to the
            // seventh (a tapped row's highlight).
            const Color color = n >= 9            ? Color::fromARGB(255, 200, 120, 40 + i * 20)
                                : i == 1 && n < 8 ? Color::fromARGB(255, 230 - n * 20, 115, 115)
                                                  : Color::fromARGB(255, 40 + i * 20, 120, 200);
            const Rect row = side ? Rect::fromLTWH(70, 8 + i * 28, 162, 22) : Rect::fromLTWH(8, 8 + i * 28, 224, 22);
            c.drawRRect(RRect::fromRectAndRadius(row, Radius::circular(6)), Paint::fill(color));
          }
        }));
        auto paint = [&](Canvas& c) {
          c.drawRect(Rect::fromLTWH(0, 0, 240, 220), Paint::fill(Color(0xFFF3EFE6)));
          c.drawLayer(list);
          if (side) {
            frostedPane(c, RRect::fromRect(Rect::fromLTWH(0, 0, 62, 220)), 6, Color(0x66FFFFFF), barButton, {19, 90});
          } else {
            frostedPane(c, RRect::fromRectAndRadius(Rect::fromLTWH(10, 6, 220, 36), Radius::circular(14)), 6,
                        Color(0x8CFFFFFF), barButton, {20, 12});
          }
          c.drawRect(Rect::fromLTWH(0, 0, 240, 220), Paint::fill(Color::fromARGB(11 * n, 0, 0, 0)));
          const double top = 220 - n * 9.5;
          frostedPane(c, RRect::fromRectAndRadius(Rect::fromLTWH(0, top, 240, 120), Radius::circular(16)), 9,
                      Color(0x8CFFFFFF), sheetButton, {20, top + 20});
        };
        if (!inLayer) return record(paint);
        root->setPicture(record(paint));
        return record([&](Canvas& c) { c.drawLayer(root); });
      }};
}

// A card on a page under a barrier that darkens through the first four
// frames and then holds, while a sheet (a layer of its own) goes on rising
// over it; from frame 6 on a badge is drawn before the card (an operation
// come before the barrier in its list, those from the card on the same).
// Drawn in the frame's own list, or in a layer the frame draws.
Scene badgeUnderAHeldBarrier(bool inLayer) {
  auto sheet = Layer::create();
  auto root = Layer::create();
  return {inLayer ? "a badge come under a barrier held over a page, in a layer"
                  : "a badge come under a barrier held over a page, in the frame's own list",
          {240, 220},
          [=](int n) {
            sheet->setPicture(record([&](Canvas& c) {
              const double top = 100 - n * 8;
              c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, top, 240, 240 - top), Radius::circular(16)),
                          Paint::fill(Color(0xFFFDFBF7)));
            }));
            auto paint = [&](Canvas& c) {
              c.drawRect(Rect::fromLTWH(0, 0, 240, 220), Paint::fill(Color(0xFFF3EFE6)));
              if (n >= 6) c.drawCircle({36, 30}, 6, Paint::fill(Color(0xFFD04040)));
              c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(16, 12, 208, 40), Radius::circular(10)),
                          Paint::fill(Color(0x803050A0)));
              c.drawRect(Rect::fromLTWH(0, 0, 240, 220), Paint::fill(Color::fromARGB(20 * std::min(n, 4), 0, 0, 0)));
              c.drawLayer(sheet);
            };
            if (!inLayer) return record(paint);
            root->setPicture(record(paint));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// Three places far apart changing in every frame: a label on the page, a
// dot moving in a rounded card with a shadow, and a bar in a frosted pane
// (drawn over its backdrop).
Scene farApartParts() {
  auto label = Layer::create();
  auto dot = Layer::create();
  auto bar = Layer::create();
  auto root = Layer::create();
  root->setPicture(record([&](Canvas& c) {
    Paint ground;
    ground.shader =
        std::make_shared<Gradient>(Gradient::linear({0, 0}, {260, 200}, {Color(0xFF304060), Color(0xFFE0B080)}));
    c.drawRect(Rect::fromLTWH(0, 0, 260, 200), ground);
    place(c, label, {10, 10});
    const RRect card = RRect::fromRectAndRadius(Rect::fromLTWH(12, 110, 80, 70), Radius::circular(12));
    c.drawRRect(card.shift({0, 4}), shadow(Color(0x66000000), 5));
    c.save();
    c.clipRRect(card);
    c.drawPaint(Paint::fill(Color(0xFFF4F0E8)));
    place(c, dot, {12, 110});
    c.restore();
    const RRect pane = RRect::fromRectAndRadius(Rect::fromLTWH(140, 100, 110, 86), Radius::circular(16));
    c.save();
    c.clipRRect(pane);
    c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(6, 6));
    c.drawPaint(Paint::fill(Color(0x66FFFFFF)));
    c.restore();
    place(c, bar, {150, 160});
    c.restore();
  }));
  return {"parts far apart", {260, 200}, [=](int n) {
            label->setPicture(record([n](Canvas& c) {
              c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 30.0 + 7 * n, 14), Radius::circular(7)),
                          Paint::fill(Color(0xDDFFFFFF)));
            }));
            dot->setPicture(record([n](Canvas& c) {
              c.drawCircle({10.0 + 6.5 * n, 35}, 9, Paint::fill(Color(0xFFD04060)));
            }));
            bar->setPicture(record([n](Canvas& c) {
              c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 10.0 + 9 * n, 6), Radius::circular(3)),
                          Paint::fill(Color(0xFF1B1B1F)));
            }));
            return record([&](Canvas& c) { c.drawLayer(root); });
          }};
}

// A list's content in a layer of its own, scrolled under a clip: its rows
// (each a layer) sit at fixed places in it and come and go at its ends, and
// the page draws it moved by the offset, over a plain page, with a
// scrollbar's thumb over it and (`glass`) a frosted bar over its top.
struct Scrolled {
  const char* name;
  // Along x (a row of cards scrolled sideways, right to left: the offset
  // moves the content right) instead of y.
  bool sideways = false;
  bool glass = false;
  // One row is recorded anew in every frame.
  bool rowChanges = false;
  std::vector<double> offsets;
  // Under the list: the page's plain colour, a gradient, a sheet's rounded
  // corners clipping it, or a glass sheet (a translucent tint over the
  // page blurred, under a clip of its outline) over a page with a picture;
  // pixels are moved over a plain colour alone, else the list is drawn over
  // what lies under it, kept.
  enum class Under { plain, gradient, roundedSheet, glassSheet } under = Under::plain;
  // Each row a frosted card over a dot, a mark over it (a settings section
  // in its list), the rows twice as tall.
  bool cards = false;
  // The rows start 20 px into the viewport, and a frosted side bar left of
  // it reads the viewport's first pixels (not the rows).
  bool sideBar = false;
  // The page changes under the list at frames 4 and 7.
  bool pageChanges = false;
};

Scene scrolledList(const Scrolled& how) {
  constexpr int kRows = 40;
  const double rowExtent = how.cards ? 56 : 28;
  const Rect viewport = Rect::fromLTWH(10, 30, 220, 170);
  std::vector<std::shared_ptr<Layer>> rows;
  const Size cell = how.sideways ? Size{rowExtent, viewport.height()} : Size{viewport.width(), rowExtent};
  auto paintRow = [cell, how](Layer& row, int i, int version) {
    row.setPicture(record([&](Canvas& c) {
      if (how.cards) {
        c.drawCircle({24, 14}, 7, Paint::fill(Color::fromARGB(255, 40 + i * 5, 120, 90)));
        c.save();
        c.clipRRect(
            RRect::fromRectAndRadius(Rect::fromLTWH(16, 10, cell.width - 32, cell.height - 20), Radius::circular(6)));
        c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(3, 3));
        c.drawPaint(Paint::fill(Color(0x59FFFFFF)));
        c.restore();
        c.restore();
        // What changes is drawn over the card (a hover): its backdrop comes
        // from its kept copy, moved with it.
        c.drawRect(Rect::fromLTWH(cell.width - 64, 24, 30, 12),
                   Paint::fill(Color::fromARGB(255, 200, (120 + version * 50) % 255, 60)));
        return;
      }
      if (how.sideBar) c.translate(20, 0);
      // Rows in a glass sheet draw no ground of their own.
      if (how.under != Scrolled::Under::glassSheet) {
        c.drawRect(Rect::fromLTWH(0, 0, cell.width, cell.height),
                   Paint::fill(i % 2 ? Color(0xFFFFFFFF) : Color(0xFFF0F4FA)));
      }
      c.drawCircle({14, 14}, 9, Paint::fill(Color::fromARGB(255, 40 + i * 5, (120 + version * 50) % 255, 200 - i * 4)));
      c.drawRRect(
          RRect::fromRectAndRadius(Rect::fromLTWH(6, 30, cell.width - 12, 11 + (i * 37) % 100), Radius::circular(5)),
          Paint::fill(Color(0xFF55606E)));
    }));
  };
  for (int i = 0; i < kRows; ++i) {
    rows.push_back(Layer::create());
    paintRow(*rows.back(), i, 0);
  }
  auto content = Layer::create();
  auto root = Layer::create();
  auto button = Layer::create();
  button->setPicture(record([](Canvas& c) { c.drawCircle({10, 10}, 10, Paint::fill(Color(0x99FFFFFF))); }));
  const double length = how.sideways ? viewport.width() : viewport.height();
  return {
      how.name, {240, 210}, [=](int n) {
        const double offset = how.offsets[std::size_t(n) % how.offsets.size()];
        // The row that changes is in view (the second card, in a list of cards).
        const int changing = how.cards ? 1 : 5;
        if (how.rowChanges) paintRow(*rows[std::size_t(changing)], changing, n);
        // The rows in view and a little around, as a lazy list builds them.
        content->setPicture(record([&](Canvas& c) {
          for (int i = 0; i < kRows; ++i) {
            const double at = i * rowExtent;
            if (at + rowExtent < offset - 20 || at > offset + length + 20) continue;
            place(c, rows[std::size_t(i)], how.sideways ? Offset{(kRows - 1 - i) * rowExtent, 0} : Offset{0, at});
          }
        }));
        root->setPicture(record([&](Canvas& c) {
          Paint page = Paint::fill(Color(0xFFFDFBF7));
          if (how.under == Scrolled::Under::gradient) {
            page.shader =
                std::make_shared<Gradient>(Gradient::linear({0, 0}, {0, 210}, {Color(0xFFE8E0D0), Color(0xFFB0C4DE)}));
          }
          c.drawRect(Rect::fromLTWH(0, 0, 240, 210), page);
          c.drawRect(Rect::fromLTWH(10, 6, 120, 16), Paint::fill(Color(0xFF303040)));
          c.save();
          if (how.under == Scrolled::Under::roundedSheet) {
            c.clipRRect(RRect::fromRectAndRadius(viewport, Radius::circular(16)));
          }
          if (how.under == Scrolled::Under::glassSheet) {
            // A picture on the page, then the sheet over it, its rounded
            // corners above the list.
            const bool changed = how.pageChanges && (n == 4 || n == 7);
            for (int i = 0; i < 6; ++i) {
              c.drawCircle(
                  {20.0 + i * 40, 60.0 + (i % 3) * 50}, 18,
                  Paint::fill(changed && i == 2 ? Color(0xFFD84315) : Color::fromARGB(255, 30 + i * 35, 90, 160)));
            }
            Path outline;
            outline.addRRect(RRect::fromRectAndCorners(Rect::fromLTWH(0, 4, 240, 206), Radius::circular(16),
                                                       Radius::circular(16), {}, {}));
            c.clipPath(outline);
            c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(8, 8));
            c.drawPaint(Paint::fill(Color(0x8CFFFFFF)));
            c.restore();
          }
          c.clipRect(viewport);
          // Right to left, a sideways list's start is at the right.
          if (how.sideways) {
            c.translate(viewport.right - kRows * rowExtent + offset, viewport.top);
          } else {
            c.translate(viewport.left, viewport.top - offset);
          }
          c.drawLayer(content);
          c.restore();
          const double thumb = viewport.top + offset / (kRows * rowExtent) * viewport.height();
          c.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(viewport.right - 5, thumb, 3, 30), Radius::circular(1.5)),
                      Paint::fill(Color(0x80000000)));
          if (how.glass) {
            frostedPane(c, RRect::fromRectAndRadius(Rect::fromLTWH(20, 36, 200, 34), Radius::circular(17)), 6,
                        Color(0x80FFFFFF), button, {190, 43});
          }
          if (how.sideBar) {
            frostedPane(c, RRect::fromRectAndRadius(Rect::fromLTWH(0, 30, 8, 170), Radius::circular(3)), 3,
                        Color(0x80FFFFFF), button, {-16, 60});
          }
        }));
        return record([&](Canvas& c) { c.drawLayer(root); });
      }};
}

// A wide glass side bar beside what changes in every frame, its blur (σ 6,
// 12 device pixels at scale 2, reduced 8 times) reading the edge of it: a
// list scrolled by whole pixels beside it whose rows' tints reach the
// list's edge (moved in the last frame's pixels), or a card whose face and
// shadow change (a card turning), its shadow reaching into the bar's band.
// Only the bar's columns near the change can come out different.
enum class BesideTheBar { list, card };

Scene besideAWideSideBar(BesideTheBar beside) {
  constexpr int kRows = 30;
  const Rect viewport = Rect::fromLTWH(70, 0, 170, 210);
  std::vector<std::shared_ptr<Layer>> rows;
  for (int i = 0; i < kRows; ++i) {
    rows.push_back(Layer::create());
    rows.back()->setPicture(record([i](Canvas& c) {
      c.drawRect(Rect::fromLTWH(0, 0, 170, 28), Paint::fill(i % 2 ? Color(0xFFFFFFFF) : Color(0xFF202A40)));
      c.drawRect(Rect::fromLTWH(0, 27, 170, 1), Paint::fill(Color(0xFF8090A0)));
      c.drawCircle({18, 14}, 9, Paint::fill(Color::fromARGB(255, 40 + i * 6, 120, 200 - i * 5)));
    }));
  }
  auto content = Layer::create();
  auto card = Layer::create();
  auto button = Layer::create();
  button->setPicture(record([](Canvas& c) { c.drawCircle({12, 12}, 12, Paint::fill(Color(0x99FFFFFF))); }));
  auto root = Layer::create();
  const char* name = beside == BesideTheBar::list ? "a list scrolled beside a wide glass side bar"
                                                  : "a card turning beside a wide glass side bar";
  return {
      name, {240, 210}, [=](int n) {
        const std::vector<double> offsets{0, 12, 24, 36, 24, 12, 0, 6, 18, 30};
        const double offset = offsets[std::size_t(n) % offsets.size()];
        if (beside == BesideTheBar::list) {
          content->setPicture(record([&](Canvas& c) {
            for (int i = 0; i < kRows; ++i)
              if (i * 28 + 28 >= offset && i * 28 <= offset + 210) place(c, rows[std::size_t(i)], {0, i * 28.0});
          }));
        } else {
          // The face's colour and the shadow's depth change each frame.
          card->setPicture(record([&](Canvas& c) {
            const RRect face = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 60, 100), Radius::circular(12));
            c.drawRRect(face.shift({0, 4.0 + n % 3}), shadow(Color::fromARGB(90 + 20 * (n % 4), 0, 0, 0), 5));
            c.drawRRect(face, Paint::fill(Color::fromARGB(255, 30 + 20 * n, 60, 120)));
          }));
        }
        root->setPicture(record([&](Canvas& c) {
          c.drawRect(Rect::fromLTWH(0, 0, 240, 210), Paint::fill(Color(0xFFFDFBF7)));
          for (int i = 0; i < 5; ++i)
            c.drawCircle({12.0 + i * 11, 30.0 + i * 37}, 8, Paint::fill(Color::fromARGB(255, 200, 40 + i * 40, 60)));
          if (beside == BesideTheBar::list) {
            c.save();
            c.clipRect(viewport);
            c.translate(viewport.left, viewport.top - offset);
            c.drawLayer(content);
            c.restore();
          } else {
            place(c, card, {84, 36});
          }
          frostedPane(c, RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 62, 210), Radius::circular(0)), 6,
                      Color(0x66FFFFFF), button, {19, 90});
        }));
        return record([&](Canvas& c) { c.drawLayer(root); });
      }};
}

// Down, then back up; whole device pixels at scale 2 (and 1, but for the
// halves).
const Scrolled kScrolledAlone{"a list scrolled alone", false, false, false, {0, 12, 24, 36.5, 49, 61, 49, 37, 25, 13}};
const Scrolled kScrolledUnderGlass{
    "a list scrolled under a glass bar", false, true, false, {0, 8, 16, 24, 40, 30, 20, 10, 4, 0}};
const Scrolled kScrolledWhileARowChanges{
    "a list scrolled while a row changes", false, true, true, {0, 10, 20, 30, 40, 30, 20, 10, 5, 0}};
// Moves by a quarter or a third of a pixel: no whole-pixel move to make.
const Scrolled kScrolledByFractions{
    "a list scrolled by fractions", false, true, false, {0, 3.25, 6.5, 10.75, 10.5, 14.3, 18.9, 18.6, 22, 22.25}};
const Scrolled kScrolledOverAGradient{
    "a list scrolled over a gradient", false, false, false, {0, 12, 24, 36, 24, 12, 0, 6, 18, 30},
    Scrolled::Under::gradient};
const Scrolled kScrolledInARoundedSheet{
    "a list scrolled in a rounded sheet", false, true, false, {0, 12, 24, 36, 24, 12, 0, 6, 18, 30},
    Scrolled::Under::roundedSheet};
const Scrolled kScrolledGlassCards{"glass cards in a list", false, false, true, {0, 12, 24, 36, 24, 12, 0, 6, 18, 30},
                                   Scrolled::Under::plain,  true};
const Scrolled kScrolledBesideASideBar{"a list scrolled beside a glass side bar",
                                       false,
                                       false,
                                       false,
                                       {0, 12, 24, 36, 24, 12, 0, 6, 18, 30},
                                       Scrolled::Under::plain,
                                       false,
                                       true};
const Scrolled kScrolledInAGlassSheet{
    "a list scrolled in a glass sheet", false, true, true, {0, 12, 24, 36, 24, 12, 0, 6, 18, 30},
    Scrolled::Under::glassSheet};
const Scrolled kScrolledInAGlassSheetOverAChangingPage{"a list scrolled in a glass sheet, the page changing under it",
                                                       false,
                                                       false,
                                                       false,
                                                       {0, 12, 24, 36, 24, 12, 0, 6, 18, 30},
                                                       Scrolled::Under::glassSheet,
                                                       false,
                                                       false,
                                                       true};
const Scrolled kScrolledSideways{
    "a row scrolled sideways, right to left", true, false, true, {0, 9, 18, 27, 36, 27, 18, 9, 3, 0}};

class RetainedFrameTest : public ::testing::TestWithParam<double> {};

// Every frame of every scene, at scale 1 and 2, comes out as the full
// redraw does, and the damage covers whatever changed on screen.
TEST_P(RetainedFrameTest, FramesMatchFullRedraws) {
  const double ratio = GetParam();
  auto thumbs = [](Thumb thumb, bool rtl) {
    return [=] { return thumbInPane(thumb, rtl, std::make_shared<std::vector<Rect>>()); };
  };
  const std::vector<std::function<Scene()>> scenes{spectrum,
                                                   glassOverList,
                                                   [] { return keptEdgeOverList(); },
                                                   [] { return keptEdgeOverList(true); },
                                                   [] { return dialogShownTwice(false); },
                                                   [] { return dialogShownTwice(true); },
                                                   paneBelowComingRows,
                                                   paneOverStillPage,
                                                   thumbs(Thumb::layer, false),
                                                   thumbs(Thumb::inPane, true),
                                                   thumbs(Thumb::besideButton, false),
                                                   marquee,
                                                   pageTurn,
                                                   comingAndGoing,
                                                   hoveredRows,
                                                   farApartParts,
                                                   [] { return sheetOverDarkeningPage(false); },
                                                   [] { return sheetOverDarkeningPage(true); },
                                                   [] { return sheetOverDarkeningPage(false, PageGlass::sideBar); },
                                                   [] { return sheetOverDarkeningPage(true, PageGlass::sideBar); },
                                                   [] { return badgeUnderAHeldBarrier(false); },
                                                   [] { return badgeUnderAHeldBarrier(true); },
                                                   [] { return scrolledList(kScrolledAlone); },
                                                   [] { return scrolledList(kScrolledUnderGlass); },
                                                   [] { return scrolledList(kScrolledWhileARowChanges); },
                                                   [] { return scrolledList(kScrolledByFractions); },
                                                   [] { return scrolledList(kScrolledSideways); },
                                                   [] { return scrolledList(kScrolledOverAGradient); },
                                                   [] { return scrolledList(kScrolledInARoundedSheet); },
                                                   [] { return scrolledList(kScrolledGlassCards); },
                                                   [] { return scrolledList(kScrolledBesideASideBar); },
                                                   [] { return scrolledList(kScrolledInAGlassSheet); },
                                                   [] { return scrolledList(kScrolledInAGlassSheetOverAChangingPage); },
                                                   [] { return besideAWideSideBar(BesideTheBar::list); },
                                                   [] { return besideAWideSideBar(BesideTheBar::card); }};
  for (const auto& make : scenes) {
    Scene scene = make();
    Rasterizer retained;
    Image previous;
    for (int n = 0; n < 10; ++n) {
      SCOPED_TRACE(scene.name + ", frame " + std::to_string(n));
      const Picture picture = scene.frame(n);
      RasterFrame frame = retained.renderFrame(picture, scene.size, ratio, kGround);
      const Image full = Rasterizer::toImage(picture, scene.size, ratio, kGround);
      const Difference d = compare(frame.image, full);
      EXPECT_LE(d.most, kTolerance) << d.pixels << " pixels differ, the most at (" << d.x << ", " << d.y << ")";
      if (!previous.isEmpty()) {
        EXPECT_TRUE(covered(previous, full, frame.damage)) << "a change outside the damage";
      }
      // Kept while the next frame is drawn: it must keep its pixels.
      previous = full;
      const Image held = frame.image;
      const std::vector<std::uint32_t> before(held.pixels(), held.pixels() + std::size_t(held.width()) * held.height());
      (void)retained.renderFrame(scene.frame(n), scene.size, ratio, kGround);
      EXPECT_TRUE(std::equal(before.begin(), before.end(), held.pixels())) << "a held frame changed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RetainedFrameTest, ::testing::Values(1.0, 2.0));

// Three layers over a page the root draws itself: which one changes decides
// what is drawn again; nothing changing draws nothing.
TEST(RetainedFrameTest, OnlyTheChangedLayerIsDrawnAgain) {
  struct Case {
    const char* changed;
    int which;
  };
  for (const Case& c : {Case{"background", 0}, Case{"spectrum", 1}, Case{"label", 2}}) {
    SCOPED_TRACE(c.changed);
    std::vector<std::shared_ptr<Layer>> layers;
    const Rect places[] = {Rect::fromLTWH(0, 0, 300, 120), Rect::fromLTWH(40, 140, 200, 80),
                           Rect::fromLTWH(40, 240, 120, 20)};
    for (int i = 0; i < 3; ++i) layers.push_back(Layer::create());
    auto paintLayer = [&](int i, int version) {
      const Rect r = places[i];
      layers[std::size_t(i)]->setPicture(record([&](Canvas& canvas) {
        canvas.drawRRect(RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, r.width(), r.height()), Radius::circular(6)),
                         Paint::fill(Color::fromARGB(255, 30 * i + 40, version * 40 % 255, 120)));
      }));
    };
    for (int i = 0; i < 3; ++i) paintLayer(i, 0);
    auto root = Layer::create();
    root->setPicture(record([&](Canvas& canvas) {
      canvas.drawRect(Rect::fromLTWH(0, 0, 320, 280), Paint::fill(Color(0xFFEEEEEE)));
      for (int i = 0; i < 3; ++i) place(canvas, layers[std::size_t(i)], places[i].topLeft());
    }));
    const Picture frame = record([&](Canvas& canvas) { canvas.drawLayer(root); });

    Rasterizer rasterizer;
    RasterFrame first = rasterizer.renderFrame(frame, {320, 280}, 2, kGround);
    EXPECT_TRUE(first.stats.fullRedraw);
    EXPECT_EQ(first.stats.layersDrawn, 4);

    RasterFrame still = rasterizer.renderFrame(frame, {320, 280}, 2, kGround);
    EXPECT_TRUE(still.damage.empty());
    EXPECT_EQ(still.stats.layersDrawn, 0);
    EXPECT_EQ(still.stats.layersReused, 0);

    // The first change also keeps the pixels of what lies under it; from
    // the second on only the changed layer is drawn.
    paintLayer(c.which, 1);
    (void)rasterizer.renderFrame(frame, {320, 280}, 2, kGround);
    paintLayer(c.which, 2);
    RasterFrame changed = rasterizer.renderFrame(frame, {320, 280}, 2, kGround);
    EXPECT_EQ(changed.stats.layersDrawn, 1);
    EXPECT_GE(changed.stats.layersReused, 1) << "the page under it comes from kept pixels";
    ASSERT_FALSE(changed.damage.empty());
    const Rect where = places[c.which];
    const PixelRect device{int(where.left * 2) - 2, int(where.top * 2) - 2, int(where.right * 2) + 2,
                           int(where.bottom * 2) + 2};
    for (const PixelRect& r : changed.damage) EXPECT_TRUE(device.contains(r)) << r.left << "," << r.top;
    EXPECT_LE(compare(changed.image, Rasterizer::toImage(frame, {320, 280}, 2, kGround)).most, kTolerance);
  }
}

// A pane whose own content changes over pixels that did not is enlarged
// from its last blur; once what lies under it changes, it is blurred anew.
TEST(RetainedFrameTest, ABackdropOverUnchangedPixelsIsNotBlurredAgain) {
  Scene scene = paneOverStillPage();
  Rasterizer rasterizer;
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const Picture picture = scene.frame(n);
    RasterFrame frame = rasterizer.renderFrame(picture, scene.size, 2, kGround);
    // Frame 0 draws everything; the page changes at 4 and 9 and changes
    // back at 5.
    const bool underChanged = n == 0 || n % 5 == 4 || n % 5 == 0;
    EXPECT_EQ(frame.stats.backdropsReused, underChanged ? 0 : 1);
    EXPECT_LE(compare(frame.image, Rasterizer::toImage(picture, scene.size, 2, kGround)).most, kTolerance);
  }
}

// A thumb moving inside a pane over a page that did not change redraws the
// thumb's old and new places, the pane's backdrop there enlarged from its
// last blur, not the pane. A change of the page under it (frames 4 and 5)
// or of the pane's shape (7) blurs the pane anew, whole; so does the thumb
// for a glass button in the pane whose blur reads the thumb's track.
// Direct2D redraws the whole pane (from its kept blur), with the same
// pixels.
#if defined(_WIN32)
constexpr bool kRedrawsPartOfABackdrop = false;
#else
constexpr bool kRedrawsPartOfABackdrop = true;
#endif
TEST(RetainedFrameTest, AThumbMovingInAPaneRedrawsOnlyItsPlaces) {
  struct Case {
    Thumb thumb;
    bool rtl;
    double ratio;
  };
  for (const Case& c : {Case{Thumb::layer, false, 2}, Case{Thumb::inPane, true, 2}, Case{Thumb::inPane, false, 1},
                        Case{Thumb::besideButton, false, 2}}) {
    auto thumbAt = std::make_shared<std::vector<Rect>>();
    Scene scene = thumbInPane(c.thumb, c.rtl, thumbAt);
    SCOPED_TRACE(std::to_string(int(c.thumb)) + (c.rtl ? " rtl" : "") + " at scale " + std::to_string(c.ratio));
    Rasterizer rasterizer;
    for (int n = 0; n < 10; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      const Picture picture = scene.frame(n);
      const RasterFrame frame = rasterizer.renderFrame(picture, scene.size, c.ratio, kGround);
      EXPECT_LE(compare(frame.image, Rasterizer::toImage(picture, scene.size, c.ratio, kGround)).most, kTolerance);
      if (n == 4 || n == 5 || n == 7) {
        EXPECT_EQ(frame.stats.backdropsReused, 0) << "what the pane reads changed";
      }
      // Frame 0 draws everything. The button's blur reads the track beside
      // it: the thumb near it (from frame 6 on) redraws the button whole,
      // with what it reads.
      const bool redrawnWhole = n == 0 || n == 4 || n == 5 || n == 7 || (c.thumb == Thumb::besideButton && n >= 6);
      if (redrawnWhole || !kRedrawsPartOfABackdrop) continue;
      // The thumb's two places, a pixel of antialiasing around them.
      const Rect moved = (*thumbAt)[std::size_t(n - 1)].expandToInclude((*thumbAt)[std::size_t(n)]);
      const PixelRect thumb{int(std::floor(moved.left * c.ratio)) - 2, int(std::floor(moved.top * c.ratio)) - 2,
                            int(std::ceil(moved.right * c.ratio)) + 2, int(std::ceil(moved.bottom * c.ratio)) + 2};
      EXPECT_EQ(frame.stats.backdropsReused, 1);
      EXPECT_FALSE(frame.stats.fullRedraw);
      for (const PixelRect& r : frame.damage) {
        EXPECT_TRUE(thumb.contains(r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
      }
    }
  }
}

// A kept picture is drawn in place where it is first seen, kept from its
// second frame at the same place on, and drawn anew when it moves by a
// fraction of a pixel or is recorded anew. Direct2D keeps no pictures: they
// are all drawn in place there, and must look the same.
#if defined(_WIN32)
constexpr bool kKeepsPictures = false;
#else
constexpr bool kKeepsPictures = true;
#endif
TEST(RetainedFrameTest, AKeptPictureIsLaidOverFromItsSecondFrameAtOnePlace) {
  // The pane's tint changes each frame: its group is drawn anew, and the
  // edge in it with it.
  Scene scene = keptEdgeOverList(true);
  Rasterizer rasterizer;
  for (int n = 0; n < 11; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const Picture picture = scene.frame(n);
    RasterFrame frame = rasterizer.renderFrame(picture, scene.size, 2, kGround);
    // Seen at 0, 5 (moved) and 8 (new recording); kept at 1, 6 and 9.
    const bool fresh = !kKeepsPictures || n == 0 || n == 1 || n == 5 || n == 6 || n == 8 || n == 9;
    EXPECT_EQ(frame.stats.picturesReused, fresh ? 0 : 1);
    EXPECT_LE(compare(frame.image, Rasterizer::toImage(picture, scene.size, 2, kGround)).most, kTolerance);
  }
  // Full redraws keep nothing.
  rasterizer.setRedraw(Redraw::everything);
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(rasterizer.renderFrame(scene.frame(2), scene.size, 2, kGround).stats.picturesReused, 0);
}

// A pane's group (its tint and kept edge over its blurred backdrop) is laid
// over from the pixels it was drawn into while its operations, its matrix
// and its clip stay, whatever scrolls under it; it is drawn anew where it
// moves by a fraction of a pixel (frame 5) or is recorded anew (frame 8).
// Direct2D keeps no groups.
TEST(RetainedFrameTest, APaneGroupIsLaidOverAgainWhileItStays) {
  Scene scene = keptEdgeOverList();
  for (const double ratio : {1.0, 2.0}) {
    Rasterizer rasterizer;
    for (int n = 0; n < 11; ++n) {
      SCOPED_TRACE("scale " + std::to_string(ratio) + ", frame " + std::to_string(n));
      const Picture picture = scene.frame(n);
      RasterFrame frame = rasterizer.renderFrame(picture, scene.size, ratio, kGround);
      const bool fresh = !kKeepsPictures || n == 0 || n == 5 || n == 8;
      EXPECT_EQ(frame.stats.groupsReused, fresh ? 0 : 1);
      EXPECT_LE(compare(frame.image, Rasterizer::toImage(picture, scene.size, ratio, kGround)).most, kTolerance);
    }
  }
  Rasterizer full;
  full.setRedraw(Redraw::everything);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(full.renderFrame(scene.frame(1), scene.size, 2, kGround).stats.groupsReused, 0);
}

// A pane whose blur reads pixels that did not change takes the blur it
// kept, even when rows that come and go before it in its layer's list move
// its operation from frame to frame.
TEST(RetainedFrameTest, ABlurWhoseOperationMovesInItsListIsNotMadeAgain) {
  Scene scene = paneBelowComingRows();
  for (const double ratio : {1.0, 2.0}) {
    Rasterizer rasterizer;
    for (int n = 0; n < 9; ++n) {
      SCOPED_TRACE("scale " + std::to_string(ratio) + ", frame " + std::to_string(n));
      const Picture picture = scene.frame(n);
      RasterFrame frame = rasterizer.renderFrame(picture, scene.size, ratio, kGround);
      EXPECT_EQ(frame.stats.backdropsReused, n == 0 ? 0 : 1);
      EXPECT_LE(compare(frame.image, Rasterizer::toImage(picture, scene.size, ratio, kGround)).most, kTolerance);
    }
  }
}

// A new size, pixel ratio or background redraws everything; the full-redraw
// switch keeps nothing and matches render() exactly.
// A barrier darkening over a page changes every pixel: each frame is drawn
// whole, but from the third on over the kept pixels of what is drawn before
// the barrier, whether the barrier is in the frame's own list or in a
// layer, though a row under the page's glass bar (or beside its side bar)
// changes in each of those frames (it is drawn again into them, with the
// bar, or the part of the side bar's blur that reads it). The whole list
// changing drops them: that frame is drawn from the start, and so are the
// next two (the second keeps the page anew). So does a badge come before
// the card in the barrier's list once the barrier has stopped changing (the
// sheet after it rising on): that frame is drawn from the start, the next
// keeps what comes before the sheet, and those after are drawn over it.
// Direct2D draws every such frame from the start.
#if defined(_WIN32)
constexpr bool kKeepsWhatComesBeforeAChange = false;
#else
constexpr bool kKeepsWhatComesBeforeAChange = true;
#endif
TEST(RetainedFrameTest, ABarrierDarkeningOverAStillPageIsDrawnOverItsKeptPixels) {
  struct Case {
    Scene scene;
    std::function<bool(int)> reused;
  };
  const auto rowsChange = [](int n) { return n >= 3 && (n < 9 || n >= 12); };
  const auto badgeComes = [](int n) { return n >= 3 && (n < 6 || n >= 8); };
  std::vector<Case> cases;
  for (const bool inLayer : {false, true}) {
    cases.push_back({sheetOverDarkeningPage(inLayer), rowsChange});
    cases.push_back({sheetOverDarkeningPage(inLayer, PageGlass::sideBar), rowsChange});
    cases.push_back({badgeUnderAHeldBarrier(inLayer), badgeComes});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene.name);
    Rasterizer rasterizer;
    for (int n = 0; n < 13; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      const Picture picture = c.scene.frame(n);
      const RasterFrame frame = rasterizer.renderFrame(picture, c.scene.size, 2, kGround);
      const Difference d = compare(frame.image, Rasterizer::toImage(picture, c.scene.size, 2, kGround));
      EXPECT_LE(d.most, kTolerance) << d.pixels << " pixels differ, the most at (" << d.x << ", " << d.y << ")";
      EXPECT_TRUE(frame.stats.fullRedraw);
      EXPECT_EQ(frame.stats.prefixReused, kKeepsWhatComesBeforeAChange && c.reused(n));
    }
  }
}

TEST(RetainedFrameTest, WholeFrameWhenTheWindowChangesOrWhenAskedTo) {
  Scene scene = spectrum();
  struct Step {
    const char* what;
    Size size;
    double ratio;
    Color ground;
    bool whole;
  };
  Rasterizer rasterizer;
  const Picture picture = scene.frame(0);
  for (const Step& s : {Step{"first", {260, 200}, 1, kGround, true}, Step{"same", {260, 200}, 1, kGround, false},
                        Step{"size", {250, 200}, 1, kGround, true}, Step{"ratio", {250, 200}, 1.5, kGround, true},
                        Step{"background", {250, 200}, 1.5, Color(0xFF000000), true}}) {
    SCOPED_TRACE(s.what);
    RasterFrame frame = rasterizer.renderFrame(picture, s.size, s.ratio, s.ground);
    EXPECT_EQ(frame.stats.fullRedraw, s.whole);
    EXPECT_EQ(frame.damage.empty(), !s.whole);
  }

  Rasterizer full;
  full.setRedraw(Redraw::everything);
  for (int n = 0; n < 4; ++n) {
    const Picture p = scene.frame(n);
    RasterFrame frame = full.renderFrame(p, scene.size, 2, kGround);
    EXPECT_TRUE(frame.stats.fullRedraw);
    EXPECT_EQ(frame.stats.layersReused, 0);
    EXPECT_EQ(compare(frame.image, Rasterizer::toImage(p, scene.size, 2, kGround)).pixels, 0);
  }
}

// A list's content moved by whole device pixels is moved in the last
// frame's pixels: a frame draws the strip that came into view, the
// scrollbar's thumb and the glass bar over the list's top with what it
// reads (a band of twice its blur's reach about it), not the whole list
// (440 x 340 device pixels at scale 2 in a frame of 480 x 420); glass cards
// in the list move with it, only those the strip reaches drawn again (a
// mark over the second card changes in every frame, and its backdrop comes
// from its kept copy, moved with it); a rounded sheet's list moves between
// the corners, whose bands are drawn again; a side bar whose blur reads
// the viewport's edge, where no row reaches, is not drawn again. Over a
// gradient, or in a glass sheet over a page (what lies under the rows is not
// one colour), the list is drawn again over what lay under it, kept from the
// frame before: the page, the sheet's blur and tint are not drawn (Direct2D
// keeps none: there the frame is drawn whole). Moved by fractions of a pixel,
// the frame is drawn whole. Each
// frame is drawn while the last one is still held (its pixels copied and
// moved at once) and comes out as the full redraw does. Direct2D keeps no
// backdrop's copy to draw a part of it from: there a card the strip reaches
// is drawn again whole.
TEST(RetainedFrameTest, AListScrolledByWholePixelsDrawsOnlyWhatCameIntoView) {
  struct Case {
    Scrolled how;
    // The most device pixels a frame draws; 0: all of them.
    long long most;
  };
  std::vector<Case> cases{Case{kScrolledAlone, 50'000},
                          Case{kScrolledUnderGlass, 125'000},
                          Case{kScrolledWhileARowChanges, 125'000},
                          Case{kScrolledInARoundedSheet, 125'000},
                          Case{kScrolledGlassCards, kRedrawsPartOfABackdrop ? 90'000 : 125'000},
                          Case{kScrolledBesideASideBar, 30'000},
                          Case{kScrolledByFractions, 0},
                          Case{kScrolledOverAGradient, kRedrawsPartOfABackdrop ? 50'000 : 0}};
  if (kRedrawsPartOfABackdrop) cases.push_back({kScrolledInAGlassSheet, 125'000});
  for (const Case& c : cases) {
    Scene scene = scrolledList(c.how);
    SCOPED_TRACE(scene.name);
    Rasterizer rasterizer;
    RasterFrame held;
    for (int n = 0; n < 2; ++n) held = rasterizer.renderFrame(scene.frame(n), scene.size, 2, kGround);
    for (int n = 2; n < 10; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      const Picture picture = scene.frame(n);
      RasterFrame frame = rasterizer.renderFrame(picture, scene.size, 2, kGround);
      EXPECT_EQ(frame.stats.fullRedraw, c.most == 0);
      if (c.most > 0) {
        EXPECT_LE(frame.stats.damagedPixels, c.most);
      }
      // The changing card's backdrop comes from its copy, moved with it.
      if (c.how.cards && kRedrawsPartOfABackdrop) {
        EXPECT_GE(frame.stats.backdropsReused, 1);
      }
      const Difference d = compare(frame.image, Rasterizer::toImage(picture, scene.size, 2, kGround));
      EXPECT_LE(d.most, kTolerance) << d.pixels << " pixels differ, the most at (" << d.x << ", " << d.y << ")";
      held = std::move(frame);
    }
  }
}

// A wide glass side bar whose blur reads, in its band alone, a list
// scrolling beside it or a card turning: its kept blurred copy is blurred
// again only where the change reaches it, and only the bar's columns within
// that reach are drawn (at scale 2 the bar is 124 device pixels wide, its
// band 37; the change reaches 28 of them, and the part is blurred from the
// 56 before the change); the rest of the bar is not drawn. Each frame as
// the full redraw. Direct2D redraws the bar whole.
TEST(RetainedFrameTest, ASideBarWhoseBandReadsAChangeIsBlurredAgainOnlyNearIt) {
  if (!kRedrawsPartOfABackdrop) GTEST_SKIP() << "Direct2D keeps no blurred copy to draw a part of the bar from";
  for (const BesideTheBar beside : {BesideTheBar::list, BesideTheBar::card}) {
    Scene scene = besideAWideSideBar(beside);
    SCOPED_TRACE(scene.name);
    Rasterizer rasterizer;
    for (int n = 0; n < 2; ++n) (void)rasterizer.renderFrame(scene.frame(n), scene.size, 2, kGround);
    for (int n = 2; n < 10; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      const Picture picture = scene.frame(n);
      const RasterFrame frame = rasterizer.renderFrame(picture, scene.size, 2, kGround);
      EXPECT_FALSE(frame.stats.fullRedraw);
      EXPECT_GE(frame.stats.backdropsReused, 1);
      // The bar's first 60 device columns are far from the change.
      for (const PixelRect& r : frame.damage) EXPECT_GE(r.left, 60) << "damage from x " << r.left;
      const Difference d = compare(frame.image, Rasterizer::toImage(picture, scene.size, 2, kGround));
      EXPECT_LE(d.most, kTolerance) << d.pixels << " pixels differ, the most at (" << d.x << ", " << d.y << ")";
    }
  }
}

}  // namespace
}  // namespace engine
