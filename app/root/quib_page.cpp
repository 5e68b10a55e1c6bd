/*
 * Backs QuibPageBody with a state that takes the shared player once and keeps a single future of
 * the quib list. build hands that future to LoadView, which shows the spinner, the failed state,
 * or a QuibsFeed over the loaded list. Retry swaps in a fresh future inside setState, so a new
 * load starts and the view rebuilds. fetch is a coroutine: it awaits the quib, then the
 * recommendations, each guarded by whileMounted.
 */
#include "root/quib_page.h"

#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "feed/feed_api.h"
#include "kit/load_view.h"
#include "kit/probe_key.h"
#include "player/quibs_feed.h"
#include "services/rest/api_handler.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"

namespace quibs {
namespace {

using namespace toolkit;

class QuibPageBodyState final : public ViewState<QuibPageBody> {
 public:
  void initState() override {
    player_ = &read<AudioService>(context()).player();
    quibs_ = fetch();
  }

  ViewRef build(BuildContext&) override {
    return LoadView<QuibList>{
        .future = quibs_,
        .loaded = [this](BuildContext&, const QuibList& quibs) -> ViewRef {
          // Keying the feed by the list's queue signature means a list with a different signature
          // gets a fresh QuibsFeed instead of reusing the old one's state.
          return QuibsFeed{.quibs = quibs, .player = player_, .key = Key(queueSignatureOf(*quibs))};
        },
        .failed = [this](BuildContext&) -> ViewRef {
          return AppFailedState{.onRetry = [this] { setState([&] { quibs_ = fetch(); }); },
                                .key = probeKey("quib_page.failed")};
        },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("quib_page.loading")}; }};
  }

 private:
  // The quib, then its recommendations; fails when the quib does not come.
  // Nothing is asked for once the page went.
  engine::Future<QuibList> fetch() {
    const std::string shortUrl = view().shortUrl;
    const FeedApi api(read<ApiHandler>(context()));
    engine::Value quib = co_await whileMounted(api.getQuibByShortUrl(shortUrl));
    std::vector<engine::Value> quibs = {std::move(quib)};
    // Only the recommendations' request is caught here. A failure of the quib's own request
    // escapes the coroutine and ends the future in failure, which LoadView shows as the failed
    // state.
    try {
      RecordList recommended = co_await whileMounted(api.getRecommendations(shortUrl));
      for (engine::Value& next : recommended) quibs.push_back(std::move(next));
    } catch (...) {
      // Without recommendations the quib plays alone.
    }
    co_return std::make_shared<const std::vector<engine::Value>>(std::move(quibs));
  }

  engine::AudioPlayer* player_ = nullptr;
  engine::Future<QuibList> quibs_;
};

}  // namespace

std::shared_ptr<ViewStateBase> QuibPageBody::createState() const { return std::make_shared<QuibPageBodyState>(); }

}  // namespace quibs
