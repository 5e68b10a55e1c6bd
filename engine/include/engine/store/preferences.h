// engine::Preferences: the app's settings, typed values under text keys,
// kept in one JSON file.
//
// Reads come from memory and are immediate. A set or remove changes memory
// at once and returns a Future that completes when the whole store is on
// disk: the file is replaced atomically (written to a temporary file in the
// same folder, flushed to disk, renamed over the old one) on a background
// thread, so a crash leaves either the old file or the new one. When several
// changes queue up, one write carries them all. A failed write fails the
// Future; the value stays in memory (for this run) and goes to disk with the
// next write that succeeds.
//
// A missing file is an empty store. A file that cannot be read or is not a
// JSON object is reported once, as a debug line, and read as empty; it is
// replaced by the next write. Values of other JSON types in the file are
// kept but read as absent.
//
// UI thread only. The store finishes queued writes before it is destroyed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "engine/export.h"
#include "engine/value/value.h"

namespace engine {

class WorkerThread;

class ENGINE_API Preferences {
 public:
  // The process-wide store, "preferences.json" in the application support
  // folder, opened on first use. Fails when that folder cannot be made.
  [[nodiscard]] static Future<std::shared_ptr<Preferences>> instance();
  // Replaces the process-wide store (tests); null makes the next instance()
  // open the real one again.
  static void setInstanceForTesting(std::shared_ptr<Preferences> preferences);
  // Opens the store kept in `file` (read now; see above).
  [[nodiscard]] static std::shared_ptr<Preferences> open(std::filesystem::path file);

  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  const std::filesystem::path& file() const noexcept { return file_; }

  bool contains(std::string_view key) const;
  // The value under `key` when it has that type; nothing otherwise.
  std::optional<std::string> getString(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;
  std::optional<std::int64_t> getInt(std::string_view key) const;
  // A stored whole number reads as a double too.
  std::optional<double> getDouble(std::string_view key) const;

  [[nodiscard]] Future<void> setString(std::string_view key, std::string value);
  [[nodiscard]] Future<void> setBool(std::string_view key, bool value);
  [[nodiscard]] Future<void> setInt(std::string_view key, std::int64_t value);
  // NaN and the infinities have no JSON form: a format Error, nothing
  // changes.
  [[nodiscard]] Future<void> setDouble(std::string_view key, double value);
  [[nodiscard]] Future<void> remove(std::string_view key);

  // Whether a write has not yet answered its caller: its answer comes
  // through the event loop of the caller, so a test that ends its loop
  // runs it until this is false.
  bool writing() const;

 private:
  struct Writer;
  Preferences(std::filesystem::path file, Value entries);
  const Value* find(std::string_view key) const;
  Future<void> set(std::string_view key, Value value);
  Future<void> save();

  std::filesystem::path file_;
  Value entries_;  // always a map
  std::unique_ptr<WorkerThread> worker_;
  std::shared_ptr<Writer> writer_;
};

}  // namespace engine
