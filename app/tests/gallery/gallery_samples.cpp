/*
 * Provides the helpers that gallery entries use to stage app screens. LiteLook,
 * OpenAfterFirstFrame and QuietPlayer each pair a public view with a private ViewState that does
 * its work once in initState: LiteLook sets the glass look and puts it back on dispose,
 * OpenAfterFirstFrame opens something after the first frame, and QuietPlayer gives its subtree an
 * audio service over a manual backend. The rest is sample data: quib records, transcripts,
 * generated PNG covers, an image cache answered from a table, and coloured stripes.
 */
#include "gallery/gallery_samples.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/error.h"
#include "engine/image/image.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "gallery/gallery_stage.h"
#include "kit/glass_perf.h"
#include "kit/navigation.h"
#include "kit/ui_kit_test.h"
#include "services/audio/audio_service.h"
#include "services/settings/playback_settings_controller.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"

namespace quibs::gallery {

using namespace toolkit;
using engine::Value;

namespace {

class LiteLookState final : public ViewState<LiteLook> {
 public:
  void initState() override {
    look_ = &read<GlassPerf>(context()).lite;
    // The value saved here is set again in dispose, so the override lasts only while this view is
    // mounted.
    before_ = look_->value();
    // Set in initState, so the child returned from build never sees the earlier look.
    look_->set(view().lite);
  }
  void dispose() override { look_->set(before_); }
  ViewRef build(BuildContext&) override { return view().child; }

 private:
  // The stage's services' look, which outlives the picture's tree.
  engine::Observable<bool>* look_ = nullptr;
  bool before_ = false;
};

class OpenAfterFirstFrameState final : public ViewState<OpenAfterFirstFrame> {
 public:
  void initState() override {
    ViewBinding::of(context()).scheduler().addPostFrameCallback(
        [self = std::static_pointer_cast<OpenAfterFirstFrameState>(shared_from_this())](engine::TimePoint) {
          if (self->mounted() && self->view().open) self->view().open(self->context());
        });
  }
  ViewRef build(BuildContext&) override { return view().page; }
};

class QuietPlayerState final : public ViewState<QuietPlayer> {
 public:
  void initState() override {
    // The raw reference is taken before the unique_ptr moves into the player; the AudioService
    // then owns the backend, so `manual` stays valid only while audio_ does.
    auto backend =
        std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, view().length);
    engine::ManualAudioBackend& manual = *backend;
    audio_ = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(std::move(backend)));
    if (view().cue) cued_ = view().cue(manual, *audio_);
  }
  ViewRef build(BuildContext&) override {
    // The child is built once and kept, so a rebuild hands the provider the same subtree instead
    // of calling view().child() again.
    if (!child_) child_ = view().child();
    return toolkit::Provider<AudioService>{.value = audio_, .child = child_};
  }

 private:
  std::shared_ptr<AudioService> audio_;
  engine::Future<void> cued_ = engine::readyFuture();
  ViewRef child_;
};

}  // namespace

std::shared_ptr<ViewStateBase> LiteLook::createState() const { return std::make_shared<LiteLookState>(); }

std::shared_ptr<ViewStateBase> OpenAfterFirstFrame::createState() const {
  return std::make_shared<OpenAfterFirstFrameState>();
}

// LiteLook is outermost, so the look is already set when the glass theme and the navigator build.
ViewRef appNavigator(ViewRef home, bool lite) {
  return LiteLook{.lite = lite,
                  .child = GlassTheme{.data = quibsGlassTheme(),
                                      .child = Navigator{.home = std::move(home), .key = rootNavigatorKey()}}};
}

std::shared_ptr<ViewStateBase> QuietPlayer::createState() const { return std::make_shared<QuietPlayerState>(); }

engine::Future<void> cueQuib(engine::ManualAudioBackend& backend, AudioService& audio, Cue cue) {
  engine::AudioPlayer& player = audio.player();
  // Load, then play only if cue.playing asks for it, each awaited in turn; positions go through
  // the backend only after both, and the buffered position only when cue.buffered holds a value.
  auto loaded = player.load({{.uri = "https://cdn.test/pier.m4a"}});
  co_await loaded;
  if (cue.playing) {
    auto played = player.play();
    co_await played;
  }
  backend.sendPosition(cue.position);
  if (cue.buffered) backend.sendBufferedPosition(*cue.buffered);
}

Value sampleQuib(int id, std::string title, std::string author, std::optional<std::string> artwork) {
  Value record = Value::map(
      {{"id", id},
       {"title", std::move(title)},
       {"file_url", "https://cdn.test/" + std::to_string(id) + ".m4a"},
       {"user", Value::map({{"username", "user" + std::to_string(id)}, {"display_name", std::move(author)}})}});
  // Without artwork the key is left out rather than set empty.
  if (artwork) record.set("artwork_url", std::move(*artwork));
  return record;
}

std::vector<Value> harbourTranscript(const std::string& language, std::size_t count) {
  struct Line {
    double t;
    const char* text;
  };
  static const std::vector<Line> english = {
      {0.4, "Good morning from the old pier."},
      {5.2, "The tide is coming in over the stones."},
      {11.8, "You can hear the ropes against the posts,"},
      {17.5, "and somewhere a ferry leaving for the islands."},
      {24.1, "The fishmongers are opening their stalls."},
      {30.6, "Every morning it starts the same way:"},
      {36.2, "gulls first, then the engines, then the voices."},
      {43.9, "I come here to listen before the town wakes up."},
      {51.3, "It's the quietest loud place I know."},
      {58.0, "Listen to the bell on the harbour wall."},
      {66.7, "That's the signal for the first boat."},
      {74.2, "Thanks for listening. Same time tomorrow?"},
  };
  static const std::vector<Line> arabic = {
      {0.4, "صباح الخير من الرصيف القديم."},
      {5.2, "المد يرتفع فوق الحجارة."},
      {11.8, "تسمعون الحبال وهي تضرب الأعمدة،"},
      {17.5, "وفي مكان ما عبّارة تغادر إلى الجزر."},
      {24.1, "باعة السمك يفتحون أكشاكهم."},
      {30.6, "كل صباح يبدأ بالطريقة نفسها:"},
      {36.2, "النوارس أولاً، ثم المحركات، ثم الأصوات."},
      {43.9, "آتي إلى هنا لأستمع قبل أن تستيقظ المدينة."},
      {51.3, "إنه أهدأ مكان صاخب أعرفه."},
      {58.0, "استمعوا إلى الجرس على سور الميناء."},
      {66.7, "هذه إشارة القارب الأول."},
      {74.2, "شكراً للاستماع. نلتقي غداً في الموعد نفسه؟"},
  };
  static const std::vector<Line> japanese = {
      {0.4, "古い桟橋からおはようございます。"},
      {5.2, "潮が石の上に満ちてきています。"},
      {11.8, "ロープが杭に当たる音が聞こえますね。"},
      {17.5, "どこかで島へ向かうフェリーが出ていきます。"},
      {24.1, "魚屋さんが店を開け始めました。"},
      {30.6, "毎朝、同じように始まります。"},
      {36.2, "まずカモメ、次にエンジン、そして人の声。"},
      {43.9, "町が目を覚ます前に、ここへ聴きに来ます。"},
      {51.3, "私の知るいちばん静かで賑やかな場所です。"},
      {58.0, "港の壁の鐘を聴いてください。"},
      {66.7, "最初の船の合図です。"},
      {74.2, "聴いてくれてありがとう。また明日同じ時間に。"},
  };
  const auto& chosen = language == "ar" ? arabic : language == "ja" ? japanese : english;
  std::vector<Value> lines;
  // Languages other than ar and ja get English; count is capped at the table's 12 lines, so a
  // count of 20 gives 12 and 0 gives none.
  for (std::size_t i = 0; i < count && i < chosen.size(); ++i) {
    lines.push_back(Value::map({{"t", chosen[i].t}, {"text", chosen[i].text}}));
  }
  return lines;
}

std::vector<std::uint8_t> diagonalCover(Color from, Color to) {
  // A diagonal blend of the two colours with a soft light disc, as a record
  // sleeve might be.
  constexpr int kSize = 240;
  std::vector<std::uint32_t> pixels(std::size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // t runs along x + y from 0 at the top left to 1 at the bottom right: the divisor is 478, so
      // (239, 239) gives 1 and (120, 0) about 0.25.
      const double t = double(x + y) / (2.0 * (kSize - 1));
      const double dx = x - kSize * 0.68, dy = y - kSize * 0.32;
      // The disc is centred at (163.2, 76.8), fades to nothing at radius 108 and at its centre
      // moves a channel 35% of the way to white.
      const double light = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / (kSize * 0.45)) * 0.35;
      const auto channel = [&](int a, int b) {
        const double base = a + (b - a) * t;
        // The channel goes from a to b by t, then toward 255 by light, rounded with +0.5; since t
        // and light stay between 0 and 1, the result stays between 0 and 255.
        return static_cast<std::uint32_t>(base + (255 - base) * light + 0.5);
      };
      pixels[std::size_t(y) * kSize + x] = 0xFF000000u | channel(from.red(), to.red()) << 16 |
                                           channel(from.green(), to.green()) << 8 | channel(from.blue(), to.blue());
    }
  }
  return engine::encodePng(engine::Image::fromPixels(kSize, kSize, std::move(pixels)));
}

void serveImageTable(GalleryStage& stage, std::map<std::string, std::vector<std::uint8_t>> table) {
  auto shared = std::make_shared<const std::map<std::string, std::vector<std::uint8_t>>>(std::move(table));
  // Swaps the binding's image cache for one whose fetch answers only from the shared table.
  stage.tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .fetch = [shared](const std::string& url) -> engine::Future<std::vector<std::uint8_t>> {
        if (auto it = shared->find(url); it != shared->end()) {
          return engine::Future<std::vector<std::uint8_t>>::ready(it->second);
        }
        // An unknown URL fails at once with a client-kind 404 error instead of staying pending.
        return engine::Future<std::vector<std::uint8_t>>::failed(std::make_exception_ptr(
            engine::Error("HTTP request failed, statusCode: 404, " + url, engine::Error::Kind::client)));
      }}));
}

std::vector<ViewRef> colourStripes(int count, const std::string& text, double fontSize) {
  static const Color kColours[] = {Color(0xFFE53935), Color(0xFFFB8C00), Color(0xFFFDD835), Color(0xFF43A047),
                                   Color(0xFF00ACC1), Color(0xFF1E88E5), Color(0xFF8E24AA)};
  std::vector<ViewRef> stripes;
  // Colours repeat by i % 7, so the eighth stripe repeats the first; the text is white at even
  // indices and black at odd ones, and each stripe is Expanded, so the stripes divide the parent's
  // main axis among themselves.
  for (int i = 0; i < count; ++i) {
    stripes.push_back(
        Expanded{.child = ColoredBox{
                     .color = kColours[i % 7],
                     .child = Center{.child = Text{.text = text,
                                                   .style = {.color = i % 2 ? Color(0xFF000000) : Color(0xFFFFFFFF),
                                                             .fontSize = fontSize,
                                                             .fontWeight = FontWeight::w700},
                                                   .maxLines = 1}}}});
  }
  return stripes;
}

}  // namespace quibs::gallery
