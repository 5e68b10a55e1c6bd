// M4aEncoder on Windows: Media Foundation's sink writer with its AAC encoder
// into an MPEG-4 file. The system's AAC encoder takes 16-bit samples at
// 44100 or 48000 Hz, one or two channels, at 96, 128, 160 or 192 kbit/s:
// the float samples are converted here, the bit rate is the nearest one it
// offers, and another sample rate fails to open ("failed" for the app).
#include "m4a_encoder.h"

#include <windows.h>

#include <wrl/client.h>

#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/platform/wide_text.h"

namespace audio_recorder {

namespace {

// Media Foundation sample times and durations are in 100 ns units; for example, 44100 frames at
// 44100 Hz give 44100 * 10,000,000 / 44100 = 10,000,000.
constexpr LONGLONG kHundredNanosecondsPerSecond = 10'000'000;

// Every failing step throws std::runtime_error naming the step and the system's error text, which
// is what the Windows encoder test catches to skip.
void check(HRESULT result, const char* what) {
  if (FAILED(result)) {
    throw std::runtime_error(std::string(what) + ": " + engine::windows::errorText(static_cast<DWORD>(result)));
  }
}

// The encoder's bit rates, in bytes per second.
UINT32 nearestBytesPerSecond(int bitRate) {
  // The offered rates are in bytes per second and are multiplied by 8 to compare with bitRate in
  // bits. For 150000, 20000 (160000, off by 10000) wins. A tie keeps the lower rate because of the
  // strict <; for example, 112000 gives 12000.
  constexpr UINT32 kOffered[] = {12000, 16000, 20000, 24000};
  UINT32 best = kOffered[0];
  for (UINT32 offered : kOffered) {
    if (std::abs(static_cast<long>(offered) * 8 - bitRate) < std::abs(static_cast<long>(best) * 8 - bitRate)) {
      best = offered;
    }
  }
  return best;
}

}  // namespace

// Holds the Media Foundation state behind M4aEncoder; `started` records that MFStartup succeeded,
// so shutdown is matched only to a successful start.
struct M4aEncoder::Codec {
  bool started = false;
  IMFSinkWriter* writer = nullptr;
  DWORD stream = 0;
  int sampleRate = 0;
  int channels = 0;
  std::int64_t framesWritten = 0;
  bool finished = false;

  // The writer is released before MFShutdown. This also runs when the constructor throws part-way,
  // since codec_ is already built.
  ~Codec() {
    if (writer != nullptr) writer->Release();
    if (started) ::MFShutdown();
  }
};

M4aEncoder::M4aEncoder(const std::string& path, int sampleRate, int channels, int bitRate)
    : codec_(std::make_unique<Codec>()) {
  auto& c = *codec_;
  c.sampleRate = sampleRate;
  c.channels = channels;
  check(::MFStartup(MF_VERSION, MFSTARTUP_LITE), "cannot start Media Foundation");
  c.started = true;

  Microsoft::WRL::ComPtr<IMFAttributes> attributes;
  check(::MFCreateAttributes(attributes.GetAddressOf(), 1), "cannot make the writer's attributes");
  attributes->SetGUID(MF_TRANSCODE_CONTAINERTYPE, MFTranscodeContainerType_MPEG4);
  // The container attribute makes the writer produce an MPEG-4 file at `path`.
  check(::MFCreateSinkWriterFromURL(engine::windows::widen(path).c_str(), nullptr, attributes.Get(), &c.writer),
        "cannot create the file");

  Microsoft::WRL::ComPtr<IMFMediaType> output;
  check(::MFCreateMediaType(output.GetAddressOf()), "cannot describe the AAC stream");
  output->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
  output->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_AAC);
  output->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
  output->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, static_cast<UINT32>(sampleRate));
  output->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, static_cast<UINT32>(channels));
  output->SetUINT32(MF_MT_AUDIO_AVG_BYTES_PER_SECOND, nearestBytesPerSecond(bitRate));
  // Raw AAC frames, as an MPEG-4 file keeps them.
  output->SetUINT32(MF_MT_AAC_PAYLOAD_TYPE, 0);
  // AddStream returns the stream index that SetInputMediaType and WriteSample must name.
  check(c.writer->AddStream(output.Get(), &c.stream), "cannot add the AAC stream");

  Microsoft::WRL::ComPtr<IMFMediaType> input;
  check(::MFCreateMediaType(input.GetAddressOf()), "cannot describe the samples");
  input->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
  input->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
  input->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
  input->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, static_cast<UINT32>(sampleRate));
  input->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, static_cast<UINT32>(channels));
  // Each frame is one 16-bit sample per channel; stereo at 44100 Hz gives a block of 4 bytes and
  // 176400 bytes per second.
  input->SetUINT32(MF_MT_AUDIO_BLOCK_ALIGNMENT, static_cast<UINT32>(channels * 2));
  input->SetUINT32(MF_MT_AUDIO_AVG_BYTES_PER_SECOND, static_cast<UINT32>(sampleRate * channels * 2));
  // A sample rate or channel count the AAC encoder does not accept fails here.
  check(c.writer->SetInputMediaType(c.stream, input.Get(), nullptr), "the AAC encoder takes no such samples");
  // BeginWriting must come after both media types are set, and no sample may be written before it.
  check(c.writer->BeginWriting(), "cannot start writing the file");
}

M4aEncoder::~M4aEncoder() = default;

void M4aEncoder::write(std::span<const float> samples) {
  auto& c = *codec_;
  // An empty span adds no zero-length sample and leaves the clock unchanged.
  if (samples.empty()) return;
  const DWORD bytes = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
  Microsoft::WRL::ComPtr<IMFMediaBuffer> buffer;
  check(::MFCreateMemoryBuffer(bytes, buffer.GetAddressOf()), "cannot make a sample buffer");
  BYTE* data = nullptr;
  check(buffer->Lock(&data, nullptr, nullptr), "cannot fill a sample buffer");
  auto* out = reinterpret_cast<std::int16_t*>(data);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping before scaling keeps values inside int16; 0.5 becomes lround(16383.5) = 16384, and
    // -1.0 becomes -32767.
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0F, 1.0F) * 32767.0F));
  }
  buffer->Unlock();
  // The buffer is unlocked before it is handed on, and its length marks every converted byte as
  // valid.
  buffer->SetCurrentLength(bytes);

  Microsoft::WRL::ComPtr<IMFSample> sample;
  check(::MFCreateSample(sample.GetAddressOf()), "cannot make a sample");
  sample->AddBuffer(buffer.Get());
  // Samples are interleaved, so integer division gives whole frames; for example, 88200 stereo
  // samples give 44100 frames.
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / c.channels;
  // Timing from the frames written so far makes consecutive samples abut: after 44100 frames at
  // 44100 Hz, the next sample starts at 10,000,000.
  sample->SetSampleTime(c.framesWritten * kHundredNanosecondsPerSecond / c.sampleRate);
  sample->SetSampleDuration(frames * kHundredNanosecondsPerSecond / c.sampleRate);
  check(c.writer->WriteSample(c.stream, sample.Get()), "cannot write the recording");
  // The count advances only after WriteSample succeeds.
  c.framesWritten += frames;
}

void M4aEncoder::finish() {
  auto& c = *codec_;
  if (c.finished) return;
  // `finished` is set before Finalize, so a second finish() returns at once even if the first
  // Finalize failed.
  c.finished = true;
  // Finalize flushes the encoder and completes the MPEG-4 file, so the file is whole only after
  // this call.
  check(c.writer->Finalize(), "cannot finish the file");
}

}  // namespace audio_recorder
