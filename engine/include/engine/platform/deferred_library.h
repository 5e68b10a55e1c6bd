// engine::DeferredLibrary: a shared library of the system opened the first
// time one of its functions is wanted, not when the engine is loaded.
//
// Libraries linked to the engine are loaded, relocated and initialised
// before the runner's main() runs, whether the first frame needs them or
// not; one opened through this class costs nothing until it is used. Its
// functions are looked up by name: the engine's own definitions of a
// library's API forward to them (see engine/net/linux/curl_library.cpp).
//
// symbol() opens the library on its first call, once, from any thread, and
// keeps it open for the life of the process. A library or a symbol that
// cannot be found ends the process with one line on standard error,
// `quibs_engine: cannot load <library>: <why>`, as the loader ends a program
// whose linked library is missing: the engine cannot go on without it.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/export.h"

namespace engine {

class ENGINE_API DeferredLibrary {
 public:
  // `file`: the name the system's loader searches for ("libcurl.so.4"); the
  // text must outlive the object (a literal).
  explicit DeferredLibrary(const char* file) : file_(file) {}
  DeferredLibrary(const DeferredLibrary&) = delete;
  DeferredLibrary& operator=(const DeferredLibrary&) = delete;

  // The address of `name` in the library, which is opened if it is not yet.
  [[nodiscard]] void* symbol(const char* name);
  // symbol() as a function pointer: function<decltype(&curl_free)>("curl_free").
  template <class F>
  [[nodiscard]] F function(const char* name) {
    return reinterpret_cast<F>(symbol(name));
  }
  // Whether symbol() has opened the library.
  [[nodiscard]] bool isOpen() const { return handle_.load(std::memory_order_acquire) != nullptr; }
  [[nodiscard]] const char* file() const { return file_; }

 private:
  const char* file_;
  std::once_flag once_;
  std::atomic<void*> handle_{nullptr};
};

}  // namespace engine
