// The Linux view: a GtkPlatformView whose drawing area the host embeds, and
// the desktop clipboard installed while it exists.
#include <gtk/gtk.h>

#include "embedder/linux/gtk_platform_view.h"
#include "embedder/linux/system_clipboard.h"
#include "embedder/view_impl.h"

namespace engine {
namespace {

class GtkView final : public View::Impl {
 public:
  GtkView(int width, int height) : view_(width, height), clipboard_(std::make_shared<SystemClipboard>()) {
    setClipboard(clipboard_);
  }

  ~GtkView() override {
    // Unless something else took its place meanwhile.
    if (clipboard() == clipboard_) setClipboard(nullptr);
  }

  NativeWindow nativeWindow() const override { return view_.widget(); }
  PlatformView& platformView() override { return view_; }
  void setFramePresentedHandler(std::function<void()> handler) override {
    view_.setFramePresentedHandler(std::move(handler));
  }
  void redraw() override {
    view_.requestFrame();
    view_.queueDraw();
  }
  std::optional<std::intptr_t> handleTopLevelWindowMessage(NativeWindow, std::uint32_t, std::uintptr_t,
                                                           std::intptr_t) override {
    // GTK sends the view its own events; the top-level window has nothing
    // more for it.
    return std::nullopt;
  }

 private:
  GtkPlatformView view_;
  std::shared_ptr<SystemClipboard> clipboard_;
};

}  // namespace

std::unique_ptr<View::Impl> View::Impl::create(int width, int height, std::string& error) {
  if (!gdk_display_get_default()) {
    error = "no display (GTK is not initialised or cannot reach the window system)";
    return nullptr;
  }
  return std::make_unique<GtkView>(width, height);
}

double monitorScale(NativeMonitor monitor) {
  auto* m = static_cast<GdkMonitor*>(monitor);
  if (!m) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return 1;
    m = gdk_display_get_primary_monitor(display);
    if (!m && gdk_display_get_n_monitors(display) > 0) m = gdk_display_get_monitor(display, 0);
  }
  if (!m || !GDK_IS_MONITOR(m)) return 1;
  return gdk_monitor_get_scale_factor(m);
}

void resyncOutputStreams() {
  // The engine writes through stdio's stdout and stderr, which already are
  // whatever the host made them.
}

}  // namespace engine
