/*
 * Decodes the best audio stream of a file with FFmpeg into mono float samples at kSynthSampleRate.
 * Decoder owns the demuxer, codec and resampler contexts through unique_ptrs with custom deleters.
 * open must succeed before decode is called. decode reads packets, hands those of the chosen
 * stream to the codec and drains the frames through the resampler into the Pcm. decodeAudioFile
 * joins these steps and reports the longer of the decoded duration and the container's stated one.
 */
#include "media/audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <memory>

#include "media/audio_limits.h"
#include "media/synth.h"

namespace quibs_service {

namespace {

// Each deleter passes the address of its copy, because these FFmpeg free functions take a pointer
// to the pointer and null it.
struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFreer {
  void operator()(SwrContext* c) const { swr_free(&c); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};

class Decoder {
 public:
  bool open(const std::string& path) {
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return false;
    // Owned as soon as it opens, so every later failure still closes the input.
    format_.reset(raw);
    if (avformat_find_stream_info(format_.get(), nullptr) < 0) return false;
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_ < 0 || codec == nullptr) return false;
    // Before any buffer, decoder or resampler is sized by what it says.
    const AVCodecParameters* declared = format_->streams[stream_]->codecpar;
    if (!plausibleAudioFormat(declared->sample_rate, declared->ch_layout.nb_channels,
                              declared->bits_per_coded_sample)) {
      return false;
    }
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) return false;
    if (avcodec_parameters_to_context(codec_.get(), format_->streams[stream_]->codecpar) < 0) return false;
    if (avcodec_open2(codec_.get(), codec, nullptr) < 0) return false;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* swr = nullptr;
    // Converts whatever layout, sample format and rate the codec reports into mono float at
    // kSynthSampleRate.
    if (swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, kSynthSampleRate, &codec_->ch_layout, codec_->sample_fmt,
                            codec_->sample_rate, 0, nullptr) < 0) {
      return false;
    }
    swr_.reset(swr);
    return swr_init(swr_.get()) >= 0;
  }

  double containerSeconds() const {
    // The container states its duration in AV_TIME_BASE units (microseconds); a zero or unknown
    // duration gives 0.
    return format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE : 0.0;
  }

  bool decode(Pcm& pcm, size_t maxSamples) {
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame) return false;
    bool gotAny = false;
    // The limit is checked only between packets, so the last packet can overshoot it; the trim
    // below cuts the overshoot off.
    while (av_read_frame(format_.get(), packet.get()) >= 0 && pcm.samples.size() < maxSamples) {
      if (packet->stream_index == stream_ && avcodec_send_packet(codec_.get(), packet.get()) >= 0) {
        gotAny |= drain(frame.get(), pcm);
      }
      av_packet_unref(packet.get());
    }
    // A null packet flushes the decoder, so the frames it still holds back are drained too.
    if (avcodec_send_packet(codec_.get(), nullptr) >= 0) gotAny |= drain(frame.get(), pcm);
    if (pcm.samples.size() > maxSamples) pcm.samples.resize(maxSamples);
    return gotAny;
  }

 private:
  bool drain(AVFrame* frame, Pcm& pcm) {
    bool got = false;
    while (avcodec_receive_frame(codec_.get(), frame) >= 0) {
      // An upper bound on what this frame yields, samples buffered in the resampler included. The
      // vector is grown by that much, filled in place from index at, then shrunk to what
      // swr_convert actually wrote (nothing on an error).
      const int capacity = swr_get_out_samples(swr_.get(), frame->nb_samples);
      if (capacity > 0) {
        size_t at = pcm.samples.size();
        pcm.samples.resize(at + static_cast<size_t>(capacity));
        auto* out = reinterpret_cast<uint8_t*>(pcm.samples.data() + at);
        const int made = swr_convert(swr_.get(), &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                     frame->nb_samples);
        pcm.samples.resize(at + static_cast<size_t>(made > 0 ? made : 0));
        got = got || made > 0;
      }
      av_frame_unref(frame);
    }
    return got;
  }

  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<SwrContext, SwrFreer> swr_;
  int stream_ = -1;
};

}  // namespace

std::optional<DecodedAudio> decodeAudioFile(const std::string& path, double maxSeconds) {
  av_log_set_level(AV_LOG_QUIET);
  Decoder decoder;
  if (!decoder.open(path)) return std::nullopt;
  DecodedAudio out;
  out.pcm.sampleRate = kSynthSampleRate;
  const auto maxSamples = static_cast<size_t>(maxSeconds * kSynthSampleRate);
  if (!decoder.decode(out.pcm, maxSamples) || out.pcm.samples.empty()) return std::nullopt;
  // A file cut short decodes fewer samples than its header states, so taking the maximum keeps the
  // stated length. A file with no stated duration uses the decoded length.
  out.durationSeconds = std::max(out.pcm.seconds(), decoder.containerSeconds());
  return out;
}

}  // namespace quibs_service
