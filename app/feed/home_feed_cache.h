// HomeFeedCache: what the home feed keeps from one of its screens to the
// next for the run (FeedBody says how it is used): the last result, the
// page last loaded, whether more may come, the refresh counter, and the
// result asked for at start-up until a load takes it. The root makes one
// (AppServices) and AppScope provides it; FeedBody::prefetchHome is handed
// it.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "feed/feed_api.h"
#include "services/audio/audio_service.h"

namespace quibs {

// What the screen shows: the tags, the quibs, the feed key it was made
// under, its tag, and the load that made it (HomeFeedCache::loads).
struct HomeResult {
  std::vector<engine::Value> tags;
  QuibList quibs;
  std::string key;
  std::optional<std::string> tagId;
  int load = 0;
};
using HomeRef = std::shared_ptr<const HomeResult>;

// The tags and the first page of a load, or why they could not be had.
struct HomeParts {
  std::vector<engine::Value> tags;
  FeedPage first;
  std::exception_ptr failure;
};

struct HomeFeedCache {
  // The home result asked for at start-up (FeedBody::prefetchHome), until a
  // load takes it or, asked for under another key, drops it.
  struct Prefetched {
    std::string key;
    engine::Future<HomeParts> parts;
  };

  HomeRef result;
  std::string key;
  int page = 0;
  // Another page may exist.
  bool hasMore = false;
  int refreshCounter = 0;
  // Loads begun; only the latest one becomes the cached result.
  int loads = 0;
  std::optional<Prefetched> prefetched;
};

}  // namespace quibs
