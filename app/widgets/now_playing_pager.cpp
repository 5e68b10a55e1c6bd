/*
 * Builds the now-playing pager, a vertical PageView with one QueuePage per playable record, and
 * keeps it in step with the shared audio player in both directions. After the first frame the
 * state either adopts a player that already holds the same id list or queues a reload job on
 * AudioService's chain. Each user turn queues a seek job, and the player's index changes turn the
 * pages back. The state and its queued jobs share a PagerLink, because jobs may run after the
 * pager is gone. They compare AudioService::generation and the link's selection token to drop work
 * that a newer reload or turn has replaced, while a _turning flag keeps programmatic turns from
 * being read as the user's.
 */
#include "widgets/now_playing_pager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/forward_only_shuffle_order.h"
#include "core/audio/ignore_failure.h"
#include "core/audio/playback_settings_controller.h"
#include "core/config/app_config.h"
#include "core/media/quib_audio_source.h"
#include "core/utils/text.h"
#include "engine/audio/audio_player.h"
#include "engine/value/readers.h"
#include "theme/style.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/l10n/content_direction.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/scroll/page_controller.h"
#include "toolkit/scroll/page_view.h"
#include "toolkit/scroll/scroll_notification.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"
#include "widgets/player/background_artwork.h"
#include "widgets/player/controls.h"
#include "widgets/player/player_seek_bar.h"
#include "widgets/player/scrolling_title.h"
#include "widgets/probe_key.h"

namespace quibs {

using namespace toolkit;
using engine::Value;

namespace {

// Length of the animated turn made when the player moves by itself at speeds up to 1.0.
constexpr engine::Duration kTurnDuration = std::chrono::milliseconds(300);
// Pages are laid out for a 390-wide column, scaled within these bounds.
constexpr double kDesignSide = 390;
// Example: a 390×844 column gives 390/390 = 1.0, while a 1280×720 window gives 720/390 ≈ 1.85,
// clamped to 1.6.
constexpr double kMinScale = 0.8;
constexpr double kMaxScale = 1.6;
// Upper bound of the page column's width in logical pixels, whatever the scale.
constexpr double kContentWidth = 480;

// What the pager and the jobs it queued on the chain share: the jobs run
// later, maybe after the pager has gone.
struct PagerLink {
  // Read by jobs before they write positions back, and cleared by dispose.
  bool alive = true;
  // The position the pager takes to be the player's current item.
  int current = 0;
  // The position of the page the user sees.
  int visible = 0;
  // The latest page turn, and the latest one whose seek has ended.
  int selection = 0;
  // settled lags selection while the latest turn's seek is still queued or running;
  // _syncPageToPlayer waits until they match, so the player's own moves do not undo a fresh turn.
  int settled = 0;
  // While above zero, index changes reported by the player are not followed.
  int seeksInFlight = 0;
};

// Example: 7 with 5 items gives 4, and -2 gives 0; an empty list yields 0, so callers still
// range-check before indexing.
int clampIndex(int index, std::size_t count) {
  if (count == 0) return 0;
  return std::clamp(index, 0, static_cast<int>(count) - 1);
}

// The player holds the record with `id` at `position`.
bool playerHolds(const engine::AudioPlayer& player, int position, const std::string& id) {
  const auto& sequence = *player.sequence();
  if (position < 0 || position >= static_cast<int>(sequence.size())) return false;
  const auto& tag = sequence[static_cast<std::size_t>(position)].tag;
  // An item without a tag never matches; comparing the id as well as the position stops work on a
  // player that now holds another list of the same length.
  return tag && tag->id == id;
}

// `captured` is the generation this reload was queued under. Any later bump of
// AudioService::generation makes moved() true, and the job returns at its next check, before it
// writes the signature or publishes.
engine::Future<void> reload(engine::AudioPlayer* player, std::vector<engine::AudioSource> sources,
                            std::vector<Value> playable, std::string signature, int start,
                            std::shared_ptr<PagerLink> link, std::int64_t captured) {
  const auto moved = [captured] { return AudioService::generation != captured; };
  if (moved()) co_return;
  try {
    co_await player->stop();
  } catch (...) {
    // The load below replaces whatever the stop left.
  }
  if (moved()) co_return;
  // Stays false when load throws, so only a finished, still-current load is published.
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
  if (!loaded || moved()) co_return;

  // Written only after such a load, so the signature and the published list describe the queue the
  // player now holds.
  AudioService::queueSignature = std::move(signature);
  AudioService::publishQueue(playable);
  if (link->alive && !playable.empty()) {
    // The user may have turned pages while the queue loaded.
    const int visible = clampIndex(link->visible, playable.size());
    // Example: the load started at page 2 and the user swiped to page 4 meanwhile; visible is 4,
    // so the player seeks to item 4 at time zero.
    if (visible != start) {
      try {
        co_await player->seek(engine::Duration::zero(), visible);
      } catch (...) {
        // The player stays on the start item; the page shows the other.
      }
    }
    // Turns made during the load are covered by the seek above, so settled catches up with
    // selection and the pager may follow the player again.
    link->settled = link->selection;
    link->current = visible;
  }
  // These settings steps run even when the pager is gone, since they only touch the player.
  auto settings = PlaybackSettingsController::instance();
  co_await player->setSpeed(settings->speed.value());
  const bool shuffle = settings->shuffle.value();
  // With shuffle on the order is reshuffled first, then the mode enabled; with it off only the
  // mode is switched off.
  if (shuffle) co_await player->shuffle();
  co_await player->setShuffleModeEnabled(shuffle);
  // Play is not awaited; its failure is ignored and the job ends at once.
  if (settings->autoplay.value()) ignoreFailure(player->play());
}

// The pager is there, `token` is its latest turn and nothing replaced the
// queue since.
bool stillLatest(const PagerLink& link, int token, std::int64_t captured) {
  return link.alive && link.selection == token && AudioService::generation == captured;
}

engine::Future<void> seekTo(engine::AudioPlayer* player, int position, std::string id, std::shared_ptr<PagerLink> link,
                            int token, std::int64_t captured) {
  // Skips when a newer turn or reload came first, or the player no longer holds the record `id` at
  // `position`.
  if (!stillLatest(*link, token, captured) || !playerHolds(*player, position, id)) co_return;
  // Counted while the seek runs so _syncPageToPlayer ignores the index changes it causes.
  ++link->seeksInFlight;
  try {
    co_await player->seek(engine::Duration::zero(), position);
  } catch (...) {
    // The pager follows wherever the player ends up.
  }
  --link->seeksInFlight;
  // Rechecked after the await: a turn made during the seek takes autoplay over, so only the latest
  // page starts playing.
  if (stillLatest(*link, token, captured) && PlaybackSettingsController::instance()->autoplay.value()) {
    ignoreFailure(player->play());
  }
}

// Jobs are made outside the coroutines: lambdas with init-captures made
// inside a coroutine frame are miscompiled by GCC 12.
AudioJob reloadJob(engine::AudioPlayer* player, std::vector<engine::AudioSource> sources, std::vector<Value> playable,
                   std::string signature, int start, std::shared_ptr<PagerLink> link, std::int64_t captured) {
  // Copies every argument into the job by value; each run starts a fresh coroutine, and the copied
  // link keeps the PagerLink alive as long as the job exists.
  return [=] { return reload(player, sources, playable, signature, start, link, captured); };
}

AudioJob seekJob(engine::AudioPlayer* player, int position, std::string id, std::shared_ptr<PagerLink> link, int token,
                 std::int64_t captured) {
  return [=] { return seekTo(player, position, id, link, token, captured); };
}

// One record's page: its blurred cover behind its cover picture, title,
// author, the seek bar and the controls of the shared player.
struct QueuePage : StatelessView {
  Value quib;
  engine::AudioPlayer* player = nullptr;
  Key key;

  ViewRef build(BuildContext&) const {
    // A blank or whitespace-only artwork path counts as none, so the fallback cover is shown.
    auto artwork = engine::optionalText(quib["artwork_url"]);
    if (artwork && trimWhitespace(*artwork).empty()) artwork.reset();
    return Stack{.fit = StackFit::expand,
                 .children = {
                     BackgroundArtwork{.artworkUrl = artwork},
                     SafeArea{.child = LayoutBuilder{.builder = [this, artwork](BuildContext& inner,
                                                                                const BoxConstraints& box) {
                                return content(inner, box, artwork);
                              }}},
                 }};
  }

 private:
  ViewRef content(BuildContext& context, const BoxConstraints& box, const std::optional<std::string>& artwork) const {
    const double s = std::clamp(std::min(box.maxWidth, box.maxHeight) / kDesignSide, kMinScale, kMaxScale);
    const double margin = 16 * s;
    // Example at 390×844 and s = 1: margin 16, width min(358, 480) = 358, side min(358, 844 - 250)
    // = 358.
    const double width = std::min(box.maxWidth - 2 * margin, kContentWidth);
    // The cover takes what the texts and controls leave, at most the width.
    const double side = std::max(0.0, std::min(width, box.maxHeight - 250 * s));
    const Color ink = Theme::of(context).colorScheme.secondary;
    const std::string author = authorOf(quib["user"]);
    const TextDirection ambient = Directionality::of(context);

    std::vector<ViewRef> column = {
        cover(context, artwork, side),
        SizedBox{.height = 20 * s},
        scrollingTitle(context, engine::textOrEmpty(quib["title"]), s),
    };
    if (!author.empty()) {
      column.push_back(SizedBox{.height = 4 * s});
      column.push_back(Text{.text = author,
                            .style = {.color = ink.withOpacity(0.7), .fontSize = 14 * s, .fontWeight = FontWeight::w600},
                            .textAlign = TextAlign::center,
                            .maxLines = 1,
                            .overflow = TextOverflow::ellipsis,
                            .textDirection = contentDirection(author).value_or(ambient)});
    }
    column.push_back(SizedBox{.height = 16 * s});
    column.push_back(PlayerSeekBar{.player = player, .scale = s, .thumbRadius = 10 * s});
    column.push_back(SizedBox{.height = 12 * s});
    column.push_back(Controls{.player = player, .scale = s});
    // Clamped at zero so a box narrower than the two margins still lays out.
    return Center{.child = SizedBox{.width = std::max(0.0, width),
                                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                                    .crossAxisAlignment = CrossAxisAlignment::center,
                                                    .children = std::move(column)}}};
  }

  static ViewRef cover(BuildContext& context, const std::optional<std::string>& artwork, double side) {
    const Brightness brightness = Theme::of(context).brightness;
    const std::string fallback = defaultArtworkAsset(brightness);
    // Decodes at the physical pixel size, e.g. side 358 at ratio 3 gives 1074, not at the image's
    // full resolution.
    const int decode = static_cast<int>(std::ceil(side * MediaQuery::of(context).devicePixelRatio));
    auto asset = [fallback, side, decode](BuildContext&) -> ViewRef {
      return Image{.source = engine::ImageSource::asset(fallback),
                   .width = side,
                   .height = side,
                   .fit = BoxFit::cover,
                   .cacheWidth = decode};
    };
    // The artwork path is appended to the API base address; a network cover that fails to load
    // falls back to the same bundled asset as a missing one.
    ViewRef picture = artwork ? ViewRef(Image{.source = engine::ImageSource::network(AppConfig::apiBaseUrl() + *artwork),
                                              .width = side,
                                              .height = side,
                                              .fit = BoxFit::cover,
                                              .cacheWidth = decode,
                                              .errorBuilder = [asset](BuildContext& c, std::exception_ptr) {
                                                return asset(c);
                                              }})
                              : asset(context);
    // The shadow sits on the unclipped box and the picture is clipped to the same radius, so the
    // clip does not cut the shadow off.
    return SizedBox{.width = side,
                    .height = side,
                    .child = DecoratedBox{.decoration = {.borderRadius = AppStyle::borderL,
                                                         .boxShadow = AppStyle::floatingShadow(brightness)},
                                          .child = ClipRRect{.borderRadius = AppStyle::borderL, .child = picture}}};
  }

  // The author's name as lists show it: the display name (even empty),
  // else the user name.
  static std::string authorOf(const Value& user) {
    if (auto name = engine::optionalText(user["display_name"])) return *name;
    return engine::textOrEmpty(user["username"]);
  }
};

class NowPlayingPagerState final : public ViewState<NowPlayingPager> {
 public:
  void initState() override {
    _player = view().player;
    // A null list leaves _playable empty, giving a pager with no pages.
    if (view().quibs) _playable = playableQuibs(*view().quibs);
    // _ids runs parallel to _playable: the same index names the same record in pages, keys, seeks
    // and the signature.
    for (const auto& quib : _playable) _ids.push_back(engine::textOf(quib["id"]));
    _link->current = _link->visible = clampIndex(view().initialIndex, _playable.size());
    // The controller starts on the same clamped index, so the first frame shows that page before
    // the player is bound.
    _pages = std::make_unique<PageController>(PageControllerOptions{.initialPage = _link->current});

    auto settings = PlaybackSettingsController::instance();
    engine::AudioPlayer* player = _player;
    // Each change of the speed setting is pushed to the player; a failed set is ignored.
    listenTo(settings->speed, [player, settings] { ignoreFailure(player->setSpeed(settings->speed.value())); });
    own(_player->currentIndexStream().listen([this](const std::optional<int>& index) {
      // A report without an index is ignored.
      if (index) _syncPageToPlayer(*index);
    }));
    // Deferred past the first frame; the adopt path defers its turn by one more frame so the
    // PageView has clients.
    afterFrame([this] { _initPlayer(); });
  }

  // Queued jobs still run after this, and the player keeps its queue.
  void dispose() override { _link->alive = false; }

  ViewRef build(BuildContext&) override {
    return NotificationListener<ScrollNotification>{
        .onNotification = [this](const ScrollNotification& n) { return _onScroll(n); },
        .child = PageView{.axis = Axis::vertical,
                          .controller = _pages.get(),
                          .onPageChanged = [this](int page) { _onPageChanged(page); },
                          .itemBuilder = [this](BuildContext&, int index) -> ViewRef {
                            // index stays below itemCount, so the lookup is in range.
                            const Value& quib = _playable[static_cast<std::size_t>(index)];
                            return QueuePage{.quib = quib, .player = _player, .key = probeKey("now_playing.page", _ids[index])};
                          },
                          .itemCount = static_cast<int>(_playable.size()),
                          .key = probeKey("now_playing.pager")}};
  }

 private:
  // Runs `action` after the current frame, while the pager is there.
  void afterFrame(std::function<void()> action) {
    // A weak pointer, so a callback for a pager that has gone does nothing.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::instance().scheduler().addPostFrameCallback([weak, action = std::move(action)](engine::TimePoint) {
      auto self = weak.lock();
      if (self && self->mounted()) action();
    });
  }

  // Joins the ids with commas in page order: ids a, b, c give "a,b,c", and no records give "".
  std::string listSignature() const {
    std::string signature;
    for (std::size_t i = 0; i < _ids.size(); ++i) {
      if (i > 0) signature += ',';
      signature += _ids[i];
    }
    return signature;
  }

  void _initPlayer() {
    // Binding happens once even if afterFrame fires again.
    if (_started) return;
    _started = true;
    const std::string signature = listSignature();
    // Adoption also needs a non-empty sequence and a player that is not idle, so an idle player
    // holding the same list is reloaded.
    if (!_player->sequence()->empty() && AudioService::currentQueueSignature() == signature &&
        _player->processingState() != engine::ProcessingState::idle) {
      // The player already plays this list: take it over as it is.
      _link->current = _link->visible = clampIndex(_player->currentIndex().value_or(0), _playable.size());
      AudioService::publishQueue(_playable);
      afterFrame([this] { turnTo(_link->current, Turn::jump); });
      return;
    }
    std::vector<engine::AudioSource> sources;
    sources.reserve(_playable.size());
    try {
      const engine::Brightness brightness = Theme::of(context()).brightness;
      // Sources are built before the generation bump, so a failure here leaves any job already
      // queued current.
      for (const auto& quib : _playable) sources.push_back(quibAudioSource(brightness, quib));
    } catch (const std::exception&) {
      // An address that is no address: the pages show, the queue stays.
      return;
    }
    // Bumping the generation makes every earlier reload and seek job stop at its next check; this
    // job captures the new value.
    const auto captured = ++AudioService::generation;
    // Starts at the page shown now, clamped to the records.
    const int start = clampIndex(_link->visible, _playable.size());
    ignoreFailure(AudioService::enqueue(reloadJob(_player, std::move(sources), _playable, signature, start, _link, captured)));
  }

  void _onPageChanged(int page) {
    // Page changes raised by turnTo are not the user's and would otherwise queue a seek.
    if (_turning) return;
    if (page < 0 || page >= static_cast<int>(_playable.size())) return;
    _link->visible = page;
    // Turning back to the item the player is on records the page but queues nothing.
    if (page == _link->current) return;
    // A turn of the user's: that item plays, once the latest turn's seek ran.
    const int token = ++_link->selection;
    _link->current = page;
    auto done = AudioService::enqueue(
        seekJob(_player, page, _ids[static_cast<std::size_t>(page)], _link, token, AudioService::generation));
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // Runs whether the job succeeded or failed; only the latest turn marks itself settled, and the
    // pager then catches up with wherever the player has gone.
    done.onComplete([weak, link = _link, token](const engine::Future<void>&) {
      auto self = weak.lock();
      if (!self || !self->mounted() || link->selection != token) return;
      link->settled = token;
      static_cast<NowPlayingPagerState&>(*self)._syncPageToPlayer(std::nullopt);
    });
  }

  // Follows the player to `index` (its current index when none).
  void _syncPageToPlayer(std::optional<int> index) {
    // Following is held off while the user drags, while a seek runs, or while the latest turn is
    // unsettled; each of those paths calls back here when it ends.
    if (!mounted() || !_pages->hasClients() || _dragging || _link->seeksInFlight > 0 ||
        _link->settled != _link->selection) {
      return;
    }
    // No index falls back to the player's current one, and to -1 when it has none, which the range
    // check rejects.
    const int target = index.value_or(_player->currentIndex().value_or(-1));
    if (target < 0 || target >= static_cast<int>(_playable.size())) return;
    // The id check keeps the pager from following a player that now holds another list.
    if (!playerHolds(*_player, target, _ids[static_cast<std::size_t>(target)]) || target == _link->current) return;
    _link->current = _link->visible = target;
    // Example: at speed 1.5 the page jumps; at 1.0 or below it animates over kTurnDuration.
    turnTo(target, PlaybackSettingsController::instance()->speed.value() > 1.0 ? Turn::jump : Turn::animate);
  }

  enum class Turn { jump, animate };

  // Turns the pages to `page` without taking it for the user's turn.
  void turnTo(int page, Turn turn) {
    if (!_pages->hasClients()) return;
    if (turn == Turn::jump) {
      // Set around the jump so any onPageChanged it raises is ignored.
      _turning = true;
      _pages->jumpToPage(page);
      _turning = false;
      return;
    }
    _turning = true;
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    // For the animation the flag stays set until it completes, covering every page it passes.
    _pages->animateToPage(page, kTurnDuration).done().onComplete([weak](const engine::Future<void>&) {
      auto self = weak.lock();
      if (self && self->mounted()) static_cast<NowPlayingPagerState&>(*self)._turning = false;
    });
  }

  bool _onScroll(const ScrollNotification& notification) {
    if (const auto* start = dynamic_cast<const ScrollStartNotification*>(&notification)) {
      // Only a start that carries drag details counts as a drag.
      if (start->dragDetails) _dragging = true;
    } else if (dynamic_cast<const ScrollEndNotification*>(&notification)) {
      _dragging = false;
      // One frame after a scroll ends the pager catches up with any player move it skipped while
      // dragging.
      afterFrame([this] { _syncPageToPlayer(std::nullopt); });
    }
    // Returning false lets the notification keep bubbling to ancestors.
    return false;
  }

  engine::AudioPlayer* _player = nullptr;
  std::vector<Value> _playable;
  std::vector<std::string> _ids;
  std::unique_ptr<PageController> _pages;
  std::shared_ptr<PagerLink> _link = std::make_shared<PagerLink>();
  bool _started = false;
  bool _dragging = false;
  bool _turning = false;
};

}  // namespace

// Each pager gets a fresh state, and with it a fresh PagerLink.
std::shared_ptr<ViewStateBase> NowPlayingPager::createState() const { return std::make_shared<NowPlayingPagerState>(); }

}  // namespace quibs
