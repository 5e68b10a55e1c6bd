// Where a Windows frame's time goes, against a peer, under Wine.
//
// Four scenes made of what the app's screens draw (a list under a glass
// bar, the player page, the home feed, settings rows) are drawn, in turns
// within one run, by
//   ours: the engine's Rasterizer (Direct2D) into a window as the Win32 view
//         does it (renderFrame, the frame copied into the window with
//         SetDIBitsToDevice), the whole frame each time ("full") and only
//         what changed ("one part": one row, the seek time, one label, one
//         switch changes each frame);
//   peer: a plain Direct2D program drawing the same shapes, pictures and
//         texts the obvious way: one render target kept for the run, its
//         bitmaps made once, text laid out by DirectWrite each frame, clips
//         as layers with a geometric mask. It has no blur: Direct2D's
//         effects are not there under Wine, so its glass and shadows are
//         the translucent fills alone. It draws twice: into a WIC bitmap
//         read out and copied into a window as ours is ("peer", what the
//         ratio is taken against), and into an HWND render target ("hwnd":
//         under Wine its EndDraw hands the drawing to Direct3D's command
//         thread and returns before it is drawn, so it times the calls).
// Ours is broken down by phase (paint/windows/frame_phases.h): making
// targets, drawing, readbacks, CPU effects, uploads, and the present.
//
//   windows_frame_bench.exe [frames per scene, 30 by default]
//
// Prints one table (milliseconds, medians) and the machine's load average.
#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/paint/canvas.h"
#include "engine/paint/layer.h"
#include "engine/paint/rasterizer.h"
#include "engine/text/paragraph_builder.h"
#include "paint/windows/frame_phases.h"

namespace {

using engine::Color;
using engine::Rect;
using SteadyClock = std::chrono::steady_clock;

// Every window, render target and scene coordinate is laid out against this 1280×720 size, and the
// picture is drawn at a scale of 1.
constexpr int kWidth = 1280, kHeight = 720;

// --- the scenes ----------------------------------------------------------------

struct Item {
  // The kind decides how both drawItem and Peer::frame draw the item. A circle uses the rect's
  // centre and `radius`, a line runs along the rect's top edge, text is one ellipsized line at the
  // rect's width, and both picture kinds scale the shared 256×256 image into the rect.
  enum class Kind { box, circle, text, picture, blurredPicture, glass, shadow, line } kind;
  Rect rect;
  // This is the corner radius for boxes, pictures, glass and shadows, and the radius of a circle.
  double radius = 0;
  Color color;
  // This is used only by text items, and the changing group's texts get the frame number appended.
  std::string text;
  // This is the font size of text items; other kinds keep the default of 14.
  double size = 14;
  // This is the blur for blurredPicture, glass (backdrop blur) and shadow (mask blur); it is 0
  // elsewhere.
  double sigma = 0;
  // Items of one group are one layer (a repaint boundary); -1: none.
  int group = -1;
};

// Items are drawn in vector order, so later items cover earlier ones.
struct Scene {
  // This name is printed in the table's first column.
  const char* name;
  std::vector<Item> items;
  // The group whose text changes from frame to frame.
  int changing = 0;
};

// The helpers fill the aggregate in field order, giving the unused fields the defaults 14 and 0.
Item box(Rect r, double radius, Color c, int group = -1) { return {Item::Kind::box, r, radius, c, {}, 14, 0, group}; }
Item text(Rect r, std::string s, double size, Color c, int group = -1) {
  return {Item::Kind::text, r, 0, c, std::move(s), size, 0, group};
}
// Glass always has group -1, so it is drawn directly on the frame rather than inside a layer.
Item glass(Rect r, double radius, double sigma, Color c) {
  return {Item::Kind::glass, r, radius, c, {}, 14, sigma, -1};
}
// Every shadow uses one fixed translucent colour, so only its shape and sigma vary.
Item shadow(Rect r, double radius, double sigma, int group = -1) {
  return {Item::Kind::shadow, r, radius, Color(0x40000000), {}, 14, sigma, group};
}

// There are 12 rows at y = 70 + 60·row, each its own group; row 5 changes. Row 10 (y 670, 54 tall)
// is cut at 720, and row 11 starts at 730, wholly off the window.
Scene listUnderGlass() {
  Scene s{"list under glass", {}, 5};
  s.items.push_back(box(Rect::fromLTWH(0, 0, kWidth, kHeight), 0, Color(0xFFF2F2F7)));
  for (int row = 0; row < 12; ++row) {
    const double y = 70 + row * 60;
    s.items.push_back(box(Rect::fromLTWH(40, y, 1200, 54), 12, Color(0xFFFFFFFF), row));
    s.items.push_back({Item::Kind::circle, Rect::fromLTWH(52, y + 7, 40, 40), 20, Color(0xFF5B6CF0), {}, 14, 0, row});
    s.items.push_back(text(Rect::fromLTWH(104, y + 8, 600, 20), "A quib about row " + std::to_string(row), 15,
                           Color(0xFF16161A), row));
    s.items.push_back(text(Rect::fromLTWH(104, y + 30, 600, 18), "@author" + std::to_string(row) + " · 2 min ago", 12,
                           Color(0xFF6B6B75), row));
  }
  // The shadow, the glass bar and the title are added after the rows, so they are drawn over them,
  // and none belongs to a group.
  s.items.push_back(shadow(Rect::fromLTWH(0, 0, kWidth, 64), 0, 10));
  s.items.push_back(glass(Rect::fromLTWH(0, 0, kWidth, 64), 0, 18, Color(0x8CFFFFFF)));
  s.items.push_back(text(Rect::fromLTWH(40, 18, 400, 28), "Feed", 22, Color(0xFF16161A)));
  return s;
}

// Group 0 is the seek bar (track and fill) and the time label, and it is the changing group. The
// time label shows "0:42 12" in frame 12.
Scene playerPage() {
  Scene s{"player page", {}, 0};
  // The blurred background overhangs every edge by 40 and is blurred with sigma 40.
  s.items.push_back({Item::Kind::blurredPicture,
                     Rect::fromLTWH(-40, -40, kWidth + 80, kHeight + 80),
                     0,
                     Color(0xFF000000),
                     {},
                     14,
                     40,
                     -1});
  s.items.push_back(box(Rect::fromLTWH(0, 0, kWidth, kHeight), 0, Color(0x66000000)));
  // The shadow has the cover's rect and radius, moved 12 down.
  s.items.push_back(shadow(Rect::fromLTWH(440, 80, 400, 400).shift({0, 12}), 24, 14));
  s.items.push_back({Item::Kind::picture, Rect::fromLTWH(440, 80, 400, 400), 24, Color(0xFF000000), {}, 14, 0, -1});
  s.items.push_back(glass(Rect::fromLTWH(340, 500, 600, 180), 28, 12, Color(0x59FFFFFF)));
  s.items.push_back(text(Rect::fromLTWH(380, 520, 520, 28), "The title of the quib that plays", 20, Color(0xFFFFFFFF)));
  s.items.push_back(text(Rect::fromLTWH(380, 552, 520, 20), "@someone", 14, Color(0xCCFFFFFF)));
  s.items.push_back(box(Rect::fromLTWH(380, 600, 520, 4), 2, Color(0x66FFFFFF), 0));
  s.items.push_back(box(Rect::fromLTWH(380, 600, 200, 4), 2, Color(0xFFFFFFFF), 0));
  s.items.push_back(text(Rect::fromLTWH(380, 612, 80, 16), "0:42", 12, Color(0xFFFFFFFF), 0));
  for (int k = 0; k < 3; ++k) {
    s.items.push_back(
        {Item::Kind::circle, Rect::fromLTWH(560 + k * 60, 632, 40, 40), 20, Color(0x40FFFFFF), {}, 14, 0, -1});
  }
  return s;
}

// There are 15 pictures in a 5×3 grid at x = 260 + 200·(i % 5) and y = 30 + 230·(i / 5), each with
// its caption as one group. Group 7 changes: its picture sits at (660, 260) and its caption at y
// 446.
Scene homeFeed() {
  Scene s{"home feed", {}, 7};
  s.items.push_back(box(Rect::fromLTWH(0, 0, kWidth, kHeight), 0, Color(0xFF101014)));
  for (int i = 0; i < 15; ++i) {
    const double x = 260 + (i % 5) * 200, y = 30 + (i / 5) * 230;
    s.items.push_back({Item::Kind::picture, Rect::fromLTWH(x, y, 180, 180), 16, Color(0xFF000000), {}, 14, 0, i});
    s.items.push_back(
        text(Rect::fromLTWH(x, y + 186, 180, 18), "Quib number " + std::to_string(i), 13, Color(0xFFFFFFFF), i));
  }
  // The side bar spans 16..226 across, left of the grid's first column at 260, and its tab labels
  // have no group.
  s.items.push_back(shadow(Rect::fromLTWH(16, 16, 210, kHeight - 32), 24, 14));
  s.items.push_back(glass(Rect::fromLTWH(16, 16, 210, kHeight - 32), 24, 18, Color(0x33FFFFFF)));
  for (int t = 0; t < 4; ++t) {
    s.items.push_back(
        text(Rect::fromLTWH(40, 100 + t * 55, 160, 22), "Tab " + std::to_string(t), 16, Color(0xFFFFFFFF)));
  }
  return s;
}

// Rows sit at y = 40 + 64·row inside the white panel (40..680), so row 9 ends at 680; row 3
// changes. Each switch is a 56×30 track at x 950 with a 26-wide knob at 977..1003, its shadow
// drawn first.
Scene settingsRows() {
  Scene s{"settings rows", {}, 3};
  s.items.push_back(box(Rect::fromLTWH(0, 0, kWidth, kHeight), 0, Color(0xFFF2F2F7)));
  s.items.push_back(box(Rect::fromLTWH(240, 40, 800, 640), 20, Color(0xFFFFFFFF)));
  for (int row = 0; row < 10; ++row) {
    const double y = 40 + row * 64;
    s.items.push_back(text(Rect::fromLTWH(270, y + 20, 500, 22), "A setting, row " + std::to_string(row), 16,
                           Color(0xFF16161A), row));
    s.items.push_back(box(Rect::fromLTWH(950, y + 18, 56, 30), 15, Color(0xFF34C759), row));
    s.items.push_back(shadow(Rect::fromLTWH(977, y + 20, 26, 26), 13, 2, row));
    s.items.push_back({Item::Kind::circle, Rect::fromLTWH(977, y + 20, 26, 26), 13, Color(0xFFFFFFFF), {}, 14, 0, row});
    // Dividers are drawn from row 1 on, each along its row's top edge.
    if (row > 0)
      s.items.push_back({Item::Kind::line, Rect::fromLTWH(270, y, 770, 0), 0, Color(0x1F000000), {}, 14, 0, row});
  }
  return s;
}

// The text an item shows in frame `frame` (the changing group's moves on).
std::string textIn(const Scene& scene, const Item& item, int frame) {
  // Only items in a group of 0 or more change, so ungrouped items (-1) never take the frame
  // number. In frame 12, row 5's title becomes "A quib about row 5 12".
  if (item.group == scene.changing && item.group >= 0) return item.text + " " + std::to_string(frame);
  return item.text;
}

engine::Image makePicture() {
  constexpr int n = 256;
  std::vector<std::uint32_t> px(std::size_t(n) * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      px[std::size_t(y) * n + std::size_t(x)] =
          0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t((x + y) / 2) << 8 | std::uint32_t(255 - y);
    }
  }
  return engine::Image::fromPixels(n, n, std::move(px));
}

// --- ours ----------------------------------------------------------------------

void drawItem(engine::Canvas& c, const Scene& scene, const Item& item, int frame, const engine::Image& picture) {
  using namespace engine;
  // The rounded shape is built for every item, though only boxes, pictures and shadows draw with
  // it.
  const RRect shape = RRect::fromRectAndRadius(item.rect, Radius::circular(item.radius));
  switch (item.kind) {
    case Item::Kind::box:
      c.drawRRect(shape, Paint::fill(item.color));
      break;
    case Item::Kind::circle:
      // The circle is centred in the rect and sized by `radius`, not by the rect.
      c.drawCircle(item.rect.center(), item.radius, Paint::fill(item.color));
      break;
    case Item::Kind::line: {
      // A 1-wide stroke runs from the rect's top left to its top right, and the rect's height is
      // not used.
      Paint p = Paint::stroke(item.color, 1);
      c.drawLine({item.rect.left, item.rect.top}, {item.rect.right, item.rect.top}, p);
      break;
    }
    // A new paragraph is built and laid out every frame at the rect's width, with one ellipsized
    // line, and drawn at the rect's top left. The rect's height is not used.
    case Item::Kind::text: {
      TextStyle style;
      style.fontSize = item.size;
      style.color = item.color;
      ParagraphStyle ps;
      ps.maxLines = 1;
      ps.overflow = TextOverflow::ellipsis;
      ps.defaultStyle = style;
      ParagraphBuilder builder(ps);
      builder.addText(textIn(scene, item, frame));
      auto paragraph = builder.build();
      paragraph->layout(item.rect.width());
      c.drawParagraph(paragraph, {item.rect.left, item.rect.top});
      break;
    }
    // The save, clip and restore confine the rounded clip to this picture. The whole source is
    // scaled into the rect, for example 256×256 to the player's 400×400.
    case Item::Kind::picture: {
      Paint p;
      p.filterQuality = FilterQuality::medium;
      c.save();
      c.clipRRect(shape);
      c.drawImageRect(picture, Rect::fromLTWH(0, 0, picture.width(), picture.height()), item.rect, p);
      c.restore();
      break;
    }
    case Item::Kind::blurredPicture: {
      Paint p;
      p.filterQuality = FilterQuality::medium;
      // The blur is an image filter on the paint with clamped edges, drawn without a clip.
      p.imageFilter = ImageFilter::blur(item.sigma, item.sigma, TileMode::clamp);
      c.drawImageRect(picture, Rect::fromLTWH(0, 0, picture.width(), picture.height()), item.rect, p);
      break;
    }
    // With a radius the clip is a rounded superellipse, and without one a plain rect clip. The
    // backdrop layer blurs what is already drawn inside the clip, and the fill goes into that
    // layer. The first restore ends the layer and the second ends the clip, so their order must
    // follow the saves.
    case Item::Kind::glass: {
      c.save();
      Path outline;
      outline.addRoundedSuperellipse(item.rect, item.radius);
      if (item.radius > 0) {
        c.clipPath(outline);
      } else {
        c.clipRect(item.rect);
      }
      c.saveLayerWithBackdrop(std::nullopt, ImageFilter::blur(item.sigma, item.sigma));
      c.drawPaint(Paint::fill(item.color));
      c.restore();
      c.restore();
      break;
    }
    // A shadow is a rounded rect with a mask blur. It is listed before the item it belongs to, so
    // it lies beneath it.
    case Item::Kind::shadow: {
      Paint p = Paint::fill(item.color);
      p.maskBlurSigma = item.sigma;
      c.drawRRect(shape, p);
      break;
    }
  }
}

// The scene as the toolkit would record it: each group a layer, replaced in
// place from frame to frame.
struct Recorder {
  // The scene and the picture are held by reference, so both must outlive the recorder; in main
  // they do.
  const Scene& scene;
  const engine::Image& picture;
  // Layers are indexed by group number and kept across frames, so a group whose picture is not
  // replaced keeps the one from its first frame.
  std::vector<std::shared_ptr<engine::Layer>> layers;

  // Items are walked in order. A run of items with the same group is recorded into `inner`, and
  // when the group changes, close() puts that recording into the group's layer and draws the layer
  // on the outer canvas. Items of group -1 go straight onto the outer canvas. Starting at -2 makes
  // the first item always begin a run.
  engine::Picture record(int frame) {
    engine::Canvas canvas;
    int group = -2;
    std::unique_ptr<engine::Canvas> inner;
    auto close = [&] {
      if (!inner) return;
      // The list grows to hold the group's index: group 11 needs 12 slots.
      if (layers.size() <= std::size_t(group)) layers.resize(std::size_t(group) + 1);
      auto& layer = layers[std::size_t(group)];
      if (!layer) layer = engine::Layer::create();
      // Only the changing group's picture is new (and the first frame's).
      if (group == scene.changing || layer->picture().operationCount() == 0)
        layer->setPicture(inner->finishRecording());
      // The layer is drawn every frame, with its picture replaced or kept.
      canvas.drawLayer(layer);
      // A recording that was not put into the layer is dropped here, so an unchanged group's items
      // are still recorded each frame.
      inner.reset();
    };
    for (const Item& item : scene.items) {
      if (item.group != group) {
        close();
        group = item.group;
        if (group >= 0) inner = std::make_unique<engine::Canvas>();
      }
      // An item goes into the open group's canvas if there is one, otherwise onto the frame
      // itself.
      drawItem(inner ? *inner : canvas, scene, item, frame, picture);
    }
    // The last run of items has no group change after it, so it is closed here.
    close();
    return canvas.finishRecording();
  }
};

// A window the frames go into.
HWND makeWindow(const wchar_t* title, int x) {
  // The static initializer registers the window class once for the process, whichever window is
  // made first.
  static const bool registered = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = ::DefWindowProcW;
    c.hInstance = ::GetModuleHandleW(nullptr);
    c.lpszClassName = L"QuibsFrameBench";
    return ::RegisterClassW(&c) != 0;
  }();
  (void)registered;
  // AdjustWindowRect enlarges the rect by the frame's borders and caption, so the client area is
  // 1280×720.
  RECT r{0, 0, kWidth, kHeight};
  ::AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  // Each window is placed at its own x (0, 40 and 80 in main) at the top of the screen, and shown
  // at once.
  HWND w = ::CreateWindowW(L"QuibsFrameBench", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  return w;
}

// This takes every pending message without waiting, so the windows keep being served between
// frames. main calls it before each of the three draws of a frame.
void pump() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
}

// Premultiplied BGRA rows, top down, into the window's top left corner.
void copyIntoWindow(HWND window, const void* pixels, int width, int height) {
  // The bitmap description matches the pixels given: 32 bits per pixel, uncompressed, `width`
  // wide.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height marks the rows as top down, so row 0 lands at the window's top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The window's device context is taken and released on each copy.
  HDC dc = ::GetDC(window);
  ::SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels, &info, DIB_RGB_COLORS);
  ::GdiFlush();
  ::ReleaseDC(window, dc);
}

// This returns the milliseconds elapsed since `start` on the steady clock.
double msSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// `total` runs from the start of renderFrame to the end of the copy into the window, and `present`
// is the copy's share of it.
struct OursTimes {
  double total = 0;
  engine::d2d::FramePhases phases;
  double present = 0;
};

// Recording the picture happens before the clock starts, so it is not timed. The first
// takeFramePhases discards whatever accumulated before, so the phases read after renderFrame
// belong to this frame alone.
OursTimes oursFrame(engine::Rasterizer& rasterizer, Recorder& recorder, int frame, HWND window) {
  const engine::Picture picture = recorder.record(frame);
  (void)engine::d2d::takeFramePhases();
  const auto start = SteadyClock::now();
  const engine::RasterFrame drawn =
      rasterizer.renderFrame(picture, {double(kWidth), double(kHeight)}, 1.0, Color(0xFF000000));
  OursTimes t;
  t.phases = engine::d2d::takeFramePhases();
  const auto presenting = SteadyClock::now();
  // As the view does: the frame copied out, then into the window.
  std::vector<std::uint32_t> buffer(drawn.image.pixels(),
                                    drawn.image.pixels() + std::size_t(drawn.image.width()) * drawn.image.height());
  copyIntoWindow(window, buffer.data(), drawn.image.width(), drawn.image.height());
  t.present = msSince(presenting);
  t.total = msSince(start);
  return t;
}

// --- the peer ------------------------------------------------------------------

template <class T>
void release(T*& p) {
  // The pointer is set to null, so releasing it again does nothing.
  if (p) p->Release();
  p = nullptr;
}

// One instance draws into an HWND render target and another into a WIC bitmap. Both keep their
// target, bitmap and factories for the whole run and release them in the destructor.
struct Peer {
  ID2D1Factory* factory = nullptr;
  IDWriteFactory* write = nullptr;
  ID2D1RenderTarget* target = nullptr;
  ID2D1Bitmap* bitmap = nullptr;
  // With a WIC bitmap: the frame is read out of it and copied into the
  // window, as ours is.
  IWICImagingFactory* imaging = nullptr;
  IWICBitmap* pixels = nullptr;
  HWND window = nullptr;

  // `inMemory`: a WIC bitmap render target; else an HWND render target.
  Peer(HWND window, const engine::Image& picture, bool inMemory) : window(window) {
    // The factories' results are not checked here; valid() tells main whether anything usable was
    // made.
    D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                      reinterpret_cast<void**>(&factory));
    DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory), reinterpret_cast<IUnknown**>(&write));
    if (inMemory) {
      (void)CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&imaging));
      if (imaging) {
        // The bitmap is 1280×720 premultiplied BGRA, the layout copyIntoWindow takes.
        imaging->CreateBitmap(kWidth, kHeight, GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad, &pixels);
      }
      // The target is a software target at 96 DPI, so one Direct2D unit is one pixel of the
      // bitmap.
      const D2D1_RENDER_TARGET_PROPERTIES props = D2D1::RenderTargetProperties(
          D2D1_RENDER_TARGET_TYPE_SOFTWARE,
          D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96, 96);
      if (pixels) factory->CreateWicBitmapRenderTarget(pixels, &props, &target);
    } else {
      ID2D1HwndRenderTarget* hwnd = nullptr;
      // The HWND target is sized to the window's client area and uses default properties.
      factory->CreateHwndRenderTarget(D2D1::RenderTargetProperties(),
                                      D2D1::HwndRenderTargetProperties(window, D2D1::SizeU(kWidth, kHeight)), &hwnd);
      target = hwnd;
    }
    // Without a target no bitmap is made, and valid() is false.
    if (!target) return;
    const D2D1_BITMAP_PROPERTIES props =
        D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED));
    // The picture is uploaded once with a row stride of width × 4 bytes (1024 for 256 pixels) and
    // drawn from this bitmap every frame.
    target->CreateBitmap(D2D1::SizeU(UINT(picture.width()), UINT(picture.height())), picture.pixels(),
                         UINT(picture.width()) * 4, &props, &bitmap);
  }
  // The objects made from the factories are released before the factories themselves.
  ~Peer() {
    release(bitmap);
    release(target);
    release(pixels);
    release(imaging);
    release(write);
    release(factory);
  }
  // `pixels` is not checked directly: in memory, the target exists only if the bitmap does.
  bool valid() const { return target && bitmap && write; }

  // Each channel is scaled to 0..1 and the opacity becomes the alpha, so 255 maps to 1.0.
  static D2D1_COLOR_F colorOf(Color c) {
    return D2D1::ColorF(FLOAT(c.red() / 255.0), FLOAT(c.green() / 255.0), FLOAT(c.blue() / 255.0), FLOAT(c.opacity()));
  }
  static D2D1_RECT_F rectOf(const Rect& r) {
    return D2D1::RectF(FLOAT(r.left), FLOAT(r.top), FLOAT(r.right), FLOAT(r.bottom));
  }

  // Draws the scene; returns the time EndDraw (which presents) took.
  double frame(const Scene& scene, int n) {
    // Each frame begins with a black clear and a new brush, whose colour is set before each item.
    target->BeginDraw();
    target->Clear(D2D1::ColorF(0, 0, 0, 1));
    ID2D1SolidColorBrush* brush = nullptr;
    target->CreateSolidColorBrush(D2D1::ColorF(0, 0, 0, 1), &brush);
    for (const Item& item : scene.items) {
      brush->SetColor(colorOf(item.color));
      const D2D1_ROUNDED_RECT rounded{rectOf(item.rect), FLOAT(item.radius), FLOAT(item.radius)};
      switch (item.kind) {
        case Item::Kind::box:
        case Item::Kind::shadow:
        case Item::Kind::glass:
          // Boxes, shadows and glass are all drawn as plain fills, with their sigma unused.
          // Rounded glass is filled through a layer whose geometric mask is the rounded rect.
          if (item.kind == Item::Kind::glass && item.radius > 0) {
            // A clip of that shape: a layer with a geometric mask.
            ID2D1RoundedRectangleGeometry* mask = nullptr;
            factory->CreateRoundedRectangleGeometry(rounded, &mask);
            ID2D1Layer* layer = nullptr;
            // The geometry and the layer are created and released for every rounded glass item in
            // every frame.
            target->CreateLayer(&layer);
            target->PushLayer(D2D1::LayerParameters(D2D1::InfiniteRect(), mask), layer);
            target->FillRectangle(rectOf(item.rect), brush);
            target->PopLayer();
            release(layer);
            release(mask);
          } else {
            target->FillRoundedRectangle(rounded, brush);
          }
          break;
        case Item::Kind::circle:
          target->FillEllipse(D2D1::Ellipse(D2D1::Point2F(FLOAT(item.rect.center().x), FLOAT(item.rect.center().y)),
                                            FLOAT(item.radius), FLOAT(item.radius)),
                              brush);
          break;
        case Item::Kind::line:
          target->DrawLine(D2D1::Point2F(FLOAT(item.rect.left), FLOAT(item.rect.top)),
                           D2D1::Point2F(FLOAT(item.rect.right), FLOAT(item.rect.top)), brush, 1);
          break;
        // A text format and a layout are created each frame for each text item, in Tahoma at the
        // item's size, boxed by its rect.
        case Item::Kind::text: {
          const std::string s = textIn(scene, item, n);
          // The text is widened byte by byte into the wide string DirectWrite takes.
          const std::wstring wide(s.begin(), s.end());
          IDWriteTextFormat* format = nullptr;
          write->CreateTextFormat(L"Tahoma", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                  DWRITE_FONT_STRETCH_NORMAL, FLOAT(item.size), L"en-us", &format);
          IDWriteTextLayout* layout = nullptr;
          write->CreateTextLayout(wide.c_str(), UINT32(wide.size()), format, FLOAT(item.rect.width()),
                                  FLOAT(item.rect.height()), &layout);
          target->DrawTextLayout(D2D1::Point2F(FLOAT(item.rect.left), FLOAT(item.rect.top)), layout, brush);
          release(layout);
          release(format);
          break;
        }
        case Item::Kind::picture:
        case Item::Kind::blurredPicture:
          // Both picture kinds draw the whole bitmap stretched into the rect with linear
          // filtering, with no clip and no blur.
          target->DrawBitmap(bitmap, rectOf(item.rect), 1, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
          break;
      }
    }
    // The brush is released before EndDraw is timed, so only EndDraw and the copy-out fall in the
    // returned time.
    release(brush);
    const auto presenting = SteadyClock::now();
    target->EndDraw();
    // Only the in-memory peer has `pixels`, so only its frames are read out and copied into its
    // window.
    if (pixels) present();
    return msSince(presenting);
  }

  // The frame out of the bitmap and into the window.
  void present() {
    const WICRect all{0, 0, kWidth, kHeight};
    IWICBitmapLock* lock = nullptr;
    // If the lock fails, nothing is copied and the window keeps its last frame.
    if (FAILED(pixels->Lock(&all, WICBitmapLockRead, &lock))) return;
    UINT size = 0;
    BYTE* data = nullptr;
    // The lock gives the bitmap's bytes, copied as 1280×720 top-down rows.
    lock->GetDataPointer(&size, &data);
    copyIntoWindow(window, data, kWidth, kHeight);
    release(lock);
  }
};

// --- the run -------------------------------------------------------------------

double median(std::vector<double> v) {
  // With no values the median is 0. For an even count the upper middle is taken: of 4 values, the
  // third smallest.
  if (v.empty()) return 0;
  // nth_element reorders only the copy it was passed.
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// This reads the first line of /proc/loadavg through Wine's Z: drive. It gives "unknown" when the
// file cannot be read or is empty.
std::string loadAverage() {
  std::string text;
  if (FILE* f = std::fopen("Z:\\proc\\loadavg", "r")) {
    char line[128] = {};
    if (std::fgets(line, sizeof line, f)) text = line;
    std::fclose(f);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text.empty() ? "unknown" : text;
}

}  // namespace

int main(int argc, char** argv) {
  // The argument is clamped to at least 3, so a non-number (atoi gives 0) runs 3 frames per scene.
  const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
  const engine::Image picture = makePicture();
  // The three windows are offset 40 apart so that each is shown.
  HWND oursWindow = makeWindow(L"ours", 0);
  HWND peerWindow = makeWindow(L"peer", 40);
  HWND wicWindow = makeWindow(L"peer in memory", 80);
  // The HWND peer draws into its window directly, and the in-memory peer draws into a WIC bitmap
  // and then copies into its window.
  Peer peer(peerWindow, picture, false);
  Peer wicPeer(wicWindow, picture, true);
  // Both peers must have a target, a bitmap and a DirectWrite factory, or nothing is measured.
  if (!peer.valid() || !wicPeer.valid()) {
    std::fprintf(stderr, "frame_bench: Direct2D cannot draw here\n");
    return 1;
  }
  std::printf("load average at the start: %s\n", loadAverage().c_str());
  std::printf("%-17s | %-8s | %8s %8s %6s | %7s %7s %7s %7s %7s %7s | %5s %5s %5s | %7s %7s\n", "scene", "frames",
              "ours", "peer", "ratio", "targets", "drawing", "readbk", "effects", "upload", "present", "#tgt", "#read",
              "#upl", "hwnd", "hwnd pr");
  // The scenes are built once and outlive every Recorder, which holds references to them.
  const Scene scenes[] = {listUnderGlass(), playerPage(), homeFeed(), settingsRows()};
  for (const Scene& scene : scenes) {
    // Each scene runs full and then partial, each time with a new rasterizer and recorder, so
    // targets and layers start empty.
    for (const bool partial : {false, true}) {
      engine::Rasterizer rasterizer;
      rasterizer.setRedraw(partial ? engine::Redraw::changed : engine::Redraw::everything);
      Recorder recorder{scene, picture, {}};
      std::vector<double> ours, peerTotal, hwndTotal, hwndPresent, present;
      std::vector<std::vector<double>> phases(engine::d2d::kPhases);
      std::vector<std::vector<double>> counts(engine::d2d::kPhases);
      // The first frame of each (every target new) is left out.
      for (int n = 0; n <= frames; ++n) {
        // Each frame draws ours, then the HWND peer, then the in-memory peer, pumping messages
        // before each.
        pump();
        const OursTimes t = oursFrame(rasterizer, recorder, n, oursWindow);
        pump();
        const auto start = SteadyClock::now();
        const double endDraw = peer.frame(scene, n);
        // The HWND column times the peer's whole frame, and hwndPresent its EndDraw alone.
        const double hwndMs = msSince(start);
        pump();
        const auto wicStart = SteadyClock::now();
        (void)wicPeer.frame(scene, n);
        // The in-memory peer's time covers drawing, EndDraw and the copy into its window; the
        // ratio is taken against this time.
        const double peerMs = msSince(wicStart);
        // Frame 0 is drawn by all three but left out of every median.
        if (n == 0) continue;
        ours.push_back(t.total);
        present.push_back(t.present);
        for (std::size_t p = 0; p < engine::d2d::kPhases; ++p) {
          phases[p].push_back(t.phases.ms[p]);
          counts[p].push_back(t.phases.times[p]);
        }
        peerTotal.push_back(peerMs);
        hwndTotal.push_back(hwndMs);
        hwndPresent.push_back(endDraw);
      }
      const double oursMs = median(ours), peerMs = median(peerTotal);
      // This is the sum of the medians of every measured phase, including ones that have no column
      // of their own.
      double named = 0;
      for (std::size_t p = 0; p < engine::d2d::kPhases; ++p) named += median(phases[p]);
      using engine::d2d::Phase;
      // These are the median milliseconds and the median count of one phase.
      auto at = [&](Phase p) { return median(phases[std::size_t(p)]); };
      auto count = [&](Phase p) { return median(counts[std::size_t(p)]); };
      // "drawing" is what remains of ours after the present and the named phases, floored at 0: a
      // total of 12.0 with a present of 2.0 and phases summing to 7.5 leaves 2.5. The ratio's
      // divisor is kept above zero.
      std::printf(
          "%-17s | %-8s | %8.1f %8.1f %6.2f | %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f | %5.0f %5.0f %5.0f | %7.1f %7.1f\n",
          scene.name, partial ? "one part" : "full", oursMs, peerMs, oursMs / std::max(peerMs, 1e-9),
          at(Phase::targets), std::max(0.0, oursMs - median(present) - named), at(Phase::readbacks), at(Phase::effects),
          at(Phase::uploads), median(present), count(Phase::targets), count(Phase::readbacks), count(Phase::uploads),
          median(hwndTotal), median(hwndPresent));
      // Each row is flushed as soon as it is printed, so it shows before the next scene runs.
      std::fflush(stdout);
    }
  }
  // A second load average lets the run's machine load be compared from start to end.
  std::printf("load average at the end: %s\n", loadAverage().c_str());
  ::DestroyWindow(oursWindow);
  ::DestroyWindow(peerWindow);
  ::DestroyWindow(wicWindow);
  return 0;
}
