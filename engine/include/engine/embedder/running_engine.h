// The engine that runs the application, as the application reaches it.
//
// The embedder sets it when it starts the engine, before the app's entry
// runs, and clears it when the engine goes. The app draws through the view
// (it becomes the view's delegate) and reads its files from the assets
// folder. Whatever the app holds of the view it lets go in a shutdown
// callback: those run while the view and the event loop still exist.
// Tests and tools may set their own (a HeadlessPlatformView). UI thread only.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/export.h"

namespace engine {

class PlatformView;

// Null while no engine runs.
[[nodiscard]] ENGINE_API PlatformView* runningPlatformView();
// Empty while no engine runs.
[[nodiscard]] ENGINE_API std::filesystem::path runningAssetsPath();
// Runs `callback` once when the running engine shuts down. Callbacks run
// newest first. Ignored while no engine runs.
ENGINE_API void addEngineShutdownCallback(std::function<void()> callback);

// --- the embedder's side ------------------------------------------------------
// `view` must stay valid until shutDownRunningEngine().
ENGINE_API void setRunningEngine(PlatformView* view, std::filesystem::path assetsPath);
// Runs the shutdown callbacks, then clears the running engine.
ENGINE_API void shutDownRunningEngine();

}  // namespace engine
