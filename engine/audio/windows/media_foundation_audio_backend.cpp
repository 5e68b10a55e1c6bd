// The Media Foundation back end. The loop side checks the address and
// fetches it; a playback thread of its own owns the source reader and the
// output, runs the calls handed to it in order, and keeps the output fed:
// decoded frames go through the SampleConverter (rate, channels, speed) to
// the output, about every 10 ms while playing.
#include "engine/audio/media_foundation_audio_backend.h"

#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <objbase.h>
#include <shlwapi.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/backend_event_queue.h"
#include "audio/windows/audio_output.h"
#include "audio/windows/com_ptr.h"
#include "audio/windows/sample_converter.h"
#include "engine/debug.h"
#include "engine/error.h"
#include "engine/net/http_client.h"
#include "engine/platform/wide_text.h"

// mfplat exports it; MinGW's mfidl.h does not declare it.
extern "C" HRESULT WINAPI MFCreateMFByteStreamOnStream(IStream* stream, IMFByteStream** byteStream);

namespace engine {
namespace {

using Kind = AudioBackendEvent::Kind;
using namespace std::chrono_literals;

constexpr double kTicksPerSecond = 1e7;  // Media Foundation's 100 ns units
constexpr auto kPositionEvery = 40ms;

using windows::ComPtr;

std::string hresultText(HRESULT hr) { return windows::errorText(static_cast<DWORD>(hr)); }

void check(HRESULT hr, const std::string& what) {
  if (FAILED(hr)) throw Error(what + ": " + hresultText(hr));
}

Duration fromTicks(double ticks) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(ticks / kTicksPerSecond));
}
LONGLONG toTicks(Duration time) {
  return std::chrono::duration_cast<std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>>(time).count();
}

std::string lowerScheme(const std::string& uri) {
  const auto colon = uri.find(':');
  std::string scheme = uri.substr(0, colon == std::string::npos ? 0 : colon);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

bool isNetworkAddress(const std::string& uri) {
  const auto scheme = lowerScheme(uri);
  return scheme == "http" || scheme == "https";
}

// A path has no scheme, or a drive letter where one would be.
bool isLocalPath(const std::string& uri) { return lowerScheme(uri).size() <= 1; }

// What an item is decoded from: its whole file, in memory.
struct Media {
  std::string bytes;
  std::string contentType;  // the reply's, when it came over HTTP
  std::string origin;       // the address or path, whose extension tells the format
};

struct OpenRequest {
  AudioItemId item = 0;
  std::string path;                    // read on the playback thread, or
  std::shared_ptr<const Media> media;  // fetched already
  Duration start{};
  bool paused = false;
};

Media readFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  if (!in) throw Error("Cannot open the file");
  Media media;
  media.bytes.assign(std::istreambuf_iterator<char>(in), {});
  media.origin = path;
  return media;
}

// Media Foundation's source reader over bytes in memory, giving float PCM.
class Decoder {
 public:
  explicit Decoder(const Media& media) {
    ComPtr<IStream> stream(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(media.bytes.data()), static_cast<UINT>(media.bytes.size())));
    if (!stream) throw Error("Out of memory");
    IMFByteStream* byteStream = nullptr;
    check(MFCreateMFByteStreamOnStream(stream.get(), &byteStream), "Unreadable audio");
    ComPtr<IMFByteStream> byteStreamHolder(byteStream);
    IMFAttributes* attributes = nullptr;
    // The format is told by the type the server named and by the name's extension.
    if (SUCCEEDED(byteStream->QueryInterface(IID_PPV_ARGS(&attributes)))) {
      if (!media.contentType.empty()) {
        attributes->SetString(MF_BYTESTREAM_CONTENT_TYPE, windows::widen(media.contentType).c_str());
      }
      attributes->SetString(MF_BYTESTREAM_ORIGIN_NAME, windows::widen(media.origin).c_str());
      attributes->Release();
    }
    IMFSourceReader* reader = nullptr;
    check(MFCreateSourceReaderFromByteStream(byteStream, nullptr, &reader), "Unsupported audio");
    reader_.reset(reader);
    reader_->SetStreamSelection(MF_SOURCE_READER_ALL_STREAMS, FALSE);
    check(reader_->SetStreamSelection(kAudio, TRUE), "No audio in the file");
    IMFMediaType* wanted = nullptr;
    check(MFCreateMediaType(&wanted), "Unsupported audio");
    ComPtr<IMFMediaType> wantedHolder(wanted);
    wanted->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    wanted->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_Float);
    check(reader_->SetCurrentMediaType(kAudio, nullptr, wanted), "The audio cannot be decoded");
    IMFMediaType* actual = nullptr;
    check(reader_->GetCurrentMediaType(kAudio, &actual), "The audio cannot be decoded");
    ComPtr<IMFMediaType> actualHolder(actual);
    UINT32 rate = 0;
    UINT32 channels = 0;
    actual->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &rate);
    actual->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &channels);
    if (rate == 0 || channels == 0) throw Error("The audio cannot be decoded");
    rate_ = static_cast<int>(rate);
    channels_ = static_cast<int>(channels);
    PROPVARIANT value;
    PropVariantInit(&value);
    if (SUCCEEDED(reader_->GetPresentationAttribute(MF_SOURCE_READER_MEDIASOURCE, MF_PD_DURATION, &value)) &&
        value.vt == VT_UI8) {
      duration_ = fromTicks(static_cast<double>(value.uhVal.QuadPart));
    }
    PropVariantClear(&value);
  }

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  std::optional<Duration> duration() const { return duration_; }

  // The next block of frames: `frames` from source frame `first`; at the
  // end, `ended` and maybe none.
  struct Block {
    std::vector<float> samples;
    std::int64_t first = 0;
    bool ended = false;
  };

  // The media source seeks on a queue of its own, and a source whose seek is
  // still under way when the reader is released (a skip right after a seek)
  // has been seen to crash (Wine's). The first block after the seek is read
  // here, which waits for the seek, and kept for read(); a failure to read
  // it comes again from read().
  bool seek(Duration position) {
    PROPVARIANT value;
    PropVariantInit(&value);
    value.vt = VT_I8;
    value.hVal.QuadPart = toTicks(position);
    pending_.reset();
    if (FAILED(reader_->SetCurrentPosition(GUID_NULL, value))) return false;
    try {
      pending_ = readSample();
    } catch (const Error&) {
    }
    return true;
  }

  Block read() {
    if (!pending_) return readSample();
    Block block = std::move(*pending_);
    pending_.reset();
    return block;
  }

 private:
  Block readSample() {
    DWORD flags = 0;
    LONGLONG time = 0;
    IMFSample* sample = nullptr;
    check(reader_->ReadSample(kAudio, 0, nullptr, &flags, &time, &sample), "Decoding failed");
    ComPtr<IMFSample> sampleHolder(sample);
    Block block;
    block.ended = (flags & MF_SOURCE_READERF_ENDOFSTREAM) != 0;
    block.first = static_cast<std::int64_t>(static_cast<double>(time) * rate_ / kTicksPerSecond + 0.5);
    if (sample == nullptr) return block;
    IMFMediaBuffer* buffer = nullptr;
    check(sample->ConvertToContiguousBuffer(&buffer), "Decoding failed");
    ComPtr<IMFMediaBuffer> bufferHolder(buffer);
    BYTE* data = nullptr;
    DWORD length = 0;
    check(buffer->Lock(&data, nullptr, &length), "Decoding failed");
    const auto* floats = reinterpret_cast<const float*>(data);
    block.samples.assign(floats, floats + length / sizeof(float));
    buffer->Unlock();
    return block;
  }

  static constexpr DWORD kAudio = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);
  ComPtr<IMFSourceReader> reader_;
  int rate_ = 0;
  int channels_ = 0;
  std::optional<Duration> duration_;
  std::optional<Block> pending_;  // read by seek()
};

// The playback thread: the open item, its decoder and the output.
class Playback {
 public:
  using Task = std::function<void(Playback&)>;

  Playback(std::shared_ptr<BackendEventQueue> events, bool nullOutput)
      : events_(std::move(events)), nullOutput_(nullOutput), thread_([this] { run(); }) {}

  ~Playback() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  // Loop thread: runs `task` on the playback thread, after those before it.
  void post(Task task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

  // --- playback thread ---

  void open(const OpenRequest& request) {
    close();
    try {
      media_ = request.media ? request.media : std::make_shared<const Media>(readFile(request.path));
      decoder_.emplace(*media_);
    } catch (const Error& e) {
      fail(request.item, Kind::failed, e.message());
      return;
    }
    if (!output_) {
      try {
        output_ = nullOutput_ ? windows::openNullOutput() : windows::openDeviceOutput();
      } catch (const Error& e) {
        fail(request.item, Kind::outputFailed, e.message());
        return;
      }
    }
    item_ = request.item;
    ended_ = false;
    converter_.setFormats(decoder_->rate(), decoder_->channels(), output_->sampleRate(), output_->channels());
    const auto duration = decoder_->duration();
    push({.kind = Kind::duration, .duration = duration});
    if (duration) push({.kind = Kind::bufferedPosition, .time = *duration});
    moveTo(request.start > Duration::zero() && decoder_->seek(request.start) ? request.start : Duration::zero());
    setPaused(request.paused);
    push({.kind = Kind::ready});
  }

  void setPaused(bool paused) {
    paused_ = paused;
    if (output_) output_->setRunning(!paused_ && item_ != 0);
  }

  void seek(Duration position) {
    if (item_ == 0) return;
    push({.kind = Kind::buffering});
    if (!decoder_->seek(position)) {
      push({.kind = Kind::seekFailed});
      return;
    }
    ended_ = false;
    moveTo(position);
    output_->setRunning(!paused_);
    push({.kind = Kind::ready});
  }

  void setSpeed(double speed) { converter_.setSpeed(speed); }

  void close() {
    item_ = 0;
    decoder_.reset();
    media_.reset();
    if (output_) {
      output_->setRunning(false);
      output_->reset();
    }
  }

 private:
  static constexpr std::uint32_t kChunkFrames = 1024;

  void run() {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    const bool mf = SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_LITE));
    for (;;) {
      std::deque<Task> tasks;
      {
        std::unique_lock lock(mutex_);
        const auto due = [this] { return quit_ || !tasks_.empty(); };
        if (playing()) {
          wake_.wait_for(lock, 10ms, due);
        } else {
          wake_.wait(lock, due);
        }
        if (quit_) break;
        tasks.swap(tasks_);
      }
      for (auto& task : tasks) runGuarded(task);
      if (playing()) runGuarded([](Playback& self) { self.feed(); });
    }
    close();
    decoder_.reset();
    output_.reset();
    if (mf) MFShutdown();
    if (com) CoUninitialize();
  }

  void runGuarded(const Task& task) {
    try {
      task(*this);
    } catch (const Error& e) {
      if (item_ != 0) fail(item_, Kind::failed, e.message());
    } catch (...) {
      debugPrint("MediaFoundationAudioBackend: " + describeException(std::current_exception()));
    }
  }

  bool playing() const { return item_ != 0 && !paused_ && !ended_; }

  // Decodes and writes what the output has room for; reports the position,
  // and the end once the last frame was heard.
  void feed() {
    auto room = output_->writable();
    while (room > 0) {
      if (!converter_.hasOutput()) {
        if (converter_.drained()) break;
        take(decoder_->read());
        continue;
      }
      scratch_.resize(std::size_t{kChunkFrames} * static_cast<std::size_t>(output_->channels()));
      const auto made = converter_.convert(scratch_.data(), std::min(room, kChunkFrames));
      output_->write(scratch_.data(), made);
      room -= made;
    }
    if (converter_.drained() && output_->queued() == 0) {
      ended_ = true;
      output_->setRunning(false);
      push({.kind = Kind::ended});
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastReport_ >= kPositionEvery) {
      lastReport_ = now;
      push({.kind = Kind::position, .time = heard()});
    }
  }

  // Adds a decoded block, leaving out frames before the one expected next
  // (a seek lands on a packet's start, before its target).
  void take(const Decoder::Block& block) {
    const auto channels = static_cast<std::size_t>(decoder_->channels());
    const auto frames = static_cast<std::int64_t>(block.samples.size() / channels);
    const auto skip = std::clamp<std::int64_t>(nextFrame_ - block.first, 0, frames);
    converter_.add(block.samples.data() + static_cast<std::size_t>(skip) * channels,
                   static_cast<std::size_t>(frames - skip));
    nextFrame_ = std::max(nextFrame_, block.first + frames);
    if (block.ended) converter_.finish();
  }

  void moveTo(Duration position) {
    nextFrame_ = static_cast<std::int64_t>(std::chrono::duration<double>(position).count() * decoder_->rate());
    converter_.reset(nextFrame_);
    output_->reset();
    push({.kind = Kind::position, .time = position});
  }

  // The time of the frame being heard: what was converted, less what the
  // output still holds.
  Duration heard() const {
    const double frame = converter_.sourcePosition() - output_->queued() * converter_.step();
    return fromTicks(std::max(0.0, frame) * kTicksPerSecond / decoder_->rate());
  }

  void push(AudioBackendEvent event) {
    if (event.item == 0) event.item = item_;
    events_->push(std::move(event));
  }

  void fail(AudioItemId item, Kind kind, std::string message) {
    close();
    events_->push({.kind = kind, .item = item, .message = std::move(message)});
  }

  std::shared_ptr<BackendEventQueue> events_;
  const bool nullOutput_;

  // Playback thread only.
  AudioItemId item_ = 0;
  std::shared_ptr<const Media> media_;  // what decoder_ reads
  std::optional<Decoder> decoder_;
  std::unique_ptr<windows::AudioOutput> output_;
  windows::SampleConverter converter_;
  std::vector<float> scratch_;
  std::int64_t nextFrame_ = 0;
  bool paused_ = true;
  bool ended_ = false;
  std::chrono::steady_clock::time_point lastReport_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool quit_ = false;
  std::thread thread_;  // last: it starts on members made above
};

class MediaFoundationAudioBackend final : public AudioBackend {
 public:
  explicit MediaFoundationAudioBackend(MediaFoundationAudioBackendOptions options)
      : options_(options), events_(std::make_shared<BackendEventQueue>()) {}

  ~MediaFoundationAudioBackend() override {
    if (http_) http_->close();
  }

  void setSink(AudioBackendSink sink) override { events_->setSink(std::move(sink)); }

  void start() override {
    if (playback_) return;
    events_->setPoster(EventLoop::current().poster());
    http_ = std::make_unique<HttpClient>();
    playback_ = std::make_unique<Playback>(events_, options_.nullOutput);
  }

  void open(AudioItemId item, const std::string& uri, Duration start, bool paused) override {
    fetching_.reset();
    http_->close();  // a fetch for the item this one replaces
    playback_->post([](Playback& p) { p.close(); });
    OpenRequest request{.item = item, .start = start, .paused = paused};
    if (isLocalPath(uri)) {
      request.path = uri;
      playback_->post([request](Playback& p) { p.open(request); });
    } else if (isNetworkAddress(uri)) {
      fetching_ = request;
      fetch(uri, item);
    } else {
      events_->push({.kind = Kind::failed, .item = item, .message = "unsupported address"});
    }
  }

  // While the item is still being fetched, the calls below change how it
  // will open.
  void setPaused(bool paused) override {
    if (fetching_) fetching_->paused = paused;
    playback_->post([paused](Playback& p) { p.setPaused(paused); });
  }

  void seek(Duration position) override {
    if (fetching_) fetching_->start = position;
    playback_->post([position](Playback& p) { p.seek(position); });
  }

  void setSpeed(double speed) override {
    playback_->post([speed](Playback& p) { p.setSpeed(speed); });
  }

  void stop() override {
    fetching_.reset();
    http_->close();
    playback_->post([](Playback& p) { p.close(); });
  }

 private:
  void fetch(const std::string& uri, AudioItemId item) {
    auto reply = http_->send({.url = uri});
    reply.onComplete([this, alive = std::weak_ptr<BackendEventQueue>(events_), uri, item](Future<HttpReply> done) {
      if (alive.expired() || !fetching_ || fetching_->item != item) return;
      auto request = *std::exchange(fetching_, std::nullopt);
      if (done.error() != nullptr) {
        events_->push({.kind = Kind::failed, .item = item, .message = describeException(done.error())});
        return;
      }
      const auto& answer = done.value();
      if (!answer.isSuccess()) {
        events_->push({.kind = Kind::failed, .item = item, .message = "HTTP status " + std::to_string(answer.status)});
        return;
      }
      auto media = std::make_shared<Media>();
      media->bytes = answer.body;
      media->contentType = answer.headers.value("Content-Type").value_or("");
      media->origin = uri;
      request.media = std::move(media);
      playback_->post([request](Playback& p) { p.open(request); });
    });
  }

  MediaFoundationAudioBackendOptions options_;
  std::shared_ptr<BackendEventQueue> events_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Playback> playback_;
  std::optional<OpenRequest> fetching_;  // the item whose address is being fetched
};

}  // namespace

std::unique_ptr<AudioBackend> createMediaFoundationAudioBackend(MediaFoundationAudioBackendOptions options) {
  return std::make_unique<MediaFoundationAudioBackend>(options);
}

}  // namespace engine
