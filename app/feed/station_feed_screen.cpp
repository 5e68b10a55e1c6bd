#include "feed/station_feed_screen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "generated/l10n/s.h"
#include "kit/app_refresh.h"
#include "kit/probe_key.h"
#include "player/player.h"
#include "services/audio/audio_service.h"
#include "services/rest/api_handler.h"
#include "stations/stations.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/future_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

class StationFeedScreenState final : public ViewState<StationFeedScreen> {
 public:
  void initState() override {
    player_ = &AudioService::player();
    if (view().quibs) {
      _future = engine::Future<QuibList>::ready(std::make_shared<const std::vector<engine::Value>>(*view().quibs));
    } else {
      _future = _fetch();
    }
  }

  ViewRef build(BuildContext&) override {
    return FutureBuilder<QuibList>{
        .future = _future,
        .builder = [this](BuildContext& context, const AsyncSnapshot<QuibList>& s) { return _content(context, s); }};
  }

 private:
  ViewRef _content(BuildContext& context, const AsyncSnapshot<QuibList>& loaded) {
    if (loaded.connectionState != ConnectionState::done) {
      return Center{.child = CircularProgressIndicator{.key = probeKey("station_feed.loading")}};
    }
    const S& s = S::of(context);
    if (loaded.hasError()) return _message(context, s.error_occurred(), probeKey("station_feed.error"));
    const QuibList quibs = loaded.data.value_or(nullptr);
    if (!quibs || quibs->empty()) return _message(context, s.station_feed_empty(), probeKey("station_feed.empty"));
    return QuibsFeed{.quibs = quibs,
                     .player = player_,
                     .initialIndex = view().initialIndex,
                     .onRefresh = [this] { return _refresh(); },
                     .from = "/station/" + view().id,
                     .key = Key(queueSignatureOf(*quibs))};
  }

  // The station's first page. Fails when the request fails. Touches nothing
  // of the state after its request, so it needs no guard.
  engine::Future<QuibList> _fetch() {
    const StationsApi api(read<ApiHandler>(context()));
    RecordList quibs = co_await api.feed(view().id);
    co_return std::make_shared<const std::vector<engine::Value>>(std::move(quibs));
  }

  // A centred line that can be pulled to load again.
  ViewRef _message(BuildContext& context, std::string text, Key key) {
    return AppRefreshMessage{
        .onRefresh = [this] { return _refresh(); },
        .child = Padding{.padding = EdgeInsets::all(32),
                         .child = Text{.text = std::move(text),
                                       .style = {.color = Theme::of(context).colorScheme.secondary,
                                                 .fontSize = 15,
                                                 .height = 1.4},
                                       .textAlign = TextAlign::center}},
        .key = std::move(key)};
  }

  // Always from the service, also when the quibs came with the address;
  // the new list shows only once it is there, and a failed reload keeps
  // what the screen shows.
  engine::Future<void> _refresh() {
    try {
      QuibList quibs = co_await whileMounted(_fetch());
      setState([&] { _future = engine::Future<QuibList>::ready(std::move(quibs)); });
    } catch (...) {
      // Nothing to tell: the screen stays as it was.
    }
  }

  engine::AudioPlayer* player_ = nullptr;
  // The pending or completed list the screen shows.
  engine::Future<QuibList> _future;
};

}  // namespace

std::shared_ptr<ViewStateBase> StationFeedScreen::createState() const {
  return std::make_shared<StationFeedScreenState>();
}

}  // namespace quibs
