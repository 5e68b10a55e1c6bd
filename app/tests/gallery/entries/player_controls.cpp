// The player page's text and transport pieces, as the page places them:
// the seek bar and the controls at the page's scales 0.8, 1 and 1.6 with the
// player paused and playing (speed and shuffle switched on), also in the
// lite look; the seek bar with the compact and the wide thumb; the title
// (fitting and scrolling), the author row with and without the AI chip,
// followed or not, on the viewer's own quib, with long names; the
// description collapsed, short and expanded, and as users write it (emoji,
// English and Arabic paragraphs); the AI explanation sheet; and
// the blurred background over the default cover and over a colourful
// picture, with the page's information column on it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/ui_kit_test.h"
#include "player/author_row.h"
#include "player/background_artwork.h"
#include "player/controls.h"
#include "player/description_text.h"
#include "player/player_seek_bar.h"
#include "player/scrolling_title.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// --- the shared player for a picture ---------------------------------------------

struct PlayerSetup {
  // arrange() always applies speed and shuffle, but calls play() only when this is true.
  bool playing = false;
  // 1 is the normal rate; the playing_fast_shuffled entry uses 1.5.
  double speed = 1;
  bool shuffle = false;
  // Never reaches the player: PlayerStage passes it to LiteLook alone.
  bool lite = false;
};

// Three quibs in the shared player, the second current, as `setup` says.
engine::Future<void> arrange(engine::ManualAudioBackend& backend, AudioService& audio, PlayerSetup setup) {
  // Each step is awaited before the next one starts: load, speed, shuffle, then play if asked. The
  // position events go out last, once the queue is loaded.
  engine::AudioPlayer& player = audio.player();
  std::vector<engine::AudioSource> sources;
  for (int i = 1; i <= 3; ++i) sources.push_back({.uri = "https://cdn.test/" + std::to_string(i) + ".m4a"});
  // initialIndex is zero-based, so 1 makes the second source, 2.m4a, the current one.
  auto loaded = player.load(std::move(sources), {.initialIndex = 1});
  co_await loaded;
  auto speed = player.setSpeed(setup.speed);
  co_await speed;
  auto shuffle = player.setShuffleModeEnabled(setup.shuffle);
  co_await shuffle;
  if (setup.playing) {
    auto played = player.play();
    co_await played;
  }
  // With 12 s played and 19 s buffered, the seek bar shows a buffered stretch 7 s past its thumb.
  backend.sendPosition(12s);
  backend.sendBufferedPosition(19s);
}

// The stage's shared player (over a back end that plays nothing) arranged
// as `setup` says, and the lite flag, while the picture is shown.
struct PlayerStage : StatelessView {
  PlayerSetup setup;
  ViewRef child;
  Key key;
  ViewRef build(BuildContext&) const {
    // The lambda copies `setup` instead of capturing this view, so it holds its own values
    // whenever QuietPlayer calls it.
    const auto cue = [setup = setup](engine::ManualAudioBackend& backend, AudioService& audio) {
      return arrange(backend, audio, setup);
    };
    // LiteLook sits outside QuietPlayer, so everything built under the player sees the lite flag.
    // The child builder returns the same captured view each time it runs.
    return LiteLook{.lite = setup.lite, .child = QuietPlayer{.cue = cue, .child = [child = child] { return child; }}};
  }
};

// read<AudioService> needs a provider above `context`. Here every caller is built under
// PlayerStage's QuietPlayer; entries without PlayerStage never call this.
engine::AudioPlayer* sharedPlayer(BuildContext& context) { return &read<AudioService>(context).player(); }

// --- frames ------------------------------------------------------------------------

Color muted(BuildContext& context) { return Theme::of(context).colorScheme.onSurfaceVariant; }

// A caption above a sample.
ViewRef captioned(const std::string& caption, ViewRef sample) {
  // The sample is moved into the builder and the caption copied. The Column is made only when the
  // builder runs, with a context from which muted() reads the theme.
  return Builder{.builder = [caption, sample = std::move(sample)](BuildContext& context) -> ViewRef {
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 6,
                  .children = {Text{.text = caption, .style = {.color = muted(context), .fontSize = 11}}, sample}};
  }};
}

using Content = std::function<ViewRef(BuildContext&, const S&)>;

// `content` with the stage's messages on the page colour, under the app's
// glass theme, at most `width` wide.
ViewRef page(Content content, double width = 420) {
  // GlassTheme wraps the Builder, so the context handed to `content` already sees the glass theme,
  // and S::of reads the stage's messages from there.
  return GlassTheme{.data = quibsGlassTheme(),
                    .child = Builder{.builder = [content = std::move(content), width](BuildContext& context) {
                      // `width` caps the sample, not the frame. The default 420 fits the seek bar
                      // at s = 1 (390), and transportAtScales passes 660 so its 1.6 row (624)
                      // fits.
                      return pageFrame(
                          ConstrainedBox{.constraints = {.maxWidth = width}, .child = content(context, S::of(context))},
                          EdgeInsets::all(16));
                    }}};
}

// The seek bar over the controls at scale s, as the compact column has them.
ViewRef transport(BuildContext& context, double s, double thumb) {
  // The maximum width is 390·s, which is 312 at 0.8, 390 at 1 and 624 at 1.6. The gap under the
  // seek bar grows the same way, as 12·s.
  return ConstrainedBox{
      .constraints = {.maxWidth = 390 * s},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = {PlayerSeekBar{.player = sharedPlayer(context), .scale = s, .thumbRadius = thumb},
                                   SizedBox{.height = 12 * s}, Controls{.player = sharedPlayer(context), .scale = s}}}};
}

// Each of the three rows gets its own seek bar and controls on the same shared player, so all of
// them show the same position and state.
ViewRef transportAtScales(BuildContext& context, const S&) {
  std::vector<ViewRef> rows;
  for (const double s : {0.8, 1.0, 1.6}) {
    // The thumb radius follows the scale at 10·s, giving 8, 10 and 16.
    rows.push_back(captioned("scale " + engine::realToText(s), transport(context, s, 10 * s)));
  }
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 28,
                .children = std::move(rows)};
}

// Compares thumb radii at s = 1 (10 against 8), then the radius-8 thumb at 0.8 and 12.8 (8 × 1.6)
// at 1.6. The last sample squeezes Controls into 180 px.
ViewRef seekBars(BuildContext& context, const S&) {
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 24,
      .children = {
          captioned("compact, thumb 10·s (s = 1)",
                    PlayerSeekBar{.player = sharedPlayer(context), .scale = 1, .thumbRadius = 10}),
          captioned("wide, thumb 8·s (s = 1)",
                    PlayerSeekBar{.player = sharedPlayer(context), .scale = 1, .thumbRadius = 8}),
          captioned("compact at s = 0.8",
                    PlayerSeekBar{.player = sharedPlayer(context), .scale = 0.8, .thumbRadius = 8}),
          captioned("wide at s = 1.6",
                    PlayerSeekBar{.player = sharedPlayer(context), .scale = 1.6, .thumbRadius = 12.8}),
          captioned(
              "controls in 180 px at s = 1 (k = 0.75)",
              Center{.child = SizedBox{.width = 180, .child = Controls{.player = sharedPlayer(context), .scale = 1}}}),
      }};
}

// --- records -------------------------------------------------------------------------

Value author(std::string displayName, std::string username, int followers, bool followed, bool avatar = false) {
  // The id is "u-" plus the username, for example "u-bea". avatar is false unless asked.
  return Value::map({{"id", "u-" + username},
                     {"username", username},
                     {"display_name", std::move(displayName)},
                     {"avatar", avatar},
                     {"followers_count", followers},
                     {"followed", followed}});
}

// Every quib has id 7 and the same title.
Value quib(Value user, bool ai = false) {
  Value record = Value::map({{"id", 7}, {"title", "Morning on the pier"}, {"user", std::move(user)}});
  // When `ai` is false the key is left out rather than set to false.
  if (ai) record.set("ai_generated", true);
  return record;
}

// Used for two author rows, one with the AI mark and one without.
const std::string kLongName = "Alexandria Konstantinopoulou-Featherstonehaugh";
// Shared by the description samples and the information column over the background, so both wrap
// the same text.
const std::string kDescription =
    "Recorded at dawn on the pier: gulls, ropes against the posts, a ferry leaving for the islands and the "
    "fishmongers opening their stalls while the tide came in over the old stones of the harbour wall. "
    "Best with headphones, late at night, when the house is quiet.";

ViewRef titlesAndAuthors(BuildContext& context, const S&) {
  // Only the author rows and the first title are centred; the other titles take the Column's
  // stretched width.
  const auto centred = [](ViewRef row) -> ViewRef { return Center{.child = std::move(row)}; };
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 18,
      .children = {
          captioned("title that fits (x = 1)", Center{.child = scrollingTitle(context, "Morning on the pier", 1)}),
          captioned("title that scrolls (x = 1)",
                    scrollingTitle(context, "A very long title about the morning sounds of the harbour", 1)),
          captioned("title at x = 1.5 (wide)", scrollingTitle(context, "Harbour at dawn", 1.5)),
          captioned("not followed", centred(AuthorRow{.post = quib(author("Bea Lind", "bea", 128, false))})),
          captioned("followed, AI mark",
                    centred(AuthorRow{.post = quib(author("Bea Lind", "bea", 12345, true), /*ai=*/true)})),
          captioned("long name, AI mark",
                    centred(AuthorRow{.post = quib(author(kLongName, "alexandria", 987654, false), /*ai=*/true)})),
          captioned("long name", centred(AuthorRow{.post = quib(author(kLongName, "alexandria", 42, true))})),
          captioned("own quib (signed in as ann): no follow button",
                    centred(AuthorRow{.post = quib(author("Ann Lee", "ann", 7, false), /*ai=*/true)})),
          captioned("Arabic name", centred(AuthorRow{.post = quib(author("ليلى أحمد", "layla", 31, false))})),
      }};
}

// Every sample gets a no-op onToggle, so `expanded` stays as it is passed.
ViewRef descriptions(BuildContext& context, const S&) {
  // Alpha 200 of 255 keeps the description a little fainter than the scheme's secondary colour.
  const Color text = Theme::of(context).colorScheme.secondary.withAlpha(200);
  // The colour is captured by value, so each call builds its own DescriptionText.
  const auto description = [text](std::string body, bool expanded, double s) -> ViewRef {
    return DescriptionText{.text = std::move(body), .scale = s, .color = text, .expanded = expanded, .onToggle = [] {}};
  };
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 22,
                .children = {
                    captioned("collapsed", description(kDescription, false, 1)),
                    captioned("collapsed at s = 1.6", description(kDescription, false, 1.6)),
                    captioned("fits in two lines: no link", description("Gulls, ropes and the ferry.", false, 1)),
                    captioned("expanded", description(kDescription, true, 1)),
                    captioned("narrow (60 px): only the link",
                              Center{.child = SizedBox{.width = 60, .child = description(kDescription, false, 1)}}),
                }};
}

// Descriptions as users write them: emoji, English, Arabic and both, each
// paragraph in the direction of its own first letter in every language.
ViewRef userDescriptions(BuildContext& context, const S&) {
  // The same faint secondary colour as in descriptions(), so both entries render text alike.
  const Color text = Theme::of(context).colorScheme.secondary.withAlpha(200);
  const auto description = [text](std::string body, bool expanded) -> ViewRef {
    // Here the scale is fixed at 1, unlike descriptions(), which varies it.
    return DescriptionText{.text = std::move(body), .scale = 1, .color = text, .expanded = expanded, .onToggle = [] {}};
  };
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 22,
                .children = {
                    captioned("emoji", description("Nice \U0001F389\U0001F525 Recorded at dawn on the pier.", false)),
                    captioned("English", description("This is my song.", false)),
                    captioned("Arabic", description("هذه أغنيتي، سجّلتها عند الفجر. \U0001F3B6", false)),
                    captioned("English, then Arabic (expanded)",
                              description("This is my song.\nهذه أغنيتي.\n#jazz #lofi \u2764\uFE0F", true)),
                }};
}

// --- the page's column over the blurred background ----------------------------------

// A colourful 512 × 512 picture: diagonal bands and a sun, so the blur shows.
std::vector<std::uint8_t> colourfulCover() {
  // Square picture; one 32-bit pixel is pushed per (x, y), row by row.
  constexpr int kSize = 512;
  const Color bands[] = {Color(0xFFE53935), Color(0xFFFDD835), Color(0xFF43A047), Color(0xFF1E88E5), Color(0xFF8E24AA)};
  std::vector<std::uint32_t> pixels;
  // Reserving 512 × 512 up front avoids regrowing the vector during the loop.
  pixels.reserve(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The sun's centre is (340, 170).
      const double dx = x - 340.0;
      const double dy = y - 170.0;
      // Comparing the squared distance with 80² avoids a square root: (340, 170) is inside the
      // sun, while (421, 170), at distance 81, is not.
      const bool sun = dx * dx + dy * dy < 80.0 * 80.0;
      // Integer division makes diagonal bands 110 wide: x + y from 0 to 109 uses the first colour,
      // 110 to 219 the second, and from 550 the cycle of five starts again.
      pixels.push_back((sun ? Color(0xFFFFF3E0) : bands[((x + y) / 110) % 5]).value);  // opaque: as premultiplied
    }
  }
  // The pixels are encoded as PNG bytes, so the image cache can hand them out as if they had been
  // downloaded.
  return engine::encodePng(engine::Image::fromPixels(kSize, kSize, std::move(pixels)));
}

// Serves the colourful picture at every cover address.
void serveCover(GalleryStage& stage) {
  // The picture is encoded once; every fetch copies from the same shared bytes.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(colourfulCover());
  // Replaces the binding's image cache. The fetch ignores the address and returns a ready future,
  // so any cover address, such as "covers/7.jpg", gets this picture at once.
  stage.tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .fetch = [bytes](const std::string&) { return engine::Future<std::vector<std::uint8_t>>::ready(*bytes); }}));
}

// With std::nullopt, BackgroundArtwork gets no address; the background_default entry shows that
// case.
ViewRef onBackground(std::optional<std::string> artworkUrl) {
  return GlassTheme{.data = quibsGlassTheme(),
                    .child = Builder{.builder = [artworkUrl](BuildContext& context) -> ViewRef {
                      // One scale drives the gaps (8 and 12) and the seek bar's thumb (10), as the
                      // compact column does at s = 1.
                      const double scale = 1;
                      const Color ink = Theme::of(context).colorScheme.secondary;
                      // StackFit::expand makes the background fill the stage, and the column,
                      // listed after it, paints on top.
                      return Stack{
            .fit = StackFit::expand,
            .children = {
                BackgroundArtwork{.artworkUrl = artworkUrl},
                Center{.child = ConstrainedBox{
                           .constraints = {.maxWidth = 420},
                           .child = Padding{
                               .padding = EdgeInsets::all(16),
                               .child = Column{
                                   .mainAxisSize = MainAxisSize::min,
                                   .children = {
                                       scrollingTitle(context, "Morning on the pier", scale),
                                       SizedBox{.height = 8 * scale},
                                       AuthorRow{.post = quib(author("Bea Lind", "bea", 128, false), /*ai=*/true)},
                                       SizedBox{.height = 12 * scale},
                                       PlayerSeekBar{
                                           .player = sharedPlayer(context), .scale = scale, .thumbRadius = 10 * scale},
                                       SizedBox{.height = 12 * scale},
                                       Controls{.player = sharedPlayer(context), .scale = scale},
                                       SizedBox{.height = 12 * scale},
                                       DescriptionText{.text = kDescription,
                                                       .scale = scale,
                                                       .color = ink.withAlpha(200),
                                                       .onToggle = [] {}},
                                   }}}}},
            }};
                    }}};
}

// Only the entries under PlayerStage use the shared player. Four entries are also drawn at both
// scales: paused, title_author, description_user_text and background_cover.
const GalleryRegistration kPlayerControls{{
    {.name = "player_controls.paused",
     .build = [](GalleryStage&) -> ViewRef { return PlayerStage{.setup = {}, .child = page(transportAtScales, 660)}; },
     .scales = GalleryScales::oneAndTwo},
    {.name = "player_controls.playing_fast_shuffled",
     .build = [](GalleryStage&) -> ViewRef {
       // The only entry that changes speed and shuffle away from their defaults.
       return PlayerStage{.setup = {.playing = true, .speed = 1.5, .shuffle = true},
                          .child = page(transportAtScales, 660)};
     }},
    {.name = "player_controls.lite",
     .build = [](GalleryStage&) -> ViewRef {
       // Plays at normal speed without shuffle; only the look differs.
       return PlayerStage{.setup = {.playing = true, .lite = true}, .child = page(transportAtScales, 660)};
     }},
    {.name = "player_controls.seek_bar",
     .build = [](GalleryStage&) -> ViewRef {
       // Playing, so the seek bar samples show the player's running state.
       return PlayerStage{.setup = {.playing = true}, .child = page(seekBars)};
     }},
    {.name = "player_controls.title_author",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();  // as "ann": her own quib hides the follow button
       return page(titlesAndAuthors);
     },
     .scales = GalleryScales::oneAndTwo},
    {.name = "player_controls.description", .build = [](GalleryStage&) -> ViewRef { return page(descriptions); }},
    {.name = "player_controls.description_user_text",
     .build = [](GalleryStage&) -> ViewRef { return page(userDescriptions); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "player_controls.ai_sheet",
     .build = [](GalleryStage&) -> ViewRef { return modalFrame(aiGeneratedInfoSheet()); }},
    {.name = "player_controls.background_default",
     .build = [](GalleryStage&) -> ViewRef { return PlayerStage{.setup = {}, .child = onBackground(std::nullopt)}; }},
    {.name = "player_controls.background_cover",
     .build = [](GalleryStage& stage) -> ViewRef {
       // The cache is replaced while the entry is being built, so it is already in place when
       // BackgroundArtwork first asks for the cover.
       serveCover(stage);
       // The address is never looked at: serveCover answers every address with the colourful
       // picture.
       return PlayerStage{.setup = {.playing = true}, .child = onBackground("covers/7.jpg")};
     },
     .scales = GalleryScales::oneAndTwo},
}};

}  // namespace
}  // namespace quibs::gallery
