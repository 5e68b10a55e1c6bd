#include "feed/tag_feed_screen.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "feed/feed_api.h"
#include "kit/app_refresh.h"
#include "kit/empty_state.h"
#include "kit/load_view.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player/player.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"

namespace quibs {
namespace {

using namespace toolkit;

// The most quibs a tag's page shows; it never asks for more.
constexpr int kTagFeedLimit = 20;

// What a tag without quibs shows: the tag mark, why it is empty, and the
// way back to where the user came from.
struct EmptyTagState : StatelessView {
  Key key;

  ViewRef build(BuildContext& context) const {
    const S& s = S::of(context);
    return AppEmptyState{.icon = AppIcons::tag,
                         .title = s.tag_empty_title(),
                         .message = s.tag_empty_message(),
                         .actionLabel = s.go_back(),
                         .actionIcon = AppIcons::arrow_back,
                         .onAction = [&context] { goBack(context); },
                         .key = key};
  }
};

class TagFeedScreenState final : public ViewState<TagFeedScreen> {
 public:
  void initState() override {
    player_ = &read<AudioService>(context()).player();
    future_ = fetch();
  }

  ViewRef build(BuildContext&) override {
    return LoadView<QuibList>{
        .future = future_,
        .loaded = [this](BuildContext&, const QuibList& quibs) -> ViewRef {
          return QuibsFeed{.quibs = quibs,
                           .player = player_,
                           .initialIndex = 0,
                           .onRefresh = [this] { return refresh(); },
                           .key = Key(queueSignatureOf(*quibs))};
        },
        .isEmpty = [](const QuibList& quibs) { return !quibs || quibs->empty(); },
        .empty = [this](BuildContext&) -> ViewRef {
          return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                                   .child = EmptyTagState{.key = probeKey("tag_feed.empty")}};
        },
        .failed = [this](BuildContext&) -> ViewRef {
          return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                                   .child = AppFailedState{.onRetry = [this] { engine::unawaited(refresh()); },
                                                           .key = probeKey("tag_feed.failed")}};
        },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("tag_feed.loading")}; }};
  }

 private:
  // The tag's first page, without the interface language or a feed mode.
  // Touches nothing of the state after its request, so it needs no guard
  // and completes also when the screen went meanwhile.
  engine::Future<QuibList> fetch() {
    const FeedApi api(read<ApiHandler>(context()));
    auto asked = api.getQuibs(view().id, {.limit = kTagFeedLimit, .page = 1});
    FeedPage page = co_await asked;
    co_return std::make_shared<const std::vector<engine::Value>>(std::move(page.quibs));
  }

  // Always from the service; the new list shows only once it is there, and
  // a failed reload keeps what the screen shows.
  engine::Future<void> refresh() {
    return reload(*this, fetch(), [this](QuibList quibs) {
      setState([&] { future_ = engine::Future<QuibList>::ready(std::move(quibs)); });
    });
  }

  engine::AudioPlayer* player_ = nullptr;
  // The pending or completed list the screen shows.
  engine::Future<QuibList> future_;
};

}  // namespace

std::shared_ptr<ViewStateBase> TagFeedScreen::createState() const { return std::make_shared<TagFeedScreenState>(); }

}  // namespace quibs
