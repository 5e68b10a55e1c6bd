#include "engine/store/preferences.h"

#include <atomic>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/debug.h"
#include "engine/error.h"
#include "engine/platform/folders.h"
#include "engine/platform/worker_thread.h"
#include "engine/value/json.h"
#include "store/atomic_file.h"

namespace engine {

// Writes snapshots of the store in order on the worker. Shared with the
// queued jobs, so waiters are answered even when the store is gone.
struct Preferences::Writer {
  const std::filesystem::path file;
  // The newest snapshot handed to the worker; older ones still queued are
  // skipped, since the newest carries their changes too.
  std::atomic<std::uint64_t> latest{0};
  // UI thread only: the generation of each pending write and its waiter.
  std::uint64_t next = 0;
  std::deque<std::pair<std::uint64_t, Completer<void>>> waiting;

  explicit Writer(std::filesystem::path f) : file(std::move(f)) {}

  Future<void> write(WorkerThread& worker, std::shared_ptr<Writer> self, std::string text) {
    const std::uint64_t generation = ++next;
    latest.store(generation);
    Completer<void> done;
    waiting.emplace_back(generation, done);
    // Answers go to the loop of the caller of this write (a process-wide
    // store outlives the loops of single tests).
    worker.post([self = std::move(self), generation, text = std::move(text), loop = EventLoop::current().poster()] {
      if (self->latest.load() != generation) return;
      std::exception_ptr error;
      try {
        writeFileAtomically(self->file, text);
      } catch (...) {
        error = std::current_exception();
      }
      loop.post([self, generation, error] { self->settle(generation, error); });
    });
    return done.future();
  }

  // Every write up to `generation` was carried by the one that just ended.
  void settle(std::uint64_t generation, const std::exception_ptr& error) {
    while (!waiting.empty() && waiting.front().first <= generation) {
      Completer<void> done = std::move(waiting.front().second);
      waiting.pop_front();
      if (error) {
        done.completeError(error);
      } else {
        done.complete();
      }
    }
  }
};

namespace {

std::shared_ptr<Preferences>& processInstance() {
  static std::shared_ptr<Preferences> instance;
  return instance;
}

// The entries stored in `file`; nothing (reported) when it cannot be used.
Value readEntries(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return Value::map();
  std::string problem;
  try {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
      problem = "it cannot be read";
    } else {
      Value entries = parseJson(text.str());
      if (entries.isMap()) return entries;
      problem = "it is not a JSON object";
    }
  } catch (const Error& e) {
    problem = e.message();
  }
  debugPrint("Preferences: ignoring " + file.string() + " (" + problem + "); starting without stored settings");
  return Value::map();
}

}  // namespace

Future<std::shared_ptr<Preferences>> Preferences::instance() {
  auto& instance = processInstance();
  if (!instance) {
    try {
      instance = open(applicationSupportFolder() / "preferences.json");
    } catch (...) {
      return Future<std::shared_ptr<Preferences>>::failed(std::current_exception());
    }
  }
  return Future<std::shared_ptr<Preferences>>::ready(instance);
}

void Preferences::setInstanceForTesting(std::shared_ptr<Preferences> preferences) {
  processInstance() = std::move(preferences);
}

std::shared_ptr<Preferences> Preferences::open(std::filesystem::path file) {
  Value entries = readEntries(file);
  return std::shared_ptr<Preferences>(new Preferences(std::move(file), std::move(entries)));
}

Preferences::Preferences(std::filesystem::path file, Value entries)
    : file_(std::move(file)),
      entries_(std::move(entries)),
      worker_(std::make_unique<WorkerThread>()),
      writer_(std::make_shared<Writer>(file_)) {}

// The worker's destructor runs the queued writes before it joins.
Preferences::~Preferences() = default;

bool Preferences::writing() const { return !writer_->waiting.empty(); }

const Value* Preferences::find(std::string_view key) const { return entries_.asMap()->find(key); }

bool Preferences::contains(std::string_view key) const { return find(key) != nullptr; }

std::optional<std::string> Preferences::getString(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isString()) return std::nullopt;
  return v->asString();
}

std::optional<bool> Preferences::getBool(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isBool()) return std::nullopt;
  return v->asBool();
}

std::optional<std::int64_t> Preferences::getInt(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isInt()) return std::nullopt;
  return v->asInt();
}

std::optional<double> Preferences::getDouble(std::string_view key) const {
  const Value* v = find(key);
  if (!v || !v->isNumber()) return std::nullopt;
  return v->asNumber();
}

Future<void> Preferences::setString(std::string_view key, std::string value) { return set(key, std::move(value)); }

Future<void> Preferences::setBool(std::string_view key, bool value) { return set(key, value); }

Future<void> Preferences::setInt(std::string_view key, std::int64_t value) {
  return set(key, static_cast<long long>(value));
}

Future<void> Preferences::setDouble(std::string_view key, double value) {
  if (!std::isfinite(value)) {
    return Future<void>::failed(std::make_exception_ptr(
        Error("Cannot store " + realToText(value) + " under " + std::string(key), Error::Kind::format)));
  }
  return set(key, value);
}

Future<void> Preferences::remove(std::string_view key) {
  entries_.asMap()->erase(key);
  return save();
}

Future<void> Preferences::set(std::string_view key, Value value) {
  entries_.set(key, std::move(value));
  return save();
}

Future<void> Preferences::save() { return writer_->write(*worker_, writer_, toJson(entries_)); }

}  // namespace engine
