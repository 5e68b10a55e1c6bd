// The microphone on Windows: a shared-mode WASAPI capture stream of the
// default input (the console role), which the audio engine converts to
// float samples at the rate and channel count asked for
// (AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM), encoded by capture_recording.h.
//
// No input, or none enabled, is "no_device"; an input the user's privacy
// settings keep from desktop programs is refused with E_ACCESSDENIED when
// it is opened, which is "permission". Windows asks nothing beforehand, so
// hasPermission() answers true and a refusal shows at start. A plain
// capture stream gets no gain control, echo cancellation or noise
// suppression (the app asks for none).
#include <windows.h>

#include <wrl/client.h>

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "capture_recording.h"
#include "engine/platform/wide_text.h"

namespace audio_recorder {

namespace {

constexpr REFERENCE_TIME kBufferDuration = 200 * 10000;  // 200 ms, in 100 ns units
constexpr DWORD kPollMilliseconds = 5;
// Reads that find nothing for this long mean the input has stopped
// delivering (the device went without an error).
constexpr DWORD kSilentDeviceMilliseconds = 2000;

// The calling thread in the process's multi-threaded COM apartment, for the
// thread's life (the plug-in's worker opens every input).
void joinComApartment() {
  thread_local struct Apartment {
    HRESULT joined = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ~Apartment() {
      if (SUCCEEDED(joined)) ::CoUninitialize();
    }
  } apartment;
  (void)apartment;
}

std::string describe(HRESULT result) { return engine::windows::errorText(static_cast<DWORD>(result)); }

RecorderFailure failureOf(HRESULT result) {
  switch (result) {
    case E_ACCESSDENIED:
      return {"permission", "Microphone access was refused."};
    case E_NOTFOUND:
    case AUDCLNT_E_DEVICE_INVALIDATED:
    case AUDCLNT_E_ENDPOINT_CREATE_FAILED:
    case AUDCLNT_E_SERVICE_NOT_RUNNING:
      return {"no_device", "No microphone was found."};
    default:
      return {"failed", "The microphone could not be opened: " + describe(result)};
  }
}

void check(HRESULT result) {
  if (FAILED(result)) throw failureOf(result);
}

class WasapiInput final : public AudioInput {
 public:
  WasapiInput(int sampleRate, int channels) : channels_(channels) {
    joinComApartment();
    Microsoft::WRL::ComPtr<IMMDeviceEnumerator> devices;
    check(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, IID_PPV_ARGS(devices.GetAddressOf())));
    Microsoft::WRL::ComPtr<IMMDevice> device;
    check(devices->GetDefaultAudioEndpoint(eCapture, eConsole, device.GetAddressOf()));
    check(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                           reinterpret_cast<void**>(client_.GetAddressOf())));

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 32;
    format.nBlockAlign = static_cast<WORD>(channels * sizeof(float));
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    check(client_->Initialize(AUDCLNT_SHAREMODE_SHARED,
                              AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY,
                              kBufferDuration, 0, &format, nullptr));
    check(client_->GetService(IID_PPV_ARGS(capture_.GetAddressOf())));
    check(client_->Start());
  }

  ~WasapiInput() override {
    if (client_ != nullptr) client_->Stop();
  }
  WasapiInput(const WasapiInput&) = delete;
  WasapiInput& operator=(const WasapiInput&) = delete;

  void read(std::span<float> samples) override {
    std::size_t filled = 0;
    DWORD waited = 0;
    while (filled < samples.size()) {
      // Left over from the last packet first.
      if (!pending_.empty()) {
        const std::size_t take = std::min(pending_.size(), samples.size() - filled);
        std::copy_n(pending_.begin(), take, samples.begin() + static_cast<std::ptrdiff_t>(filled));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(take));
        filled += take;
        continue;
      }
      UINT32 frames = 0;
      const HRESULT next = capture_->GetNextPacketSize(&frames);
      if (FAILED(next)) throw InputLost("the microphone stopped: " + describe(next));
      if (frames == 0) {
        if (waited >= kSilentDeviceMilliseconds) throw InputLost("the microphone stopped delivering sound");
        ::Sleep(kPollMilliseconds);
        waited += kPollMilliseconds;
        continue;
      }
      waited = 0;
      takePacket();
    }
  }

 private:
  // Moves the next packet into pending_ (silence as zeros).
  void takePacket() {
    BYTE* data = nullptr;
    UINT32 frames = 0;
    DWORD flags = 0;
    const HRESULT got = capture_->GetBuffer(&data, &frames, &flags, nullptr, nullptr);
    if (FAILED(got)) throw InputLost("the microphone stopped: " + describe(got));
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
    const std::size_t at = pending_.size();
    pending_.resize(at + count, 0.0F);
    if ((flags & AUDCLNT_BUFFERFLAGS_SILENT) == 0) std::memcpy(pending_.data() + at, data, count * sizeof(float));
    capture_->ReleaseBuffer(frames);
  }

  int channels_;
  // Released in reverse order, also when the constructor fails half-way.
  Microsoft::WRL::ComPtr<IAudioClient> client_;
  Microsoft::WRL::ComPtr<IAudioCaptureClient> capture_;
  std::vector<float> pending_;
};

class WasapiRecorderBackend final : public RecorderBackend {
 public:
  bool hasPermission() override { return true; }

  std::unique_ptr<Recording> start(const RecordSettings& settings) override {
    return startCapture(std::make_unique<WasapiInput>(settings.sampleRate, settings.channels), settings);
  }
};

}  // namespace

std::unique_ptr<RecorderBackend> makeSystemRecorderBackend() { return std::make_unique<WasapiRecorderBackend>(); }

}  // namespace audio_recorder
