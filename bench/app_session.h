// What the benchmarks that start the real application share: the stand-in
// service on a free port, the environment of a first start, and a look at
// the screen that tells a picture from a page with a spinner or text.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "build_path.h"
#include "runner_process.h"

namespace quibs::bench {

// The stand-in service on a free port, for as long as it lives. `seed`
// picks its made-up data (the service's own default when 0).
class Service {
 public:
  explicit Service(const std::filesystem::path& folder, int seed = 0)
      : process_(arguments(folder, seed), {}, folder / "service.txt", folder / "service-errors.txt") {
    using namespace quibs_host::testing;
    if (!waitForText(folder / "service.txt", "listening on ", Seconds(60))) return;
    const std::string first = readFile(folder / "service.txt");
    url_ = first.substr(first.find("http"), first.find('\n') - first.find("http"));
  }
  // Empty when it did not start.
  const std::string& url() const { return url_; }

 private:
  static std::vector<std::string> arguments(const std::filesystem::path& folder, int seed) {
    std::vector<std::string> argv{
        quibs::testing::buildPath(QUIBS_SERVICE), "--port", "0", "--test", "--data", (folder / "service").string()};
    if (seed != 0) argv.insert(argv.end(), {"--seed", std::to_string(seed)});
    return argv;
  }

  quibs_host::testing::ChildProcess process_;
  std::string url_;
};

// The environment of a first start: a new home, nothing stored, no session
// bus (the secure store answers "unavailable" at once: signed out).
inline std::vector<std::string> freshStart(const std::filesystem::path& home, const std::string& url) {
  std::filesystem::create_directories(home);
  return {"NO_AT_BRIDGE=1",
          "QUIBS_API_BASE=" + url,
          "HOME=" + home.string(),
          "XDG_CONFIG_HOME=",
          "XDG_DATA_HOME=",
          "XDG_CACHE_HOME=",
          "DBUS_SESSION_BUS_ADDRESS=disabled:"};
}

// How many colours the screen shows at (left, top)-(right, bottom), on a
// grid of every fourth pixel.
inline std::size_t coloursOnScreen(Display* display, int left, int top, int right, int bottom) {
  XImage* shot = XGetImage(display, DefaultRootWindow(display), left, top, unsigned(right - left),
                           unsigned(bottom - top), AllPlanes, ZPixmap);
  if (!shot) return 0;
  std::set<unsigned long> colours;
  for (int y = 0; y < bottom - top; y += 4) {
    for (int x = 0; x < right - left; x += 4) colours.insert(XGetPixel(shot, x, y));
  }
  XDestroyImage(shot);
  return colours.size();
}

// Whether the screen at (left, 0)-(right, bottom) holds the colours of a
// picture rather than of a page with a spinner or text on it.
inline bool showsPicture(Display* display, int left, int right, int bottom) {
  return coloursOnScreen(display, left, 0, right, bottom) >= 200;
}

// Whether the app's window at the screen's top left shows its first screen:
// the side bar's rows (icons and labels, drawn with anti-aliased edges),
// where a window not drawn yet, or drawn empty, is one colour.
inline bool showsFirstScreen(Display* display) { return coloursOnScreen(display, 0, 60, 260, 320) >= 8; }

}  // namespace quibs::bench
