#include "player/quibs_feed.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/timer.h"
#include "engine/audio/audio_player.h"
#include "engine/value/readers.h"
#include "kit/app_refresh.h"
#include "kit/probe_key.h"
#include "player/audio_player_widget.h"
#include "player/quib_actions_api.h"
#include "services/audio/forward_only_shuffle_order.h"
#include "services/audio/ignore_failure.h"
#include "services/audio/quib_audio_source.h"
#include "services/rest/api_handler.h"
#include "services/settings/playback_settings_controller.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/listener.h"
#include "toolkit/input/pointer_event.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/scroll/page_controller.h"
#include "toolkit/scroll/page_view.h"
#include "toolkit/scroll/refresh_indicator.h"
#include "toolkit/scroll/scroll_notification.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using engine::Value;

namespace {

constexpr engine::Duration kTurnDuration = std::chrono::milliseconds(300);
constexpr engine::Duration kPlayReportDelay = std::chrono::seconds(5);
// A press pulls the refresh once it has moved this far down, at least
// twice as far down as sideways, on the first page at rest.
constexpr double kPullDistance = 120;
constexpr double kFirstPageSlack = 0.05;
// A nested list scrolled further than this from its start owns the press.
constexpr double kNestedScrollSlack = 1;
// Asking for more starts on one of the last pages.
constexpr int kLoadMoreLead = 3;

// Quibs reported as played in this run, by every pager.
std::set<std::string>& reportedPlays() {
  static std::set<std::string> ids;
  return ids;
}

// What the pager and the jobs it queued on the chain share: the jobs run
// later, maybe after the pager has gone.
struct PagerLink {
  bool alive = true;
  // The player start is running or has succeeded.
  bool started = false;
  // The position the pager takes to be the player's current item.
  int current = 0;
  // The position of the page the user sees.
  int visible = 0;
  // The latest page turn, and the latest one whose seek has ended.
  int selection = 0;
  int settled = 0;
  int seeksInFlight = 0;
  // Called when a reload has put the player on `position` (pager there).
  std::function<void(int position)> onLoaded;
  // The speed, shuffle and autoplay a load applies (the root's).
  std::shared_ptr<const PlaybackSettingsController> settings;
};

int clampIndex(int index, std::size_t count) {
  if (count == 0) return 0;
  return std::clamp(index, 0, static_cast<int>(count) - 1);
}

std::string joined(const std::vector<std::string>& ids) {
  std::string signature;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) signature += ',';
    signature += ids[i];
  }
  return signature;
}

std::vector<int> identityOrder(std::size_t count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// The player holds the quib with `id` at `position`.
bool playerHolds(const engine::AudioPlayer& player, int position, const std::string& id) {
  const auto& sequence = *player.sequence();
  if (position < 0 || position >= static_cast<int>(sequence.size())) return false;
  const auto& tag = sequence[static_cast<std::size_t>(position)].tag;
  return tag && tag->id == id;
}

engine::Future<void> reload(engine::AudioPlayer* player, std::vector<engine::AudioSource> sources,
                            std::vector<Value> playable, std::string signature, int start,
                            std::shared_ptr<PagerLink> link, std::int64_t captured) {
  const auto moved = [captured] { return AudioService::generation != captured; };
  if (moved()) {
    link->started = false;
    co_return;
  }
  try {
    co_await player->stop();
  } catch (...) {
    // The load below replaces whatever the stop left.
  }
  bool loaded = false;
  try {
    // Prepared outside the co_await: GCC 12 mishandles temporaries with
    // destructors inside an awaited call.
    engine::AudioLoadOptions options;
    options.initialIndex = start;
    options.shuffleOrder = std::make_shared<ForwardOnlyShuffleOrder>();
    auto loading = player->load(std::move(sources), std::move(options));
    co_await loading;
    loaded = true;
  } catch (...) {
    // A failed or interrupted load leaves the pages as they are.
  }
  if (!loaded || moved()) {
    link->started = false;
    co_return;
  }

  AudioService::queueSignature = std::move(signature);
  AudioService::publishQueue(playable);
  if (playable.empty() || !link->alive) co_return;
  // The user may have turned pages while the queue loaded.
  const int visible = clampIndex(link->visible, playable.size());
  if (visible != start) {
    try {
      co_await player->seek(engine::Duration::zero(), visible);
    } catch (...) {
      // The player stays on the start item; the page shows the other.
    }
  }
  link->settled = link->selection;
  link->current = visible;
  const auto settings = link->settings;
  co_await player->setSpeed(settings->speed.value());
  const bool shuffle = settings->shuffle.value();
  if (shuffle) co_await player->shuffle();
  co_await player->setShuffleModeEnabled(shuffle);
  if (settings->autoplay.value()) ignoreFailure(player->play());
  if (link->alive && link->onLoaded) link->onLoaded(visible);
}

// The pager is there, `token` is its latest turn and nothing replaced the
// queue since.
bool stillLatest(const PagerLink& link, int token, std::int64_t captured) {
  return link.alive && link.selection == token && AudioService::generation == captured;
}

engine::Future<void> seekTo(engine::AudioPlayer* player, int position, std::string id, std::shared_ptr<PagerLink> link,
                            int token, std::int64_t captured) {
  if (!stillLatest(*link, token, captured) || !playerHolds(*player, position, id)) co_return;
  ++link->seeksInFlight;
  try {
    co_await player->seek(engine::Duration::zero(), position);
  } catch (...) {
    // The pager follows wherever the player ends up.
  }
  --link->seeksInFlight;
  if (stillLatest(*link, token, captured) && link->settings->autoplay.value()) {
    ignoreFailure(player->play());
  }
}

// Appends `sources` while the player still plays the list `signature`;
// the answer says whether it did.
engine::Future<void> append(engine::AudioPlayer* player, std::vector<engine::AudioSource> sources,
                            std::string signature, std::shared_ptr<bool> appended) {
  if (AudioService::currentQueueSignature() != signature) co_return;
  auto appending = player->append(std::move(sources));
  co_await appending;
  *appended = true;
}

// Jobs are made outside the coroutines: lambdas with init-captures made
// inside a coroutine frame are miscompiled by GCC 12.
AudioJob reloadJob(engine::AudioPlayer* player, std::vector<engine::AudioSource> sources, std::vector<Value> playable,
                   std::string signature, int start, std::shared_ptr<PagerLink> link, std::int64_t captured) {
  return [=] { return reload(player, sources, playable, signature, start, link, captured); };
}

AudioJob seekJob(engine::AudioPlayer* player, int position, std::string id, std::shared_ptr<PagerLink> link, int token,
                 std::int64_t captured) {
  return [=] { return seekTo(player, position, id, link, token, captured); };
}

AudioJob appendJob(engine::AudioPlayer* player, std::vector<engine::AudioSource> sources, std::string signature,
                   std::shared_ptr<bool> appended) {
  return [=] { return append(player, sources, signature, appended); };
}

// The quib's id as text; none when it is missing, null or empty.
std::optional<std::string> idOf(const Value& quib) {
  auto id = engine::optionalText(quib["id"]);
  if (id && id->empty()) id.reset();
  return id;
}

class QuibsFeedState final : public ViewState<QuibsFeed> {
 public:
  void initState() override {
    _player = view().player;
    if (view().quibs) _playable = playableQuibs(*view().quibs);
    for (const auto& quib : _playable) _ids.push_back(engine::textOf(quib["id"]));
    _link->current = _link->visible = clampIndex(view().initialIndex, _playable.size());
    _pages = std::make_unique<PageController>(PageControllerOptions{.initialPage = _link->current});
    _order = identityOrder(_playable.size());

    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    _link->onLoaded = [weak](int position) {
      if (auto self = weak.lock(); self && self->mounted()) static_cast<QuibsFeedState&>(*self)._announce(position);
    };

    auto settings = read<PlaybackSettingsController>(context()).shared_from_this();
    _link->settings = settings;
    engine::AudioPlayer* player = _player;
    listenTo(settings->speed, [player, settings] { ignoreFailure(player->setSpeed(settings->speed.value())); });
    own(_player->shuffleModeEnabledStream().listen([this](bool) { _syncPageOrder(); }));
    own(_player->shuffleIndicesStream().listen([this](const std::vector<int>&) { _syncPageOrder(); }));
    own(_player->currentIndexStream().listen([this](const std::optional<int>& index) {
      if (index && *index >= 0) _syncPageToPlayer(*index);
    }));
    // The player may be shuffled already: its present order counts too.
    _syncPageOrder();
  }

  void dispose() override {
    _link->alive = false;
    _link->onLoaded = nullptr;
    _playTimer.cancel();
  }

  ViewRef build(BuildContext& context) override {
    if (_sources.size() != _playable.size() || _sources.empty()) _prepareSources(context);

    ViewRef pages = PageView{.axis = Axis::vertical,
                             .controller = _pages.get(),
                             .onPageChanged = [this](int page) { _onPageChanged(page); },
                             .itemBuilder = [this](BuildContext&, int page) -> ViewRef {
                               const int position = _order[static_cast<std::size_t>(page)];
                               return AudioPlayerWidget{.post = _playable[static_cast<std::size_t>(position)],
                                                        .player = _player,
                                                        .key = _pageKey(position)};
                             },
                             .itemCount = static_cast<int>(_order.size()),
                             .findChildIndex = [this](const Key& key) { return _pageOf(key); },
                             .key = probeKey("quibs_feed.pages")};
    ViewRef watched = NotificationListener<ScrollNotification>{
        .onNotification = [this](const ScrollNotification& n) { return _onScroll(n); }, .child = std::move(pages)};
    if (!view().onRefresh) return watched;
    return Listener{.onPointerDown = [this](const PointerEvent& e) { _pullDown(e); },
                    .onPointerMove = [this](const PointerEvent& e) { _pullMove(e); },
                    .onPointerUp = [this](const PointerEvent& e) { _pullEnd(e); },
                    .onPointerCancel = [this](const PointerEvent& e) { _pullEnd(e); },
                    .behavior = HitTestBehavior::translucent,
                    .child = AppRefresh{.onRefresh = view().onRefresh, .child = std::move(watched), .key = _refresh}};
  }

 private:
  // Runs `action` after the current frame, while the pager is there.
  void afterFrame(std::function<void()> action) {
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([weak, action = std::move(action)](engine::TimePoint) {
      auto self = weak.lock();
      if (self && self->mounted()) action();
    });
  }

  int count() const { return static_cast<int>(_playable.size()); }
  Key _pageKey(int position) const { return QuibsFeed::pageKey(_ids[static_cast<std::size_t>(position)]); }

  std::optional<int> _pageOf(const Key& key) const {
    for (std::size_t page = 0; page < _order.size(); ++page) {
      if (_pageKey(_order[page]) == key) return static_cast<int>(page);
    }
    return std::nullopt;
  }

  std::optional<int> _pageShowing(int position) const {
    const auto at = std::find(_order.begin(), _order.end(), position);
    if (at == _order.end()) return std::nullopt;
    return static_cast<int>(at - _order.begin());
  }

  // One player source per playable quib; the player starts after the frame.
  void _prepareSources(BuildContext& context) {
    if (_sourcesFailed) return;
    std::vector<engine::AudioSource> sources;
    sources.reserve(_playable.size());
    try {
      const engine::Brightness brightness = Theme::of(context).brightness;
      for (const auto& quib : _playable) sources.push_back(quibAudioSource(brightness, quib));
    } catch (const std::exception&) {
      // An address that is no address: the pages show, the queue stays.
      _sourcesFailed = true;
      return;
    }
    _sources = std::move(sources);
    afterFrame([this] { _initPlayer(); });
  }

  void _initPlayer() {
    if (_link->started) return;
    _link->started = true;
    const std::string signature = joined(_ids);
    if (!_player->sequence()->empty() && AudioService::currentQueueSignature() == signature &&
        _player->processingState() != engine::ProcessingState::idle) {
      // The player already plays this list: take it over as it is.
      _link->current = _link->visible = clampIndex(_player->currentIndex().value_or(0), _playable.size());
      AudioService::publishQueue(_playable);
      afterFrame([this] {
        if (!_pages->hasClients()) return;
        _jumpWithoutTurning(_pageShowing(_link->current).value_or(_link->current));
      });
      _announce(_link->current);
      return;
    }
    const auto captured = ++AudioService::generation;
    const int start = clampIndex(_link->visible, _playable.size());
    ignoreFailure(AudioService::enqueue(reloadJob(_player, _sources, _playable, signature, start, _link, captured)));
  }

  void _onPageChanged(int page) {
    if (_reorderJump) return;
    if (page >= count() - kLoadMoreLead) ignoreFailure(_maybeLoadMore());
    // The pager's own turns (following the player) are not the user's.
    if (_turning || page < 0 || page >= count()) return;
    const int position = _order[static_cast<std::size_t>(page)];
    _link->visible = position;
    _announce(position);
    if (position != _link->current) _selectPlaylistIndex(position);
  }

  // The user turned to `position`: that item plays once the latest turn's
  // seek ran.
  void _selectPlaylistIndex(int position) {
    const int token = ++_link->selection;
    _link->current = _link->visible = position;
    auto done = AudioService::enqueue(seekJob(_player, position, _ids[static_cast<std::size_t>(position)], _link,
                                              token, AudioService::generation));
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    done.onComplete([weak, link = _link, token](const engine::Future<void>&) {
      auto self = weak.lock();
      if (!self || !self->mounted() || link->selection != token) return;
      link->settled = token;
      static_cast<QuibsFeedState&>(*self)._syncPageToPlayer(std::nullopt);
    });
  }

  // Follows the player to `index` (its current index when none).
  void _syncPageToPlayer(std::optional<int> index) {
    if (!mounted() || !_pages->hasClients() || _dragging || _link->seeksInFlight > 0 ||
        _link->settled != _link->selection) {
      return;
    }
    const int target = index.value_or(_player->currentIndex().value_or(-1));
    if (target < 0 || target >= count()) return;
    if (!playerHolds(*_player, target, _ids[static_cast<std::size_t>(target)]) || target == _link->current) return;
    _link->current = _link->visible = target;
    if (auto page = _pageShowing(target)) {
      if (_link->settings->speed.value() > 1.0) {
        _jumpWithoutTurning(*page);
      } else {
        _animateWithoutTurning(*page);
      }
    }
    _announce(target);
  }

  void _jumpWithoutTurning(int page) {
    _turning = true;
    _pages->jumpToPage(page);
    _turning = false;
  }

  void _animateWithoutTurning(int page) {
    _turning = true;
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    _pages->animateToPage(page, kTurnDuration).done().onComplete([weak](const engine::Future<void>&) {
      auto self = weak.lock();
      if (self && self->mounted()) static_cast<QuibsFeedState&>(*self)._turning = false;
    });
  }

  // The pages follow the player's shuffle order when it has one entry per
  // quib; the quib on screen stays in view.
  void _syncPageOrder() {
    const std::vector<int>& indices = _player->shuffleIndices();
    std::vector<int> order = identityOrder(_playable.size());
    if (_player->shuffleModeEnabled() && indices.size() == _playable.size() &&
        std::is_permutation(indices.begin(), indices.end(), order.begin())) {
      order = indices;
    }
    if (order == _order) return;
    setState([&] { _order = std::move(order); });
    if (!_pages->hasClients()) return;
    const std::optional<int> page = _pageShowing(_link->visible);
    const std::optional<double> shown = _pages->page();
    if (!page || !shown || static_cast<int>(std::lround(*shown)) == *page) return;
    _reorderJump = true;
    _pages->jumpToPage(*page);
    afterFrame([this] { _reorderJump = false; });
  }

  void _announce(int position) {
    if (position < 0 || position >= count()) return;
    const Value& quib = _playable[static_cast<std::size_t>(position)];
    if (view().onQuibChanged) view().onQuibChanged(quib, position);
    _armPlayTracking(quib);
  }

  // Reports the quib as played once it has been current and playing for
  // 5 s; checks again every 5 s while the player is paused.
  void _armPlayTracking(const Value& quib) {
    _playTimer.cancel();
    const std::optional<std::string> id = idOf(quib);
    if (!id || reportedPlays().contains(*id)) return;
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    _playTimer = engine::Timer::start(kPlayReportDelay, [weak, quib, id = *id] {
      auto self = weak.lock();
      if (self && self->mounted()) static_cast<QuibsFeedState&>(*self)._checkPlay(quib, id);
    });
  }

  void _checkPlay(const Value& quib, const std::string& id) {
    if (reportedPlays().contains(id)) return;
    const int current = _link->current;
    if (current < 0 || current >= count() || idOf(_playable[static_cast<std::size_t>(current)]) != id) return;
    if (!_player->playing()) {
      _armPlayTracking(quib);
      return;
    }
    reportedPlays().insert(id);
    QuibActionsApi(read<ApiHandler>(context())).action(id, "played").onComplete([id](const engine::Future<Value>& sent) {
      if (sent.hasError()) reportedPlays().erase(id);
    });
  }

  engine::Future<void> _maybeLoadMore() {
    if (!view().onLoadMore || _loading) co_return;
    _loading = true;
    std::vector<Value> more;
    try {
      more = co_await whileMounted(view().onLoadMore());
    } catch (...) {
      _loading = false;
      co_return;
    }
    std::vector<Value> fresh;
    std::set<std::string> known(_ids.begin(), _ids.end());
    for (const Value& quib : playableQuibs(more)) {
      if (known.insert(engine::textOf(quib["id"])).second) fresh.push_back(quib);
    }
    if (fresh.empty()) {
      _loading = false;
      co_return;
    }
    std::vector<engine::AudioSource> sources;
    try {
      const engine::Brightness brightness = Theme::of(context()).brightness;
      for (const auto& quib : fresh) sources.push_back(quibAudioSource(brightness, quib));
    } catch (const std::exception&) {
      _loading = false;
      co_return;
    }
    auto appended = std::make_shared<bool>(false);
    try {
      co_await whileMounted(AudioService::enqueue(appendJob(_player, sources, joined(_ids), appended)));
    } catch (...) {
      _loading = false;
      co_return;
    }
    setState([&] {
      for (std::size_t i = 0; i < fresh.size(); ++i) {
        _order.push_back(count());
        _ids.push_back(engine::textOf(fresh[i]["id"]));
        _playable.push_back(fresh[i]);
        _sources.push_back(sources[i]);
      }
    });
    if (*appended) {
      AudioService::queueSignature = joined(_ids);
      AudioService::publishQueue(_playable);
    }
    _loading = false;
  }

  bool _onScroll(const ScrollNotification& notification) {
    if (notification.depth > 0 && notification.metrics.axis == Axis::vertical &&
        notification.metrics.pixels - notification.metrics.minScrollExtent > kNestedScrollSlack) {
      _nestedScroll = true;
    }
    if (const auto* start = dynamic_cast<const ScrollStartNotification*>(&notification)) {
      if (start->dragDetails) _dragging = true;
    } else if (dynamic_cast<const ScrollEndNotification*>(&notification)) {
      _dragging = false;
      afterFrame([this] { _syncPageToPlayer(std::nullopt); });
    }
    return false;
  }

  void _pullDown(const PointerEvent& event) {
    if (_pullPointer) return;
    _pullPointer = event.pointer;
    _pullStart = event.position;
    _pullTriggered = false;
    _nestedScroll = false;
  }

  void _pullMove(const PointerEvent& event) {
    if (_pullPointer != event.pointer || _pullTriggered || _nestedScroll) return;
    const Offset moved = event.position - *_pullStart;
    if (moved.y < kPullDistance || std::abs(moved.y) < 2 * std::abs(moved.x)) return;
    const std::optional<double> page = _pages->hasClients() ? _pages->page() : std::nullopt;
    if (!page || *page > kFirstPageSlack) return;
    _pullTriggered = true;
    if (auto* refresh = _refresh.currentState()) ignoreFailure(refresh->show());
  }

  void _pullEnd(const PointerEvent& event) {
    if (_pullPointer != event.pointer) return;
    _pullPointer.reset();
    _pullStart.reset();
  }

  engine::AudioPlayer* _player = nullptr;
  // The playable quibs, their ids as text, and their sources.
  std::vector<Value> _playable;
  std::vector<std::string> _ids;
  std::vector<engine::AudioSource> _sources;
  bool _sourcesFailed = false;
  // Page k shows the quib at position _order[k].
  std::vector<int> _order;
  std::unique_ptr<PageController> _pages;
  std::shared_ptr<PagerLink> _link = std::make_shared<PagerLink>();
  bool _loading = false;
  bool _dragging = false;
  bool _reorderJump = false;
  // The pager turns itself to follow the player.
  bool _turning = false;
  engine::Timer _playTimer;
  GlobalKey<RefreshIndicatorState> _refresh;
  std::optional<int> _pullPointer;
  std::optional<Offset> _pullStart;
  bool _pullTriggered = false;
  bool _nestedScroll = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> QuibsFeed::createState() const { return std::make_shared<QuibsFeedState>(); }

Key QuibsFeed::pageKey(const std::string& id) { return probeKey("quibs_feed.page", id); }

void QuibsFeed::resetPlayReportsForTesting() { reportedPlays().clear(); }

}  // namespace quibs
