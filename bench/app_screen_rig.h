// The real app's screens in a headless window, for benchmarks that time
// what a user sees: the stand-in service runs in this process on a thread
// with the data `scripts/run` serves (its default seed), the app's services
// reach it over loopback HTTP, and the app's own root (QuibsMobile, the
// shell, the glass theme) shows a location of the app's route table.
//
//   bench::AppScreenRig rig({.size = {1280, 720}, .scale = 2});
//   rig.signInAsDemo();            // before show(), for the pages that need it
//   rig.show("/stations");         // settles: answers, pictures, animations
//   auto frame = rig.timedFrame(); // thread CPU time, damage share, layers
//
// Frames are rasterized as the window does (only what changed, kept
// pixels) unless `full` asks for whole redraws. The glass look is held:
// the app's probe would switch a slow full-redraw run to the lite look.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/embedder/pointer_event.h"
#include "engine/net/http_client.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "headless_frame_rig.h"
#include "kit/glass.h"
#include "kit/navigation.h"
#include "root/app_scope.h"
#include "root/app_services.h"
#include "root/quibs_mobile.h"
#include "root/router.h"
#include "service/options.h"
#include "service/service.h"
#include "services/audio/audio_service.h"
#include "services/session/auth_state.h"
#include "signin/signin_api.h"
#include "support/fake_token_storage.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/testing/finder.h"

namespace quibs::bench {

// This thread's CPU time.
inline double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The share of a `width` × `height` frame that `rects` cover (overlaps
// counted once).
inline double coveredShare(const std::vector<engine::PixelRect>& rects, int width, int height) {
  if (rects.empty() || width <= 0 || height <= 0) return 0;
  std::set<int> edges;
  for (const auto& r : rects) {
    edges.insert(r.top);
    edges.insert(r.bottom);
  }
  long long area = 0;
  for (auto it = edges.begin(); std::next(it) != edges.end(); ++it) {
    const int top = *it;
    const int bottom = *std::next(it);
    std::vector<std::pair<int, int>> spans;
    for (const auto& r : rects) {
      if (r.top <= top && r.bottom >= bottom && !r.isEmpty()) spans.emplace_back(r.left, r.right);
    }
    std::sort(spans.begin(), spans.end());
    int reach = INT32_MIN;
    long long across = 0;
    for (auto [left, right] : spans) {
      left = std::max(left, reach);
      if (right > left) across += right - left;
      reach = std::max(reach, right);
    }
    area += across * (bottom - top);
  }
  return double(area) / (double(width) * double(height));
}

struct AppScreenOptions {
  engine::Size size{1280, 720};
  double scale = 1;
  bool full = false;
};

// One frame as a user pays for it.
struct TimedFrame {
  double cpuMs = 0;     // this thread's CPU time: the input, build, layout, paint and raster
  double rasterMs = 0;  // the raster's part of it
  double redrawn = 0;   // the share of the window's pixels shown anew (drawn or moved)
  double drawn = 0;     // the share of the window's pixels drawn
  int layersDrawn = 0;
};

class AppScreenRig {
 public:
  explicit AppScreenRig(AppScreenOptions options) : options_(options) {
    service_ = std::make_unique<quibs_service::Service>(quibs_service::testOptions());
    if (service_->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    serviceThread_ = std::thread([this] { service_->run(); });
    baseUrl_ = service_->baseUrl();
    services_ =
        makeAppServices({.tokens = std::make_unique<testing::FakeTokenStorage>(store_), .apiBaseUrl = baseUrl_});
    if (options.full) frames.view.setRedraw(engine::Redraw::everything);
    auto metrics = frames.metrics;
    metrics.size = options.size;
    metrics.pixelRatio = options.scale;
    frames.view.setMetrics(metrics);
    // The shared player on a back end that plays nothing and reports only
    // what it is told: the feed's quib stays paused, its frames still.
    services_->audio = std::make_shared<AudioService>(
        std::make_unique<engine::AudioPlayer>(std::make_unique<engine::ManualAudioBackend>(
            engine::ManualAudioBackend::AutoReady::yes, std::chrono::seconds(95))));
  }

  ~AppScreenRig() {
    frames.binding.runApp(toolkit::SizedBox{});
    frames.runFrame();
    frames.loop.runUntilIdle();
    services_->http->client().close();
    service_->stop();
    serviceThread_.join();
  }

  // The demo account's session, through the app's own sign-in calls.
  bool signInAsDemo() {
    const engine::Value verified = demoSignIn();
    if (!engine::isTrue(verified["success"])) return false;
    await(services_->auth->login(
        verified["token"], verified["refresh_token"], verified["refresh_token_expires_in"],
        verified["token_expires_in"],
        {.userId = verified["user_id"], .userName = verified["username"], .sessionId = verified["session_id"]}));
    return services_->auth->isLoggedIn();
  }

  // A call of the service's control endpoint ("users": a crowd of extra
  // users, docs/service.md); false when it did not answer 200.
  bool control(const std::string& path, const engine::Value& body) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::post;
    request.url = baseUrl_ + "__control/" + path;
    request.headers.add("Content-Type", "application/json");
    request.body = engine::toJson(body);
    return ask(std::move(request)).has_value();
  }

  // A call of the service's `path` ("Stations/Create") with a JSON body as
  // the demo account, in a session of its own (the app stays as it is);
  // false unless it answered 200 with success.
  bool post(const std::string& path, const engine::Value& body) {
    if (token_.empty()) {
      const engine::Value verified = demoSignIn();
      if (!engine::isTrue(verified["success"])) return false;
      token_ = verified["token"].asString();
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::post;
    request.url = baseUrl_ + path;
    request.headers.add("Content-Type", "application/json");
    request.headers.add("Authorization", "Bearer " + token_);
    request.body = engine::toJson(body);
    const auto text = ask(std::move(request));
    return text && engine::isTrue(engine::parseJson(*text)["success"]);
  }

  // The service's answer to GET `path` ("Quibs/Feed?limit=20"), as the
  // app's wrappers would read it; nothing when it did not answer 200.
  std::optional<engine::Value> get(const std::string& path) {
    engine::HttpRequest request;
    request.url = baseUrl_ + path;
    auto text = ask(std::move(request));
    if (!text) return std::nullopt;
    return engine::parseJson(*text);
  }

  // Taps the middle of what `key` names; false when it is not shown.
  bool tapKey(const toolkit::Key& key) {
    const auto at = rectOf(toolkit::find::byKey(key));
    if (!at) return false;
    tap(at->center());
    settle();
    return true;
  }

  // Shows the app at `location` and lets it settle.
  void show(const std::string& location) {
    router_ = std::make_shared<toolkit::Router>(
        toolkit::RouterConfig{.routes = appRoutes(), .initialLocation = location, .navigatorKey = rootNavigatorKey()});
    frames.binding.runApp(toolkit::GlassTheme{
        .data = quibsGlassTheme(), .child = AppScope{.services = services_, .child = QuibsMobile{.router = router_}}});
    settle();
  }

  // Runs frames on the real clock until the answers and pictures are in and
  // nothing asks for frames (at most `most`).
  void settle(engine::Duration most = std::chrono::seconds(8)) {
    const auto until = std::chrono::steady_clock::now() + most;
    int quiet = 0;
    while (std::chrono::steady_clock::now() < until && quiet < 10) {
      frames.loop.runUntil([] { return false; }, std::chrono::milliseconds(16));
      frames.runFrame();
      const bool busy =
          frames.binding.imageCache().pendingCount() > 0 || frames.binding.scheduler().hasScheduledFrame();
      quiet = busy ? 0 : quiet + 1;
    }
  }

  // A wheel turn of `dy` logical pixels at `at` (down: positive).
  void wheel(engine::Offset at, double dy) {
    frames.view.sendPointer({.phase = engine::PointerPhase::scroll,
                             .position = at,
                             .scrollDelta = {0, dy},
                             .timeStamp = frames.loop.now()});
  }

  // A tap at `at`.
  void tap(engine::Offset at) {
    frames.view.sendPointer({.phase = engine::PointerPhase::down,
                             .position = at,
                             .buttons = engine::kPrimaryButton,
                             .timeStamp = frames.loop.now()});
    frames.loop.runUntilIdle();
    frames.view.sendPointer({.phase = engine::PointerPhase::up, .position = at, .timeStamp = frames.loop.now()});
    frames.loop.runUntilIdle();
  }

  // Runs `input` (a wheel turn, a tap: may be empty) and the next frame,
  // timed on this thread's clock.
  template <class Input>
  TimedFrame timedFrame(Input&& input) {
    const std::uint64_t presented = frames.view.presentedFrames();
    const double start = threadCpuMs();
    input();
    frames.loop.runUntilIdle();
    frames.runFrame();
    TimedFrame t;
    t.cpuMs = threadCpuMs() - start;
    // A frame with nothing to draw presents nothing: it redrew nothing.
    if (frames.view.presentedFrames() == presented) return t;
    const auto& raster = frames.view.lastRaster();
    if (!frames.timings.empty() && frames.timings.back().rasterCpu) {
      t.rasterMs = std::chrono::duration<double, std::milli>(*frames.timings.back().rasterCpu).count();
    }
    t.redrawn = options_.full ? 1.0 : coveredShare(raster.damage, raster.image.width(), raster.image.height());
    const double window = double(raster.image.width()) * double(raster.image.height());
    t.drawn = options_.full ? 1.0 : window > 0 ? double(raster.stats.damagedPixels) / window : 0;
    t.layersDrawn = raster.stats.layersDrawn;
    return t;
  }
  TimedFrame timedFrame() {
    return timedFrame([] {});
  }

  // Writes the last frame to `file` when QUIBS_BENCH_SHOTS names a folder,
  // for a look at what was measured.
  void shot(const std::string& name) {
    const char* folder = std::getenv("QUIBS_BENCH_SHOTS");
    if (!folder || !*folder) return;
    const auto bytes = engine::encodePng(frames.view.lastRaster().image);
    std::filesystem::create_directories(folder);
    std::FILE* out = std::fopen((std::filesystem::path(folder) / (name + ".png")).c_str(), "wb");
    if (!out) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }

  // Where the first node `finder` matches lies in the window.
  std::optional<toolkit::Rect> rectOf(const toolkit::Finder& finder) {
    for (toolkit::Node* node : finder.evaluate(*frames.binding.rootNode())) {
      if (const toolkit::RenderBox* box = node->renderBox()) {
        return box->transformTo(nullptr).mapRect(toolkit::Rect::fromOffsetSize({}, box->size()));
      }
    }
    return std::nullopt;
  }

  // A transition as a 60 Hz display paces it: `input`, then frames 16.7 ms
  // apart until nothing asks for another (at most `most` frames).
  template <class Input>
  std::vector<TimedFrame> transition(Input&& input, int most = 120) {
    std::vector<TimedFrame> out;
    out.push_back(paced(std::forward<Input>(input)));
    while (frames.binding.scheduler().hasScheduledFrame() && int(out.size()) < most) out.push_back(paced([] {}));
    return out;
  }

  toolkit::Router& router() { return *router_; }
  engine::Size size() const { return options_.size; }

  toolkit::bench::HeadlessFrameRig frames;

 private:
  // The service's answer to the demo account's sign-in (its session's
  // tokens), made through the app's own calls.
  engine::Value demoSignIn() {
    SigninApi signin(*services_->api);
    const std::string language = services_->language->language.value();
    const engine::Value started = await(signin.signIn(SignInMethod::email, "demo@example.com", language));
    return await(signin.verifyCode("123456", "demo@example.com", started["token"].asString()));
  }

  // The body of the answer to `request` when it is a 200.
  std::optional<std::string> ask(engine::HttpRequest request) {
    engine::HttpClient client;
    auto reply = client.send(std::move(request));
    frames.loop.runUntil([&] { return reply.isCompleted(); }, std::chrono::seconds(20));
    if (!reply.isCompleted() || reply.hasError() || reply.value().status != 200) return std::nullopt;
    return reply.value().text();
  }

  template <class Input>
  TimedFrame paced(Input&& input) {
    const auto due = lastFrame_ + std::chrono::microseconds(16667);
    frames.loop.runUntil([due] { return std::chrono::steady_clock::now() >= due; }, std::chrono::milliseconds(17));
    lastFrame_ = std::chrono::steady_clock::now();
    return timedFrame(std::forward<Input>(input));
  }

  template <class T>
  T await(engine::Future<T> f) {
    frames.loop.runUntil([&] { return f.isCompleted(); }, std::chrono::seconds(20));
    if constexpr (!std::is_void_v<T>) return f.value();
  }

  AppScreenOptions options_;
  std::unique_ptr<quibs_service::Service> service_;
  std::thread serviceThread_;
  std::string baseUrl_;
  // The access token of post()'s session of the demo account.
  std::string token_;
  std::shared_ptr<std::map<std::string, std::string>> store_ = std::make_shared<std::map<std::string, std::string>>();
  std::shared_ptr<AppServices> services_;
  std::shared_ptr<toolkit::Router> router_;
  std::chrono::steady_clock::time_point lastFrame_;
};

// The median and 95th percentile of what `pick` reads from each frame.
template <class Pick>
std::pair<double, double> spread(const std::vector<TimedFrame>& frames, Pick pick) {
  std::vector<double> values;
  for (const auto& f : frames) values.push_back(pick(f));
  return {toolkit::bench::medianMs(values), toolkit::bench::percentileMs(values, 0.95)};
}

}  // namespace quibs::bench
