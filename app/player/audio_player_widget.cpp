#include "player/audio_player_widget.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/image/image_cache.h"
#include "engine/image/image_request.h"
#include "engine/value/readers.h"
#include "engine/value/value_containers.h"
#include "kit/cover_picture.h"
#include "kit/probe_key.h"
#include "kit/theme/style.h"
#include "player/author_row.h"
#include "player/background_artwork.h"
#include "player/bars_side.h"
#include "player/controls.h"
#include "player/description_text.h"
#include "player/player_seek_bar.h"
#include "player/quib_actions_widget.h"
#include "player/scrolling_title.h"
#include "player/spectrum_data.h"
#include "player/tags_row.h"
#include "player/transcript_side.h"
#include "services/settings/app_config.h"
#include "toolkit/animation/animated_container.h"
#include "toolkit/animation/animated_positioned.h"
#include "toolkit/animation/animated_size.h"
#include "toolkit/animation/animated_switcher.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/shrink_to_fit.h"
#include "toolkit/layout/size_reporter.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/paint/backdrop_filter.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

namespace {

constexpr double kWideFrom = 720;
constexpr double kWideContentMax = 1100;
// The wide column's least width at scale 1: the controls' 240 and room
// between them, so they never touch.
constexpr double kWideInfoLeast = 280;
constexpr auto kPanelChange = 350ms;
constexpr auto kHeroResize = 450ms;
constexpr auto kSideFade = 400ms;
constexpr auto kKeySeek = 10s;
// Height changes of the panel smaller than this are not reported while it
// moves: a rebuild for half a pixel would only shake the card.
constexpr double kHeightTolerance = 0.5;

double scaleFor(double width, double height) { return std::clamp(std::min(width, height) / 390, 0.8, 1.6); }

// The card's shadow falls around it only: behind a transparent side (the
// bars, the transcript) it would show as a grey square.
std::vector<BoxShadow> castAround(std::vector<BoxShadow> shadows) {
  for (BoxShadow& shadow : shadows) shadow.style = ShadowStyle::outer;
  return shadows;
}

// Keys with these held belong to other shortcuts.
constexpr int kShortcutModifiers = Modifiers::control | Modifiers::alt | Modifiers::meta;

// --- the panel's height report ---------------------------------------------

// Tells `onHeight` its child's height after the frame in which it was laid
// out: the first one, then each that differs from the last one told by
// kHeightTolerance or more, and the height it comes to rest at (one frame
// passed without a change) when that differs from the last one told by
// less. The page laid out after a change is the page laid out afresh.
struct MeasureHeight : StatefulView {
  std::function<void(double)> onHeight;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class MeasureHeightState final : public ViewState<MeasureHeight> {
 public:
  ViewRef build(BuildContext&) override {
    return SizeReporter{.onSize = [this](Size size) { report(size.height); }, .child = view().child};
  }

 private:
  void report(double height) {
    if (reported_ && height == *reported_) return;
    if (reported_ && std::abs(height - *reported_) < kHeightTolerance) {
      tellAtRest();
      return;
    }
    tell(height);
  }

  void tell(double height) {
    reported_ = height;
    // A copy: the report rebuilds the page, which hands over a new action.
    if (auto onHeight = view().onHeight) onHeight(height);
  }

  // Tells the height after the next frame if it did not change in that
  // frame; otherwise waits for the frame after it.
  void tellAtRest() {
    if (waiting_) return;
    waiting_ = true;
    const double seen = height();
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak, seen](engine::TimePoint) {
      if (!weak.lock() || !mounted()) return;
      waiting_ = false;
      const double now = height();
      if (reported_ && now == *reported_) return;
      if (now == seen) {
        tell(now);
      } else {
        tellAtRest();
      }
    });
  }

  double height() const {
    const RenderBox* box = context().findRenderBox();
    return box && box->hasSize() ? box->size().height : 0;
  }

  std::optional<double> reported_;
  bool waiting_ = false;
};

std::shared_ptr<ViewStateBase> MeasureHeight::createState() const { return std::make_shared<MeasureHeightState>(); }

// --- the cover side ---------------------------------------------------------

// The cover at the API base address, or the default picture for the theme
// when there is none, scaled to cover its box.
Image coverImage(BuildContext& context, const std::optional<std::string>& artworkUrl, Brightness brightness,
                 Key key = {}) {
  return Image{.source = artworkUrl ? engine::ImageSource::network(read<AppConfig>(context).apiBaseUrl() + *artworkUrl)
                                    : engine::ImageSource::asset(defaultArtworkAsset(brightness)),
               .fit = BoxFit::cover,
               .key = std::move(key)};
}

// The quib's cover filling the side, scaled to cover it and cropped; the
// default picture for the theme when there is no cover or it fails to load.
// Nothing shows while it loads.
struct ArtworkSide : StatelessView {
  std::optional<std::string> artworkUrl;
  bool hero = false;
  Key key;

  ViewRef build(BuildContext& context) const {
    const ThemeData& theme = Theme::of(context);
    const Brightness brightness = theme.brightness;
    const auto defaultPicture = [brightness](BuildContext& inner) -> ViewRef {
      return coverImage(inner, std::nullopt, brightness, probeKey("player.cover.default"));
    };
    ViewRef picture = defaultPicture(context);
    if (artworkUrl) {
      Image cover = coverImage(context, artworkUrl, brightness, probeKey("player.cover.picture"));
      cover.errorBuilder = [defaultPicture](BuildContext& context, std::exception_ptr) {
        return defaultPicture(context);
      };
      picture = std::move(cover);
    }
    if (hero) return picture;
    // The border goes over the picture, or the picture would hide it.
    const bool light = theme.brightness == Brightness::light;
    return DecoratedBox{
        .decoration = {.borderRadius = AppStyle::borderL,
                       .boxShadow = castAround(AppStyle::floatingShadow(theme.brightness))},
        .child = DecoratedBox{
            .decoration = {.border = light ? std::optional(Border::all(theme.colorScheme.outline)) : std::nullopt,
                           .borderRadius = AppStyle::borderL},
            .position = DecorationPosition::foreground,
            .child = ClipRRect{.borderRadius = AppStyle::borderL, .child = std::move(picture)}}};
  }
};

bool hasTranscriptLines(const Value& transcript) {
  if (!transcript.isList()) return false;
  for (std::size_t i = 0; i < transcript.size(); ++i) {
    if (transcript[i].isMap()) return true;
  }
  return false;
}

// The record's `transcript` maps (copies), in order; anything else left out.
std::vector<Value> transcriptLinesOf(const Value& transcript) {
  std::vector<Value> lines;
  if (!transcript.isList()) return lines;
  for (std::size_t i = 0; i < transcript.size(); ++i) {
    if (transcript[i].isMap()) lines.push_back(transcript[i].shallowCopy());
  }
  return lines;
}

// The record's `tags` maps (copies); no tags unless it is a list.
std::vector<Value> tagsOf(const Value& tags) {
  std::vector<Value> out;
  if (!tags.isList()) return out;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i].isMap()) out.push_back(tags[i].shallowCopy());
  }
  return out;
}

// The sides fill the card and cross-fade in place.
ViewRef stackSides(const ViewRef& current, const std::vector<ViewRef>& previous) {
  std::vector<ViewRef> children = previous;
  if (current) children.push_back(current);
  return Stack{.fit = StackFit::expand, .clipBehavior = Clip::none, .children = std::move(children)};
}

// --- the page ----------------------------------------------------------------

class AudioPlayerWidgetState final : public ViewState<AudioPlayerWidget> {
 public:
  void initState() override {
    audioPlayer_ = view().player;
    quib_ = view().post;
    // Taken by the page itself; Tab goes through its controls.
    focus_.setSkipTraversal(true);
  }

  void didUpdateView(const AudioPlayerWidget&) override {
    // Records compare as objects: the same map edited in place is the same.
    if (view().post == quib_) return;
    quib_ = view().post;
    descriptionExpanded_ = false;
  }

  ViewRef build(BuildContext& context) override {
    const Size window = MediaQuery::sizeOf(context);
    wide_ = window.width >= kWideFrom && window.width > window.height;
    // Once each time the page turns wide or comes back on top (a sheet
    // that took the keyboard, or a page above, went).
    const bool takesKeys = wide_ && ModalRoute::isOnTop(context);
    if (takesKeys && !focusAsked_) focus_.requestFocus();
    focusAsked_ = takesKeys;
    return Focus{.focusNode = &focus_,
                 .onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return onKey(event); },
                 .child = LayoutBuilder{.builder =
                                            [this](BuildContext& context, const BoxConstraints& page) {
                                              return buildPage(context, page.biggest());
                                            }},
                 .key = probeKey("player.page")};
  }

 private:
  ViewRef buildPage(BuildContext& context, Size page) {
    std::vector<ViewRef> layers;
    // Each layer replays its picture while the card's bars repaint.
    layers.push_back(RepaintBoundary{.child = BackgroundArtwork{.artworkUrl = coverPathOf(quib_["artwork_url"])},
                                     .key = probeKey("player.backdrop")});
    if (!wide_) layers.push_back(heroArtwork(context, page));
    layers.push_back(buildForeground());
    return Stack{.fit = StackFit::expand, .children = std::move(layers)};
  }

  ViewRef buildForeground() {
    return SafeArea{.bottom = wide_,
                    .child = LayoutBuilder{.builder = [this](BuildContext& context, const BoxConstraints& space) {
                      const double s = scaleFor(space.maxWidth, space.maxHeight);
                      return wide_ ? buildWide(context, space.biggest(), s) : buildCompact(context, space.biggest(), s);
                    }}};
  }

  // --- compact ---------------------------------------------------------------

  ViewRef buildCompact(BuildContext& context, Size space, double s) {
    const double p = 16 * s;
    const double h = space.height;
    const double b = MediaQuery::paddingOf(context).bottom;
    const double half = (h - b) * 0.5 + b;
    const double most = descriptionExpanded_ ? 0.94 * h : std::max(half, 0.78 * h);
    const double least = descriptionExpanded_ ? std::min(half, most) : 0;
    const double m = std::clamp(panelHeight_.value_or(half), 0.0, h);
    const Color page = Theme::of(context).colorScheme.primary;
    // Inside the panel's padding; the limits count it.
    const double padding = 12 + b;

    ViewRef panel =
        ClipRRect{.borderRadius = BorderRadius::vertical(Radius::circular(20), {}),
                  .child = BackdropFilter{
                      .sigmaX = 20,
                      .sigmaY = 20,
                      .child = AnimatedContainer{
                          .padding = EdgeInsets{.top = 12, .bottom = b},
                          .color = page.withOpacity(descriptionExpanded_ ? 0.6 : 0.35),
                          .duration = kPanelChange,
                          .curve = Curves::easeOutCubic,
                          .child = AnimatedSize{
                              .duration = kPanelChange,
                              .curve = Curves::easeOutCubic,
                              .alignment = Alignment::bottomCenter(),
                              .child = ConstrainedBox{
                                  .constraints = {.minHeight = std::max(0.0, least - padding),
                                                  .maxHeight = std::max(0.0, most - padding)},
                                  .child = ListView{.sizing = ViewportSizing::shrinkWrap,
                                                    .children = {RepaintBoundary{.child = infoColumn(context, s, p),
                                                                                 .key = probeKey("player.info")}},
                                                    .key = probeKey("player.panel_content")}}}}}};

    return Stack{
        .children = {
            // Top right in every language, like the card beside it.
            Positioned{.top = p,
                       .right = p,
                       .width = 64 * s,
                       .height = std::clamp(h - m - 2 * p, 0.0, h),
                       .child = RepaintBoundary{.child = QuibActionsWidget{.quib = quib_, .axis = Axis::vertical},
                                                .key = probeKey("player.actions")}},
            Positioned{.left = 0,
                       .right = 0,
                       .bottom = 0,
                       .child = MeasureHeight{.onHeight = [this](double height) { onPanelHeight(height); },
                                              .child = std::move(panel),
                                              .key = probeKey("player.panel")}},
        }};
  }

  ViewRef infoColumn(BuildContext& context, double s, double p) {
    const std::string description = engine::textOrEmpty(quib_["description"]);
    const std::vector<Value> tags = tagsOf(quib_["tags"]);
    const auto inset = [p](ViewRef child) -> ViewRef {
      return Padding{.padding = EdgeInsets::symmetric(p, 0), .child = std::move(child)};
    };
    const auto across = [](ViewRef child) -> ViewRef {
      return SizedBox{.width = kInfinity, .child = std::move(child)};
    };
    std::vector<ViewRef> items = {
        across(Center{.child = scrollingTitle(context, engine::textOrEmpty(quib_["title"]), s)}),
        SizedBox{.height = 8 * s},
        inset(AuthorRow{.post = quib_}),
        SizedBox{.height = 12 * s},
        across(inset(PlayerSeekBar{.player = audioPlayer_, .scale = s, .thumbRadius = 10 * s})),
        SizedBox{.height = 12 * s},
        across(inset(Controls{.player = audioPlayer_, .scale = s})),
        SizedBox{.height = 12 * s},
    };
    if (!description.empty()) items.push_back(inset(descriptionView(context, description, s)));
    // The description's place keeps its gap, shown or not.
    items.push_back(SizedBox{.height = 12 * s});
    if (!tags.empty()) {
      items.push_back(across(TagsRow{.tags = tags, .kind = TagsRowCase::quib, .insets = EdgeInsets::symmetric(p, 0)}));
    }
    items.push_back(SizedBox{.height = 8 * s});
    return Column{.mainAxisSize = MainAxisSize::min, .children = std::move(items)};
  }

  // The compact card, from the whole page (w × h) and its insets.
  ViewRef heroArtwork(BuildContext& context, Size page) {
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    const double t = insets.top;
    const double b = insets.bottom;
    const double s = scaleFor(page.width, page.height);
    const double e = 16 * s;
    const double half = (page.height - t - b) * 0.5 + b;
    const double used = std::min(panelHeight_.value_or(half), half);
    const double aw = page.width - 2 * e - 64 * s - 12 * s;
    const double ah = page.height - used - (t + e);
    const double side = std::max(0.0, std::min(aw, ah));
    const ThemeData& theme = Theme::of(context);
    return AnimatedPositioned{
        .left = e + (aw - side) / 2,
        .top = t + e,
        .width = side,
        .height = side,
        .duration = kHeroResize,
        .curve = Curves::easeOutCubic,
        .child =
            RepaintBoundary{
                .child = GestureDetector{.onTap = [this] { nextSide(); },
                                         .behavior = HitTestBehavior::opaque,
                                         .child = DecoratedBox{.decoration = {.borderRadius = AppStyle::borderL,
                                                                              .boxShadow =
                                                                                  castAround(AppStyle::floatingShadow(
                                                                                      theme.brightness))},
                                                               .child = ClipRRect{.borderRadius = AppStyle::borderL,
                                                                                  .child = cardView(/*hero=*/true)}}}},
        .key = probeKey("player.card")};
  }

  // --- wide ------------------------------------------------------------------

  ViewRef buildWide(BuildContext& context, Size space, double s) {
    const double p = 16 * s;
    const double w = space.width - 2 * p;
    const double h = space.height - 2 * p;
    // The card gives way, down to its least, to leave the column beside it
    // its least width.
    const double card = std::clamp(std::min({0.92 * h, 0.46 * w, w - 40 * s - kWideInfoLeast * s}), 220.0, 560.0);
    return Center{.child = ConstrainedBox{
                      .constraints = {.maxWidth = kWideContentMax},
                      .child = Padding{.padding = EdgeInsets::all(p),
                                       .child = Row{.children = {
                                                        SizedBox{.width = card, .child = artworkBlock(context, card)},
                                                        SizedBox{.width = 40 * s},
                                                        Expanded{.child = wideInfo(context, s)},
                                                    }}}}};
  }

  // The wide card: a square of `side`, centred in the row's height even
  // when that is less (a low window still shows the whole least card).
  ViewRef artworkBlock(BuildContext& context, double side) {
    const ThemeData& theme = Theme::of(context);
    ViewRef card = GestureDetector{
        .onTap = [this] { nextSide(); },
        .behavior = HitTestBehavior::opaque,
        .child = DecoratedBox{.decoration = {.borderRadius = AppStyle::borderL,
                                             .boxShadow = castAround(AppStyle::floatingShadow(theme.brightness))},
                              .child = cardView(/*hero=*/false)}};
    return LayoutBuilder{
        .builder = [side, card = ViewRef(RepaintBoundary{.child = std::move(card), .key = probeKey("player.card")})](
                       BuildContext&, const BoxConstraints& row) -> ViewRef {
          const double room = std::isfinite(row.maxHeight) ? row.maxHeight : side;
          return Stack{.clipBehavior = Clip::none,
                       .children = {Positioned{
                           .left = 0, .top = (room - side) / 2, .width = side, .height = side, .child = card}}};
        }};
  }

  ViewRef wideInfo(BuildContext& context, double s) {
    const std::string description = engine::textOrEmpty(quib_["description"]);
    const std::vector<Value> tags = tagsOf(quib_["tags"]);
    std::vector<ViewRef> items = {
        scrollingTitle(context, engine::textOrEmpty(quib_["title"]), 1.5 * s),
        SizedBox{.height = 10 * s},
        AuthorRow{.post = quib_},
        SizedBox{.height = 20 * s},
    };
    if (!description.empty()) {
      items.push_back(descriptionView(context, description, s));
      items.push_back(SizedBox{.height = 16 * s});
    }
    if (!tags.empty()) {
      items.push_back(TagsRow{.tags = tags, .kind = TagsRowCase::quib});
      items.push_back(SizedBox{.height = 28 * s});
    }
    // The page's own Left and Right seek while the bar has the focus too.
    const double thumb = 8 * s;
    items.push_back(PlayerSeekBar{.player = audioPlayer_, .scale = s, .thumbRadius = thumb, .keyStep = {}});
    items.push_back(SizedBox{.height = 14 * s});
    items.push_back(Controls{.player = audioPlayer_, .scale = s});
    items.push_back(SizedBox{.height = 22 * s});
    items.push_back(
        Center{.child = QuibActionsWidget{.quib = quib_, .axis = Axis::horizontal}, .key = probeKey("player.actions")});
    ViewRef column = RepaintBoundary{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                     .crossAxisAlignment = CrossAxisAlignment::start,
                                                     .children = std::move(items)},
                                     .key = probeKey("player.info")};
    // The full description scrolls; otherwise the column is all in view,
    // shrunk as a whole when the window is too low or the column too narrow.
    // The scroll view reaches past the column's sides, which keep their
    // place, by what is drawn beyond them (the seek bar's thumb at either
    // end, a focus ring), so that its clip leaves that whole.
    if (descriptionExpanded_) {
      const double room = thumb + kFocusRingGap + kFocusRingWidth;
      return Stack{.clipBehavior = Clip::none,
                   .children = {Positioned{.left = -room,
                                           .top = 0,
                                           .right = -room,
                                           .bottom = 0,
                                           .child = Center{.child = ListView{.sizing = ViewportSizing::shrinkWrap,
                                                                             .padding = EdgeInsets::horizontal(room),
                                                                             .children = {std::move(column)}}}}}};
    }
    return Center{.child = ShrinkToFit{.minWidth = kWideInfoLeast * s, .child = std::move(column)}};
  }

  // --- shared pieces -----------------------------------------------------------

  ViewRef descriptionView(BuildContext& context, const std::string& text, double s) {
    return DescriptionText{.text = text,
                           .scale = s,
                           .color = Theme::of(context).colorScheme.secondary.withAlpha(200),
                           .expanded = descriptionExpanded_,
                           .onToggle = [this] { toggleDescription(); },
                           .focusNode = &descriptionFocus_};
  }

  void toggleDescription() {
    // The page builds the description anew when it opens or closes (in the
    // wide layout the whole column turns into a scroll view): a toggle
    // that had the focus takes it back once it is there.
    const bool focused = descriptionFocus_.hasPrimaryFocus();
    setState([&] { descriptionExpanded_ = !descriptionExpanded_; });
    if (!focused) return;
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
      if (weak.expired() || !mounted()) return;
      descriptionFocus_.requestFocus();
    });
  }

  // The side shown, cross-fading from the one shown before.
  ViewRef cardView(bool hero) {
    std::vector<ViewRef> sides = buildSides(hero);
    ViewRef shown = sides[static_cast<std::size_t>(sideIndex_) % sides.size()];
    return AnimatedSwitcher{.duration = kSideFade, .layoutBuilder = &stackSides, .child = std::move(shown)};
  }

  // Cover, transcript (when there are lines) and spectrum, keyed so the
  // card tells them apart.
  std::vector<ViewRef> buildSides(bool hero) {
    std::vector<ViewRef> sides;
    sides.push_back(ArtworkSide{.artworkUrl = coverPathOf(quib_["artwork_url"]), .hero = hero, .key = Key("cover")});
    std::vector<Value> lines = transcriptLinesOf(quib_["transcript"]);
    if (!lines.empty()) {
      sides.push_back(
          TranscriptSide{.player = audioPlayer_, .lines = std::move(lines), .hero = hero, .key = Key("transcript")});
    }
    sides.push_back(BarsSide{.player = audioPlayer_, .spectrum = spectrum(), .hero = hero, .key = Key("bars")});
    return sides;
  }

  // The record's spectrum, decoded again only when its `waveform` is
  // another value, so a rebuild hands the bars the same summary.
  std::shared_ptr<const SpectrumData> spectrum() {
    const Value& waveform = quib_["waveform"];
    if (!spectrumRead_ || !(waveform == spectrumSource_)) {
      spectrumRead_ = true;
      spectrumSource_ = waveform;
      spectrum_ = spectrumFromWaveform(waveform);
    }
    return spectrum_;
  }

  void nextSide() {
    const int sides = hasTranscriptLines(quib_["transcript"]) ? 3 : 2;
    setState([&] { sideIndex_ = (sideIndex_ + 1) % sides; });
  }

  void onPanelHeight(double height) {
    if (!mounted()) return;
    setState([&] { panelHeight_ = height; });
  }

  // --- keyboard ------------------------------------------------------------------

  KeyEventResult onKey(const KeyEvent& event) {
    if (!wide_ || event.phase == KeyPhase::up || (event.modifiers & kShortcutModifiers) != 0) {
      return KeyEventResult::ignored;
    }
    if (event.key == Keys::space) {
      // Once per press, however long the key is held.
      if (event.phase != KeyPhase::down) return KeyEventResult::ignored;
      engine::unawaited(audioPlayer_->playing() ? audioPlayer_->pause() : audioPlayer_->play());
      return KeyEventResult::handled;
    }
    if (event.key == Keys::arrowRight || event.key == Keys::arrowLeft) {
      seekBy(event.key == Keys::arrowRight ? engine::Duration(kKeySeek) : -engine::Duration(kKeySeek));
      return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
  }

  void seekBy(engine::Duration by) {
    engine::Duration target = audioPlayer_->position() + by;
    if (target < engine::Duration::zero()) target = engine::Duration::zero();
    if (const auto duration = audioPlayer_->duration(); duration && *duration < target) target = *duration;
    engine::unawaited(audioPlayer_->seek(target));
  }

  engine::AudioPlayer* audioPlayer_ = nullptr;
  Value quib_;
  int sideIndex_ = 0;
  bool descriptionExpanded_ = false;
  std::optional<double> panelHeight_;

  FocusNode focus_{"player page"};
  FocusNode descriptionFocus_{"description"};
  bool wide_ = false;
  // The focus was asked for since the page last turned wide or came on top.
  bool focusAsked_ = false;
  bool spectrumRead_ = false;
  Value spectrumSource_;
  std::shared_ptr<const SpectrumData> spectrum_;
};

}  // namespace

void preloadPagePictures(BuildContext& context, const Value& quib) {
  const std::optional<std::string> artworkUrl = coverPathOf(quib["artwork_url"]);
  // The cover first: the backdrop's small copy is then made from its decode.
  const Image cover = coverImage(context, artworkUrl, Theme::of(context).brightness);
  ViewBinding::of(context).imageCache().preload(cover.requestAt(MediaQuery::of(context).devicePixelRatio));
  preloadBackgroundArtwork(context, artworkUrl);
}

std::shared_ptr<ViewStateBase> AudioPlayerWidget::createState() const {
  return std::make_shared<AudioPlayerWidgetState>();
}

}  // namespace quibs
