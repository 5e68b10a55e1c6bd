// The probe application in a real GTK window, for tests that look at the
// window from outside (an accessibility client). Usage:
//   engine_probe_window PROBE_APP_LIBRARY [ARGUMENT...]
// Prints "shown" once the window is on screen with its first frame, and
// ends with 0 when the window is closed or on SIGTERM.
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/embedder.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROBE_APP_LIBRARY [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "probe_window: no display\n");
    return 1;
  }
  engine::EngineProject project;
  // Relative project paths would start from this program's folder.
  project.aotLibraryPath = std::filesystem::absolute(argv[1]);
  project.assetsPath = project.aotLibraryPath.parent_path() / "assets";
  project.icuDataPath = "data/icudtl.dat";
  project.entrypointArguments = std::vector<std::string>(argv + 2, argv + argc);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "probe");
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  std::unique_ptr<engine::ViewController> controller = engine::ViewController::create(400, 300, project);
  if (controller->view() == nullptr) return 1;
  gtk_container_add(GTK_CONTAINER(window), static_cast<GtkWidget*>(controller->view()->nativeWindow()));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_unix_signal_add(
      SIGTERM,
      [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  controller->engine()->setNextFrameCallback([window] {
    gtk_widget_show_all(window);
    std::printf("shown\n");
    std::fflush(stdout);
  });
  controller->forceRedraw();
  gtk_main();
  controller.reset();
  return 0;
}
