/*
 * Encodes interleaved float samples as AAC-LC and writes them into an MPEG-4 file through
 * libavcodec and libavformat. The constructor builds the muxer, the encoder, the stream and a
 * reused frame and packet, then opens the file and writes its header; any failure throws, and the
 * Codec destructor frees whatever was made. write() splits samples into per-channel pending lists
 * and sends each whole encoder frame. finish() sends the shorter remainder, flushes the encoder
 * and writes the trailer. sendPending and writePackets form the shared path: a frame goes in, and
 * every packet ready comes straight out to the file.
 */
#include "m4a_encoder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace audio_recorder {

namespace {

// Gives FFmpeg's own message for a status code, for use in exception texts.
std::string describe(int status) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(status, text, sizeof text);
  return text;
}

// Only negative statuses are failures; zero and positive results pass. The message reads "<what>:
// <FFmpeg's text>".
void check(int status, const char* what) {
  if (status < 0) throw std::runtime_error(std::string(what) + ": " + describe(status));
}

}  // namespace

struct M4aEncoder::Codec {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int channels = 0;
  // Samples waiting for a whole encoder frame, one list per channel.
  std::vector<std::vector<float>> pending;
  std::int64_t samplesSent = 0;
  bool finished = false;

  // Works at any stage of construction, because FFmpeg's free functions accept null pointers.
  // avio_closep nulls pb, so a file that finish() already closed is not closed again.
  ~Codec() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    if (format != nullptr) {
      avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Sends the first `count` pending samples of each channel as one frame.
  void sendPending(int count) {
    // The encoder may still hold a reference to the last frame's buffers; making the frame
    // writable gives it fresh buffers before they are overwritten.
    check(av_frame_make_writable(frame), "the encoder's frame");
    frame->nb_samples = count;
    for (int c = 0; c < channels; ++c) {
      auto& samples = pending[static_cast<std::size_t>(c)];
      // Planar float means data[c] is channel c's own plane. count may not exceed either the
      // pending size or the frame_size the buffers were allocated for.
      std::copy_n(samples.begin(), count, reinterpret_cast<float*>(frame->data[c]));
      samples.erase(samples.begin(), samples.begin() + count);
    }
    // pts counts samples from the start, matching the 1/sampleRate time base: after two frames of
    // 1024 samples, the next frame's pts is 2048.
    frame->pts = samplesSent;
    samplesSent += count;
    check(avcodec_send_frame(encoder, frame), "encoding");
    writePackets();
  }

  void writePackets() {
    while (true) {
      const int status = avcodec_receive_packet(encoder, packet);
      // EAGAIN means the encoder wants more input, and EOF comes only after the flush in finish().
      // Either one ends the loop without an error.
      if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return;
      check(status, "encoding");
      // Rescales from the encoder's 1/sampleRate base to the stream's base, which the muxer may
      // change while it writes the header.
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      check(av_interleaved_write_frame(format, packet), "writing the file");
    }
  }
};

M4aEncoder::M4aEncoder(const std::string& path, int sampleRate, int channels, int bitRate)
    : codec_(std::make_unique<Codec>()) {
  Codec& c = *codec_;
  c.channels = channels;
  c.pending.resize(static_cast<std::size_t>(channels));
  // The muxer is chosen by its name, not by the extension of path.
  check(avformat_alloc_output_context2(&c.format, nullptr, "ipod", path.c_str()), "the MPEG-4 muxer");
  const AVCodec* aac = avcodec_find_encoder_by_name("aac");
  if (aac == nullptr) throw std::runtime_error("no AAC encoder");
  c.encoder = avcodec_alloc_context3(aac);
  if (c.encoder == nullptr) throw std::runtime_error("no memory for the encoder");
  c.encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
  c.encoder->sample_rate = sampleRate;
  av_channel_layout_default(&c.encoder->ch_layout, channels);
  c.encoder->bit_rate = bitRate;
  c.encoder->profile = FF_PROFILE_AAC_LOW;
  c.encoder->time_base = AVRational{1, sampleRate};
  // The encoder's closing statistics ("Qavg: …") are information, not news:
  // kept below the default level, while its errors and warnings still show.
  c.encoder->log_level_offset = AV_LOG_VERBOSE - AV_LOG_INFO;
  // With this flag the codec setup goes into the stream's extradata, where the MPEG-4 muxer
  // expects it.
  if ((c.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) c.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(c.encoder, aac, nullptr), "the AAC encoder");

  c.stream = avformat_new_stream(c.format, nullptr);
  if (c.stream == nullptr) throw std::runtime_error("no memory for the stream");
  c.stream->time_base = c.encoder->time_base;
  check(avcodec_parameters_from_context(c.stream->codecpar, c.encoder), "the stream's parameters");

  c.frame = av_frame_alloc();
  c.packet = av_packet_alloc();
  if (c.frame == nullptr || c.packet == nullptr) throw std::runtime_error("no memory for the encoder");
  c.frame->format = AV_SAMPLE_FMT_FLTP;
  c.frame->sample_rate = sampleRate;
  // The buffer is sized for a full encoder frame, so the shorter last frame in finish() also fits.
  c.frame->nb_samples = c.encoder->frame_size;
  check(av_channel_layout_copy(&c.frame->ch_layout, &c.encoder->ch_layout), "the frame's channels");
  check(av_frame_get_buffer(c.frame, 0), "the encoder's frame");

  // The file is opened only after the encoder and stream are set up, so a failure before this
  // point creates no file.
  check(avio_open(&c.format->pb, path.c_str(), AVIO_FLAG_WRITE), path.c_str());
  check(avformat_write_header(c.format, nullptr), "writing the file's header");
}

M4aEncoder::~M4aEncoder() = default;

void M4aEncoder::write(std::span<const float> samples) {
  Codec& c = *codec_;
  const auto channels = static_cast<std::size_t>(c.channels);
  // Only whole interleaved frames are taken: with 2 channels and 5 samples, the fifth sample is
  // not used.
  for (std::size_t i = 0; i + channels <= samples.size(); i += channels) {
    for (std::size_t ch = 0; ch < channels; ++ch) c.pending[ch].push_back(samples[i + ch]);
  }
  // All the lists grow in step, so channel 0's size stands for every channel. For example, 3000
  // pending samples with a frame_size of 1024 send two frames and keep 952.
  const auto frameSize = static_cast<std::size_t>(c.encoder->frame_size);
  while (c.pending[0].size() >= frameSize) c.sendPending(c.encoder->frame_size);
}

void M4aEncoder::finish() {
  Codec& c = *codec_;
  // finished is set before the work, so a finish that throws is not attempted a second time.
  if (c.finished) return;
  c.finished = true;
  // The encoder takes a shorter last frame.
  if (!c.pending[0].empty()) c.sendPending(static_cast<int>(c.pending[0].size()));
  // A null frame starts the flush; writePackets then drains the encoder until EOF.
  check(avcodec_send_frame(c.encoder, nullptr), "encoding");
  c.writePackets();
  check(av_write_trailer(c.format), "writing the file's index");
  // avio_closep also nulls pb, so the destructor does not close the file again.
  check(avio_closep(&c.format->pb), "closing the file");
}

}  // namespace audio_recorder
