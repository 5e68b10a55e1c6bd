// The player page's card sides with a realistic quib: the spectrum side
// playing through a spoken quib's summary, and paused; the synthetic bars of
// a quib without one; the transcript side halfway through the talk (its
// lines in the picture's language); each in the compact hero card over a
// stand-in for the blurred cover and in the wide framed card on the page.
// Also the transcript editor with several lines while the quib plays, and
// empty.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "create/transcript_editor_screen.h"
#include "engine/audio/audio_player.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/theme/style.h"
#include "player/bars_side.h"
#include "player/spectrum_data.h"
#include "player/transcript_side.h"
#include "player/waveform_fixture.h"
#include "services/audio/audio_service.h"
#include "services/models/transcript_line.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// --- the shared player while a picture is shown ----------------------------------

// A shared player over a back end that plays nothing in place for the
// subtree that `builder` makes, with one 95 s quib loaded as `playback`
// says.
ViewRef sidesPlayer(Cue playback, std::function<ViewRef(engine::AudioPlayer&)> builder) {
  return QuietPlayer{.length = kHarbourLength,
                     .cue = [playback](engine::ManualAudioBackend& backend,
                                       AudioService& audio) { return cueQuib(backend, audio, playback); },
                     .child = [builder = std::move(builder)]() -> ViewRef {
                       return Builder{.builder = [builder](BuildContext& context) {
                         return builder(read<AudioService>(context).player());
                       }};
                     }};
}

// --- a spoken quib ------------------------------------------------------------------

// The spectrum summary of 95 s of speech, four frames a second, twenty
// bands: syllables and pauses over a voice whose low and middle bands carry
// most of the energy.
Value speechWaveform() {
  constexpr int kBands = 20;
  const int frames =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kHarbourLength).count() / 250);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(frames * kBands));
  std::uint32_t noise = 12345;
  auto next = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<double>(noise >> 8) / 16777216.0;
  };
  for (int f = 0; f < frames; ++f) {
    const double syllables = 0.5 + 0.5 * std::sin(f * 1.3) * std::sin(f * 0.37 + 1);
    const bool pause = (f % 37) > 32;
    const double loudness = pause ? 0.08 : 0.35 + 0.65 * std::abs(syllables);
    for (int b = 0; b < kBands; ++b) {
      const double voice =
          std::exp(-b / 9.0) + 0.45 * std::exp(-std::pow(b - 5, 2) / 6.0) + 0.25 * std::exp(-std::pow(b - 12, 2) / 8.0);
      const double a = loudness * voice * (0.7 + 0.6 * next());
      bytes.push_back(static_cast<std::uint8_t>(std::clamp(a * 115, 0.0, 120.0)));
    }
  }
  return testing::waveform(kBands, bytes);
}

// --- the two cards -------------------------------------------------------------------

// The compact page's hero card: a square below the top (the action column
// keeps 76 at the end free), rounded, with the floating shadow, clipping
// the side, over a stand-in for the blurred cover.
ViewRef heroCard(ViewRef side) {
  return LayoutBuilder{.builder = [side = std::move(side)](BuildContext& context,
                                                           const BoxConstraints& window) -> ViewRef {
    const ThemeData& theme = Theme::of(context);
    const double s = std::clamp(std::min(window.maxWidth, window.maxHeight) / 390, 0.8, 1.6);
    const double e = 16 * s;
    const double width = std::min(window.maxWidth - 2 * e - 76 * s, window.maxHeight * 0.5);
    const bool dark = theme.brightness == Brightness::dark;
    const Color top = dark ? Color(0xFF3A3F52) : Color(0xFFD9DEEF);
    const Color bottom = dark ? Color(0xFF1D2A2A) : Color(0xFFF1E6DA);
    return DecoratedBox{
        .decoration = {.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                  .end = Alignment::bottomRight(),
                                                  .colors = {top, bottom}}},
        .child =
            Stack{.children = {Positioned{
                      .left = e,
                      .top = e,
                      .child = DecoratedBox{
                          .decoration = {.borderRadius = AppStyle::borderL,
                                         .boxShadow = AppStyle::floatingShadow(theme.brightness)},
                          .child = ClipRRect{.borderRadius = AppStyle::borderL,
                                             .child = SizedBox{.width = width, .height = width, .child = side}}}}}}};
  }};
}

// The wide page's framed card: S = clamp(min(0.92·H, 0.46·W), 220, 560)
// inside the page's margins, centred on the page colour.
ViewRef framedCard(ViewRef side) {
  return LayoutBuilder{
      .builder = [side = std::move(side)](BuildContext& context, const BoxConstraints& window) -> ViewRef {
        const double s = std::clamp(std::min(window.maxWidth, window.maxHeight) / 390, 0.8, 1.6);
        const double p = 16 * s;
        const double size =
            std::clamp(std::min(0.92 * (window.maxHeight - 2 * p), 0.46 * (window.maxWidth - 2 * p)), 220.0, 560.0);
        return ColoredBox{
            .color = Theme::of(context).scaffoldBackgroundColor,
            .child = Center{.child = DecoratedBox{
                                .decoration = {.borderRadius = AppStyle::borderL,
                                               .boxShadow = AppStyle::floatingShadow(Theme::of(context).brightness)},
                                .child = SizedBox{.width = size, .height = size, .child = side}}}};
      }};
}

using SideBuilder = std::function<ViewRef(engine::AudioPlayer&, bool hero)>;

ViewRef inCard(bool hero, Cue playback, SideBuilder side) {
  ViewRef shown =
      sidesPlayer(playback, [side = std::move(side), hero](engine::AudioPlayer& player) { return side(player, hero); });
  return hero ? heroCard(std::move(shown)) : framedCard(std::move(shown));
}

SideBuilder spectrum(Value waveform) {
  return [waveform = std::move(waveform)](engine::AudioPlayer& player, bool hero) -> ViewRef {
    return BarsSide{.player = &player, .spectrum = spectrumFromWaveform(waveform), .hero = hero};
  };
}

SideBuilder transcript(std::vector<Value> lines) {
  return [lines = std::move(lines)](engine::AudioPlayer& player, bool hero) -> ViewRef {
    return TranscriptSide{.player = &player, .lines = lines, .hero = hero};
  };
}

// Half a minute in: the fifth line is being spoken.
constexpr Cue kPlayingMidway{.position = 26500ms, .playing = true};
constexpr Cue kPausedMidway{.position = 26500ms, .playing = false};

// Lines as the author typed them, in the editor's whole seconds.
std::vector<Value> editedLines(const std::string& language) {
  std::vector<Value> lines;
  const auto spoken = harbourTranscript(language);
  for (std::size_t i = 0; i < 7 && i < spoken.size(); ++i) {
    lines.push_back(
        makeTranscriptLine(static_cast<std::int64_t>(transcriptLineStart(spoken[i])), transcriptLineText(spoken[i])));
  }
  return lines;
}

const GalleryRegistration kPlayerSides{{
    {.name = "player_sides.spectrum_hero",
     .build = [](GalleryStage&) { return inCard(true, kPlayingMidway, spectrum(speechWaveform())); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "player_sides.spectrum_framed",
     .build = [](GalleryStage&) { return inCard(false, kPlayingMidway, spectrum(speechWaveform())); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "player_sides.spectrum_paused",
     .build =
         [](GalleryStage& stage) {
           return inCard(stage.variant().sizeName == "compact", kPausedMidway, spectrum(speechWaveform()));
         }},
    {.name = "player_sides.synthetic_playing",
     .build =
         [](GalleryStage& stage) {
           return inCard(stage.variant().sizeName == "compact", kPlayingMidway, spectrum(Value()));
         }},
    {.name = "player_sides.transcript_hero",
     .build =
         [](GalleryStage& stage) {
           return inCard(true, kPlayingMidway, transcript(harbourTranscript(stage.variant().language)));
         }},
    {.name = "player_sides.transcript_framed",
     .build =
         [](GalleryStage& stage) {
           return inCard(false, kPlayingMidway, transcript(harbourTranscript(stage.variant().language)));
         }},
    {.name = "player_sides.editor",
     .build = [](GalleryStage& stage) -> ViewRef {
       return sidesPlayer({.position = 31s, .playing = true},
                          [lines = editedLines(stage.variant().language)](engine::AudioPlayer&) -> ViewRef {
                            return Builder{.builder = [lines](BuildContext& context) -> ViewRef {
                              return ColoredBox{.color = Theme::of(context).scaffoldBackgroundColor,
                                                .child = TranscriptEditorScreen{.lines = lines}};
                            }};
                          });
     }},
    {.name = "player_sides.editor_empty",
     .build = [](GalleryStage&) -> ViewRef {
       return sidesPlayer({}, [](engine::AudioPlayer&) -> ViewRef {
         return Builder{.builder = [](BuildContext& context) -> ViewRef {
           return ColoredBox{.color = Theme::of(context).scaffoldBackgroundColor, .child = TranscriptEditorScreen{}};
         }};
       });
     }},
}};

}  // namespace
}  // namespace quibs::gallery
