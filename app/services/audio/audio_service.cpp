#include "services/audio/audio_service.h"

#include <utility>

#include "engine/value/readers.h"
#include "services/audio/ignore_failure.h"

namespace quibs {

struct AudioService::PlaybackSnapshot {
  std::vector<engine::AudioSource> sources;
  std::optional<int> index;
  engine::Duration position{};
  bool playing = false;
  std::optional<std::string> signature;
  QuibList nowPlaying;
};

namespace {

QuibList emptyList() { return std::make_shared<const std::vector<engine::Value>>(); }

// A job whose turn comes after its service went (its previous one had
// ended: the turn is a microtask of its own) is dropped unstarted.
engine::Future<void> runAfter(engine::Future<void> previous, AudioJob job, std::weak_ptr<const AudioService> service) {
  co_await previous;  // the chain never fails
  if (service.expired()) co_return;
  co_await job();
}

engine::Future<void> swallow(engine::Future<void> result) {
  try {
    co_await result;
  } catch (...) {
    // The job's failure belongs to whoever awaits it; the chain goes on.
  }
}

}  // namespace

std::string queueSignatureOf(const std::vector<engine::Value>& quibs) {
  std::string signature;
  for (std::size_t i = 0; i < quibs.size(); ++i) {
    if (i > 0) signature += ',';
    signature += engine::textOf(quibs[i]["id"]);
  }
  return signature;
}

AudioService::AudioService(std::unique_ptr<engine::AudioPlayer> player)
    : player_(std::move(player)), nowPlaying_(emptyList()) {}

// The jobs still waiting on the player are dropped with it, before the
// chain and the snapshots they refer to.
AudioService::~AudioService() { player_.reset(); }

engine::AudioPlayer& AudioService::player() {
  if (!player_) player_ = std::make_unique<engine::AudioPlayer>();
  return *player_;
}

engine::Future<void> AudioService::enqueue(AudioJob job) {
  auto result = runAfter(chain_, std::move(job), weak_from_this());
  chain_ = swallow(result);
  return result;
}

void AudioService::publishQueue(const std::vector<engine::Value>& quibs) {
  nowPlaying().set(std::make_shared<const std::vector<engine::Value>>(quibs));
}

std::string AudioService::currentQueueSignature() {
  std::string signature;
  const auto& sequence = *player().sequence();
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (i > 0) signature += ',';
    if (sequence[i].tag) signature += sequence[i].tag->id;
  }
  return signature;
}

void AudioService::pushSnapshot() {
  if (restoring_) {
    stack_.push_back(restoring_);
    return;
  }
  auto& player = this->player();
  auto snapshot = std::make_shared<PlaybackSnapshot>();
  snapshot->sources = *player.sequence();  // copies: new sources, same address and tag
  snapshot->index = player.currentIndex();
  snapshot->position = player.position();
  snapshot->playing = player.playing();
  snapshot->signature = queueSignature;
  snapshot->nowPlaying = nowPlaying().value();
  stack_.push_back(std::move(snapshot));
}

engine::Future<void> AudioService::popSnapshot() {
  if (stack_.empty()) return clear();
  auto snapshot = std::move(stack_.back());
  stack_.pop_back();
  const auto captured = ++generation;
  queueSignature = snapshot->signature;
  // The saved list may be the one already shown; listeners hear it anyway.
  nowPlaying().set(snapshot->nowPlaying, engine::Notify::always);
  restoring_ = snapshot;
  return enqueue([this, snapshot, captured] { return restore(snapshot, captured); });
}

engine::Future<void> AudioService::restore(SnapshotRef snapshot, std::int64_t captured) {
  try {
    auto& player = this->player();
    if (generation == captured) {
      co_await player.stop();
      if (generation == captured && !snapshot->sources.empty()) {
        // No order of ours: the player's default one. (Arguments prepared
        // outside the co_await: GCC 12 mishandles temporaries with
        // destructors inside an awaited call.)
        engine::AudioLoadOptions options;
        options.initialIndex = snapshot->index.value_or(0);
        options.initialPosition = snapshot->position;
        auto loading = player.load(snapshot->sources, std::move(options));
        co_await loading;
        if (generation == captured && snapshot->playing) ignoreFailure(player.play());
      }
    }
  } catch (...) {
    // A restore that fails leaves the player as the failure left it; the
    // screen that gave the player back is gone and nobody waits to hear.
  }
  if (restoring_ == snapshot) restoring_.reset();
}

engine::Future<void> AudioService::clear() {
  const auto captured = ++generation;
  queueSignature.reset();
  nowPlaying().set(emptyList());
  return enqueue([this, captured] { return stopUnlessMoved(captured); });
}

engine::Future<void> AudioService::stopUnlessMoved(std::int64_t captured) {
  if (generation != captured) co_return;
  co_await player().stop();
}

}  // namespace quibs
