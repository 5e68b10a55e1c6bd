// The libmpv back end. One mpv instance plays one item at a time
// ("loadfile replace"); the player above keeps the queue.
//
// mpv runs its own threads. A thread of ours waits for mpv's events, turns
// them into AudioBackendEvents tagged with our item ids and hands them to
// the loop (BackendEventQueue).
//
// Item ids: each open() sends loadfile with the item id as reply userdata;
// the reply names mpv's playlist entry id, which mpv then puts on the
// start-file and end-file events. mpv answers a command before it starts
// the file, so the entry is known by the time its events arrive.
#include "engine/audio/mpv_audio_backend.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <clocale>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "audio/backend_event_queue.h"
#include "audio/mpv_library.h"
#include "engine/debug.h"
#include "engine/error.h"

namespace engine {

#if defined(_WIN32)
const char* defaultMpvLibraryName() { return "libmpv-2.dll"; }
#else
const char* defaultMpvLibraryName() { return "libmpv.so.2"; }
#endif

namespace {

using Kind = AudioBackendEvent::Kind;

// Observed properties, told apart by their reply userdata.
enum PropertyId : std::uint64_t { timePos = 1, durationProp, cacheTime, pausedForCache };

// The reply userdata of seek commands: item ids count up from 1 and never
// reach it.
constexpr std::uint64_t kSeekReply = ~std::uint64_t{0};

// The budget of libmpv's demuxer cache for the one item open (see launch).
constexpr const char* kMpvCacheAhead = "16MiB";
constexpr const char* kMpvCacheBehind = "4MiB";

#if !defined(_WIN32)
// The sound outputs a desktop has, in the order libmpv tries them itself.
// Left to itself libmpv would go on past them to SDL's audio, which crashes
// the process when a PulseAudio server is there but has no output; with
// this list libmpv reports the output missing instead.
constexpr const char* kMpvAudioOutputs = "pipewire,pulse,alsa,jack";
#endif

Duration fromSeconds(double seconds) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

// Seconds with millisecond precision, written without the C locale's help.
std::string secondsText(Duration time) {
  const auto ms = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
  std::string fraction = std::to_string(ms % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(ms / 1000) + "." + fraction;
}

// Local paths and the network protocols a quib's address may use; mpv's
// other protocols (lavfi://, edl://, av://, memory:// ...) can read local
// files or run filters, and an address from outside must not reach them.
bool isAllowedAddress(const std::string& uri) {
  const auto colon = uri.find(':');
  if (colon == std::string::npos) return true;
  const auto stop = uri.find_first_of("/?#");
  if (stop != std::string::npos && stop < colon) return true;  // a path with ':' later on
  std::string scheme = uri.substr(0, colon);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool schemeLike = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                          std::all_of(scheme.begin(), scheme.end(), [](char c) {
                            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                          });
  if (!schemeLike) return true;         // not a scheme: a relative path
  if (scheme.size() == 1) return true;  // a Windows drive letter
  return scheme == "http" || scheme == "https" || scheme == "file";
}

// Builds a command node with named arguments.
class CommandNode {
 public:
  CommandNode& add(const char* key, std::string value) {
    keys_.push_back(key);
    texts_.push_back(std::move(value));
    return *this;
  }
  mpv::Node* node() {
    values_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      values_[i].format = mpv::formatString;
      values_[i].u.string = texts_[i].data();
    }
    list_ = {static_cast<int>(values_.size()), values_.data(), const_cast<char**>(keys_.data())};
    node_.format = mpv::formatNodeMap;
    node_.u.list = &list_;
    return &node_;
  }

 private:
  std::vector<const char*> keys_;
  std::vector<std::string> texts_;
  std::vector<mpv::Node> values_;
  mpv::NodeList list_{};
  mpv::Node node_{};
};

// What the event thread and the loop share.
struct Shared {
  std::shared_ptr<const MpvLibrary> mpv;
  mpv::Handle* handle = nullptr;
  TaskPoster poster;
  std::atomic<bool> stopping{false};

  // Hands events to the loop.
  std::shared_ptr<BackendEventQueue> events = std::make_shared<BackendEventQueue>();

  // Event thread only.
  std::map<std::int64_t, AudioItemId> entries;  // mpv playlist entry -> item
  AudioItemId currentItem = 0;
  bool cachePaused = false;
  bool durationKnown = false;  // of the current item

  // Any thread.
  void push(AudioBackendEvent event) { events->push(std::move(event)); }

  // Event thread.
  void runEvents() {
    while (!stopping.load()) {
      const mpv::Event* event = mpv->waitEvent(handle, -1);
      if (event->eventId == mpv::eventShutdown) return;
      if (event->eventId == mpv::eventNone) continue;
      try {
        translate(*event);
      } catch (...) {
        // Nothing may unwind into mpv's thread machinery; a lost event is
        // the lesser harm.
        debugPrint("MpvAudioBackend: " + describeException(std::current_exception()));
      }
    }
  }

  AudioItemId itemOfEntry(std::int64_t entry) const {
    const auto found = entries.find(entry);
    return found == entries.end() ? 0 : found->second;
  }

  void translate(const mpv::Event& event) {
    switch (event.eventId) {
      case mpv::eventCommandReply:
        onCommandReply(event);
        break;
      case mpv::eventStartFile: {
        const auto* start = static_cast<const mpv::EventStartFile*>(event.data);
        currentItem = itemOfEntry(start->playlistEntryId);
        cachePaused = false;
        durationKnown = false;
        break;
      }
      case mpv::eventEndFile:
        onEndFile(*static_cast<const mpv::EventEndFile*>(event.data));
        break;
      case mpv::eventHook:
        onPreloaded(*static_cast<const mpv::EventHook*>(event.data));
        break;
      case mpv::eventFileLoaded:
        // Property reports may come after the playback-restart event; the
        // duration must be known when the item counts as ready.
        if (currentItem != 0 && !durationKnown) reportDuration();
        break;
      case mpv::eventSeek:
        if (currentItem != 0) push({.kind = Kind::buffering, .item = currentItem});
        break;
      case mpv::eventPlaybackRestart:
        if (currentItem != 0) push({.kind = Kind::ready, .item = currentItem});
        break;
      case mpv::eventPropertyChange:
        if (currentItem != 0) onProperty(event.replyUserdata, *static_cast<const mpv::EventProperty*>(event.data));
        break;
      default:
        break;
    }
  }

  // mpv waits in its preloaded hook, the file opened and not yet playing,
  // until we continue it: the duration read there belongs to the item. Read
  // any later (when the file-loaded event is handled), a short file may have
  // played out already when this thread was slow to get to the event, and
  // the item would end with no duration known.
  void onPreloaded(const mpv::EventHook& hook) {
    try {
      if (currentItem != 0) reportDuration();
    } catch (...) {
      mpv->hookContinue(handle, hook.id);
      throw;
    }
    mpv->hookContinue(handle, hook.id);
  }

  void reportDuration() {
    const auto duration = readDuration();
    durationKnown = duration.has_value();
    push({.kind = Kind::duration, .item = currentItem, .duration = duration});
  }

  std::optional<Duration> readDuration() const {
    double seconds = -1;
    if (mpv->getProperty(handle, "duration", mpv::formatDouble, &seconds) < 0 || seconds < 0) return std::nullopt;
    return fromSeconds(seconds);
  }

  // Replies to loadfile carry the item id, seeks kSeekReply, other commands 0.
  void onCommandReply(const mpv::Event& event) {
    if (event.replyUserdata == kSeekReply) {
      onSeekReply(event);
      return;
    }
    const AudioItemId item = event.replyUserdata;
    if (item == 0) return;
    if (event.error < 0) {
      push({.kind = Kind::failed, .item = item, .message = mpv->errorString(event.error)});
      return;
    }
    const auto& result = static_cast<const mpv::EventCommand*>(event.data)->result;
    if (result.format != mpv::formatNodeMap || result.u.list == nullptr) return;
    const auto& map = *result.u.list;
    for (int i = 0; i < map.num; ++i) {
      if (std::strcmp(map.keys[i], "playlist_entry_id") != 0) continue;
      if (map.values[i].format == mpv::formatInt64) entries[map.values[i].u.int64] = item;
    }
  }

  // mpv answers a seek in a stream it cannot seek with success and then
  // simply plays on: no seek or restart event follows. Either way the player
  // must stop waiting for one.
  void onSeekReply(const mpv::Event& event) {
    if (currentItem == 0) return;
    int seekable = 0;
    const bool refused =
        event.error < 0 || (mpv->getProperty(handle, "seekable", mpv::formatFlag, &seekable) >= 0 && seekable == 0);
    if (refused) push({.kind = Kind::seekFailed, .item = currentItem});
  }

  void onEndFile(const mpv::EventEndFile& end) {
    const AudioItemId item = itemOfEntry(end.playlistEntryId);
    entries.erase(end.playlistEntryId);
    if (item == currentItem) currentItem = 0;
    if (item == 0) return;
    if (end.reason == mpv::endFileEof) {
      push({.kind = Kind::ended, .item = item});
    } else if (end.reason == mpv::endFileError) {
      // Without a sound device every item ends so; the item itself may be fine.
      const Kind kind = end.error == mpv::errorAoInitFailed ? Kind::outputFailed : Kind::failed;
      push({.kind = kind, .item = item, .message = mpv->errorString(end.error)});
    }
    // Stop, quit and redirect: we replaced or closed the item ourselves.
  }

  void onProperty(std::uint64_t id, const mpv::EventProperty& property) {
    const bool isDouble = property.format == mpv::formatDouble && property.data != nullptr;
    const double seconds = isDouble ? *static_cast<const double*>(property.data) : 0.0;
    switch (id) {
      case timePos:
        if (isDouble) push({.kind = Kind::position, .item = currentItem, .time = fromSeconds(seconds)});
        break;
      case durationProp: {
        std::optional<Duration> duration;
        if (isDouble && seconds >= 0) duration = fromSeconds(seconds);
        // mpv reports the duration gone while it unloads a file that played
        // to its end, sometimes before the end-of-file event: a duration once
        // known stays for the item.
        if (!duration && durationKnown) break;
        durationKnown = duration.has_value();
        push({.kind = Kind::duration, .item = currentItem, .duration = duration});
        break;
      }
      case cacheTime:
        if (isDouble) push({.kind = Kind::bufferedPosition, .item = currentItem, .time = fromSeconds(seconds)});
        break;
      case pausedForCache: {
        const bool paused = property.format == mpv::formatFlag && property.data != nullptr &&
                            *static_cast<const int*>(property.data) != 0;
        if (paused && !cachePaused) push({.kind = Kind::buffering, .item = currentItem});
        if (!paused && cachePaused) push({.kind = Kind::ready, .item = currentItem});
        cachePaused = paused;
        break;
      }
      default:
        break;
    }
  }
};

class MpvAudioBackend final : public AudioBackend {
 public:
  explicit MpvAudioBackend(MpvAudioBackendOptions options)
      : options_(std::move(options)), shared_(std::make_shared<Shared>()) {
    if (options_.libraryName.empty()) options_.libraryName = defaultMpvLibraryName();
  }

  ~MpvAudioBackend() override {
    if (shared_->handle == nullptr) return;
    shared_->stopping = true;
    shared_->mpv->wakeup(shared_->handle);
    if (thread_.joinable()) thread_.join();
    shared_->mpv->terminateDestroy(shared_->handle);
    shared_->handle = nullptr;
  }

  void setSink(AudioBackendSink sink) override { shared_->events->setSink(std::move(sink)); }

  // libmpv and the libraries under it take tens of milliseconds to load,
  // and hold the process's loader meanwhile: they load on a thread of their
  // own, from here or from the first start(), unless held.
  void prepare() override {
    held_ = false;
    if (loading_ && !loadAsked_) {
      askForTheLibrary();
    } else {
      MpvLibrary::loadInBackground(options_.libraryName);
    }
  }

  void holdPreparation() override { held_ = true; }

  void start() override {
    if (shared_->handle != nullptr || loading_) return;
    if (startError_) throw Error(*startError_);
    shared_->poster = EventLoop::current().poster();
    shared_->events->setPoster(shared_->poster);
    if (auto library = MpvLibrary::loadedOrNull(options_.libraryName)) {
      launchOrThrow(std::move(library));
      return;
    }
    // Not loaded yet: the calls from now on wait in `queued_` until it is
    // there, and the loop's thread goes on. While held, the load itself
    // waits for prepare().
    loading_ = true;
    loadAsked_ = false;
    if (!held_) askForTheLibrary();
  }

  void open(AudioItemId item, const std::string& uri, Duration start, bool paused) override {
    if (!isAllowedAddress(uri)) {
      shared_->push({.kind = Kind::failed, .item = item, .message = "unsupported address"});
      return;
    }
    openedItem_ = item;
    if (startError_) {
      shared_->push({.kind = Kind::unavailable, .item = item, .message = *startError_});
      return;
    }
    whenRunning([this, item, uri, start, paused] {
      setPausedNow(paused);
      CommandNode command;
      command.add("name", "loadfile").add("url", uri).add("flags", "replace");
      if (start > Duration::zero()) command.add("options", "start=" + secondsText(start));
      const int status = mpv().commandNodeAsync(handle(), item, command.node());
      if (status < 0) shared_->push({.kind = Kind::failed, .item = item, .message = mpv().errorString(status)});
    });
  }

  void setPaused(bool paused) override {
    whenRunning([this, paused] { setPausedNow(paused); });
  }

  void seek(Duration position) override {
    whenRunning([this, position] {
      CommandNode command;
      command.add("name", "seek").add("target", secondsText(position)).add("flags", "absolute+exact");
      const int status = mpv().commandNodeAsync(handle(), kSeekReply, command.node());
      if (status < 0) shared_->push({.kind = Kind::seekFailed, .item = openedItem_});
    });
  }

  void setSpeed(double speed) override {
    whenRunning([this, speed] {
      double value = std::clamp(speed, 0.01, 100.0);  // mpv's range
      mpv().setPropertyAsync(handle(), 0, "speed", mpv::formatDouble, &value);
    });
  }

  void stop() override {
    whenRunning([this] {
      CommandNode command;
      command.add("name", "stop");
      mpv().commandNodeAsync(handle(), 0, command.node());
    });
  }

 private:
  const MpvLibrary& mpv() const { return *shared_->mpv; }
  mpv::Handle* handle() const { return shared_->handle; }

  void setPausedNow(bool paused) {
    int flag = paused ? 1 : 0;
    mpv().setPropertyAsync(handle(), 0, "pause", mpv::formatFlag, &flag);
  }

  // The load start() waits for; onLoaded runs on the loop once it has ended.
  void askForTheLibrary() {
    loadAsked_ = true;
    MpvLibrary::loadInBackground(options_.libraryName, [poster = shared_->poster, alive = std::weak_ptr<bool>(alive_),
                                                        this](MpvLibrary::Loaded library, std::exception_ptr failure) {
      poster.post([alive, this, library = std::move(library), failure] {
        if (alive.lock()) onLoaded(library, failure);
      });
    });
  }

  // Runs `call` now when mpv runs, keeps it for later while the library
  // loads, and drops it once the back end could not start (open() says so
  // for its item).
  void whenRunning(std::function<void()> call) {
    if (shared_->handle != nullptr) {
      call();
    } else if (loading_) {
      queued_.push_back(std::move(call));
    }
  }

  void launchOrThrow(MpvLibrary::Loaded library) {
    try {
      launch(std::move(library));
    } catch (const Error& error) {
      startError_ = "Audio playback is unavailable: " + error.message();
      throw Error(*startError_);
    }
  }

  void failStart(const std::string& why) {
    if (!startError_) startError_ = "Audio playback is unavailable: " + why;
    if (openedItem_ != 0) shared_->push({.kind = Kind::unavailable, .item = openedItem_, .message = *startError_});
  }

  // On the loop's thread, once a load that start() waited for has ended:
  // mpv starts and the calls kept meanwhile run in order; or every later
  // use fails as start() would have, and the item opened meanwhile is told.
  void onLoaded(MpvLibrary::Loaded library, std::exception_ptr failure) {
    loading_ = false;
    std::vector<std::function<void()>> queued = std::exchange(queued_, {});
    try {
      if (failure) std::rethrow_exception(failure);
      launchOrThrow(std::move(library));
    } catch (const Error& error) {
      failStart(error.message());
      return;
    } catch (...) {
      failStart(describeException(std::current_exception()));
      return;
    }
    for (auto& call : queued) call();
  }

  void launch(MpvLibrary::Loaded mpv) {
    // libmpv refuses to start unless numbers are read and written the C
    // way; a GUI toolkit may have set the user's locale for everything.
    if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr); !numeric || std::strcmp(numeric, "C") != 0) {
      std::setlocale(LC_NUMERIC, "C");
    }
    mpv::Handle* handle = mpv->create();
    if (handle == nullptr) throw Error("libmpv could not create a player");
    // Audio only, no user configuration, scripts or terminal output; stay
    // alive with nothing loaded. "load-scripts" covers the user's scripts
    // only: the ones built into libmpv (the console, the statistics page,
    // the automatic profiles) would each run in an interpreter on a thread
    // of its own, the console with a subtitle renderer for the on-screen
    // display there is none of here (some 5 MB between them, on top of their
    // start's CPU time), and are turned off one by one. The demuxer's cache is libmpv's only large
    // buffer; by default it may hold 150 MiB ahead and 50 MiB behind, sized
    // for films. A short audio post is a few megabytes: kMpvCacheAhead holds
    // a quarter of an hour of 128 kbit/s audio and kMpvCacheBehind keeps
    // four minutes of it for seeking back without fetching again.
    const std::pair<const char*, const char*> defaults[] = {
        {"demuxer-max-bytes", kMpvCacheAhead},
        {"demuxer-max-back-bytes", kMpvCacheBehind},
        {"config", "no"},
        {"load-scripts", "no"},
        {"load-osd-console", "no"},
        {"load-stats-overlay", "no"},
        {"load-auto-profiles", "no"},
        {"osc", "no"},
        {"ytdl", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"vid", "no"},
        {"audio-display", "no"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"audio-client-name", "quibs"},
    };
    for (const auto& [name, value] : defaults) mpv->setOptionString(handle, name, value);
#if !defined(_WIN32)
    mpv->setOptionString(handle, "ao", kMpvAudioOutputs);
#endif
    for (const auto& [name, value] : options_.mpvOptions) {
      const int status = mpv->setOptionString(handle, name.c_str(), value.c_str());
      if (status < 0) {
        mpv->terminateDestroy(handle);
        throw Error("libmpv rejected the option " + name + ": " + mpv->errorString(status));
      }
    }
    if (const int status = mpv->initialize(handle); status < 0) {
      mpv->terminateDestroy(handle);
      throw Error(std::string("libmpv could not start: ") + mpv->errorString(status));
    }
    mpv->observeProperty(handle, timePos, "time-pos", mpv::formatDouble);
    mpv->observeProperty(handle, durationProp, "duration", mpv::formatDouble);
    mpv->observeProperty(handle, cacheTime, "demuxer-cache-time", mpv::formatDouble);
    mpv->observeProperty(handle, pausedForCache, "paused-for-cache", mpv::formatFlag);
    mpv->hookAdd(handle, 0, "on_preloaded", 0);

    shared_->mpv = std::move(mpv);
    shared_->handle = handle;
    thread_ = std::thread([shared = shared_] { shared->runEvents(); });
  }

  MpvAudioBackendOptions options_;
  std::optional<std::string> startError_;
  AudioItemId openedItem_ = 0;  // the loop's side: the item last opened
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  // start() waits for the library; calls meanwhile are kept in order.
  bool loading_ = false;
  // The load start() waits for was asked for (it waits for prepare() while
  // held).
  bool loadAsked_ = false;
  bool held_ = false;
  std::vector<std::function<void()>> queued_;
  // Lets a load that ends after the back end went find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<AudioBackend> createMpvAudioBackend(MpvAudioBackendOptions options) {
  return std::make_unique<MpvAudioBackend>(std::move(options));
}

}  // namespace engine
