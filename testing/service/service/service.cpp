/*
 * Assembles and runs the HTTP or HTTPS service. Service picks a data folder and builds Parts,
 * which holds the store, media, auth services, routes, dispatcher and server; it then loads saved
 * state or seeds fresh data. bind configures the server, registers the control, static and action
 * routes and binds to localhost, and run then blocks serving requests until stop is called.
 * prewarm fills the synthesized-audio cache on a background thread, and the destructor stops
 * everything and deletes a temporary data folder.
 */
#include "service/service.h"

#include "http/connection_drop.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include <httplib.h>

#include "control/control_routes.h"
#include "http/dispatcher.h"
#include "http/request_gate.h"
#include "http/server_capacity.h"
#include "http/static_routes.h"
#include "routes/routes.h"
#include "seed/seeder.h"
#include "self_signed.h"

namespace quibs_service {

namespace {

// Every open connection holds a thread, also an idle one (see WorkerPool),
// and so does every call a delay fault holds.
constexpr std::size_t kMaxThreads = 1024;
// A client that stops sending in the middle of a request, its head
// included, is let go after this long; one that keeps a connection between
// requests, after the keep-alive time.
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 30;

// The server of the options' mode: https with `certificate`, else http.
std::unique_ptr<httplib::Server> makeServer(const std::optional<quibs::testing::SelfSignedCertificate>& certificate,
                                            std::function<void()>& widenBacklog) {
  // The lambda keeps a raw pointer to the concrete server. The pointer stays valid because Parts
  // owns the server for as long as it stores the function.
  if (certificate) {
    auto server = std::make_unique<RoomyTlsServer>(kMaxThreads, certificate->certificate.get(), certificate->key.get());
    widenBacklog = [raw = server.get()] { raw->widenBacklog(); };
    return server;
  }
  auto server = std::make_unique<RoomyServer>(kMaxThreads);
  widenBacklog = [raw = server.get()] { raw->widenBacklog(); };
  return server;
}

std::filesystem::path makeTemporaryDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quibs-service-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern ends up holding the created folder's path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

}  // namespace

// Members are built in declaration order, not initializer order. context needs the store, media,
// desk, tokens, clock and update declared above it, and widenBacklog must exist before server,
// because constructing server assigns it.
struct Service::Parts {
  Parts(const Options& options, const std::filesystem::path& dataDir, bool persistent)
      : statePath(persistent ? dataDir / "state.json" : std::filesystem::path()),
        media(dataDir / "files"),
        desk(options.testMode),
        tokens(options.accessTtl, options.refreshTtl),
        context{store, media, desk, tokens, options, clock, update},
        dispatcher(table, context, faults, log, statePath),
        control{context, faults, log, statePath, [this, &options] { reseed(options.seed); }},
        certificate(options.https ? std::optional(quibs::testing::makeSelfSignedCertificate()) : std::nullopt),
        server(makeServer(certificate, widenBacklog)) {
    update.mode = options.updateMode;
    update.version = options.updateVersion;
    update.notes = "A newer version of Quibs with fixes and small improvements.";
    addAllRoutes(table);
  }

  // Uploads and pending sign-ins are cleared first. The store is then replaced with data anchored
  // at the clock's current time, including any advance.
  void reseed(uint64_t seed) {
    media.removeUploads();
    desk.clear();
    store.replace(seedData(seed, clock.now()));
  }

  std::filesystem::path statePath;
  DataStore store;
  MediaLibrary media;
  SignInDesk desk;
  TokenService tokens;
  Clock clock;
  UpdateOffer update;
  ServiceContext context;
  ActionTable table;
  FaultPlan faults;
  RequestLog log;
  Dispatcher dispatcher;
  ControlDeps control;
  std::optional<quibs::testing::SelfSignedCertificate> certificate;
  std::function<void()> widenBacklog;
  std::unique_ptr<httplib::Server> server;
};

Service::Service(Options options) : options_(std::move(options)) {
  // Without --data, a temporary folder is used and marked as owned, which also leaves statePath
  // empty, so no state file is loaded.
  if (options_.dataDir.empty()) {
    dataDir_ = makeTemporaryDir();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options_.dataDir;
    std::filesystem::create_directories(dataDir_);
  }
  parts_ = std::make_unique<Parts>(options_, dataDir_, !ownsDataDir_);
  if (parts_->certificate) {
    // The PEM is written into the data folder, and a failed write ends construction with an
    // exception.
    std::ofstream out(certificateFile(), std::ios::binary | std::ios::trunc);
    out << parts_->certificate->pem();
    if (!out.flush()) throw std::runtime_error("cannot write " + certificateFile().string());
  }
  // The store's lock is held for the rest of construction, across loading, reseeding and saving.
  auto lock = parts_->store.lock();
  const auto& statePath = parts_->statePath;
  // A readable state file wins over seeding and returns early.
  if (!statePath.empty() && parts_->store.load(statePath)) return;
  std::error_code error;
  if (!statePath.empty() && std::filesystem::exists(statePath, error)) {
    // Keep a state file that cannot be read for inspection instead of overwriting it.
    auto aside = statePath;
    aside += ".unreadable";
    std::filesystem::rename(statePath, aside, error);
    std::cerr << "quibs-service: starting from seeded data; the old state is in " << aside << "\n";
  }
  // Reached when no state path is used, no state file exists, or the file could not be read.
  parts_->reseed(options_.seed);
  parts_->store.saveIfChanged(statePath);
}

Service::~Service() {
  // stop runs first so the prewarm thread sees stopping_ and exits before parts_, which it reads,
  // is destroyed. The folder is removed only after parts_ is gone.
  stop();
  if (prewarmThread_.joinable()) prewarmThread_.join();
  parts_.reset();
  if (ownsDataDir_) {
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
  }
}

int Service::bind() {
  // A client that goes away mid-reply must not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  auto& server = *parts_->server;
  server.set_payload_max_length(options_.maxUploadBytes);
  addRequestGate(server, options_.maxUploadBytes);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_read_timeout(kReadTimeoutSeconds);
  // Every error the server answers itself (unknown path, oversized body,
  // malformed request) gets a JSON body too.
  server.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        writeReply(Reply::error("HTTP " + std::to_string(response.status), response.status), response);
        return httplib::Server::HandlerResponse::Handled;
      }));
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    writeReply(Reply::error("Internal error", 500), response);
  });
  // These routes are registered before the action pattern, and httplib tries handlers in
  // registration order, so control and static paths take precedence wherever they overlap.
  addControlRoutes(server, parts_->control);
  addStaticRoutes(server, parts_->context, parts_->table);
  const auto action = [this](const httplib::Request& request, httplib::Response& response) {
    // The pattern's two capture groups are passed to the dispatcher.
    parts_->dispatcher.handle(request, response, request.matches[1], request.matches[2]);
  };
  server.Get(kActionPathPattern, action);
  // POST bodies are read under the same upload cap set above.
  server.Post(kActionPathPattern, readingBodyWithin(options_.maxUploadBytes, action));
  // With port 0 the system picks a port; a failed bind to a fixed port yields -1.
  port_ = options_.port == 0 ? server.bind_to_any_port("127.0.0.1")
                             : (server.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  // The backlog is widened only after a successful bind.
  if (port_ > 0) parts_->widenBacklog();
  return port_;
}

void Service::run() { parts_->server->listen_after_bind(); }

std::filesystem::path Service::certificateFile() const {
  return options_.https ? dataDir_ / "certificate.pem" : std::filesystem::path();
}

void Service::stop() {
  // stopping_ is set first so a running prewarm thread stops at its next quib.
  stopping_ = true;
  if (!parts_) return;
  parts_->faults.stop();
  parts_->server->stop();
  // Idle keep-alive connections would hold the server's threads for their
  // whole time-out.
  if (port_ > 0) dropAllConnections(port_);
}

void Service::prewarm() {
  prewarmThread_ = std::thread([this] {
    // The quibs are copied under the store lock and synthesized without it, so handlers are not
    // held up meanwhile.
    std::vector<Quib> quibs;
    {
      auto lock = parts_->store.lock();
      quibs = parts_->store.data().quibs;
    }
    for (const auto& quib : quibs) {
      if (stopping_) return;
      // Only quibs without an uploaded audio file need a synthesized spectrum.
      if (quib.audioFile.empty())
        (void)parts_->media.synthesizedSpectrum(quib.synthSeed, quib.synthStyle, quib.durationMs);
    }
  });
}

std::string Service::welcome() const {
  std::ostringstream out;
  out << "demo account: " << kDemoEmail << " or " << kDemoPhone << " (user @demo)\n";
  if (options_.testMode) {
    out << "test mode: every sign-in code and the sign-in bot's code is 123456\n";
  } else {
    // Outside test mode, the bot's code is read from the sign-in desk.
    out << "sign-in codes are printed here; sign-in bot code: " << parts_->desk.botCode() << "\n";
  }
  out << "data: " << (ownsDataDir_ ? "not kept (no --data)" : dataDir_.string()) << "\n";
  if (options_.https) out << "certificate (self-signed, trusted by nothing): " << certificateFile().string() << "\n";
  out << "control: " << baseUrl() << "__control/state\n";
  return out.str();
}

}  // namespace quibs_service
