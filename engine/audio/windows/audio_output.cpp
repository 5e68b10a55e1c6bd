/*
 * Implements the two outputs behind openDeviceOutput and openNullOutput. The device output opens
 * the default console render endpoint through WASAPI in shared mode with a 100 ms buffer, accepts
 * only a 32-bit float mix format, and copies interleaved frames straight into the render buffer.
 * The null output plays nothing: it counts frames written and, while running, treats them as heard
 * at 48 kHz by the steady clock, with a 4800-frame buffer.
 */
#include "audio/windows/audio_output.h"

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "audio/windows/com_ptr.h"
#include "engine/error.h"
#include "engine/platform/wide_text.h"

namespace engine::windows {
namespace {

// Turns a failed HRESULT into an Error reading what, a colon and the system's text for the code.
void check(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw Error(std::string(what) + ": " + errorText(static_cast<DWORD>(hr)));
}

// The float subformat of WAVEFORMATEXTENSIBLE: the format tag in the first
// field of the base GUID of wave formats.
constexpr GUID kFloatSubFormat{
    WAVE_FORMAT_IEEE_FLOAT, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The shared-mode mix format, which Windows keeps in 32-bit float.
bool isFloat(const WAVEFORMATEX& format) {
  // A plain float tag counts only at 32 bits; an extensible format must name the float subformat
  // as well.
  if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) return format.wBitsPerSample == 32;
  if (format.wFormatTag != WAVE_FORMAT_EXTENSIBLE) return false;
  const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format);
  return IsEqualGUID(extensible.SubFormat, kFloatSubFormat) && format.wBitsPerSample == 32;
}

class DeviceOutput final : public AudioOutput {
 public:
  DeviceOutput() {
    IMMDeviceEnumerator* enumerator = nullptr;
    check(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                           reinterpret_cast<void**>(&enumerator)),
          "No sound devices");
    ComPtr<IMMDeviceEnumerator> enumeratorHolder(enumerator);
    IMMDevice* device = nullptr;
    check(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device), "No sound output device");
    ComPtr<IMMDevice> deviceHolder(device);
    IAudioClient* client = nullptr;
    check(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client)),
          "The sound output cannot start");
    client_.reset(client);
    WAVEFORMATEX* format = nullptr;
    check(client_->GetMixFormat(&format), "The sound output cannot start");
    const bool usable = isFloat(*format);
    sampleRate_ = static_cast<int>(format->nSamplesPerSec);
    channels_ = format->nChannels;
    // The mix format is freed before either error is thrown; Initialize is only tried on a float
    // format, and a non-float one reports that rather than an HRESULT.
    HRESULT hr = usable ? client_->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, kBufferTime, 0, format, nullptr) : E_FAIL;
    CoTaskMemFree(format);
    if (!usable) throw Error("The sound output does not take float samples");
    check(hr, "The sound output cannot start");
    check(client_->GetBufferSize(&bufferFrames_), "The sound output cannot start");
    IAudioRenderClient* render = nullptr;
    check(client_->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&render)),
          "The sound output cannot start");
    render_.reset(render);
  }

  ~DeviceOutput() override {
    if (running_) client_->Stop();
  }

  int sampleRate() const override { return sampleRate_; }
  int channels() const override { return channels_; }

  // Free room in frames: buffer size less padding, which queued() clamps so this cannot wrap below
  // zero.
  std::uint32_t writable() override { return bufferFrames_ - queued(); }

  void write(const float* samples, std::uint32_t frames) override {
    BYTE* buffer = nullptr;
    if (frames == 0 || FAILED(render_->GetBuffer(frames, &buffer))) return;
    // Bytes are frames times channels times four, e.g. 480 stereo frames copy 3840 bytes; a zero
    // count or a refused buffer writes nothing.
    std::memcpy(buffer, samples, std::size_t{frames} * static_cast<std::size_t>(channels_) * sizeof(float));
    render_->ReleaseBuffer(frames, 0);
  }

  std::uint32_t queued() override {
    UINT32 padding = 0;
    if (FAILED(client_->GetCurrentPadding(&padding))) return 0;
    return std::min(padding, bufferFrames_);
  }

  void setRunning(bool running) override {
    if (running == running_) return;
    running_ = running;
    if (running) {
      client_->Start();
    } else {
      client_->Stop();
    }
  }

  void reset() override {
    // WASAPI's Reset needs a stopped stream, so a running one is stopped around it and restarted.
    if (running_) client_->Stop();
    client_->Reset();
    if (running_) client_->Start();
  }

 private:
  static constexpr REFERENCE_TIME kBufferTime = 1'000'000;  // 100 ms, in 100 ns units

  ComPtr<IAudioClient> client_;
  ComPtr<IAudioRenderClient> render_;
  UINT32 bufferFrames_ = 0;
  int sampleRate_ = 0;
  int channels_ = 0;
  bool running_ = false;
};

class NullOutput final : public AudioOutput {
 public:
  int sampleRate() const override { return kRate; }
  int channels() const override { return 2; }

  std::uint32_t writable() override { return kBufferFrames - queued(); }

  // Advancing first charges elapsed time to the frames already queued, not to these new ones.
  void write(const float*, std::uint32_t frames) override {
    advance();
    written_ += frames;
  }

  std::uint32_t queued() override {
    advance();
    return static_cast<std::uint32_t>(written_ - consumed_);
  }

  void setRunning(bool running) override {
    advance();
    running_ = running;
  }

  // Everything written counts as heard; carry_ keeps its fraction.
  void reset() override { consumed_ = written_; }

 private:
  static constexpr int kRate = 48000;
  static constexpr std::uint32_t kBufferFrames = kRate / 10;
  using Clock = std::chrono::steady_clock;

  // Takes the frames a device would have played since the last look.
  void advance() {
    // While running, elapsed seconds become frames at 48 kHz with the fraction carried over: 10.01
    // ms gives 480.48, so 480 are consumed and 0.48 kept; consumption never passes written_, so an
    // empty buffer banks no credit.
    const auto now = Clock::now();
    if (running_) {
      const auto elapsed = std::chrono::duration<double>(now - last_).count();
      carry_ += elapsed * kRate;
      const auto whole = static_cast<std::uint64_t>(carry_);
      carry_ -= static_cast<double>(whole);
      consumed_ = std::min(written_, consumed_ + whole);
    }
    // last_ moves even when paused, so time spent paused is never counted after resuming.
    last_ = now;
  }

  std::uint64_t written_ = 0;
  std::uint64_t consumed_ = 0;
  double carry_ = 0;
  Clock::time_point last_ = Clock::now();
  bool running_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> openDeviceOutput() { return std::make_unique<DeviceOutput>(); }

std::unique_ptr<AudioOutput> openNullOutput() { return std::make_unique<NullOutput>(); }

}  // namespace engine::windows
