#include "feed/station_feed_screen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "kit/app_refresh.h"
#include "kit/empty_state.h"
#include "kit/load_view.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player/player.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/stations_api.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"

namespace quibs {
namespace {

using namespace toolkit;

class StationFeedScreenState final : public ViewState<StationFeedScreen> {
 public:
  void initState() override {
    player_ = &read<AudioService>(context()).player();
    if (view().quibs) {
      future_ = engine::Future<QuibList>::ready(std::make_shared<const std::vector<engine::Value>>(*view().quibs));
    } else {
      future_ = fetch();
    }
  }

  ViewRef build(BuildContext&) override {
    return LoadView<QuibList>{
        .future = future_,
        .loaded = [this](BuildContext&, const QuibList& quibs) -> ViewRef {
          return QuibsFeed{.quibs = quibs,
                           .player = player_,
                           .initialIndex = view().initialIndex,
                           .onRefresh = [this] { return refresh(); },
                           .from = "/station/" + view().id,
                           .key = Key(queueSignatureOf(*quibs))};
        },
        .isEmpty = [](const QuibList& quibs) { return !quibs || quibs->empty(); },
        .empty = [this](BuildContext& context) -> ViewRef {
          return AppRefreshMessage{
              .onRefresh = [this] { return refresh(); },
              .child = AppEmptyState{.icon = AppIcons::radio, .title = S::of(context).station_feed_empty()},
              .key = probeKey("station_feed.empty")};
        },
        .failed = [this](BuildContext& context) -> ViewRef {
          return AppRefreshMessage{.onRefresh = [this] { return refresh(); },
                                   .child = AppFailedState{.message = S::of(context).error_occurred(),
                                                           .onRetry = [this] { engine::unawaited(refresh()); }},
                                   .key = probeKey("station_feed.error")};
        },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("station_feed.loading")}; }};
  }

 private:
  // The station's first page. Fails when the request fails. Touches nothing
  // of the state after its request, so it needs no guard and completes also
  // when the screen went meanwhile.
  engine::Future<QuibList> fetch() {
    const StationsApi api(read<ApiHandler>(context()));
    auto asked = api.feed(view().id);
    RecordList quibs = co_await asked;
    co_return std::make_shared<const std::vector<engine::Value>>(std::move(quibs));
  }

  // Always from the service, also when the quibs came with the address;
  // the new list shows only once it is there, and a failed reload keeps
  // what the screen shows.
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

std::shared_ptr<ViewStateBase> StationFeedScreen::createState() const {
  return std::make_shared<StationFeedScreenState>();
}

}  // namespace quibs
