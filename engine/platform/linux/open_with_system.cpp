// Opening with the system on Linux: GIO first, then xdg-open.
#include <gio/gio.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/debug.h"
#include "platform/open_with_system_internal.h"

extern char** environ;

namespace engine {

namespace {

using namespace std::chrono_literals;

// How long xdg-open may take to say whether it worked; a handler that stays
// in the foreground past this counts as started.
constexpr auto kXdgOpenPatience = 5s;

bool launchWithGio(const std::string& uri) {
  GError* error = nullptr;
  const gboolean ok = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
  if (error != nullptr) {
    debugPrint(std::string("openUrl: GIO could not open the address: ") + error->message);
    g_error_free(error);
  }
  return ok;
}

// xdg-open gets the address as its only argument, straight through exec:
// no shell ever sees it.
bool launchWithXdgOpen(const std::string& uri) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(uri.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    debugPrint("openUrl: xdg-open is not available");
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kXdgOpenPatience;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(20ms);
  }
  // Still running: it is the application itself. Reap it when it ends.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

bool systemOpenUrl(const std::string& uri) {
  if (!g_uri_is_valid(uri.c_str(), G_URI_FLAGS_PARSE_RELAXED, nullptr)) {
    debugPrint("openUrl: not an absolute address");
    return false;
  }
  return launchWithGio(uri) || launchWithXdgOpen(uri);
}

bool systemOpenFile(const std::filesystem::path& file) {
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  if (uri == nullptr) return false;
  const std::string text(uri);
  g_free(uri);
  return systemOpenUrl(text);
}

bool systemStartInstaller(const std::filesystem::path& file, const std::string& sha256, Sha256& digest) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    debugPrint("startInstaller: no such file");
    return false;
  }
  std::vector<char> chunk(1 << 16);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    digest.update(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad() || digest.finishHex() != sha256) {
    debugPrint("startInstaller: the file is not the one verified");
    return false;
  }
  // No installer runs on Linux: the file opens as any other would.
  return systemOpenFile(file);
}

}  // namespace engine
