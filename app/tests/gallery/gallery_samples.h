// What several gallery entries set up alike for a picture, and the sample
// records and pictures they share.
//
// - LiteLook{.lite, .child}: the lite look (the stage's GlassPerf::lite) as
//   asked while shown; the flag gets its earlier value back when the picture's tree goes.
// - OpenAfterFirstFrame{.page, .open}: shows `page` and, after the first frame
//   that drew it, runs `open` with its context (to open a sheet, a menu or a
//   dialog over the page).
// - appNavigator(home, lite): `home` as the first page of the app's root
//   navigator, where sheets, menus and dialogs open, under the glass theme
//   start-up installs, in the glass or the lite look.
// - QuietPlayer{.length, .cue, .child}: while shown, an AudioService of its
//   own for `child`'s subtree, its player over a back end that plays nothing
//   (it reports every item ready at once, `length` long); it goes with the
//   view. Once the player is in place `cue` runs with the back end and the
//   service (loads items, reports positions) and `child` is made, once.
// - cueQuib(backend, audio, {.position, .playing, .buffered}): the harbour
//   quib (https://cdn.test/pier.m4a) loaded into the service's player, playing or
//   paused, the back end reporting `position` (and `buffered`, if given).
// - sampleQuib(id, title, author, artwork): a quib record as the service
//   sends it, its audio at https://cdn.test/<id>.m4a and its author user<id>.
// - kHarbourLength, harbourTranscript(language, count): the harbour quib the
//   player entries show, 95 s long, and the first `count` of the twelve
//   timed lines of its talk as transcript records ({"t", "text"}), in the
//   picture's language (Arabic, Japanese, else English).
// - diagonalCover(from, to): a 240 × 240 PNG cover.
// - serveImageTable(stage, table): the stage's network pictures are the PNG
//   files of `table` (address -> bytes); any other address fails as a 404
//   would.
// - colourStripes(count, text, fontSize): saturated stripes with a line of
//   text each, for a column: what the glass and the dimming lie over.
// - kLongSettle: the most time to let pass before the picture for the
//   entries that wait on a player, a sheet sliding in or a list arriving.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/value/value.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace engine {
class ManualAudioBackend;
}

namespace quibs {
class AudioService;
}

namespace quibs::gallery {

class GalleryStage;

inline constexpr engine::Duration kLongSettle = std::chrono::milliseconds(1500);

struct LiteLook : toolkit::StatefulView {
  bool lite = false;
  toolkit::ViewRef child;
  toolkit::Key key;
  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

struct OpenAfterFirstFrame : toolkit::StatefulView {
  toolkit::ViewRef page;
  std::function<void(toolkit::BuildContext&)> open;
  toolkit::Key key;
  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

[[nodiscard]] toolkit::ViewRef appNavigator(toolkit::ViewRef home, bool lite = false);

struct QuietPlayer : toolkit::StatefulView {
  engine::Duration length = std::chrono::seconds(30);
  std::function<engine::Future<void>(engine::ManualAudioBackend&, AudioService&)> cue;
  std::function<toolkit::ViewRef()> child;
  toolkit::Key key;
  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

struct Cue {
  engine::Duration position{};
  bool playing = false;
  std::optional<engine::Duration> buffered;  // reported buffered position
};

[[nodiscard]] engine::Future<void> cueQuib(engine::ManualAudioBackend& backend, AudioService& audio, Cue cue);

[[nodiscard]] engine::Value sampleQuib(int id, std::string title, std::string author,
                                       std::optional<std::string> artwork = std::nullopt);

inline constexpr engine::Duration kHarbourLength = std::chrono::seconds(95);

[[nodiscard]] std::vector<engine::Value> harbourTranscript(const std::string& language, std::size_t count = 12);

[[nodiscard]] std::vector<std::uint8_t> diagonalCover(toolkit::Color from, toolkit::Color to);

void serveImageTable(GalleryStage& stage, std::map<std::string, std::vector<std::uint8_t>> table);

[[nodiscard]] std::vector<toolkit::ViewRef> colourStripes(int count, const std::string& text, double fontSize);

}  // namespace quibs::gallery
