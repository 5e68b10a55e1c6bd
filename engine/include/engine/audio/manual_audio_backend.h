// engine::ManualAudioBackend: a back end that plays nothing, for tests of
// code above the player. It records what it was asked to do, and its
// events are sent by the test (or, with AutoReady::yes, an opened item
// reports its duration and readiness by itself). Events are posted to the
// loop, as a real back end's would be, so they arrive after the call that
// caused them has returned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/export.h"

namespace engine {

class ENGINE_API ManualAudioBackend final : public AudioBackend {
 public:
  enum class AutoReady { no, yes };

  struct Opened {
    AudioItemId item = 0;
    std::string uri;
    Duration start{};
    bool paused = false;
  };

  explicit ManualAudioBackend(AutoReady autoReady = AutoReady::yes, Duration itemDuration = std::chrono::seconds(10));
  ~ManualAudioBackend() override;

  // start() throws this error from now on (a missing library).
  void failStartWith(std::string message);

  // What the player asked for.
  const std::vector<Opened>& opened() const { return opened_; }
  AudioItemId openItem() const { return openItem_; }  // 0 after stop
  bool paused() const { return paused_; }
  double speed() const { return speed_; }
  const std::vector<Duration>& seeks() const { return seeks_; }
  int stops() const { return stops_; }
  // Between holdPreparation() and the next prepare(); prepare()s so far.
  bool preparationHeld() const { return held_; }
  int prepares() const { return prepares_; }

  // Events of the open item, posted to the loop.
  void sendDuration(std::optional<Duration> duration);
  void sendPosition(Duration position);
  void sendBufferedPosition(Duration position);
  void sendBuffering();
  void sendReady();
  void sendEnded();
  void sendFailed(std::string message);
  void sendOutputFailed(std::string message);
  void sendSeekFailed();

  // AudioBackend:
  void setSink(AudioBackendSink sink) override;
  void prepare() override;
  void holdPreparation() override;
  void start() override;
  void open(AudioItemId item, const std::string& uri, Duration start, bool paused) override;
  void setPaused(bool paused) override;
  void seek(Duration position) override;
  void setSpeed(double speed) override;
  void stop() override;

 private:
  void send(AudioBackendEvent event);

  AutoReady autoReady_;
  Duration itemDuration_;
  std::optional<std::string> startError_;
  AudioBackendSink sink_;
  std::vector<Opened> opened_;
  AudioItemId openItem_ = 0;
  bool paused_ = true;
  double speed_ = 1.0;
  std::vector<Duration> seeks_;
  int stops_ = 0;
  bool held_ = false;
  int prepares_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
