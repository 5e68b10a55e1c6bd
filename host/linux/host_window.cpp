#include "host_window.h"

#include <cstdint>
#include <utility>

#include "native_plugins.h"

namespace quibs_host {

namespace {

// The least window the app is laid out for (app/tests/root/window_sizes_test.cpp
// sweeps from it): a phone's width, and room for the compact player's card
// and action column between the bars.
constexpr int kLeastWidth = 360;
constexpr int kLeastHeight = 600;

}  // namespace

struct HostWindow::Signals {
  static HostWindow& of(gpointer data) { return *static_cast<HostWindow*>(data); }

  static void onDestroy(GtkWidget*, gpointer data) {
    auto& self = of(data);
    self.beforeDestroy();
    self.window_ = nullptr;
    if (self.endLoopOnClose_ == EndLoopOnClose::yes) gtk_main_quit();
  }

  static gboolean onEvent(GtkWidget* widget, GdkEvent* event, gpointer data) {
    auto& self = of(data);
    if (!self.viewController_) return FALSE;
    auto handled = self.viewController_->handleTopLevelWindowMessage(widget, static_cast<std::uint32_t>(event->type), 0,
                                                                     reinterpret_cast<std::intptr_t>(event));
    return handled ? TRUE : FALSE;
  }

  static void onFontsChanged(GObject*, GParamSpec*, gpointer data) {
    auto& self = of(data);
    if (self.viewController_ && self.viewController_->engine()) self.viewController_->engine()->reloadSystemFonts();
  }
};

HostWindow::HostWindow(engine::EngineProject project) : engineProject_(std::move(project)) {}

HostWindow::~HostWindow() { teardown(); }

bool HostWindow::open(const char* title, int width, int height) {
  teardown();
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), title);
  gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
  GdkGeometry least{};
  least.min_width = kLeastWidth;
  least.min_height = kLeastHeight;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &least, GDK_HINT_MIN_SIZE);
  g_signal_connect(window_, "destroy", G_CALLBACK(Signals::onDestroy), this);
  g_signal_connect(window_, "event", G_CALLBACK(Signals::onEvent), this);

  viewController_ = engine::ViewController::create(width, height, engineProject_);
  // The controller stays until teardown, which comes before the window goes.
  if (!viewController_->engine() || !viewController_->view()) return false;

  engine::Engine& engine = *viewController_->engine();
  registerNativePlugins(engine);

  GtkWidget* view = static_cast<GtkWidget*>(viewController_->view()->nativeWindow());
  gtk_container_add(GTK_CONTAINER(window_), view);
  gtk_widget_show(view);
  gtk_widget_grab_focus(view);

  // The fonts changed while running (GTK's counterpart of a font-change
  // message).
  settings_ = gtk_settings_get_default();
  if (settings_) {
    g_object_ref(settings_);
    g_signal_connect(settings_, "notify::gtk-fontconfig-timestamp", G_CALLBACK(Signals::onFontsChanged), this);
  }

  engine.setNextFrameCallback([this] { reveal(); });
  viewController_->forceRedraw();
  return true;
}

void HostWindow::teardown() {
  beforeDestroy();
  if (!window_) return;
  // Destroyed by us: no quit, the handler is gone first.
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(window_);
  window_ = nullptr;
}

void HostWindow::beforeDestroy() {
  if (settings_) {
    g_signal_handlers_disconnect_by_data(settings_, this);
    g_object_unref(settings_);
    settings_ = nullptr;
  }
  // Cleared before the delete: nothing reaches a half-deleted controller.
  auto controller = std::move(viewController_);
  controller.reset();
}

void HostWindow::reveal() {
  if (window_) gtk_widget_show(window_);
}

}  // namespace quibs_host
