// quibs: the Linux runner. Opens the main window on the engine's view of the
// application in the "data" folder beside the program, runs GTK's main loop
// until the window is closed, and exits with 0; with 1 when the window or
// the engine's view cannot be created.
#include <gtk/gtk.h>

#include <cstdio>
#include <utility>

#include "engine/embedder.h"
#include "entrypoint_arguments.h"
#include "host_window.h"

int main(int argc, char** argv) {
  // Every argument goes to the application, GTK's own options included, so
  // GTK is not given them.
  engine::EngineProject project;
  project.assetsPath = "data/assets";
  project.icuDataPath = "data/icudtl.dat";
  project.aotLibraryPath = "data/app.so";
  project.entrypointArguments = quibs_host::collectEntrypointArguments(argc, argv);

  if (!gtk_init_check(nullptr, nullptr)) {
    std::fputs("quibs: cannot open the display\n", stderr);
    return 1;
  }

  quibs_host::HostWindow window(std::move(project));
  if (!window.open("quibs", 1280, 720)) return 1;
  window.setEndLoopOnClose(quibs_host::EndLoopOnClose::yes);
  gtk_main();
  return 0;
}
