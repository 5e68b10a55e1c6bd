// The part of FFmpeg's API the encoder uses (m4a_encoder.cpp), forwarded to
// the libraries opened on the first recording (forwarding.h). The names are
// the sonames of the FFmpeg the plug-in is built with (5.1).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

#include "forwarding.h"

// Each forward line names the library that exports the function, then its return type, its name,
// its parameter list and the arguments it passes on. A function newly called by the encoder needs
// a line here under the right library: frame, channel-layout and error helpers come from avutil,
// codec and packet calls from avcodec, and muxing and avio calls from avformat. The three sonames
// belong to one FFmpeg release and move together, avutil 57 with avcodec and avformat 59.
QUIBS_DEFERRED_LIBRARY(util, "libavutil.so.57")
QUIBS_DEFERRED_LIBRARY(codec, "libavcodec.so.59")
QUIBS_DEFERRED_LIBRARY(format, "libavformat.so.59")

QUIBS_FORWARD(util, int, av_strerror, (int errnum, char* errbuf, size_t errbuf_size), (errnum, errbuf, errbuf_size))
QUIBS_FORWARD(util, void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))
QUIBS_FORWARD(util, int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src))
QUIBS_FORWARD(util, AVFrame*, av_frame_alloc, (void), ())
QUIBS_FORWARD(util, void, av_frame_free, (AVFrame * *frame), (frame))
QUIBS_FORWARD(util, int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align))
QUIBS_FORWARD(util, int, av_frame_make_writable, (AVFrame * frame), (frame))

QUIBS_FORWARD(codec, const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name))
QUIBS_FORWARD(codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* c), (c))
QUIBS_FORWARD(codec, void, avcodec_free_context, (AVCodecContext * *context), (context))
QUIBS_FORWARD(codec, int, avcodec_open2, (AVCodecContext * context, const AVCodec* c, AVDictionary** options),
              (context, c, options))
QUIBS_FORWARD(codec, int, avcodec_parameters_from_context, (AVCodecParameters * par, const AVCodecContext* context),
              (par, context))
QUIBS_FORWARD(codec, AVPacket*, av_packet_alloc, (void), ())
QUIBS_FORWARD(codec, void, av_packet_free, (AVPacket * *packet), (packet))
QUIBS_FORWARD(codec, int, avcodec_send_frame, (AVCodecContext * context, const AVFrame* frame), (context, frame))
QUIBS_FORWARD(codec, int, avcodec_receive_packet, (AVCodecContext * context, AVPacket* packet), (context, packet))
QUIBS_FORWARD(codec, void, av_packet_rescale_ts, (AVPacket * packet, AVRational from, AVRational to),
              (packet, from, to))

QUIBS_FORWARD(format, int, avformat_alloc_output_context2,
              (AVFormatContext * *context, const AVOutputFormat* output, const char* name, const char* file),
              (context, output, name, file))
QUIBS_FORWARD(format, AVStream*, avformat_new_stream, (AVFormatContext * context, const AVCodec* c), (context, c))
QUIBS_FORWARD(format, void, avformat_free_context, (AVFormatContext * context), (context))
QUIBS_FORWARD(format, int, avio_open, (AVIOContext * *io, const char* url, int flags), (io, url, flags))
QUIBS_FORWARD(format, int, avio_closep, (AVIOContext * *io), (io))
QUIBS_FORWARD(format, int, avformat_write_header, (AVFormatContext * context, AVDictionary** options),
              (context, options))
QUIBS_FORWARD(format, int, av_interleaved_write_frame, (AVFormatContext * context, AVPacket* packet), (context, packet))
QUIBS_FORWARD(format, int, av_write_trailer, (AVFormatContext * context), (context))
