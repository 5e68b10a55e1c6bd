#include "gtk_fixture.h"

#include <dlfcn.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "build_path.h"

namespace engine::testing {
namespace {

bool gtkReady() {
  static const bool ready = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    // Keys go through GTK's own input method, whatever the desktop uses.
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    // No accessibility bus: the test session has none running, and starting
    // one would outlive the test.
    setenv("NO_AT_BRIDGE", "1", 1);
    return gtk_init_check(nullptr, nullptr) == TRUE;
  }();
  return ready;
}

}  // namespace

void GtkFixture::SetUp() {
  if (!gtkReady()) GTEST_SKIP() << "no display: the GTK embedder tests run under scripts/test";
  lock_ = std::make_unique<quibs::testing::DisplayLock>(std::getenv("DISPLAY"));
}

bool GtkFixture::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Wakes the blocking iteration now and then, so the deadline is seen.
  const guint ticker = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool met = done();
  while (!met && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    met = done();
  }
  g_source_remove(ticker);
  return met;
}

EngineProject GtkFixture::probeProject(std::vector<std::string> arguments) {
  EngineProject project;
  project.assetsPath = std::filesystem::path(quibs::testing::buildPath(PROBE_APP)).parent_path() / "assets";
  project.icuDataPath = "data/icudtl.dat";
  project.aotLibraryPath = quibs::testing::buildPath(PROBE_APP);
  project.entrypointArguments = std::move(arguments);
  return project;
}

int GtkFixture::probeCounter(const char* name) {
  // The engine loaded it already; this only finds it.
  void* handle = dlopen(quibs::testing::buildPath(PROBE_APP).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return -1;
  auto counter = reinterpret_cast<int (*)()>(dlsym(handle, name));
  const int value = counter ? counter() : -1;
  dlclose(handle);
  return value;
}

}  // namespace engine::testing
