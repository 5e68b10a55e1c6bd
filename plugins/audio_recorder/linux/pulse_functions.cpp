// The part of PulseAudio's client API the recorder uses, forwarded to the
// libraries opened on the first recording (forwarding.h).
#include <pulse/error.h>
#include <pulse/sample.h>
#include <pulse/simple.h>

#include "forwarding.h"

// Each forwarder resolves its symbol once, on its first call. The pa_simple_* functions come from
// libpulse-simple, while pa_strerror and pa_usec_to_bytes come from libpulse.
QUIBS_DEFERRED_LIBRARY(pulseSimple, "libpulse-simple.so.0")
QUIBS_DEFERRED_LIBRARY(pulse, "libpulse.so.0")

QUIBS_FORWARD(pulseSimple, pa_simple*, pa_simple_new,
              (const char* server, const char* name, pa_stream_direction_t dir, const char* dev,
               const char* stream_name, const pa_sample_spec* ss, const pa_channel_map* map, const pa_buffer_attr* attr,
               int* error),
              (server, name, dir, dev, stream_name, ss, map, attr, error))
QUIBS_FORWARD(pulseSimple, void, pa_simple_free, (pa_simple * s), (s))
QUIBS_FORWARD(pulseSimple, int, pa_simple_read, (pa_simple * s, void* data, size_t bytes, int* error),
              (s, data, bytes, error))
QUIBS_FORWARD(pulse, const char*, pa_strerror, (int error), (error))
QUIBS_FORWARD(pulse, size_t, pa_usec_to_bytes, (pa_usec_t t, const pa_sample_spec* spec), (t, spec))
