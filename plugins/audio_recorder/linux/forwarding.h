// Defines a C function of a library the plug-in opens on first use
// (engine::DeferredLibrary) as a forwarder to the library's own:
//
//   QUIBS_DEFERRED_LIBRARY(codec, "libavcodec.so.59")
//   QUIBS_FORWARD(codec, int, avcodec_open2,
//                 (AVCodecContext* c, const AVCodec* codec, AVDictionary** options), (c, codec, options))
//
// `library` names a function answering the DeferredLibrary. The forwarder
// has the declaration's type (a mismatch does not compile) and is hidden in
// the plug-in (the project builds with hidden visibility), so the library's
// own calls never come back to it.
#pragma once

#include "engine/platform/deferred_library.h"

// `accessor()`: the DeferredLibrary of `file`, made on first use.
#define QUIBS_DEFERRED_LIBRARY(accessor, file)    \
  namespace {                                     \
  engine::DeferredLibrary& accessor() {           \
    static engine::DeferredLibrary library(file); \
    return library;                               \
  }                                               \
  }

#define QUIBS_FORWARD(library, result, name, parameters, arguments)        \
  extern "C" result name parameters {                                      \
    static const auto real = library().function<decltype(&(name))>(#name); \
    return real arguments;                                                 \
  }
