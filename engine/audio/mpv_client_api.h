// The part of libmpv's C client API (API version 2) that the mpv back end
// uses, declared here so that nothing links against libmpv: the functions
// are looked up by name at run time (MpvLibrary). Layouts and values follow
// the stable C ABI of libmpv 2.x; engine/tests/audio checks them against
// the installed header.
#pragma once

#include <cstdint>

namespace engine::mpv {

struct Handle;  // mpv_handle, opaque

enum Format : int {
  formatNone = 0,
  formatString = 1,
  formatFlag = 3,
  formatInt64 = 4,
  formatDouble = 5,
  formatNode = 6,
  formatNodeArray = 7,
  formatNodeMap = 8,
};

enum EventId : int {
  eventNone = 0,
  eventShutdown = 1,
  eventSetPropertyReply = 4,
  eventCommandReply = 5,
  eventStartFile = 6,
  eventEndFile = 7,
  eventFileLoaded = 8,
  eventSeek = 20,
  eventPlaybackRestart = 21,
  eventPropertyChange = 22,
  eventHook = 25,
};

enum EndFileReason : int {
  endFileEof = 0,
  endFileStop = 2,
  endFileQuit = 3,
  endFileError = 4,
  endFileRedirect = 5,
};

// The one error code the back end tells apart from the others.
enum ErrorCode : int {
  errorAoInitFailed = -14,
};

struct NodeList;

struct Node {
  union {
    char* string;
    int flag;
    std::int64_t int64;
    double double_;
    NodeList* list;
    void* ba;
  } u;
  Format format;
};

struct NodeList {
  int num;
  Node* values;
  char** keys;
};

struct EventProperty {
  const char* name;
  Format format;
  void* data;
};

struct EventStartFile {
  std::int64_t playlistEntryId;
};

struct EventEndFile {
  int reason;
  int error;
  std::int64_t playlistEntryId;
  std::int64_t playlistInsertId;
  int playlistInsertNumEntries;
};

struct EventHook {
  const char* name;
  std::uint64_t id;
};

struct EventCommand {
  Node result;
};

struct Event {
  EventId eventId;
  int error;
  std::uint64_t replyUserdata;
  void* data;
};

extern "C" {
using CreateFn = Handle* (*)();
using InitializeFn = int (*)(Handle*);
using TerminateDestroyFn = void (*)(Handle*);
using SetOptionStringFn = int (*)(Handle*, const char*, const char*);
using CommandNodeAsyncFn = int (*)(Handle*, std::uint64_t, Node*);
using GetPropertyFn = int (*)(Handle*, const char*, Format, void*);
using SetPropertyAsyncFn = int (*)(Handle*, std::uint64_t, const char*, Format, void*);
using ObservePropertyFn = int (*)(Handle*, std::uint64_t, const char*, Format);
using WaitEventFn = Event* (*)(Handle*, double);
using WakeupFn = void (*)(Handle*);
using ErrorStringFn = const char* (*)(int);
using HookAddFn = int (*)(Handle*, std::uint64_t, const char*, int);
using HookContinueFn = int (*)(Handle*, std::uint64_t);
}

}  // namespace engine::mpv
