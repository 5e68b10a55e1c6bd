// Pictures for screen tests and the gallery, which have no image server: an
// image cache on the tester's binding whose network fetches answer from a
// table. An address in the table gets its bytes; one that is held waits
// until released; any other fails as a 404 would. Fetches are counted.
//
//   testing::FakeImages images(tester);
//   images.serve("https://api.test/a.jpg", testing::FakeImages::png(Color(0xFFE53935)));
//   show(...);
//   tester.runUntil([&] { return images.idle(); });   // decoding runs on worker threads
//   tester.pump();
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/error.h"
#include "engine/image/image.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "toolkit/testing/view_tester.h"

namespace quibs::testing {

class FakeImages {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit FakeImages(toolkit::ViewTester& tester) : tester_(tester) {
    tester_.binding().setImageCache(std::make_unique<engine::ImageCache>(
        engine::ImageCache::Config{.fetch = [table = table_](const std::string& url) { return table->fetch(url); }}));
  }
  // The binding gets a cache of its own again; loads still waiting are
  // dropped with this one.
  ~FakeImages() { tester_.binding().setImageCache(nullptr); }
  FakeImages(const FakeImages&) = delete;
  FakeImages& operator=(const FakeImages&) = delete;

  void serve(const std::string& url, Bytes bytes) { table_->served[url] = std::move(bytes); }
  // Fetches of `url` wait until release(url).
  void hold(const std::string& url) { table_->held[url]; }
  // Answers the waiting fetches of `url` with what is served for it then
  // (a 404 when nothing is), and lets later ones through.
  void release(const std::string& url) {
    auto waiting = std::move(table_->held[url]);
    table_->held.erase(url);
    for (auto& completer : waiting) table_->answer(url, completer);
  }

  int fetches(const std::string& url) const {
    auto it = table_->fetches.find(url);
    return it == table_->fetches.end() ? 0 : it->second;
  }
  // No load is waiting for a fetch or a decode.
  bool idle() const { return tester_.binding().imageCache().pendingCount() == 0; }

  // A PNG picture of one colour.
  static Bytes png(toolkit::Color colour, int width = 64, int height = 64) {
    return engine::encodePng(engine::Image::filled(width, height, colour));
  }

 private:
  struct Table {
    std::map<std::string, Bytes> served;
    std::map<std::string, std::vector<engine::Completer<Bytes>>> held;
    std::map<std::string, int> fetches;

    engine::Future<Bytes> fetch(const std::string& url) {
      ++fetches[url];
      engine::Completer<Bytes> completer;
      if (auto it = held.find(url); it != held.end()) {
        it->second.push_back(completer);
        return completer.future();
      }
      answer(url, completer);
      return completer.future();
    }

    void answer(const std::string& url, engine::Completer<Bytes>& completer) {
      if (auto it = served.find(url); it != served.end()) {
        completer.complete(it->second);
        return;
      }
      completer.completeError(
          engine::Error("HTTP request failed, statusCode: 404, " + url, engine::Error::Kind::client));
    }
  };

  toolkit::ViewTester& tester_;
  std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

}  // namespace quibs::testing
