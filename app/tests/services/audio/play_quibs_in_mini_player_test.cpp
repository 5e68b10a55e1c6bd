/*
 * Drives playQuibsInMiniPlayer through the audio service fixture, which supplies a manual backend,
 * settings and helpers that build quib records. Each test passes a list of records, optionally
 * names one to start from, lets the returned future settle, and then reads the service's load
 * generation, its queue signatures and the published now-playing list. It also reads the backend's
 * record of opens, seeks and stops. Together the tests show when a call replaces the queue and
 * when it only seeks within the loaded one. They also show that skipped or failing records never
 * surface as an error of the future.
 */
#include "services/audio/play_quibs_in_mini_player.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/error.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using engine::Brightness;
using engine::ProcessingState;
using engine::Value;

class PlayQuibsInMiniPlayerTest : public testing::AudioServiceFixture {
 protected:
  // Every call uses the light brightness. from defaults to an empty Value, which means no chosen
  // record.
  engine::Future<void> play(std::vector<Value> records, Value from = Value()) {
    return playQuibsInMiniPlayer(*audio, settings, config, Brightness::light, std::move(records), std::move(from));
  }
};

TEST_F(PlayQuibsInMiniPlayerTest, NothingPlayableChangesNothing) {
  const auto shown = audio->nowPlaying().value();
  auto done = play({Value::map({{"id", 1}}), Value::map({{"id", 2}, {"file_url", ""}}),
                    Value::map({{"id", 3}, {"file_url", nullptr}})});
  settle(done);
  EXPECT_EQ(done.error(), nullptr);
  EXPECT_EQ(audio->generation, 0);
  EXPECT_EQ(audio->nowPlaying().value(), shown);
  EXPECT_TRUE(backend->opened().empty());
}

TEST_F(PlayQuibsInMiniPlayerTest, StartsAtTheChosenPlayableQuibOrTheFirst) {
  const Value unplayable = Value::map({{"id", 9}});
  struct Case {
    const char* name;
    Value from;
    int start;
  };
  const std::vector<Case> cases = {
      {"absent", Value(), 0},           {"without id", Value::map({{"title", "x"}}), 0},
      {"not in the list", quib(42), 0}, {"in the list but not playable", unplayable, 0},
      {"third playable", quib(3), 2},   {"id written as text", Value::map({{"id", "2"}}), 1},
  };
  // Each case builds a fresh service, so the queue from the previous case cannot count as already
  // loaded. The list is 1, unplayable 9, 2, 3. The unplayable record is dropped, so the playable
  // indices run 0 to 2. quib(3) therefore starts at 2, an id written as text still matches, and
  // any choice that does not resolve to a playable record falls back to 0.
  for (const auto& c : cases) {
    audio = std::make_shared<AudioService>(
        std::make_unique<engine::AudioPlayer>(std::make_unique<engine::ManualAudioBackend>()));
    auto records = quibs({1, 2});
    records.insert(records.begin() + 1, unplayable);
    records.push_back(quib(3));
    auto done = play(records, c.from);
    settle(done);
    EXPECT_EQ(audio->player().currentIndex(), c.start) << c.name;
    EXPECT_EQ(audio->queueSignature, "1,2,3") << c.name;
  }
}

TEST_F(PlayQuibsInMiniPlayerTest, LoadsWithSettingsAndPlaysWhateverAutoplaySays) {
  settings->speed.set(1.5);
  settings->autoplay.set(false);
  settle(play(quibs({1, 2}), quib(2)));
  EXPECT_EQ(audio->generation, 1);
  EXPECT_EQ(backend->stops(), 0);  // nothing was open to stop
  EXPECT_EQ(player().speed(), 1.5);
  EXPECT_EQ(backend->speed(), 1.5);
  EXPECT_FALSE(player().shuffleModeEnabled());
  EXPECT_EQ(player().playerState(), (engine::PlayerState{true, ProcessingState::ready}));
  EXPECT_EQ(audio->currentQueueSignature(), "1,2");
}

TEST_F(PlayQuibsInMiniPlayerTest, TheSameQueueStillLoadedOnlySeeksAndPlays) {
  const auto records = quibs({1, 2, 3});
  settle(play(records));
  settle(player().pause());
  settle(player().seek(5s));
  const auto opened = backend->opened().size();
  const auto before = audio->nowPlaying().value();

  // When the same records are still loaded, the call seeks to the chosen item and plays instead of
  // loading. The generation and the open count therefore stay unchanged.
  settle(play(records, quib(1)));
  EXPECT_EQ(audio->generation, 1);                 // nothing replaced
  EXPECT_NE(audio->nowPlaying().value(), before);  // published again
  EXPECT_EQ(backend->opened().size(), opened);
  EXPECT_EQ(backend->seeks().back(), engine::Duration::zero());
  EXPECT_TRUE(player().playing());

  settle(play(records, quib(3)));
  EXPECT_EQ(player().currentIndex(), 2);
  EXPECT_EQ(backend->opened().back().start, engine::Duration::zero());
  EXPECT_EQ(audio->generation, 1);
}

TEST_F(PlayQuibsInMiniPlayerTest, AnIdlePlayerWithTheSameQueueLoadsItAgain) {
  const auto records = quibs({1, 2});
  settle(play(records));
  settle(player().stop());
  settle(play(records, quib(2)));
  // A stopped player no longer counts as holding the queue, so the same records are loaded again
  // and the generation moves to 2.
  EXPECT_EQ(audio->generation, 2);
  EXPECT_EQ(backend->opened().back().uri, "https://cdn.example/2.m4a");
  EXPECT_EQ(backend->stops(), 1);  // only the test's own stop: the queue was closed already
}

TEST_F(PlayQuibsInMiniPlayerTest, ARecordWithoutIdNeverCountsAsLoaded) {
  auto records = quibs({1});
  records.push_back(Value::map({{"file_url", "https://cdn.example/x.m4a"}}));
  settle(play(records));
  // queueSignature writes the missing id as null, while the loaded queue reports the id its tag
  // took from the clock. The two never match, so the second call loads again.
  EXPECT_EQ(audio->queueSignature, "1,null");
  EXPECT_EQ(audio->currentQueueSignature(), "1,1767225600000");  // the loop's wall clock
  settle(play(records));
  EXPECT_EQ(audio->generation, 2);
}

TEST_F(PlayQuibsInMiniPlayerTest, WithShuffleOnTheQueueStartsAtTheChosenQuibAndGoingBackWalksTheListInOrder) {
  settings->shuffle.set(true);
  settle(play(quibs({10, 11, 12, 13, 14, 15}), quib(13)));
  EXPECT_TRUE(player().shuffleModeEnabled());
  EXPECT_EQ(player().currentIndex(), 3);
  const auto& order = player().shuffleIndices();
  ASSERT_EQ(order.size(), 6u);
  // The shuffle keeps everything up to the chosen index in queue order, so stepping back from
  // index 3 visits 2, 1 and 0.
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
  std::vector<int> back;
  while (player().hasPrevious()) {
    settle(player().seekToPrevious());
    back.push_back(*player().currentIndex());
  }
  EXPECT_EQ(back, (std::vector<int>{2, 1, 0}));
}

TEST_F(PlayQuibsInMiniPlayerTest, AQuibWithAnUnusableAddressIsSkippedAndTheRestPlay) {
  auto done = play({quib(1), Value::map({{"id", 2}, {"file_url", "https://cdn.example:80a/2.m4a"}}), quib(3)});
  settle(done);
  EXPECT_EQ(done.error(), nullptr);
  // The record whose port is not a number is left out of the queue instead of failing the job.
  EXPECT_EQ(audio->currentQueueSignature(), "1,3");
  EXPECT_EQ(audio->nowPlaying().value()->size(), 2u);
  EXPECT_TRUE(player().playing());
}

TEST_F(PlayQuibsInMiniPlayerTest, AFailedLoadEndsTheJobQuietly) {
  backend->failStartWith("Audio playback is unavailable: Cannot load libmpv.so.2");
  auto done = play(quibs({1}));
  settle(done);
  EXPECT_EQ(done.error(), nullptr);
  // The load was attempted, so the generation still advances. The failure clears the queue
  // signature and publishes an empty list.
  EXPECT_EQ(audio->generation, 1);
  EXPECT_EQ(audio->queueSignature, std::nullopt);
  EXPECT_TRUE(audio->nowPlaying().value()->empty());
}

}  // namespace
}  // namespace quibs
