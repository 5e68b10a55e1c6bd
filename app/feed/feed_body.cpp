#include "feed/feed_body.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/audio/audio_player.h"
#include "engine/embedder/platform_view.h"
#include "engine/image/image_cache.h"
#include "engine/image/image_source.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "feed/feed_mode_controller.h"
#include "feed/feed_mode_pill.h"
#include "feed/home_feed_cache.h"
#include "kit/app_refresh.h"
#include "kit/buttons/primary.h"
#include "kit/cover_picture.h"
#include "kit/empty_state.h"
#include "kit/fields.h"
#include "kit/load_view.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/wide_layout.h"
#include "player/player.h"
#include "services/audio/audio_service.h"
#include "services/audio/quib_audio_source.h"
#include "services/l10n/s.h"
#include "services/models/quib_changes.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router.h"
#include "toolkit/navigation/uri.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The layout's numbers, from the top safe-area inset.
constexpr double kChipsTop = 8;
constexpr double kWideBand = 56;  // the search field's band above the chips
constexpr double kPagerTop = 40;  // the pages' content starts below the chips
constexpr double kSearchTop = 8;
constexpr double kSearchMaxWidth = 420;
constexpr double kPillStart = 16;
constexpr double kPillTop = 12;
constexpr double kChipsInset = 16;

std::string idOf(const Value& quib) { return engine::textOf(quib["id"]); }

// The named inputs of fetchHomeData.
struct HomeDataInputs {
  // A first page already fetched.
  std::optional<FeedPage> preloaded;
  // Tags to keep instead of asking again.
  std::optional<std::vector<Value>> reuseTags;
};

// The tags and the first page: those in `inputs` are kept, the others are
// asked for at once, side by side. Never fails: a failure (the first one,
// after both answers are in) is kept in the result, so that a result no one
// takes reports nothing.
engine::Future<HomeParts> askHomeParts(FeedApi api, std::optional<std::string> tagId, GetQuibsOptions firstPage,
                                       HomeDataInputs inputs) {
  auto tags =
      inputs.reuseTags ? engine::Future<RecordList>::ready(std::move(*inputs.reuseTags)) : api.getTags(firstPage.lang);
  auto first = inputs.preloaded ? engine::Future<FeedPage>::ready(std::move(*inputs.preloaded))
                                : api.getQuibs(std::move(tagId), std::move(firstPage));
  HomeParts parts;
  try {
    parts.tags = co_await tags;
  } catch (...) {
    parts.failure = std::current_exception();
  }
  try {
    parts.first = co_await first;
  } catch (...) {
    if (!parts.failure) parts.failure = std::current_exception();
  }
  co_return parts;
}

// "<tag>|<language>|<mode>|<counter>".
std::string homeKey(const std::optional<std::string>& tagId, const std::optional<std::string>& language, FeedMode mode,
                    int counter) {
  return tagId.value_or("") + "|" + language.value_or("") + "|" + std::string(nameOf(mode)) + "|" +
         std::to_string(counter);
}

// Whether a home result shows the pager: tags and quibs came (else the
// empty state shows).
bool showsQuibs(const HomeRef& result) {
  return result && !result->tags.empty() && result->quibs && !result->quibs->empty();
}

// The first playable quib's cover into the picture cache of `pictures`, as
// the player page's Image asks for it: the cover's address, no size of its
// own, the view's pixel ratio. Without a cover (no path, or a blank one)
// the page shows the default picture, an asset.
std::optional<engine::ImageRequest> firstCoverRequest(toolkit::ViewBinding& pictures, const std::string& apiBaseUrl,
                                                      const std::vector<Value>& quibs) {
  const std::vector<Value> playable = playableQuibs(quibs);
  if (playable.empty()) return std::nullopt;
  const std::optional<std::string> artworkUrl = coverPathOf(playable.front()["artwork_url"]);
  if (!artworkUrl) return std::nullopt;
  const Image cover{.source = engine::ImageSource::network(apiBaseUrl + *artworkUrl)};
  return cover.requestAt(pictures.platform().metrics().pixelRatio);
}

// The picture the first playable quib's page shows: its cover, or the
// default picture for `brightness` (the asset, as the page asks for it) when
// it has none. Nothing without a playable quib.
std::optional<engine::ImageRequest> firstPictureRequest(toolkit::ViewBinding& pictures, const std::string& apiBaseUrl,
                                                        const std::vector<Value>& quibs, Brightness brightness) {
  if (auto cover = firstCoverRequest(pictures, apiBaseUrl, quibs)) return cover;
  if (playableQuibs(quibs).empty()) return std::nullopt;
  const Image picture{.source = engine::ImageSource::asset(defaultArtworkAsset(brightness))};
  return picture.requestAt(pictures.platform().metrics().pixelRatio);
}

void prefetchFirstCover(toolkit::ViewBinding& pictures, const std::string& apiBaseUrl,
                        const std::vector<Value>& quibs) {
  if (auto cover = firstCoverRequest(pictures, apiBaseUrl, quibs)) pictures.imageCache().preload(*cover);
}

// How long the player's library waits for the first cover at most, and for
// the screen's first result and cover together: a slow picture or service
// does not keep a play asked for meanwhile (here or on a screen above)
// waiting with it.
constexpr engine::Duration kCoverWaitForThePlayer = std::chrono::seconds(1);
constexpr engine::Duration kLongestWaitForThePlayer = std::chrono::seconds(3);

// The start-up's home result, the first cover asked for once it is in.
engine::Future<HomeParts> withFirstCover(engine::Future<HomeParts> asked, toolkit::ViewBinding* pictures,
                                         std::string apiBaseUrl) {
  HomeParts parts = co_await asked;
  // The binding may have gone meanwhile (a test's).
  if (!parts.failure && toolkit::ViewBinding::instanceOrNull() == pictures) {
    prefetchFirstCover(*pictures, apiBaseUrl, parts.first.quibs);
  }
  co_return parts;
}

// The prefetched parts when they were asked for under `key`; any other is
// dropped, so a prefetch is taken at most once.
std::optional<engine::Future<HomeParts>> takePrefetched(HomeFeedCache& cache, const std::string& key) {
  std::optional<HomeFeedCache::Prefetched> early = std::exchange(cache.prefetched, std::nullopt);
  if (!early || early->key != key) return std::nullopt;
  return std::move(early->parts);
}

// The content of the tag-empty sheet: a handle, an icon, the title, the
// message and the button that closes it.
struct TagEmptySheet : StatelessView {
  Key key;

  ViewRef build(BuildContext& context) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    return Padding{
        .padding = EdgeInsets{.left = 24, .top = 10, .right = 24, .bottom = 24},
        .child =
            Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children =
                    {
                        Center{.child = sheetHandle(ink.withOpacity(0.2))},
                        SizedBox{.height = 24},
                        Center{.child = Icon{.icon = AppIcons::label_off, .size = 48, .color = ink.withOpacity(0.5)}},
                        SizedBox{.height = 16},
                        Text{.text = s.tag_empty_title(),
                             .style = {.color = ink, .fontSize = 18, .fontWeight = FontWeight::w700},
                             .textAlign = TextAlign::center},
                        SizedBox{.height = 8},
                        Text{.text = s.tag_empty_message(),
                             .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.35},
                             .textAlign = TextAlign::center},
                        SizedBox{.height = 24},
                        PrimaryButton{.label = s.go_back(),
                                      .onPressed = [&context] { Navigator::of(context).pop(); },
                                      .icon = AppIcons::arrow_back,
                                      .key = probeKey("home.tag_empty.back")},
                    }},
        .key = key};
  }
};

class FeedBodyState final : public ViewState<FeedBody> {
 public:
  void didChangeDependencies() override {
    if (setUp_) return;
    setUp_ = true;
    if (auto locale = Localizations::localeOf(context()); locale && !locale->languageCode.empty()) {
      contentLanguage_ = locale->languageCode;
    }
    listenTo(read<FeedModeController>(context()).mode, [this] { onModeChanged(); });
    homeDataFuture_ = fetchHomeData();
    prepareThePlayerOnceShown();
  }

  void dispose() override {
    // A screen that goes before its first cover showed holds nothing back.
    preparePlayer();
  }

  ViewRef build(BuildContext&) override {
    return LoadView<HomeRef>{
        .future = homeDataFuture_,
        .loaded = [this](BuildContext& context, const HomeRef& result) { return feed(context, *result); },
        .isEmpty = [](const HomeRef& result) { return !showsQuibs(result); },
        .empty = [this](BuildContext& context) { return emptyState(context); },
        .failed = [this](BuildContext&) { return errorState(); },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("home.loading")}; }};
  }

 private:
  // --- loading -----------------------------------------------------------------------

  FeedApi feedApi() const { return FeedApi(read<ApiHandler>(context())); }

  HomeFeedCache& cache() const { return read<HomeFeedCache>(context()); }

  FeedMode effectiveMode() const {
    return read<AuthState>(context()).isLoggedIn() ? read<FeedModeController>(context()).mode.value() : FeedMode::mixed;
  }

  std::string feedKey() const {
    // A quib published anywhere since makes the key new as a refresh does.
    return homeKey(selectedTagId_, contentLanguage_, effectiveMode(),
                   cache().refreshCounter + read<QuibChanges>(context()).count());
  }

  // A page of the present feed: the selected tag (or `tagId`), the content
  // language and the effective mode.
  engine::Future<FeedPage> page(std::optional<std::string> tagId, int page) const {
    return feedApi().getQuibs(std::move(tagId), pageOptions(page));
  }

  GetQuibsOptions pageOptions(int page) const {
    return GetQuibsOptions{.lang = contentLanguage_, .mode = std::string(nameOf(effectiveMode())), .page = page};
  }

  // The cached result when it was made under the present key and the
  // player, not idle, still plays exactly its playable quibs.
  HomeRef reusable(const std::string& key) const {
    const HomeFeedCache& cache = this->cache();
    if (!cache.result || cache.key != key || !cache.result->quibs) return nullptr;
    if (view().player->processingState() == engine::ProcessingState::idle) return nullptr;
    if (read<AudioService>(context()).currentQueueSignature() !=
        queueSignatureOf(playableQuibs(*cache.result->quibs))) {
      return nullptr;
    }
    return cache.result;
  }

  // Reads everything it needs of the state before its first request and
  // nothing after, so it completes also when the screen went meanwhile
  // (a refresh spinner waits for it).
  engine::Future<HomeRef> fetchHomeData(HomeDataInputs inputs = {}) {
    // The root's cache outlives the tree.
    HomeFeedCache* cache = &this->cache();
    const int load = ++cache->loads;
    const std::string key = feedKey();
    if (HomeRef cached = reusable(key)) co_return cached;
    const FeedApi api = feedApi();
    const std::optional<std::string> tagId = selectedTagId_;
    const GetQuibsOptions firstPage = pageOptions(1);
    const bool signedIn = read<AuthState>(context()).isLoggedIn();
    // The root's controller outlives the tree.
    FeedModeController* modes = &read<FeedModeController>(context());
    ViewBinding* binding = &ViewBinding::of(context());

    std::optional<engine::Future<HomeParts>> asked;
    if (!inputs.reuseTags && !inputs.preloaded) asked = takePrefetched(*cache, key);
    if (!asked) asked = askHomeParts(api, tagId, firstPage, std::move(inputs));
    HomeParts parts = co_await *asked;
    if (parts.failure) std::rethrow_exception(parts.failure);
    std::vector<Value> tags = std::move(parts.tags);
    FeedPage first = std::move(parts.first);

    modes->hasSubscriptions.set(first.hasSubscriptions);
    if ((!signedIn || !first.hasSubscriptions) && modes->mode.value() != FeedMode::mixed &&
        ViewBinding::instanceOrNull() == binding) {
      // After the frame: the mode's listeners (this screen among them)
      // reload then, not in the middle of this load. The binding may have
      // gone meanwhile (a test's).
      binding->scheduler().addPostFrameCallback(
          [modes](engine::TimePoint) { engine::unawaited(modes->set(FeedMode::mixed)); });
    }

    const bool hasMore = !first.quibs.empty();
    auto result = std::make_shared<const HomeResult>(
        HomeResult{.tags = std::move(tags),
                   .quibs = std::make_shared<const std::vector<Value>>(std::move(first.quibs)),
                   .key = key,
                   .tagId = tagId,
                   .load = load});
    // A later load (a chip, a pull, a mode change) took over meanwhile.
    if (load != cache->loads) co_return result;
    cache->page = 1;
    cache->hasMore = hasMore;
    cache->result = result;
    cache->key = key;
    co_return result;
  }

  // The shared player's library loads two frames after the screen's first
  // picture is on screen: the first quib's cover, or the default picture
  // when it has none (a frame after its first result when the pager does
  // not show: the empty or the failed state). Loading it holds the process's
  // loader, which the frames before need (AudioPlayer::prepare); the
  // pager's first play, asked for after its first frame, waits for it
  // meanwhile and plays once the library is there. The waits are bounded.
  void prepareThePlayerOnceShown() {
    view().player->holdPreparation();
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    preparePlayerAfter(weak, kLongestWaitForThePlayer);
    homeDataFuture_.onComplete([weak](const engine::Future<HomeRef>& done) {
      HomeRef result = done.hasError() ? nullptr : done.value();
      afterFrames(weak, 1, [weak, result](FeedBodyState& self) { self.prepareOnceThePictureShows(weak, result); });
    });
  }

  void prepareOnceThePictureShows(const std::weak_ptr<ViewStateBase>& weak, const HomeRef& result) {
    ViewBinding& binding = ViewBinding::of(context());
    std::optional<engine::ImageRequest> picture;
    if (showsQuibs(result)) {
      picture = firstPictureRequest(binding, read<AppConfig>(context()).apiBaseUrl(), *result->quibs,
                                    Theme::of(context()).brightness);
    }
    if (!picture) {
      afterFrames(weak, 1, [](FeedBodyState& self) { self.preparePlayer(); });
      return;
    }
    preparePlayerAfter(weak, kCoverWaitForThePlayer);
    // The page's own load of the picture, shared; failed or not, the page
    // shows what it will show.
    binding.imageCache().load(*picture).onComplete([weak](const engine::Future<engine::Image>&) {
      afterFrames(weak, 2, [](FeedBodyState& self) { self.preparePlayer(); });
    });
  }

  // Runs `then` after `count` frames from now, while the screen is there.
  static void afterFrames(std::weak_ptr<ViewStateBase> weak, int count, std::function<void(FeedBodyState&)> then) {
    auto self = weak.lock();
    if (!self || !self->mounted()) return;
    ViewBinding::of(self->context())
        .scheduler()
        .addPostFrameCallback([weak = std::move(weak), count, then = std::move(then)](engine::TimePoint) {
          auto state = weak.lock();
          if (!state || !state->mounted()) return;
          if (count > 1) {
            afterFrames(weak, count - 1, then);
          } else {
            then(static_cast<FeedBodyState&>(*state));
          }
        });
  }

  // Lets the player get ready after `wait` at the latest.
  static void preparePlayerAfter(const std::weak_ptr<ViewStateBase>& weak, engine::Duration wait) {
    engine::EventLoop::current().addTimer(wait, [weak] {
      if (auto self = weak.lock()) static_cast<FeedBodyState&>(*self).preparePlayer();
    });
  }

  void preparePlayer() {
    if (std::exchange(playerPrepared_, true)) return;
    view().player->prepare();
  }

  // The next page of the cached list, for its pager. A reply that comes
  // after that list was replaced (a pull, a chip, a mode change) is
  // dropped: the new list starts its own paging.
  engine::Future<std::vector<Value>> loadMore() {
    HomeFeedCache& cache = this->cache();
    const HomeRef list = cache.result;
    if (!list || !cache.hasMore || loadingFor_ == list) co_return std::vector<Value>{};
    loadingFor_ = list;
    FeedPage next;
    bool failed = false;
    try {
      auto asked = page(list->tagId, cache.page + 1);
      next = co_await whileMounted(std::move(asked));
    } catch (...) {
      failed = true;
    }
    if (loadingFor_ == list) loadingFor_.reset();
    if (cache.result != list) co_return std::vector<Value>{};
    if (failed || next.quibs.empty()) {
      // A failed page ends the paging, as an empty one does.
      cache.hasMore = false;
      co_return std::vector<Value>{};
    }
    ++cache.page;
    std::set<std::string> known;
    if (list->quibs) {
      for (const Value& quib : *list->quibs) known.insert(idOf(quib));
    }
    std::vector<Value> fresh;
    for (Value& quib : next.quibs) {
      if (!known.contains(idOf(quib))) fresh.push_back(std::move(quib));
    }
    if (!fresh.empty()) {
      std::vector<Value> all = list->quibs ? *list->quibs : std::vector<Value>{};
      all.insert(all.end(), fresh.begin(), fresh.end());
      HomeResult longer = *list;
      longer.quibs = std::make_shared<const std::vector<Value>>(std::move(all));
      cache.result = std::make_shared<const HomeResult>(std::move(longer));
    }
    co_return fresh;
  }

  // A failed refresh keeps what the screen showed.
  engine::Future<void> refresh() {
    ++cache().refreshCounter;
    return reload(*this, fetchHomeData(), [this](HomeRef result) {
      // A chip or a mode change after the pull won.
      if (result != cache().result) return;
      setState([&] { homeDataFuture_ = engine::Future<HomeRef>::ready(std::move(result)); });
    });
  }

  // The selection callback of the tags row: none for the all chip. Of two
  // quick taps the last one wins, whichever reply comes first.
  engine::Future<void> onTagPressed(std::optional<std::string> id) {
    const int tap = ++tagTaps_;
    std::optional<std::vector<Value>> tags;
    if (const HomeRef& cached = cache().result) tags = cached->tags;
    if (!id) {
      selectedTagId_.reset();
      auto loading = fetchHomeData({.reuseTags = std::move(tags)});
      setState([&] { homeDataFuture_ = std::move(loading); });
      co_return;
    }
    FeedPage first;
    try {
      auto asked = page(*id, 1);
      first = co_await whileMounted(std::move(asked));
    } catch (...) {
      co_return;
    }
    if (tap != tagTaps_) co_return;
    if (first.quibs.empty()) {
      showTagEmptySheet();
      co_return;
    }
    selectedTagId_ = std::move(id);
    auto loading = fetchHomeData({.preloaded = std::move(first), .reuseTags = std::move(tags)});
    setState([&] { homeDataFuture_ = std::move(loading); });
  }

  void showTagEmptySheet() {
    // The app's sheet: top corners of 20.
    engine::unawaited(showAppModal(
        context(), [](BuildContext&) -> ViewRef { return TagEmptySheet{.key = probeKey("home.tag_empty")}; }));
  }

  void onModeChanged() {
    if (!mounted()) return;
    ++tagTaps_;  // a chip's reply still out is for the old mode
    selectedTagId_.reset();
    auto loading = fetchHomeData();
    setState([&] { homeDataFuture_ = std::move(loading); });
  }

  void submitSearch(const std::string& text) {
    const std::string query = trimWhitespace(text);
    Router::of(context()).go(query.empty() ? "/search" : Uri::fromParts("/search", {{"q", query}}).toString());
  }

  // --- views -------------------------------------------------------------------------

  ViewRef errorState() {
    return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                             .child = AppFailedState{.onRetry = [this] { engine::unawaited(refresh()); }},
                             .key = probeKey("home.error")};
  }

  ViewRef emptyState(BuildContext& context) {
    const S& s = S::of(context);
    return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                             .child = AppEmptyState{.icon = AppIcons::dynamic_feed,
                                                    .title = s.feed_empty_title(),
                                                    .message = s.feed_empty_message(),
                                                    .actionLabel = s.refresh_action(),
                                                    .onAction = [this] { engine::unawaited(refresh()); }},
                             .key = probeKey("home.empty")};
  }

  ViewRef feed(BuildContext& context, const HomeResult& result) {
    const MediaQueryData& media = MediaQuery::of(context);
    const double top = media.padding.top;
    // The sides' insets (the shell's side bar) bound the layers over the
    // pages as they bound the pages' content.
    const double left = media.padding.left;
    const double right = media.padding.right;
    const bool wide = isWideLayout(media.size);
    const double band = wide ? kWideBand : 0;

    MediaQueryData pages = media;
    pages.padding.top = top + kPagerTop + band;
    pages.viewPadding.top = pages.padding.top;
    std::vector<ViewRef> layers = {
        MediaQuery{.data = pages,
                   .child = QuibsFeed{.quibs = result.quibs,
                                      .player = view().player,
                                      .initialIndex = 0,
                                      .onLoadMore = [this] { return loadMore(); },
                                      .onRefresh = [this] { return refresh(); },
                                      .key = Key(result.key + "#" + std::to_string(result.load))}},
    };
    if (wide) {
      const S& s = S::of(context);
      layers.push_back(Positioned{
          .left = left,
          .top = top + kSearchTop,
          .right = right,
          .child = Center{.child = ConstrainedBox{
                              .constraints = BoxConstraints{.maxWidth = kSearchMaxWidth},
                              .child = AppField{.controller = &searchController_,
                                                .hint = s.search(),
                                                .textInputAction = TextInputAction::search,
                                                .prefixIcon = AppIcons::search,
                                                .onSubmitted = [this](const std::string& text) { submitSearch(text); },
                                                .key = probeKey("home.search")}}}});
      layers.push_back(Positioned{.left = left + kPillStart,
                                  .top = top + kPillTop,
                                  .child = FeedModePill{.alwaysShow = false, .key = probeKey("home.mode")}});
    }
    layers.push_back(Positioned{
        .left = left,
        .top = top + kChipsTop + band,
        .right = right,
        .child = TagsRow{.tags = result.tags,
                         .kind = TagsRowCase::feed,
                         .selectedId = selectedTagId_,
                         .onSelected = [this](std::optional<std::string> id,
                                              std::string) { engine::unawaited(onTagPressed(std::move(id))); },
                         .insets = EdgeInsets::symmetric(kChipsInset, 0),
                         .key = probeKey("home.tags")}});
    return Stack{.fit = StackFit::expand, .children = std::move(layers)};
  }

  engine::Future<HomeRef> homeDataFuture_;
  std::optional<std::string> selectedTagId_;
  std::optional<std::string> contentLanguage_;
  bool setUp_ = false;
  // The shared player was let get ready (prepareThePlayerOnceShown).
  bool playerPrepared_ = false;
  TextEditingController searchController_;
  // The list whose next page is being asked for.
  HomeRef loadingFor_;
  // Chip taps so far; a chip's reply acts only while its tap is the last.
  int tagTaps_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> FeedBody::createState() const { return std::make_shared<FeedBodyState>(); }

void FeedBody::prefetchHome(HomeFeedCache& cache, const ApiHandler& api, std::optional<std::string> language,
                            FeedMode mode, toolkit::ViewBinding* pictures) {
  GetQuibsOptions firstPage{.lang = language, .mode = std::string(nameOf(mode)), .page = 1};
  auto parts = askHomeParts(FeedApi(api), std::nullopt, std::move(firstPage), {});
  if (pictures) parts = withFirstCover(std::move(parts), pictures, api.baseUrl);
  cache.prefetched = HomeFeedCache::Prefetched{.key = homeKey(std::nullopt, language, mode, cache.refreshCounter),
                                               .parts = std::move(parts)};
}

}  // namespace quibs
