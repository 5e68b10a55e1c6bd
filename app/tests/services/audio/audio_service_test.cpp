/*
 * Exercises AudioService, which drives one audio player on the fixture's manual back end. Jobs
 * given to enqueue run one at a time in arrival order, and a failure reaches only its own caller.
 * Each reload bumps a generation at once, so a job or load that finds it moved on gives up without
 * publishing. pushSnapshot saves the player's queue, index, position and playing state for a
 * borrower, and popSnapshot restores them through a job, or clears when nothing was pushed. Queue
 * signatures join item ids with commas, for the player and for the published list.
 */
#include "services/audio/audio_service.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/error.h"
#include "services/audio/play_quibs_in_mini_player.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using engine::Brightness;
using engine::ProcessingState;
using testing::AudioServiceFixture;

class AudioServiceTest : public AudioServiceFixture {};

// Items wait for sendReady, so a load can be caught while under way.
class AudioServiceSlowLoadTest : public AudioServiceFixture {
 protected:
  AudioServiceSlowLoadTest() : AudioServiceFixture(engine::ManualAudioBackend::AutoReady::no) {}
};

// --- job chain ---------------------------------------------------------------

TEST_F(AudioServiceTest, JobsRunOneAfterAnotherInTheOrderTheyCameIn) {
  std::vector<std::string> log;
  // Each job logs its start, then waits on its own gate.
  std::vector<engine::Completer<void>> gates(3);
  std::vector<engine::Future<void>> results;
  for (int i = 0; i < 3; ++i) {
    results.push_back(audio->enqueue([&log, &gates, i]() -> engine::Future<void> {
      log.push_back("start " + std::to_string(i));
      co_await gates[static_cast<std::size_t>(i)].future();
      log.push_back("end " + std::to_string(i));
    }));
  }
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
  // The second gate opening first changes nothing: job 1 has not started.
  gates[1].complete();
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
  gates[0].complete();
  loop.runUntilIdle();
  // Opening gate 0 lets job 1 start, and since its gate is already open it ends in the same drain;
  // job 2 then starts and waits.
  EXPECT_EQ(log, (std::vector<std::string>{"start 0", "end 0", "start 1", "end 1", "start 2"}));
  gates[2].complete();
  loop.runUntilIdle();
  // Gate 2 opens last, and then none of the three results holds an error.
  for (auto& result : results) EXPECT_EQ(result.error(), nullptr);
}

TEST_F(AudioServiceTest, AFailingJobReachesOnlyItsCallerAndTheNextJobStillRuns) {
  auto failing = audio->enqueue([]() -> engine::Future<void> {
    co_await engine::readyFuture();
    throw engine::Error("load failed");
  });
  // A job that throws before returning a future ends in its result just like one that fails after
  // suspending.
  auto throwingAtOnce = audio->enqueue([]() -> engine::Future<void> { throw engine::Error("at once"); });
  bool ran = false;
  auto next = audio->enqueue([&ran]() -> engine::Future<void> {
    ran = true;
    co_return;
  });
  // next completing shows that neither failure stopped the chain.
  settle(next);
  ASSERT_NE(failing.error(), nullptr);
  EXPECT_EQ(engine::asError(failing.error())->message(), "load failed");
  ASSERT_NE(throwingAtOnce.error(), nullptr);
  EXPECT_EQ(engine::asError(throwingAtOnce.error())->message(), "at once");
  EXPECT_TRUE(ran);
  EXPECT_EQ(next.error(), nullptr);
}

// A screen that gave the player back as it went (popSnapshot, clear) may
// outlive the service by a turn of the loop: the jobs it queued never start.
TEST_F(AudioServiceTest, JobsWhoseTurnComesAfterTheServiceWentAreDroppedUnstarted) {
  bool ran = false;
  auto job = audio->enqueue([&ran]() -> engine::Future<void> {
    ran = true;
    co_return;
  });
  auto givenBack = audio->popSnapshot();
  auto cleared = audio->clear();
  // Dropping the last reference ends the service before the loop gives any queued job its turn.
  audio.reset();
  loop.runUntilIdle();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(job.isCompleted() && cleared.isCompleted() && givenBack.isCompleted()) << "they end, having done nothing";
}

// --- generation ----------------------------------------------------------------

TEST_F(AudioServiceTest, OfThreeReloadsInARowOnlyTheLastLoadsAndPublishes) {
  auto first = playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({1, 2}));
  auto second = playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({3}));
  auto third = playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({4, 5}));
  // Each call bumps the generation as it is made, before its job runs.
  EXPECT_EQ(audio->generation, 3);
  settle(third);
  // Only the third queue's first item was opened; the first two found a newer generation when
  // their turn came and returned without error.
  EXPECT_EQ(openedUris(), (std::vector<std::string>{"https://cdn.example/4.m4a"}));
  EXPECT_EQ(audio->queueSignature, "4,5");
  EXPECT_EQ(queueSignatureOf(*audio->nowPlaying().value()), "4,5");
  EXPECT_EQ(audio->currentQueueSignature(), "4,5");
  EXPECT_TRUE(player().playing());
  EXPECT_EQ(first.error(), nullptr);
  EXPECT_EQ(second.error(), nullptr);
}

TEST_F(AudioServiceSlowLoadTest, AReloadSupersededDuringItsLoadGivesUpWhenTheLoadReturns) {
  // A speed other than the default shows whether anything after the load was applied.
  settings->speed.set(2.0);
  auto started = playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({1, 2}));
  loop.runUntilIdle();
  ASSERT_EQ(openedUris().size(), 1u);  // the load is under way
  auto cleared = audio->clear();
  backend->sendReady();  // the load returns after the generation moved
  settle(cleared);
  settle(started);
  EXPECT_EQ(audio->queueSignature, std::nullopt);
  EXPECT_TRUE(audio->nowPlaying().value()->empty());
  EXPECT_EQ(player().speed(), 1.0);  // nothing after the load was applied
  EXPECT_FALSE(player().playing());
  EXPECT_EQ(player().processingState(), ProcessingState::idle);  // the stop job ran
}

// --- snapshots -----------------------------------------------------------------

TEST_F(AudioServiceTest, PopRestoresTheQueueItsIndexPositionAndPlaying) {
  const auto records = quibs({1, 2, 3});
  settle(playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, records));
  // Index 2 at 7 s, so the restore can be checked against both.
  settle(player().seek(7s, 2));
  const auto savedList = audio->nowPlaying().value();
  const auto savedSources = *player().sequence();
  audio->pushSnapshot();

  // The borrower plays its own preview, outside the chain.
  settle(player().stop());
  settle(player().setSource({"/tmp/preview.m4a", engine::MediaItem{.id = "quib-preview"}}));
  EXPECT_EQ(audio->currentQueueSignature(), "quib-preview");

  auto restored = audio->popSnapshot();
  EXPECT_EQ(audio->nowPlaying().value(), savedList);  // at once, before the job
  // The signature is also restored at once.
  EXPECT_EQ(audio->queueSignature, "1,2,3");
  settle(restored);
  EXPECT_EQ(*player().sequence(), savedSources);
  EXPECT_EQ(player().currentIndex(), 2);
  // The saved item is reopened at its 7 s position.
  EXPECT_EQ(backend->opened().back().start, engine::Duration(7s));
  EXPECT_EQ(player().playerState(), (engine::PlayerState{true, ProcessingState::ready}));
  // The pop used up the one saved state.
  EXPECT_EQ(audio->savedStatesForTesting(), 0u);
}

TEST_F(AudioServiceTest, ARestoredPlayerPlaysOnlyWhenItPlayedAtThePush) {
  settle(playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({1, 2})));
  settle(player().pause());
  audio->pushSnapshot();
  settle(audio->popSnapshot());
  // Paused at the push, so the player comes back ready but not playing.
  EXPECT_EQ(player().playerState(), (engine::PlayerState{false, ProcessingState::ready}));
  EXPECT_EQ(audio->currentQueueSignature(), "1,2");
}

TEST_F(AudioServiceTest, ASnapshotOfAnEmptyPlayerRestoresAStoppedPlayer) {
  audio->publishQueue(quibs({8}));  // as the app last published it
  const auto shown = audio->nowPlaying().value();
  audio->pushSnapshot();
  // A source without a media item, as a borrower might set.
  settle(player().setSource({"/tmp/preview.m4a", std::nullopt}));
  int told = 0;
  auto listener = audio->nowPlaying().addListener([&told] { ++told; });
  settle(audio->popSnapshot());
  listener.reset();
  EXPECT_EQ(told, 1);  // told even though the list object did not change
  EXPECT_EQ(audio->nowPlaying().value(), shown);
  EXPECT_EQ(player().processingState(), ProcessingState::idle);
}

TEST_F(AudioServiceTest, PopOnAnEmptyStackClears) {
  settle(playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({1})));
  const auto before = audio->generation;
  settle(audio->popSnapshot());
  // With nothing pushed, a pop acts as a clear: one more generation, nothing published, the player
  // stopped and idle.
  EXPECT_EQ(audio->generation, before + 1);
  EXPECT_EQ(audio->queueSignature, std::nullopt);
  EXPECT_TRUE(audio->nowPlaying().value()->empty());
  EXPECT_EQ(player().playerState(), (engine::PlayerState{false, ProcessingState::idle}));
}

TEST_F(AudioServiceTest, PushPopPushPopInQuickSuccessionLeavesTheFirstQueue) {
  settle(playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({1, 2})));
  audio->pushSnapshot();
  settle(player().setSource({"/tmp/a.m4a", engine::MediaItem{.id = "quib-preview"}}));
  auto firstPop = audio->popSnapshot();
  // A borrower opens again before the restore ran: it saves what is being
  // restored, not the player's momentary preview.
  audio->pushSnapshot();
  auto secondPop = audio->popSnapshot();
  // settle drains the whole loop, so both pops have run here; the first queue is what remains,
  // still playing.
  settle(secondPop);
  settle(firstPop);
  EXPECT_EQ(audio->currentQueueSignature(), "1,2");
  EXPECT_EQ(audio->queueSignature, "1,2");
  EXPECT_TRUE(player().playing());
}

TEST_F(AudioServiceTest, ANewQueueStartedRightAfterAPopWins) {
  settle(playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({1, 2})));
  audio->pushSnapshot();
  auto restored = audio->popSnapshot();
  // The pop's job was queued first, but by its turn the new queue has moved the generation.
  auto started = playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, quibs({7}));
  settle(started);
  settle(restored);
  EXPECT_EQ(audio->currentQueueSignature(), "7");
  EXPECT_EQ(queueSignatureOf(*audio->nowPlaying().value()), "7");
  EXPECT_EQ(openedUris().back(), "https://cdn.example/7.m4a");
  // The restore gave up before loading: only two queues were ever opened.
  EXPECT_EQ(openedUris().size(), 2u);
}

// --- signatures ----------------------------------------------------------------

TEST_F(AudioServiceTest, SignaturesJoinIdsAndLeaveUntaggedItemsEmpty) {
  std::vector<engine::Value> records = quibs({3});
  records.push_back(engine::Value::map({{"file_url", "x"}}));
  records.push_back(quib("a b"));
  // An item without an id gives "null", and an id is used as text with its space kept.
  EXPECT_EQ(queueSignatureOf(records), "3,null,a b");

  settle(player().load({{"/tmp/1.m4a", std::nullopt}, {"/tmp/2.m4a", engine::MediaItem{.id = "9"}}}));
  // A player item with no media item gives an empty field, hence the leading comma.
  EXPECT_EQ(audio->currentQueueSignature(), ",9");
}

TEST_F(AudioServiceTest, PublishingAlwaysTellsListenersAndKeepsItsOwnCopy) {
  auto records = quibs({1});
  int told = 0;
  auto listener = audio->nowPlaying().addListener([&told] { ++told; });
  // Each publish notifies listeners, even of the same list.
  audio->publishQueue(records);
  audio->publishQueue(records);
  records.push_back(quib(2));
  listener.reset();
  EXPECT_EQ(told, 2);
  // The push_back after publishing is not seen: the service keeps its own list of one.
  EXPECT_EQ(audio->nowPlaying().value()->size(), 1u);
  // The records themselves are shared.
  records[0].set("title", "edited");
  EXPECT_EQ((*audio->nowPlaying().value())[0]["title"].asString(), "edited");
}

}  // namespace
}  // namespace quibs
