// View::Impl: what the engine needs of a platform's view (the GTK widget on
// Linux, the child HWND on Windows). One implementation per platform,
// made by View::Impl::create.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/embedder.h"

namespace engine {

struct View::Impl {
  // Null with `error` set (one line) when the window system is not there.
  [[nodiscard]] static std::unique_ptr<Impl> create(int width, int height, std::string& error);
  virtual ~Impl() = default;

  virtual NativeWindow nativeWindow() const = 0;
  virtual PlatformView& platformView() = 0;
  // Called after each frame the view rasterized (present()); null stops.
  virtual void setFramePresentedHandler(std::function<void()> handler) = 0;
  // Schedules a frame and shows the last one again.
  virtual void redraw() = 0;
  virtual std::optional<std::intptr_t> handleTopLevelWindowMessage(NativeWindow window, std::uint32_t message,
                                                                   std::uintptr_t wparam, std::intptr_t lparam) = 0;
};

}  // namespace engine
