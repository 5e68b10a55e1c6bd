// The values engine::AudioPlayer publishes: its processing state, the
// player state (playing flag with processing state) and the sequence state.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"

namespace engine {

enum class ProcessingState {
  idle,       // nothing loaded (before the first load, after stop or a failure)
  loading,    // opening the current item
  buffering,  // loaded, waiting for data (a seek or a slow network)
  ready,      // audio flows (or would, when paused)
  completed,  // the last item of the play order has played to its end
};

// The player's sequence. Shared and never changed: every change of the
// sequence makes a new list, so listeners can compare by identity.
using AudioSequence = std::shared_ptr<const std::vector<AudioSource>>;

struct PlayerState {
  bool playing = false;
  ProcessingState processingState = ProcessingState::idle;

  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

struct SequenceState {
  AudioSequence sequence;           // never null
  std::optional<int> currentIndex;  // absent while nothing is loaded
  std::vector<int> shuffleIndices;  // the shuffle order's index list
  bool shuffleModeEnabled = false;

  // The source at the current index, or null.
  const AudioSource* currentSource() const {
    if (!currentIndex || !sequence || *currentIndex < 0 || *currentIndex >= static_cast<int>(sequence->size())) {
      return nullptr;
    }
    return &(*sequence)[static_cast<std::size_t>(*currentIndex)];
  }

  friend bool operator==(const SequenceState&, const SequenceState&) = default;
};

}  // namespace engine
