#include "player/quibs_feed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
#include "services/settings/app_config.h"
#include "services/settings/playback_settings_controller.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/listener.h"
#include "toolkit/input/pointer_event.h"
#include "toolkit/navigation/modal_route.h"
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
  // The run's audio service, whose chain runs the jobs (it outlives them).
  AudioService* audio = nullptr;
  // audio->generation of the pager's own load (or of the queue it
  // took over): a newer one means another list replaced it.
  std::int64_t generation = -1;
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
  const auto moved = [audio = link->audio, captured] { return audio->generation != captured; };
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

  link->audio->queueSignature = std::move(signature);
  link->audio->publishQueue(playable);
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
  return link.alive && link.selection == token && link.audio->generation == captured;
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
engine::Future<void> append(AudioService* audio, engine::AudioPlayer* player, std::vector<engine::AudioSource> sources,
                            std::string signature, std::shared_ptr<bool> appended) {
  if (audio->currentQueueSignature() != signature) co_return;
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

AudioJob appendJob(AudioService* audio, engine::AudioPlayer* player, std::vector<engine::AudioSource> sources,
                   std::string signature, std::shared_ptr<bool> appended) {
  return [=] { return append(audio, player, sources, signature, appended); };
}

// One player source per quib; a playable quib always makes one.
std::vector<engine::AudioSource> sourcesOf(const AppConfig& config, engine::Brightness brightness,
                                           const std::vector<Value>& quibs) {
  std::vector<engine::AudioSource> sources;
  sources.reserve(quibs.size());
  for (const auto& quib : quibs) sources.push_back(quibAudioSource(config, brightness, quib));
  return sources;
}

// Which way a key turns the pages: Down and Page Down to the next, Up and
// Page Up to the previous; 0 for any other key.
int turnOf(const KeyEvent& event) {
  if (event.phase == KeyPhase::up || (event.modifiers & (Modifiers::control | Modifiers::alt | Modifiers::meta)) != 0) {
    return 0;
  }
  if (event.key == Keys::arrowDown || event.key == Keys::pageDown) return 1;
  if (event.key == Keys::arrowUp || event.key == Keys::pageUp) return -1;
  return 0;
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
    player_ = view().player;
    audio_ = &read<AudioService>(context());
    link_->audio = audio_;
    if (view().quibs) playable_ = playableQuibs(*view().quibs);
    for (const auto& quib : playable_) ids_.push_back(engine::textOf(quib["id"]));
    link_->current = link_->visible = clampIndex(view().initialIndex, playable_.size());
    pages_ = std::make_unique<PageController>(PageControllerOptions{.initialPage = link_->current});
    order_ = identityOrder(playable_.size());
    // Taken by the pager itself; Tab goes through the page's controls.
    keys_.setSkipTraversal(true);

    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    link_->onLoaded = [weak](int position) {
      if (auto self = weak.lock(); self && self->mounted()) static_cast<QuibsFeedState&>(*self).announce(position);
    };

    auto settings = read<PlaybackSettingsController>(context()).shared_from_this();
    link_->settings = settings;
    engine::AudioPlayer* player = player_;
    listenTo(settings->speed, [player, settings] { ignoreFailure(player->setSpeed(settings->speed.value())); });
    own(player_->shuffleModeEnabledStream().listen([this](bool) { syncPageOrder(); }));
    own(player_->shuffleIndicesStream().listen([this](const std::vector<int>&) { syncPageOrder(); }));
    own(player_->currentIndexStream().listen([this](const std::optional<int>& index) {
      if (index && *index >= 0) syncPageToPlayer(*index);
    }));
    // The player may be shuffled already: its present order counts too.
    syncPageOrder();
  }

  void didChangeDependencies() override {
    // On top again (a sheet or a page above went): the keys come back to
    // the pager, and when a list of that page or sheet took the player
    // meanwhile, this one plays again from the page shown.
    const bool onTop = ModalRoute::isOnTop(context());
    if (onTop && !onTop_) {
      keys_.requestFocus();
      reclaimPlayer();
    }
    onTop_ = onTop;
  }

  void dispose() override {
    link_->alive = false;
    link_->onLoaded = nullptr;
    playTimer_.cancel();
  }

  ViewRef build(BuildContext& context) override {
    if (sources_.size() != playable_.size() || sources_.empty()) prepareSources(context);

    ViewRef pages = PageView{.axis = Axis::vertical,
                             .controller = pages_.get(),
                             .physics = {.mouseDrag = MouseDrag::scrolls},
                             .onPageChanged = [this](int page) { onPageChanged(page); },
                             .itemBuilder = [this](BuildContext&, int page) -> ViewRef {
                               const int position = order_[static_cast<std::size_t>(page)];
                               return AudioPlayerWidget{.post = playable_[static_cast<std::size_t>(position)],
                                                        .player = player_,
                                                        .key = pageKey(position)};
                             },
                             .itemCount = static_cast<int>(order_.size()),
                             .findChildIndex = [this](const Key& key) { return pageOf(key); },
                             .key = probeKey("quibs_feed.pages")};
    ViewRef watched = Focus{
        .focusNode = &keys_,
        .onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return onKey(event); },
        .child = NotificationListener<ScrollNotification>{
            .onNotification = [this](const ScrollNotification& n) { return onScroll(n); }, .child = std::move(pages)}};
    if (!view().onRefresh) return watched;
    return Listener{.onPointerDown = [this](const PointerEvent& e) { pullDown(e); },
                    .onPointerMove = [this](const PointerEvent& e) { pullMove(e); },
                    .onPointerUp = [this](const PointerEvent& e) { pullEnd(e); },
                    .onPointerCancel = [this](const PointerEvent& e) { pullEnd(e); },
                    .behavior = HitTestBehavior::translucent,
                    .child = AppRefresh{.onRefresh = view().onRefresh, .child = std::move(watched), .key = refresh_}};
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

  int count() const { return static_cast<int>(playable_.size()); }
  Key pageKey(int position) const { return QuibsFeed::pageKey(ids_[static_cast<std::size_t>(position)]); }

  std::optional<int> pageOf(const Key& key) const {
    for (std::size_t page = 0; page < order_.size(); ++page) {
      if (pageKey(order_[page]) == key) return static_cast<int>(page);
    }
    return std::nullopt;
  }

  std::optional<int> pageShowing(int position) const {
    const auto at = std::find(order_.begin(), order_.end(), position);
    if (at == order_.end()) return std::nullopt;
    return static_cast<int>(at - order_.begin());
  }

  // One player source per playable quib; the player starts after the frame,
  // then the pictures of the pages next to the first one load.
  void prepareSources(BuildContext& context) {
    sources_ = sourcesOf(read<AppConfig>(context), Theme::of(context).brightness, playable_);
    afterFrame([this] {
      initPlayer();
      preloadNeighbours(pages_->hasClients() ? static_cast<int>(std::lround(pages_->page().value_or(0))) : 0);
    });
  }

  // Pages are built only as they come into view: the pictures of the pages
  // on either side of `page` load ahead, so that a turn slides in a page
  // that shows them rather than its bare page colour.
  void preloadNeighbours(int page) {
    for (const int next : {page - 1, page + 1}) {
      if (next >= 0 && next < count()) {
        preloadPagePictures(context(), playable_[static_cast<std::size_t>(order_[static_cast<std::size_t>(next)])]);
      }
    }
  }

  void initPlayer() {
    if (link_->started) return;
    link_->started = true;
    const std::string signature = joined(ids_);
    if (!player_->sequence()->empty() && audio_->currentQueueSignature() == signature &&
        player_->processingState() != engine::ProcessingState::idle) {
      // The player already plays this list: take it over as it is.
      link_->generation = audio_->generation;
      link_->current = link_->visible = clampIndex(player_->currentIndex().value_or(0), playable_.size());
      audio_->publishQueue(playable_);
      afterFrame([this] {
        if (!pages_->hasClients()) return;
        jumpWithoutTurning(pageShowing(link_->current).value_or(link_->current));
      });
      announce(link_->current);
      return;
    }
    const auto captured = ++audio_->generation;
    link_->generation = captured;
    const int start = clampIndex(link_->visible, playable_.size());
    ignoreFailure(audio_->enqueue(reloadJob(player_, sources_, playable_, signature, start, link_, captured)));
  }

  // Another list replaced this one in the player after the pager started
  // it (not its own load still on the chain), or its start gave up: the
  // player starts again on this list, as a new pager's would.
  void reclaimPlayer() {
    if (link_->generation < 0) return;  // the first start follows the first frame
    const bool replaced = audio_->generation != link_->generation && audio_->currentQueueSignature() != joined(ids_);
    if (link_->started && !replaced) return;
    link_->started = false;
    initPlayer();
  }

  KeyEventResult onKey(const KeyEvent& event) {
    const int turn = turnOf(event);
    if (turn == 0) return KeyEventResult::ignored;
    const std::optional<double> shown = pages_->hasClients() ? pages_->page() : std::nullopt;
    const int page = shown ? static_cast<int>(std::lround(*shown)) + turn : -1;
    // As a swipe does: the page change moves the player.
    if (page >= 0 && page < count()) (void)pages_->animateToPage(page, kTurnDuration);
    return KeyEventResult::handled;
  }

  void onPageChanged(int page) {
    preloadNeighbours(page);
    if (reorderJump_) return;
    if (page >= count() - kLoadMoreLead) ignoreFailure(maybeLoadMore());
    // The pager's own turns (following the player) are not the user's.
    if (turning_ || page < 0 || page >= count()) return;
    const int position = order_[static_cast<std::size_t>(page)];
    link_->visible = position;
    announce(position);
    if (position != link_->current) selectPlaylistIndex(position);
  }

  // The user turned to `position`: that item plays once the latest turn's
  // seek ran.
  void selectPlaylistIndex(int position) {
    const int token = ++link_->selection;
    link_->current = link_->visible = position;
    auto done = audio_->enqueue(
        seekJob(player_, position, ids_[static_cast<std::size_t>(position)], link_, token, audio_->generation));
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    done.onComplete([weak, link = link_, token](const engine::Future<void>&) {
      auto self = weak.lock();
      if (!self || !self->mounted() || link->selection != token) return;
      link->settled = token;
      static_cast<QuibsFeedState&>(*self).syncPageToPlayer(std::nullopt);
    });
  }

  // Follows the player to `index` (its current index when none).
  void syncPageToPlayer(std::optional<int> index) {
    if (!mounted() || !pages_->hasClients() || dragging_ || link_->seeksInFlight > 0 ||
        link_->settled != link_->selection) {
      return;
    }
    const int target = index.value_or(player_->currentIndex().value_or(-1));
    if (target < 0 || target >= count()) return;
    if (!playerHolds(*player_, target, ids_[static_cast<std::size_t>(target)]) || target == link_->current) return;
    link_->current = link_->visible = target;
    if (auto page = pageShowing(target)) {
      if (link_->settings->speed.value() > 1.0) {
        jumpWithoutTurning(*page);
      } else {
        animateWithoutTurning(*page);
      }
    }
    announce(target);
  }

  void jumpWithoutTurning(int page) {
    turning_ = true;
    pages_->jumpToPage(page);
    turning_ = false;
  }

  void animateWithoutTurning(int page) {
    turning_ = true;
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    pages_->animateToPage(page, kTurnDuration).done().onComplete([weak](const engine::Future<void>&) {
      auto self = weak.lock();
      if (self && self->mounted()) static_cast<QuibsFeedState&>(*self).turning_ = false;
    });
  }

  // The pages follow the player's shuffle order when it has one entry per
  // quib; the quib on screen stays in view.
  void syncPageOrder() {
    const std::vector<int>& indices = player_->shuffleIndices();
    // Quibs being appended reach the player's order before their pages
    // exist: the pages follow once they are there.
    if (loading_ && player_->shuffleModeEnabled() && indices.size() > playable_.size()) return;
    std::vector<int> order = identityOrder(playable_.size());
    if (player_->shuffleModeEnabled() && indices.size() == playable_.size() &&
        std::is_permutation(indices.begin(), indices.end(), order.begin())) {
      order = indices;
    }
    if (order == order_) return;
    setState([&] { order_ = std::move(order); });
    if (!pages_->hasClients()) return;
    const std::optional<int> page = pageShowing(link_->visible);
    const std::optional<double> shown = pages_->page();
    if (!page || !shown || static_cast<int>(std::lround(*shown)) == *page) return;
    reorderJump_ = true;
    pages_->jumpToPage(*page);
    afterFrame([this] { reorderJump_ = false; });
  }

  void announce(int position) {
    if (position < 0 || position >= count()) return;
    const Value& quib = playable_[static_cast<std::size_t>(position)];
    if (view().onQuibChanged) view().onQuibChanged(quib, position);
    armPlayTracking(quib);
  }

  // Reports the quib as played once it has been current and playing for
  // 5 s; checks again every 5 s while the player is paused.
  void armPlayTracking(const Value& quib) {
    playTimer_.cancel();
    const std::optional<std::string> id = idOf(quib);
    if (!id || audio_->reportedPlays.contains(*id)) return;
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    playTimer_ = engine::Timer::start(kPlayReportDelay, [weak, quib, id = *id] {
      auto self = weak.lock();
      if (self && self->mounted()) static_cast<QuibsFeedState&>(*self).checkPlay(quib, id);
    });
  }

  void checkPlay(const Value& quib, const std::string& id) {
    if (audio_->reportedPlays.contains(id)) return;
    const int current = link_->current;
    if (current < 0 || current >= count() || idOf(playable_[static_cast<std::size_t>(current)]) != id) return;
    if (!player_->playing()) {
      armPlayTracking(quib);
      return;
    }
    audio_->reportedPlays.insert(id);
    QuibActionsApi(read<ApiHandler>(context()))
        .action(id, "played")
        .onComplete([audio = audio_->shared_from_this(), id](const engine::Future<Value>& sent) {
          if (sent.hasError()) audio->reportedPlays.erase(id);
        });
  }

  engine::Future<void> maybeLoadMore() {
    if (!view().onLoadMore || loading_) co_return;
    loading_ = true;
    std::vector<Value> more;
    try {
      more = co_await whileMounted(view().onLoadMore());
    } catch (...) {
      loading_ = false;
      co_return;
    }
    std::vector<Value> fresh;
    std::set<std::string> known(ids_.begin(), ids_.end());
    for (const Value& quib : playableQuibs(more)) {
      if (known.insert(engine::textOf(quib["id"])).second) fresh.push_back(quib);
    }
    if (fresh.empty()) {
      loading_ = false;
      co_return;
    }
    const std::vector<engine::AudioSource> sources =
        sourcesOf(read<AppConfig>(context()), Theme::of(context()).brightness, fresh);
    auto appended = std::make_shared<bool>(false);
    try {
      co_await whileMounted(audio_->enqueue(appendJob(audio_, player_, sources, joined(ids_), appended)));
    } catch (...) {
      loading_ = false;
      co_return;
    }
    setState([&] {
      for (std::size_t i = 0; i < fresh.size(); ++i) {
        order_.push_back(count());
        ids_.push_back(engine::textOf(fresh[i]["id"]));
        playable_.push_back(fresh[i]);
        sources_.push_back(sources[i]);
      }
    });
    if (*appended) {
      audio_->queueSignature = joined(ids_);
      audio_->publishQueue(playable_);
    }
    loading_ = false;
    // The player's order has an entry per page again.
    syncPageOrder();
  }

  bool onScroll(const ScrollNotification& notification) {
    if (notification.depth > 0 && notification.metrics.axis == Axis::vertical &&
        notification.metrics.pixels - notification.metrics.minScrollExtent > kNestedScrollSlack) {
      nestedScroll_ = true;
    }
    if (const auto* start = dynamic_cast<const ScrollStartNotification*>(&notification)) {
      if (start->dragDetails) dragging_ = true;
    } else if (dynamic_cast<const ScrollEndNotification*>(&notification)) {
      dragging_ = false;
      afterFrame([this] { syncPageToPlayer(std::nullopt); });
    }
    return false;
  }

  void pullDown(const PointerEvent& event) {
    if (pullPointer_) return;
    pullPointer_ = event.pointer;
    pullStart_ = event.position;
    pullTriggered_ = false;
    nestedScroll_ = false;
  }

  void pullMove(const PointerEvent& event) {
    if (pullPointer_ != event.pointer || pullTriggered_ || nestedScroll_) return;
    const Offset moved = event.position - *pullStart_;
    if (moved.y < kPullDistance || std::abs(moved.y) < 2 * std::abs(moved.x)) return;
    const std::optional<double> page = pages_->hasClients() ? pages_->page() : std::nullopt;
    if (!page || *page > kFirstPageSlack) return;
    pullTriggered_ = true;
    if (auto* refresh = refresh_.currentState()) ignoreFailure(refresh->show());
  }

  void pullEnd(const PointerEvent& event) {
    if (pullPointer_ != event.pointer) return;
    pullPointer_.reset();
    pullStart_.reset();
  }

  engine::AudioPlayer* player_ = nullptr;
  // The run's, from AppScope.
  AudioService* audio_ = nullptr;
  // The playable quibs, their ids as text, and their sources.
  std::vector<Value> playable_;
  std::vector<std::string> ids_;
  std::vector<engine::AudioSource> sources_;
  // Page k shows the quib at position order_[k].
  std::vector<int> order_;
  std::unique_ptr<PageController> pages_;
  std::shared_ptr<PagerLink> link_ = std::make_shared<PagerLink>();
  bool loading_ = false;
  bool dragging_ = false;
  bool reorderJump_ = false;
  // The pager turns itself to follow the player.
  bool turning_ = false;
  engine::Timer playTimer_;
  GlobalKey<RefreshIndicatorState> refresh_;
  std::optional<int> pullPointer_;
  std::optional<Offset> pullStart_;
  bool pullTriggered_ = false;
  bool nestedScroll_ = false;
  // Down, Up, Page Down and Page Up turn the pages; the player page above
  // takes its own keys first.
  FocusNode keys_{"quibs feed"};
  bool onTop_ = false;
};

}  // namespace

std::shared_ptr<ViewStateBase> QuibsFeed::createState() const { return std::make_shared<QuibsFeedState>(); }

Key QuibsFeed::pageKey(const std::string& id) { return probeKey("quibs_feed.page", id); }

}  // namespace quibs
