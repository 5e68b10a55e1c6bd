// Our own declarations of libmpv's client API must match the real one: the
// installed header is used here for its types only (nothing links libmpv).
#include <mpv/client.h>

#include <gtest/gtest.h>

#include <cstddef>

#include "../../audio/mpv_client_api.h"

namespace engine {
namespace {

// Equal size and alignment let data laid out by libmpv be read through our own type, as in arrays
// of nodes.
#define SAME_LAYOUT(ours, theirs)                \
  static_assert(sizeof(ours) == sizeof(theirs)); \
  static_assert(alignof(ours) == alignof(theirs))
// Checks that a field sits at the same byte offset in both structs; fields not listed are left
// unchecked.
#define SAME_OFFSET(ours, ourField, theirs, theirField) \
  static_assert(offsetof(ours, ourField) == offsetof(theirs, theirField))

// mpv_node holds a union beside format, so only the whole size and format's place are compared.
SAME_LAYOUT(mpv::Node, mpv_node);
SAME_OFFSET(mpv::Node, format, mpv_node, format);
SAME_LAYOUT(mpv::NodeList, mpv_node_list);
SAME_OFFSET(mpv::NodeList, values, mpv_node_list, values);
SAME_OFFSET(mpv::NodeList, keys, mpv_node_list, keys);
SAME_LAYOUT(mpv::EventProperty, mpv_event_property);
SAME_OFFSET(mpv::EventProperty, format, mpv_event_property, format);
SAME_OFFSET(mpv::EventProperty, data, mpv_event_property, data);
// Only its size and alignment are checked; none of its fields is compared.
SAME_LAYOUT(mpv::EventStartFile, mpv_event_start_file);
SAME_LAYOUT(mpv::EventEndFile, mpv_event_end_file);
SAME_OFFSET(mpv::EventEndFile, error, mpv_event_end_file, error);
SAME_OFFSET(mpv::EventEndFile, playlistEntryId, mpv_event_end_file, playlist_entry_id);
SAME_LAYOUT(mpv::EventHook, mpv_event_hook);
SAME_OFFSET(mpv::EventHook, id, mpv_event_hook, id);
SAME_LAYOUT(mpv::EventCommand, mpv_event_command);
SAME_LAYOUT(mpv::Event, mpv_event);
SAME_OFFSET(mpv::Event, error, mpv_event, error);
SAME_OFFSET(mpv::Event, replyUserdata, mpv_event, reply_userdata);
SAME_OFFSET(mpv::Event, data, mpv_event, data);

// The top 16 bits of MPV_CLIENT_API_VERSION hold the major version, so this compiles only against
// a client API 2 header.
static_assert(MPV_CLIENT_API_VERSION >> 16 == 2, "declarations follow client API 2");

// Compared at run time with EXPECT_EQ, so a mismatch reports both numbers and the other constants
// are still checked.
TEST(MpvClientApiTest, ConstantsMatchTheInstalledHeader) {
  EXPECT_EQ(mpv::formatString, MPV_FORMAT_STRING);
  EXPECT_EQ(mpv::formatFlag, MPV_FORMAT_FLAG);
  EXPECT_EQ(mpv::formatInt64, MPV_FORMAT_INT64);
  EXPECT_EQ(mpv::formatDouble, MPV_FORMAT_DOUBLE);
  EXPECT_EQ(mpv::formatNodeMap, MPV_FORMAT_NODE_MAP);
  EXPECT_EQ(mpv::eventShutdown, MPV_EVENT_SHUTDOWN);
  EXPECT_EQ(mpv::eventCommandReply, MPV_EVENT_COMMAND_REPLY);
  EXPECT_EQ(mpv::eventStartFile, MPV_EVENT_START_FILE);
  EXPECT_EQ(mpv::eventEndFile, MPV_EVENT_END_FILE);
  EXPECT_EQ(mpv::eventSeek, MPV_EVENT_SEEK);
  EXPECT_EQ(mpv::eventPlaybackRestart, MPV_EVENT_PLAYBACK_RESTART);
  EXPECT_EQ(mpv::eventPropertyChange, MPV_EVENT_PROPERTY_CHANGE);
  EXPECT_EQ(mpv::eventHook, MPV_EVENT_HOOK);
  EXPECT_EQ(mpv::endFileEof, MPV_END_FILE_REASON_EOF);
  EXPECT_EQ(mpv::endFileStop, MPV_END_FILE_REASON_STOP);
  EXPECT_EQ(mpv::endFileError, MPV_END_FILE_REASON_ERROR);
  EXPECT_EQ(mpv::errorAoInitFailed, MPV_ERROR_AO_INIT_FAILED);
}

}  // namespace
}  // namespace engine
