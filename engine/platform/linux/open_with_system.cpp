#include "engine/platform/open_with_system.h"

#include <gio/gio.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <thread>

#include "engine/debug.h"

extern char** environ;

namespace engine {

namespace {

using namespace std::chrono_literals;

// How long xdg-open may take to say whether it worked; a handler that stays
// in the foreground past this counts as started.
constexpr auto kXdgOpenPatience = 5s;

// scheme ":" rest, with the scheme as RFC 3986 writes it, and nothing a
// program could take for an option or a second argument.
bool looksLikeUri(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7F) return false;  // white space or control
  }
  return g_uri_is_valid(text.c_str(), G_URI_FLAGS_PARSE_RELAXED, nullptr);
}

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

bool open(const std::string& uri) {
  if (!looksLikeUri(uri)) {
    debugPrint("openUrl: not an absolute address");
    return false;
  }
  return launchWithGio(uri) || launchWithXdgOpen(uri);
}

// Launching may wait on xdg-open for seconds, so each request gets its own
// thread rather than holding up the platform worker.
Future<bool> openOnThread(std::string uri) {
  Completer<bool> done;
  Future<bool> result = done.future();
  std::thread([uri = std::move(uri), done = std::move(done), loop = EventLoop::current().poster()]() mutable {
    const bool ok = open(uri);
    loop.post([done = std::move(done), ok]() mutable { done.complete(ok); });
  }).detach();
  return result;
}

}  // namespace

Future<bool> openUrl(std::string url) { return openOnThread(std::move(url)); }

Future<bool> openFile(std::filesystem::path file) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(file, ec);
  if (ec || !std::filesystem::exists(absolute, ec)) {
    debugPrint("openFile: no such file");
    return Future<bool>::ready(false);
  }
  gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
  if (uri == nullptr) return Future<bool>::ready(false);
  std::string text(uri);
  g_free(uri);
  return openOnThread(std::move(text));
}

}  // namespace engine
