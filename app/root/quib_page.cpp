#include "root/quib_page.h"

#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "feed/feed_api.h"
#include "kit/probe_key.h"
#include "player/quibs_feed.h"
#include "services/rest/api_handler.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"

namespace quibs {
namespace {

using namespace toolkit;

class QuibPageBodyState final : public ViewState<QuibPageBody> {
 public:
  void initState() override {
    player_ = &AudioService::player();
    engine::unawaited(_load());
  }

  ViewRef build(BuildContext&) override {
    if (!quibs_) return Center{.child = CircularProgressIndicator{.key = probeKey("quib_page.loading")}};
    return QuibsFeed{.quibs = quibs_, .player = player_, .key = Key(queueSignatureOf(*quibs_))};
  }

 private:
  engine::Future<void> _load() {
    const std::string shortUrl = view().shortUrl;
    const FeedApi api(read<ApiHandler>(context()));
    std::vector<engine::Value> quibs;
    try {
      quibs.push_back(co_await whileMounted(api.getQuibByShortUrl(shortUrl)));
    } catch (...) {
      // Without its quib the page has nothing to play: it keeps waiting.
      co_return;
    }
    std::vector<engine::Value> recommended = co_await whileMounted(api.getRecommendations(shortUrl));
    for (engine::Value& quib : recommended) quibs.push_back(std::move(quib));
    setState([&] { quibs_ = std::make_shared<const std::vector<engine::Value>>(std::move(quibs)); });
  }

  engine::AudioPlayer* player_ = nullptr;
  QuibList quibs_;
};

}  // namespace

std::shared_ptr<ViewStateBase> QuibPageBody::createState() const { return std::make_shared<QuibPageBodyState>(); }

}  // namespace quibs
