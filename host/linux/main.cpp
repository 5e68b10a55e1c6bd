// quibs: the Linux runner. Opens the main window on the engine's view of the
// application in the "data" folder beside the program, runs GTK's main loop
// until the window is closed, and exits with 0; with 1 when the window or
// the engine's view cannot be created.
#include <gtk/gtk.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/embedder.h"
#include "engine/text/font_collection.h"
#include "entrypoint_arguments.h"
#include "host_window.h"

namespace {

// glibc serves a block of 128 KiB or more from a mapping of its own, given
// back when it is freed, but raises that threshold to the size of each such
// block freed (up to 32 MiB). The engine's large blocks (frames, decoded
// pictures, blur buffers, audio packets) come and go all the time, so after
// the first ones went the rest were carved from the heaps, where the holes
// they leave are kept: the process grew by some 50 MB over two minutes of
// listening while the blocks in use stayed under 50 MB. A fixed threshold
// sends every large block back to the system when it is freed.
void returnLargeBlocksWhenFreed() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

// The engine draws with cairo in memory: it never asks GDK for OpenGL. GDK
// still opens OpenGL at start-up to choose its visuals when it is the first
// client of a display to do so (a new session, a test's X server), which
// loads the driver stack (some 50 MB resident with Mesa's software
// renderer) for nothing. Asked not to, it takes the display's visuals as
// they are. The setting is read by gtk_init and taken back afterwards, so
// that programs the app starts get GL as usual.
bool initGtkWithoutGl() {
  const bool had = std::getenv("GDK_GL") != nullptr;
  if (!had) setenv("GDK_GL", "disable", 1);
  const bool opened = gtk_init_check(nullptr, nullptr);
  if (!had) unsetenv("GDK_GL");
  return opened;
}

// GTK makes its tooltip window from a template the first time the pointer
// moves over a window, and finds the template's widget classes by name; a
// class not registered yet it looks up with dlsym, which waits for the
// process's loader lock. Libraries the app opens on other threads while it
// starts (libcurl, libsecret, libmpv: tens of milliseconds for libmpv) hold
// that lock, and the UI thread would wait for them in the middle of its
// first frames. Registered here, the classes are found at once.
void registerTooltipClasses() {
  g_type_ensure(GTK_TYPE_BOX);
  g_type_ensure(GTK_TYPE_IMAGE);
  g_type_ensure(GTK_TYPE_LABEL);
}

// libcurl, loaded on first use, would otherwise load while the app makes
// its first screen (its first requests). Its loading holds the process's
// loader lock for tens of milliseconds, and GTK's start-up and the engine's
// opening of the app look things up through the loader: opened before the
// window is on screen, it held the window back by more than it saved. An
// app that sends a request before its window shows opens libcurl itself, on
// its HTTP worker.
gboolean prepareLibrariesWhenShown(GtkWidget* window, GdkEvent* /*event*/, gpointer /*data*/) {
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(prepareLibrariesWhenShown), nullptr);
  engine::prepareLibrariesInBackground();
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  returnLargeBlocksWhenFreed();
  // Fontconfig's configuration and the bundle's fonts take tens of
  // milliseconds to read: read on another thread while GTK starts and
  // loads its theme, they are ready when the app's first screen is laid out.
  engine::FontCollection::prepareInBackground();
  // Every argument goes to the application, GTK's own options included, so
  // GTK is not given them.
  engine::EngineProject project;
  project.assetsPath = "data/assets";
  project.icuDataPath = "data/icudtl.dat";
  project.aotLibraryPath = "data/app.so";
  project.entrypointArguments = quibs_host::collectEntrypointArguments(argc, argv);

  if (!initGtkWithoutGl()) {
    std::fputs("quibs: cannot open the display\n", stderr);
    return 1;
  }
  registerTooltipClasses();

  quibs_host::HostWindow window(std::move(project));
  if (!window.open("quibs", 1280, 720)) return 1;
  g_signal_connect(window.window(), "map-event", G_CALLBACK(prepareLibrariesWhenShown), nullptr);
  window.setEndLoopOnClose(quibs_host::EndLoopOnClose::yes);
  gtk_main();
  engine::awaitLibraryPreparation();
  return 0;
}
