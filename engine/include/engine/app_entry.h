// The contract between the engine and the application library (data/app.so).
//
// The library exports one C function under kAppEntrySymbol. The engine looks
// it up after loading the library and calls it once, on the UI thread, inside
// the running event loop, with the arguments the host forwarded (UTF-8, the
// program name left out). The entry must not let an exception escape.
#pragma once

#if defined(_WIN32)
#define QUIBS_APP_EXPORT __declspec(dllexport)
#else
#define QUIBS_APP_EXPORT __attribute__((visibility("default")))
#endif

namespace engine {

using AppEntry = void (*)(int argc, const char* const* argv);
inline constexpr const char* kAppEntrySymbol = "quibs_app_main";

}  // namespace engine
