/*
 * Records or picks the audio of a new quib, or edits an existing one, and sends it to the service.
 * initState picks the mode and stage from the view; build shows a spinner while the first upload
 * pick runs, else the recording stage or the editing form. A take runs through an AudioRecorder, a
 * one-second timer and a level stream, all ended by stopRecording, which moves the take into the
 * form. Previews use AudioService's shared player, whose state is saved in a microtask after
 * initState and given back after dispose. publish and saveEdit send the form through
 * QuibCreateApi, and busy_ lets only one attempt run at a time.
 */
#include "create/create_quib_body.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "create/quib_create_api.h"
#include "create/quib_tags.h"
#include "create/record_views.h"
#include "create/shazam_check.h"
#include "create/square_crop.h"
#include "engine/async/event_loop.h"
#include "engine/async/future_utils.h"
#include "engine/async/observable.h"
#include "engine/async/timer.h"
#include "engine/audio/audio_recorder.h"
#include "engine/image/image_source.h"
#include "engine/platform/file_picker.h"
#include "engine/platform/folders.h"
#include "engine/platform/text_case.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/chips.h"
#include "kit/cover_picture.h"
#include "kit/fields.h"
#include "kit/glass.h"
#include "kit/language_pickers.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/readable_width.h"
#include "kit/settings_group.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/audio/audio_service.h"
#include "services/audio/ignore_failure.h"
#include "services/l10n/s.h"
#include "services/models/quib_changes.h"
#include "services/models/transcript_line.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/utils/text.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus.h"
#include "toolkit/input/gesture_detector.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/input/tap_gesture_recognizer.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/aspect_ratio.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/layout/safe_area.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Future;
using engine::Value;

// In the recording stage the record button and timer show; in the editing stage the hero card and
// form show. When picking_ is set, a spinner hides both.
enum class CreateStage { recording, editing };

// Why a take ended.
enum class TakeEnd { user, limit, deviceLost, failed };

// The recorder reports a level every 120 ms and the bars keep the newest 40, so they span about
// 4.8 s (40 × 120 ms). Each level is clamped into -60..0 before it is kept.
constexpr auto kLevelInterval = 120ms;
constexpr std::size_t kKeptLevels = 40;
constexpr double kMinLevel = -60;
// The pause between a success alert and leaving the screen, so that the alert is seen first.
constexpr auto kLeaveDelay = 300ms;
constexpr auto kCopyrightAlert = 5s;
// The hero card is a square at most 264 wide.
constexpr double kCardMaxSide = 264;
constexpr double kGap = 16;
// The fields cap what can be typed. The minimum is checked on the trimmed title by titleAccepted
// when publishing or saving.
constexpr int kTitleMaxLength = 50;
constexpr int kDescriptionMaxLength = 1000;
constexpr std::size_t kMinTitleLength = 3;
// Every preview source carries this media id, whatever file it plays.
constexpr const char* kPreviewId = "quib-preview";

// The languages a quib can be in, in the order the sheet lists them.
const std::vector<std::string>& quibLanguages() {
  // Built once, on the first call; the language picker lists the codes in this order.
  static const std::vector<std::string> codes{"en", "ru", "de", "fr", "es", "it", "pt", "uk",
                                              "pl", "tr", "ar", "hi", "ja", "ko", "zh"};
  return codes;
}

// Milliseconds since the epoch, for the names of the files the screen writes.
std::string millisNow() {
  // Gives each temporary recording and cover a distinct name, such as quib_<millis>.m4a.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A file in the temporary folder; "/" separates on every platform.
std::string temporaryFile(const std::string& name) {
  // generic_u8string writes forward slashes as UTF-8 bytes, which are copied unchanged into the
  // std::string.
  const std::u8string folder = engine::temporaryFolder().generic_u8string();
  return std::string(folder.begin(), folder.end()) + "/" + name;
}

std::filesystem::path pathOf(const std::string& text) {
  // Reads the UTF-8 text back as a u8string, so paths with non-ASCII folder names survive the
  // round trip.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// "MM:SS" of a duration, minutes modulo 60; "--:--" without one.
std::string durationText(const std::optional<engine::Duration>& duration) {
  if (!duration) return "--:--";
  // Seconds are truncated. For example, 125 s gives "02:05", and 3725 s also gives "02:05" because
  // its 62 minutes wrap at 60.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*duration).count();
  const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two((seconds / 60) % 60) + ":" + two(seconds % 60);
}

// Copies each value into a fresh list; this is how the transcript is handed to its editor and to
// the service.
Value listOf(const std::vector<Value>& items) {
  Value list = Value::list();
  for (const Value& item : items) list.asList()->push_back(item);
  return list;
}

Value tagList(const std::vector<std::string>& tags) {
  Value list = Value::list();
  for (const std::string& tag : tags) list.asList()->push_back(Value(tag));
  return list;
}

// The interface's language code, the old codes of Hebrew and Indonesian
// read as their new ones.
std::string uiLanguageOf(BuildContext& context) {
  // A missing locale gives an empty code, which falls back to "en".
  std::string code = Localizations::localeOf(context).value_or(Locale{}).languageCode;
  if (code == "iw") return "he";
  if (code == "in") return "id";
  return code.empty() ? std::string("en") : code;
}

// The node below `scope` that has the primary focus, if one has.
FocusNode* primaryFocusIn(FocusNode& scope) {
  FocusNode* node = &scope;
  // Walks down the focus tree, taking at each level the first child that has focus, until it
  // reaches the node with primary focus. If no child holds focus along the way, the result is
  // none.
  while (node && !node->hasPrimaryFocus()) {
    const auto& children = node->children();
    auto holder = std::find_if(children.begin(), children.end(), [](FocusNode* child) { return child->hasFocus(); });
    node = holder == children.end() ? nullptr : *holder;
  }
  return node;
}

// A tap anywhere but on the focused field of the screen's focus scope takes
// the keyboard focus away (text fields take their taps without competing for
// them).
void unfocusUnlessOn(FocusScopeNode& scope, Offset globalPosition) {
  FocusNode* focused = primaryFocusIn(scope);
  if (!focused) return;
  // Converts the tap into the focused field's own coordinates. A tap inside its box, edges
  // included, keeps the focus; a field without a context or render box is unfocused.
  if (BuildContext* context = focused->context()) {
    if (RenderBox* box = context->findRenderBox()) {
      const Offset local = box->globalToLocal(globalPosition);
      if (local.x >= 0 && local.y >= 0 && local.x <= box->size().width && local.y <= box->size().height) return;
    }
  }
  focused->unfocus();
}

class CreateQuibBodyState final : public ViewState<CreateQuibBody> {
 public:
  void initState() override {
    // Held as a shared pointer rather than a reference, so that dispose's give-back microtask can
    // still reach the service after this state is gone.
    audio_ = read<AudioService>(context()).shared_from_this();
    const std::optional<Value>& quib = view().quib;
    // An edited quib fills the form and sets mode_ to "edit" and the stage to editing before
    // anything else reads them.
    if (quib) fillFrom(*quib);
    // The player is borrowed once initState has returned.
    std::weak_ptr<ViewStateBase> weak = shared_from_this();
    // The weak pointer tells whether this state is still alive when the microtask runs.
    // pushSnapshot saves the player's state, which dispose restores with popSnapshot. Then an
    // edited quib's audio URL is loaded; otherwise the player is stopped.
    engine::EventLoop::current().scheduleMicrotask([this, weak] {
      if (weak.expired() || !mounted()) return;
      audio_->pushSnapshot();
      if (audioUrl_ && !audioUrl_->empty()) {
        loadEditAudio(*audioUrl_);
      } else {
        ignoreFailure(audio_->player().stop());
      }
    });
    if (!quib) {
      // Any mode other than "upload" records. An upload goes straight to the editing stage behind
      // the spinner and opens the file picker after the first frame, with initial true so that a
      // cancelled or failed pick leaves the screen.
      mode_ = view().mode == "upload" ? "upload" : "record";
      if (mode_ == "upload") {
        stage_ = CreateStage::editing;
        picking_ = true;
        ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
          if (!weak.expired() && mounted()) engine::unawaited(selectUpload(true));
        });
      } else {
        stage_ = CreateStage::recording;
      }
    }
    // Made in every mode, edit included, because dispose releases it unconditionally.
    recorder_ = std::make_unique<engine::AudioRecorder>(engine::AudioRecorder::system());
    // When the player finishes a preview, it is stopped and playing_ is cleared, so the button
    // turns back from stop to play.
    own(audio_->player().processingStateStream().listen([this](const engine::ProcessingState& state) {
      if (state != engine::ProcessingState::completed || !mounted()) return;
      ignoreFailure(audio_->player().stop());
      setState([&] { playing_ = false; });
    }));
  }

  void didChangeDependencies() override {
    // Only the first call sets the language. A language read from the edited quib, or one chosen
    // in the picker, is not overwritten by later dependency changes.
    if (!language_) language_ = uiLanguageOf(context());
  }

  void dispose() override {
    // The timer and subscriptions are cancelled first, so no tick or level reaches the disposed
    // state.
    secondsTimer_.cancel();
    levelsSubscription_.cancel();
    endSubscription_.cancel();
    recorder_->release();
    // The player goes back as it was, once this screen is gone.
    engine::EventLoop::current().scheduleMicrotask([audio = audio_] { engine::unawaited(audio->popSnapshot()); });
  }

  ViewRef build(BuildContext& context) override {
    ViewRef content;
    // The spinner of the first upload pick takes precedence over both stages.
    if (picking_) {
      content = Center{.child = CircularProgressIndicator{.key = probeKey("create.picking")}};
    } else if (stage_ == CreateStage::editing) {
      content = editingStage(context);
    } else {
      content = recordingStage(context);
    }
    // Translucent, so taps still reach the controls below, while every tap also drops the keyboard
    // unless it lands on the focused field.
    return GestureDetector{
        .onTapUp =
            [this](const TapDetails& tap) { unfocusUnlessOn(FocusScope::of(this->context()), tap.globalPosition); },
        .behavior = HitTestBehavior::translucent,
        .child = std::move(content)};
  }

 private:
  // Decided by whether the view carries a quib, not by mode_.
  bool isEdit() const { return view().quib.has_value(); }

  // --- the edited quib ------------------------------------------------------------

  void fillFrom(const Value& quib) {
    mode_ = "edit";
    stage_ = CreateStage::editing;
    quibId_ = engine::optionalText(quib["id"]);
    title_.setText(engine::textOrEmpty(quib["title"]));
    description_.setText(engine::textOrEmpty(quib["description"]));
    // The language is taken only when it is a non-empty string; otherwise didChangeDependencies
    // supplies the interface's language.
    if (quib["lang"].isString() && !quib["lang"].asString().empty()) language_ = quib["lang"].asString();
    const Value& tags = quib["tags"];
    if (tags.isList()) {
      for (std::size_t i = 0; i < tags.size(); ++i) {
        const Value& tag = tags[i];
        // A tag may be a map with a "title" or plain text. Empty and repeated tags are skipped, so
        // ["rock", {"title": "rock"}, ""] gives just "rock".
        const std::string text = engine::textOrEmpty(tag.isMap() ? tag["title"] : tag);
        if (!text.empty() && std::find(tags_.begin(), tags_.end(), text) == tags_.end()) tags_.push_back(text);
      }
    }
    const Value& transcript = quib["transcript"];
    if (transcript.isList()) {
      for (std::size_t i = 0; i < transcript.size(); ++i) {
        const Value& line = transcript[i];
        // Lines that are not maps are dropped. A "t" that is not a number becomes 0, and the text
        // comes from transcriptLineText.
        if (!line.isMap()) continue;
        const Value& t = line["t"];
        transcript_.push_back(
            Value::map({{"t", t.isNumber() ? t : Value(std::int64_t{0})}, {"text", transcriptLineText(line)}}));
      }
    }
    // The artwork path is later joined to the API base. The file URL is what initState's microtask
    // loads into the player.
    artworkPath_ = engine::optionalText(quib["artwork_url"]);
    audioUrl_ = engine::optionalText(quib["file_url"]);
  }

  // --- the preview in the shared player ----------------------------------------------

  engine::AudioSource previewSource(std::string uri) const {
    // The player's media item is titled with the trimmed title, or with the preview label while
    // the title is blank.
    std::string title = trimWhitespace(title_.text());
    if (title.empty()) title = S::of(context()).preview_label();
    return engine::AudioSource{.uri = std::move(uri), .tag = engine::MediaItem{.id = kPreviewId, .title = title}};
  }

  void loadEditAudio(const std::string& url) { ignoreFailure(audio_->player().setSource(previewSource(url))); }

  // The mode's file of a new quib.
  const std::optional<std::string>& audioPath() const { return mode_ == "upload" ? uploadPath_ : recordedPath_; }

  Future<void> togglePlayback() {
    engine::AudioPlayer& player = audio_->player();
    try {
      // A new quib plays its local file. Without a file nothing happens, and when already playing
      // the tap stops playback.
      if (!isEdit()) {
        const std::optional<std::string> path = audioPath();
        if (!path) co_return;
        if (playing_) {
          auto stopping = player.stop();
          co_await whileMounted(stopping);
          setState([&] { playing_ = false; });
          co_return;
        }
        // The player may hold another source, such as an earlier take. So before each play it is
        // paused, stopped, and the current file is loaded again. playing_ is set before play
        // starts, so the button flips at once.
        ignoreFailure(player.pause());
        auto stopping = player.stop();
        co_await whileMounted(stopping);
        auto loading = player.setSource(previewSource(*path));
        co_await whileMounted(loading);
        setState([&] { playing_ = true; });
        ignoreFailure(player.play());
      } else if (playing_) {
        auto pausing = player.pause();
        co_await whileMounted(pausing);
        setState([&] { playing_ = false; });
      } else {
        ignoreFailure(player.pause());
        setState([&] { playing_ = true; });
        ignoreFailure(player.play());
      }
    } catch (...) {
      // A failure in any of the awaited steps leaves the button showing play.
      if (mounted()) setState([&] { playing_ = false; });
    }
  }

  Future<void> stopPlayback() {
    // Nothing to do when the screen does not consider anything to be playing.
    if (!playing_) co_return;
    auto stopping = audio_->player().stop();
    try {
      co_await whileMounted(stopping);
    } catch (...) {
      // Stopped as far as the screen is concerned.
    }
    setState([&] { playing_ = false; });
  }

  Future<void> ensurePreviewLoaded() {
    // An edited quib keeps the source initState loaded. A new quib's file is loaded so the
    // transcript editor's player has it.
    if (isEdit()) co_return;
    const std::optional<std::string> path = audioPath();
    if (!path) co_return;
    auto loading = audio_->player().setSource(previewSource(*path));
    try {
      co_await whileMounted(loading);
    } catch (...) {
      // The editor's player bar then has nothing to play.
    }
  }

  void exitScreen() { goBack(context()); }

  // --- recording ----------------------------------------------------------------------

  static engine::RecordConfig recordConfig() {
    // maxDuration is the quib limit, so the recorder can end the take itself; that end arrives
    // through ended() with the code "limit".
    return engine::RecordConfig{.encoder = engine::AudioEncoder::aacLc,
                                .bitRate = 128000,
                                .sampleRate = 44100,
                                .numChannels = 2,
                                .autoGain = false,
                                .echoCancel = false,
                                .noiseSuppress = false,
                                .maxDuration = std::chrono::seconds(kMaxQuibSeconds)};
  }

  // Each take gets a new file, so an earlier take's file is never written over.
  static std::string recordPath() { return temporaryFile("quib_" + millisNow() + ".m4a"); }

  Future<void> startRecording() {
    // starting_ covers the wait for permission and start, so a second tap during that wait does
    // nothing.
    if (recording_ || starting_) co_return;
    starting_ = true;
    // Paused so that a playing preview does not run while the take is being recorded.
    ignoreFailure(audio_->player().pause());
    bool allowed = false;
    try {
      auto asking = recorder_->hasPermission();
      // A failed permission request counts as a refusal.
      allowed = co_await whileMounted(asking);
    } catch (...) {
      allowed = false;
    }
    if (!allowed) {
      starting_ = false;
      alert(AppIcons::mic_off, S::of(context()).microphone_access_denied());
      co_return;
    }
    bool started = false;
    try {
      auto starting = recorder_->start(recordConfig(), recordPath());
      co_await whileMounted(starting);
      started = true;
    } catch (...) {
      // No microphone, one that may not be used, or a file that cannot be
      // written: the user is told alike.
    }
    starting_ = false;
    if (!started) {
      alert(AppIcons::mic_off, S::of(context()).microphone_access_denied());
      co_return;
    }
    // The take starts from zero: the earlier path, the counter and the level bars are cleared, and
    // the stage is set to recording, which changeAudio also relies on.
    setState([&] {
      recording_ = true;
      recordedPath_.reset();
      seconds_ = 0;
      stage_ = CreateStage::recording;
      levels_.set(std::make_shared<const std::vector<double>>());
    });
    // Each listener is cancelled before it is replaced, so a new take never keeps the previous
    // take's timer or streams.
    secondsTimer_.cancel();
    secondsTimer_ = engine::Timer::periodic(1s, [this](engine::Timer&) { tick(); });
    levelsSubscription_.cancel();
    levelsSubscription_ = recorder_->levels(kLevelInterval).listen([this](const double& level) { onLevel(level); });
    endSubscription_.cancel();
    endSubscription_ = recorder_->ended().listen([this](const engine::RecordingEnd& end) {
      // Codes other than "limit" and "device_lost" count as a failed write. The stop button does
      // not come through here; it calls stopRecording with user directly.
      const TakeEnd why = end.code == "limit"         ? TakeEnd::limit
                          : end.code == "device_lost" ? TakeEnd::deviceLost
                                                      : TakeEnd::failed;
      engine::unawaited(stopRecording(why));
    });
  }

  void tick() {
    // The counter stops at kMaxQuibSeconds, and the tick after that ends the take as the limit,
    // whichever clock gets there first.
    if (!mounted() || !recording_) return;
    if (seconds_ < kMaxQuibSeconds) {
      setState([&] { ++seconds_; });
    } else {
      engine::unawaited(stopRecording(TakeEnd::limit));
    }
  }

  void onLevel(double level) {
    if (!recording_) return;
    // A new vector is built each time, so the observable gets a different pointer and the bars
    // redraw. The 41st level drops the oldest; a level of -75 is kept as -60, and +3 as 0.
    auto next = std::make_shared<std::vector<double>>(*levels_.value());
    next->push_back(std::clamp(level, kMinLevel, 0.0));
    if (next->size() > kKeptLevels) next->erase(next->begin());
    levels_.set(std::move(next));
  }

  // Ends the take (the stop button, the limit by either clock, the
  // microphone lost, a write failure) once, keeping what was recorded.
  Future<void> stopRecording(TakeEnd why) {
    // stopping_ keeps the timer, the ended event and the button from stopping the same take twice.
    if (!recording_ || stopping_) co_return;
    stopping_ = true;
    // The timer is cancelled before the await, so it cannot tick while the recorder finishes.
    secondsTimer_.cancel();
    std::optional<std::string> path;
    try {
      auto stopping = recorder_->stop();
      path = co_await whileMounted(stopping);
    } catch (...) {
      path.reset();
    }
    // Cleared once the stop has finished; until then stopping_ turns away further calls.
    stopping_ = false;
    levelsSubscription_.cancel();
    endSubscription_.cancel();
    // A take ended by the limit is the limit long, whenever the timer ticked.
    if (why == TakeEnd::limit) seconds_ = kMaxQuibSeconds;
    const S& s = S::of(context());
    if (!path) {
      // Nothing could be kept: back to an idle stage.
      setState([&] { recording_ = false; });
      alert(AppIcons::error_outline, s.error_occurred());
      co_return;
    }
    // A kept take moves to the editing form with its duration taken from the counter, so 37 ticks
    // show "00:37" on the hero card.
    setState([&] {
      recording_ = false;
      recordedPath_ = *path;
      audioDuration_ = std::chrono::seconds(seconds_);
      stage_ = CreateStage::editing;
    });
    // The user's own stop needs no message. The other ends keep the take and explain why it
    // stopped.
    switch (why) {
      case TakeEnd::limit:
        alert(AppIcons::error_outline, s.max_quib_duration_reached(kMaxQuibSeconds / 60));
        break;
      case TakeEnd::deviceLost:
        alert(AppIcons::mic_off, s.error_occurred());
        break;
      case TakeEnd::failed:
        alert(AppIcons::error_outline, s.error_occurred());
        break;
      case TakeEnd::user:
        break;
    }
  }

  ViewRef recordingStage(BuildContext& context) {
    const S& s = S::of(context);
    const Color ink = Theme::of(context).colorScheme.secondary;
    ViewRef levels;
    if (recording_) {
      // The bars rebuild from levels_ alone, inside a repaint boundary, so a new level does not
      // rebuild the whole screen.
      levels =
          RepaintBoundary{.child = ObservableBuilder<std::shared_ptr<const std::vector<double>>>{
                              .observable = &levels_,
                              .builder = [ink](BuildContext&, const std::shared_ptr<const std::vector<double>>& values,
                                               const ViewRef&) -> ViewRef {
                                return CustomPaint{.painter = std::make_shared<LevelBarsPainter>(values, ink),
                                                   .size = Size{240, 84},
                                                   .key = probeKey("create.levels")};
                              }}};
    } else {
      // While idle, a faded icon fills the bars' 84-pixel slot, so the layout does not jump when
      // recording starts.
      levels = Opacity{.opacity = 0.35, .child = Icon{.icon = AppIcons::graphic_eq, .size = 48, .color = ink}};
    }
    return SafeArea{
        .child = Center{
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .children = {SizedBox{.height = 84, .child = Center{.child = std::move(levels)}}, SizedBox{.height = 24},
                             RecordRing{.progress = double(seconds_) / kMaxQuibSeconds,
                                        .color = recordColor(context, seconds_, kMaxQuibSeconds),
                                        .child = RecordButton{.recording = recording_,
                                                              .onPressed =
                                                                  [this] {
                                                                    // One button both starts and stops; each call
                                                                    // ignores taps while its earlier call is still
                                                                    // running.
                                                                    if (recording_) {
                                                                      engine::unawaited(stopRecording(TakeEnd::user));
                                                                    } else {
                                                                      engine::unawaited(startRecording());
                                                                    }
                                                                  },
                                                              .key = probeKey("create.record")}},
                             SizedBox{.height = 20},
                             RecordTimer{.seconds = seconds_, .limitSeconds = kMaxQuibSeconds, .recording = recording_},
                             SizedBox{.height = 12},
                             Text{.text = recording_ ? s.tap_to_stop() : s.tap_to_record(),
                                  .style = {.color = ink.withOpacity(0.55), .fontSize = 15},
                                  .textAlign = engine::TextAlign::center}},
                .key = probeKey("create.recording_stage")}}};
  }

  // --- the audio file and the cover ----------------------------------------------------

  // The player's duration of the file; none when it cannot load it.
  Future<std::optional<engine::Duration>> audioDurationOf(const std::string& path) {
    // Measuring loads the file into the shared player, so the player holds that file afterwards.
    // Any load failure gives none.
    auto loading = audio_->player().setSource(previewSource(path));
    try {
      co_return co_await whileMounted(loading);
    } catch (...) {
      co_return std::nullopt;
    }
  }

  Future<void> selectUpload(bool initial) {
    try {
      auto choosing = engine::FilePicker::system().pick({.kind = engine::FileKind::audio});
      const std::vector<std::string> chosen = co_await whileMounted(choosing);
      // A cancelled pick yields no path; only the first pick, opened along with the screen, then
      // leaves the screen.
      if (chosen.empty() || chosen.front().empty()) {
        if (initial) exitScreen();
      } else {
        const std::string& path = chosen.front();
        auto measuring = audioDurationOf(path);
        const std::optional<engine::Duration> duration = co_await whileMounted(measuring);
        // An unknown duration is accepted. Seconds are truncated, so a file 0.8 s over the limit
        // still counts as the limit and passes.
        if (!duration || std::chrono::duration_cast<std::chrono::seconds>(*duration).count() <= kMaxQuibSeconds) {
          // Set outside setState before the rebuild, because measuring replaced whatever was
          // playing.
          playing_ = false;  // the player now holds the new file, stopped
          setState([&] {
            mode_ = "upload";
            uploadPath_ = path;
            audioDuration_ = duration;
            stage_ = CreateStage::editing;
          });
        } else {
          // A file over the limit is refused and the current file kept; if this was the pick
          // opened along with the screen, the screen is left instead.
          alert(AppIcons::error_outline, S::of(context()).max_quib_duration_reached(kMaxQuibSeconds / 60));
          if (initial) exitScreen();
        }
      }
    } catch (...) {
      alert(AppIcons::error_outline, S::of(context()).error_occurred());
      if (initial) exitScreen();
    }
    // Cleared after every outcome while mounted; the spinner of the first upload depends on it.
    if (mounted() && picking_) setState([&] { picking_ = false; });
  }

  Future<void> pickAndCropCover() {
    std::optional<CoverJpeg> cover;
    bool failed = false;
    try {
      // A chooser that cannot open (one already open, no dialog) fails; one
      // closed without a choice gives nothing and changes nothing.
      auto choosing = engine::FilePicker::system().pick({.kind = engine::FileKind::image});
      const std::vector<std::string> chosen = co_await whileMounted(choosing);
      if (chosen.empty() || chosen.front().empty()) co_return;
      // The picked image is cropped square into a new temporary JPEG named by the current time.
      auto cropping = cropCoverFile(pathOf(chosen.front()), pathOf(temporaryFile("cover_" + millisNow() + ".jpg")));
      cover = co_await whileMounted(cropping);
    } catch (...) {
      failed = true;
    }
    // A crop that yields nothing is treated the same as a failure.
    if (failed || !cover) {
      alert(AppIcons::error_outline, S::of(context()).error_occurred());
      co_return;
    }
    // The bytes are shown straight from memory; the path is what preparedCover sends.
    setState([&] {
      coverPath_ = cover->path;
      coverBytes_ = cover->bytes;
    });
  }

  Future<void> changeAudio() {
    // Playback stops first, because the file it plays is about to change.
    auto stopping = stopPlayback();
    co_await whileMounted(stopping);
    // A recording goes back to the idle record stage. An upload reopens the picker with initial
    // false, so cancelling keeps the current file.
    if (mode_ == "record") {
      setState([&] {
        recordedPath_.reset();
        seconds_ = 0;
        audioDuration_.reset();
        levels_.set(std::make_shared<const std::vector<double>>());
        stage_ = CreateStage::recording;
      });
    } else {
      auto choosing = selectUpload(false);
      co_await whileMounted(choosing);
    }
  }

  ViewRef coverPlaceholder(BuildContext& context) {
    // The theme's bundled artwork stands in while the user's artwork loads, when that load fails,
    // and when nobody is signed in.
    const std::string asset = defaultArtworkAsset(Theme::of(context).brightness);
    const auto fallback = [asset](BuildContext&) -> ViewRef {
      return Image{.source = engine::ImageSource::asset(asset), .fit = BoxFit::cover};
    };
    const std::optional<std::string>& userId = read<AuthState>(context).userId();
    if (!userId || userId->empty()) return fallback(context);
    return Image{.source = engine::ImageSource::network(read<AppConfig>(context).apiBaseUrl() +
                                                        "Quibs/Artwork?user_id=" + *userId),
                 .fit = BoxFit::cover,
                 .loadingBuilder = fallback,
                 .errorBuilder = [fallback](BuildContext& c, std::exception_ptr) { return fallback(c); }};
  }

  ViewRef coverPicture(BuildContext& context) {
    // A freshly picked cover comes first. Next is the edited quib's artwork from the service,
    // which falls back to the placeholder if it fails. Otherwise the placeholder is shown.
    if (coverBytes_) {
      return Image{.source = engine::ImageSource::memory(coverBytes_, coverPath_ ? coverPath_->string() : ""),
                   .fit = BoxFit::cover,
                   .key = probeKey("create.cover_picture")};
    }
    if (artworkPath_ && !artworkPath_->empty()) {
      return Image{.source = engine::ImageSource::network(read<AppConfig>(context).apiBaseUrl() + *artworkPath_),
                   .fit = BoxFit::cover,
                   .errorBuilder = [this](BuildContext& c, std::exception_ptr) { return coverPlaceholder(c); }};
    }
    return coverPlaceholder(context);
  }

  ViewRef heroCard(BuildContext& context) {
    const ThemeData& theme = Theme::of(context);
    const Color ink = theme.colorScheme.secondary;
    const auto smallButton = [](IconData icon, std::string name, std::function<void()> onPressed, Key key) -> ViewRef {
      return GlassControlButton{.onPressed = std::move(onPressed),
                                .size = 40,
                                .child = Icon{.icon = icon, .size = 20},
                                .semantics = {.label = std::move(name)},
                                .key = std::move(key)};
    };
    const S& s = S::of(context);
    // The layers paint in this order: the tappable cover, a darkening gradient that IgnorePointer
    // lets taps pass through, the play button, the duration chip, and the cover button.
    std::vector<ViewRef> layers{
        GestureDetector{.onTap = [this] { engine::unawaited(pickAndCropCover()); },
                        .child = DecoratedBox{.decoration = {.color = ink.withOpacity(0.06)},
                                              .child = SizedBox::expand(coverPicture(context))}},
        Positioned{
            .left = 0,
            .right = 0,
            .bottom = 0,
            .height = 110,
            .child =
                IgnorePointer{
                    .child = DecoratedBox{.decoration = {.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                                                    .end = Alignment::bottomCenter(),
                                                                                    .colors = {Color{0x00000000},
                                                                                               Color{0x8A000000}}}}}}},
        Center{.child = GlassControlButton{.onPressed = [this] { engine::unawaited(togglePlayback()); },
                                           .size = 64,
                                           .active = playing_,
                                           .prominent = true,
                                           .child = Icon{.icon = playing_ ? AppIcons::stop : AppIcons::play_arrow,
                                                         .size = 32},
                                           .semantics = {.label = S::of(context).station_play(), .checked = playing_},
                                           .key = probeKey("create.play")}},
        Positioned{.bottom = 12,
                   .start = 12,
                   .child = DecoratedBox{.decoration = {.color = Color{0x73000000},
                                                        .borderRadius = BorderRadius::circular(20)},
                                         .child = Padding{.padding = EdgeInsets::symmetric(4, 10),
                                                          .child = Text{.text = durationText(audioDuration_),
                                                                        .style = {.color = Color{0xFFFFFFFF},
                                                                                  .fontSize = 12,
                                                                                  .fontWeight = FontWeight::w600},
                                                                        .key = probeKey("create.duration")}}}},
        Positioned{.top = 10,
                   .end = 10,
                   .child = smallButton(
                       AppIcons::camera_alt, s.add_cover(), [this] { engine::unawaited(pickAndCropCover()); },
                       probeKey("create.cover"))},
    };
    // Changing the audio is offered only to new quibs: the folder icon picks another file, and the
    // microphone records again.
    if (!isEdit()) {
      layers.push_back(Positioned{.top = 10,
                                  .start = 10,
                                  .child = smallButton(
                                      mode_ == "upload" ? AppIcons::folder_open : AppIcons::mic,
                                      mode_ == "upload" ? s.replace_file() : s.record_again(),
                                      [this] { engine::unawaited(changeAudio()); }, probeKey("create.change_audio"))});
    }
    // The card is a square at most kCardMaxSide wide, clipped to the large radius so that every
    // layer keeps its rounded corners.
    return Center{.child = ConstrainedBox{
                      .constraints = BoxConstraints{.maxWidth = kCardMaxSide},
                      .child = AspectRatio{
                          .aspectRatio = 1,
                          .child = DecoratedBox{.decoration = {.borderRadius = AppStyle::borderL,
                                                               .boxShadow = AppStyle::floatingShadow(theme.brightness)},
                                                .child = ClipRRect{.borderRadius = AppStyle::borderL,
                                                                   .child = Stack{.fit = StackFit::expand,
                                                                                  .children = std::move(layers)}}},
                          .key = probeKey("create.hero")}}};
  }

  // --- the form ---------------------------------------------------------------------------

  static ViewRef sectionHeader(BuildContext& context, const std::string& text) {
    const ThemeData& theme = Theme::of(context);
    return Padding{.padding = EdgeInsetsDirectional{.start = 4},
                   .child = Text{.text = engine::toUpperCase(text),
                                 .style = theme.textTheme.labelSmall.merge(
                                     {.color = theme.colorScheme.onSurfaceVariant, .letterSpacing = 0.6})}};
  }

  void submitTags(const std::string& text) {
    // addTypedTags turns the typed text into entries of tags_; the field is then emptied for the
    // next tag.
    setState([&] { addTypedTags(tags_, text); });
    tagInput_.clear();
  }

  ViewRef tagField() {
    std::vector<ViewRef> column{AppField{.controller = &tagInput_,
                                         .hint = S::of(context()).add_tags_hint(),
                                         .textInputAction = TextInputAction::done,
                                         .prefixIcon = AppIcons::tag,
                                         .onSubmitted = [this](const std::string& text) { submitTags(text); },
                                         .key = probeKey("create.tags")}};
    if (!tags_.empty()) {
      std::vector<ViewRef> chips;
      for (const std::string& tag : tags_) {
        chips.push_back(AppChip{.label = tag,
                                .userLabel = true,
                                .selected = true,
                                .onTap = [this, tag] { setState([&] { std::erase(tags_, tag); }); },
                                .trailingIcon = AppIcons::close,
                                .key = probeKey("create.tag", tag)});
      }
      column.push_back(SizedBox{.height = 10});
      column.push_back(Wrap{.spacing = 8, .runSpacing = 8, .children = std::move(chips)});
    }
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = std::move(column)};
  }

  Future<void> openLanguagePicker() {
    // An unset language is passed as empty. A cancelled picker returns none and keeps the current
    // language.
    auto choosing = showLanguagePickerSheet(context(), language_.value_or(""), quibLanguages());
    const std::optional<std::string> chosen = co_await whileMounted(choosing);
    if (chosen) setState([&] { language_ = *chosen; });
  }

  Future<void> openTranscriptEditor() {
    // The preview is stopped and a new quib's file is loaded, so the editor's player has it. The
    // editor receives a copy of the lines and returns the edited list, or none when left without
    // one.
    auto stopping = stopPlayback();
    co_await whileMounted(stopping);
    auto loading = ensurePreviewLoaded();
    co_await whileMounted(loading);
    auto editing = Router::of(context()).push<Value>("/create/transcript", listOf(transcript_));
    const std::optional<Value> edited = co_await whileMounted(editing);
    setState([&] {
      // playing_ is cleared whatever comes back, because the editor may have used the shared
      // player. A reply that is not a list keeps the old lines.
      playing_ = false;
      if (edited && edited->isList()) {
        transcript_.clear();
        for (std::size_t i = 0; i < edited->size(); ++i) transcript_.push_back((*edited)[i]);
      }
    });
  }

  ViewRef transcriptRow(const S& s) {
    // The value shows the number of lines, for example "3", or the optional hint when there are
    // none.
    return SettingsRow{.icon = AppIcons::subtitles,
                       .label = s.transcript_title(),
                       .value = transcript_.empty() ? s.optional_hint() : std::to_string(transcript_.size()),
                       .onTap = [this] { engine::unawaited(openTranscriptEditor()); },
                       .key = probeKey("create.transcript")};
  }

  std::string mainLabel(const S& s) const {
    if (isEdit()) return s.save();
    return mode_ == "upload" ? s.publish_file() : s.publish_record();
  }

  ViewRef editingStage(BuildContext& context) {
    const S& s = S::of(context);
    const EdgeInsets insets = MediaQuery::of(context).padding;
    std::vector<ViewRef> transcriptRows;
    // A new quib offers automatic transcription and shows the manual editor only when it is off.
    // An edited quib always shows the editor.
    if (!isEdit()) {
      transcriptRows.push_back(
          SettingsToggleRow{.icon = AppIcons::auto_awesome,
                            .label = s.auto_transcribe_toggle(),
                            .hint = s.auto_transcribe_toggle_hint(),
                            .value = autoTranscribe_,
                            .onChanged = [this](bool on) { setState([&] { autoTranscribe_ = on; }); },
                            .key = probeKey("create.auto_transcribe")});
      if (!autoTranscribe_) transcriptRows.push_back(transcriptRow(s));
    } else {
      transcriptRows.push_back(transcriptRow(s));
    }
    std::vector<ViewRef> rows{
        heroCard(context),
        SizedBox{.height = 24},
        sectionHeader(context, s.create_details()),
        SizedBox{.height = 8},
        AppField{.controller = &title_,
                 .hint = s.title_hint(),
                 .maxLength = kTitleMaxLength,
                 .directionFromContent = true,
                 .key = probeKey("create.title")},
        SizedBox{.height = 12},
        AppField{.controller = &description_,
                 .hint = s.description_hint(),
                 .maxLines = 4,
                 .maxLength = kDescriptionMaxLength,
                 .directionFromContent = true,
                 .key = probeKey("create.description")},
        SizedBox{.height = 12},
        tagField(),
        SizedBox{.height = kGap},
        SettingsGroup{.children = {SettingsRow{.icon = AppIcons::language,
                                               .label = s.language(),
                                               .value = languageName(context, language_.value_or("")),
                                               .onTap = [this] { engine::unawaited(openLanguagePicker()); },
                                               .key = probeKey("create.language")}}},
        SizedBox{.height = kGap},
        SettingsGroup{.title = s.transcript_title(), .children = std::move(transcriptRows)},
    };
    // The AI-generated flag is offered, and sent, only for new quibs.
    if (!isEdit()) {
      rows.push_back(SizedBox{.height = kGap});
      rows.push_back(SettingsGroup{
          .title = s.create_extras(),
          .children = {SettingsToggleRow{.icon = AppIcons::smart_toy,
                                         .label = s.ai_generated_toggle(),
                                         .hint = s.ai_generated_toggle_hint(),
                                         .value = aiGenerated_,
                                         .onChanged = [this](bool on) { setState([&] { aiGenerated_ = on; }); },
                                         .key = probeKey("create.ai_generated")}}});
    }
    rows.push_back(SizedBox{.height = 24});
    // busy_ shows progress on the button, and the handlers themselves turn away a second press.
    rows.push_back(PrimaryButton{.label = mainLabel(s),
                                 .onPressed =
                                     [this] {
                                       if (isEdit()) {
                                         engine::unawaited(saveEdit());
                                       } else {
                                         engine::unawaited(publish());
                                       }
                                     },
                                 .busy = busy_,
                                 .key = probeKey("create.publish")});
    // The top and bottom padding add the device insets, so the form clears notches and system
    // bars.
    return ReadableList{.top = insets.top + 16,
                        .bottom = insets.bottom + 24,
                        .children = std::move(rows),
                        .key = probeKey("create.form")};
  }

  // --- publishing and saving ----------------------------------------------------------------

  // The title rule: an alert and false when the trimmed title is too short.
  bool titleAccepted(const std::string& title) {
    // textLength of the trimmed title must reach 3: "" asks for a title, "ab" is too short, and
    // "abc" passes.
    if (textLength(title) >= kMinTitleLength) return true;
    const S& s = S::of(context());
    alert(AppIcons::error_outline, title.empty() ? s.enter_title() : s.title_too_short());
    return false;
  }

  // The cover to send: the picked one resized to 1024 × 1024, or none.
  Future<std::optional<std::filesystem::path>> preparedCover() {
    if (!coverPath_) co_return std::nullopt;
    auto resizing = resizeCoverFile(*coverPath_);
    co_return co_await whileMounted(resizing);
  }

  Future<void> publish() {
    // One attempt at a time: a press while one runs does nothing.
    if (busy_) co_return;
    // The checks run in order, each with its own alert: the title, then the mode's file, then the
    // duration.
    const S& s = S::of(context());
    const std::string title = trimWhitespace(title_.text());
    const std::string description = trimWhitespace(description_.text());
    if (!titleAccepted(title)) co_return;
    if (mode_ == "record" && !recordedPath_) {
      alert(AppIcons::error_outline, s.record_first());
      co_return;
    }
    if (mode_ == "upload" && !uploadPath_) {
      alert(AppIcons::error_outline, s.upload_file_first());
      co_return;
    }
    // Seconds are truncated as in selectUpload, and an unknown duration passes.
    if (audioDuration_ && std::chrono::duration_cast<std::chrono::seconds>(*audioDuration_).count() > kMaxQuibSeconds) {
      alert(AppIcons::error_outline, s.max_quib_duration_reached(kMaxQuibSeconds / 60));
      co_return;
    }
    // busy_ is set before the first await and stays set when publishing succeeds, because the
    // screen is then left.
    setState([&] { busy_ = true; });
    try {
      auto stopping = stopPlayback();
      co_await whileMounted(stopping);
      // The file is present here, because the mode checks above return when it is missing.
      const std::string audio = *audioPath();
      auto checking = ShazamCheck::matchFile(audio);
      const std::optional<ShazamMatch> match = co_await whileMounted(checking);
      // A match found in the recording stops the publish with a long alert, and nothing is
      // uploaded.
      if (match) {
        alert(AppIcons::copyright, S::of(context()).copyright_match_found(match->label()), kCopyrightAlert);
      } else {
        auto preparing = preparedCover();
        const std::optional<std::filesystem::path> cover = co_await whileMounted(preparing);
        NewQuib quib{.title = title,
                     .description = description,
                     .language = language_.value_or("en"),
                     .tags = tagList(tags_),
                     .mode = mode_,
                     .autoTranscribe = autoTranscribe_,
                     .aiGenerated = aiGenerated_,
                     .audioPath = pathOf(audio),
                     .artwork = cover};
        // With auto-transcription on, no transcript is sent.
        if (!autoTranscribe_) quib.transcript = listOf(transcript_);
        auto sending = QuibCreateApi(read<ApiHandler>(context()))
                           .createQuib(std::move(quib), read<AuthState>(context()).userName().value_or(""));
        // createQuib answers whether the service took the quib; a false answer shows the
        // publishing error.
        const bool sent = co_await whileMounted(sending);
        if (sent) {
          // The change is announced before the success alert and the pause that precede leaving.
          read<QuibChanges>(context()).published();
          alert(AppIcons::check_circle, S::of(context()).new_quib_sent());
          auto pause = engine::delay(kLeaveDelay);
          co_await whileMounted(pause);
          leaveAfterPublishing();
          co_return;
        }
        alert(AppIcons::error_outline, S::of(context()).error_publishing_quib());
      }
    } catch (...) {
      alert(AppIcons::error_outline, S::of(context()).error_publishing_quib());
    }
    // Reached after a refusal, a match or a failure; busy_ is cleared so the user can try again.
    setState([&] { busy_ = false; });
  }

  void leaveAfterPublishing() {
    Router& router = Router::of(context());
    // A screen pushed over another pops with true; a screen with nothing beneath it goes to the
    // feed.
    if (router.canPop()) {
      router.pop(true);
    } else {
      router.go("/feed");
    }
  }

  Future<void> saveEdit() {
    // Saving checks only the title, since an edit shows no button to change the audio.
    if (busy_) co_return;
    const std::string title = trimWhitespace(title_.text());
    if (!titleAccepted(title)) co_return;
    setState([&] { busy_ = true; });
    try {
      auto stopping = stopPlayback();
      co_await whileMounted(stopping);
      // Without an id, the throw lands in the generic error alert below.
      if (!quibId_) throw engine::Error("no quib to save");
      auto preparing = preparedCover();
      const std::optional<std::filesystem::path> cover = co_await whileMounted(preparing);
      // The whole form is sent, transcript included, with a cover only when a new one was picked.
      auto saving = QuibCreateApi(read<ApiHandler>(context()))
                        .updateQuib(QuibEdit{.quibId = *quibId_,
                                             .title = title,
                                             .description = trimWhitespace(description_.text()),
                                             .language = language_.value_or("en"),
                                             .tags = tagList(tags_),
                                             .transcript = listOf(transcript_),
                                             .artwork = cover});
      // Starts as a refusal, so a failed request falls through to the error alert.
      Value reply = Value::map({{"success", false}});
      try {
        reply = co_await whileMounted(saving);
      } catch (...) {
        // A failed request is a refusal.
      }
      const S& s = S::of(context());
      if (engine::isTrue(reply["success"])) {
        read<QuibChanges>(context()).published();
        // A success marked "pending" shows the submitted message instead of the saved one.
        alert(AppIcons::check_circle, engine::isTrue(reply["pending"]) ? s.edit_submitted() : s.changes_saved());
        auto pause = engine::delay(kLeaveDelay);
        co_await whileMounted(pause);
        exitScreen();
        co_return;
      }
      // A refusal with the message "no_changes" gets its own alert; any other refusal gets the
      // generic error.
      if (engine::textOrEmpty(reply["message"]) == "no_changes") {
        alert(AppIcons::error_outline, s.no_changes());
      } else {
        alert(AppIcons::error_outline, s.error_occurred());
      }
    } catch (...) {
      alert(AppIcons::error_outline, S::of(context()).error_occurred());
    }
    setState([&] { busy_ = false; });
  }

  void alert(const IconData& icon, std::string message, engine::Duration duration = kAlertDuration) {
    // Not awaited; the default duration is kAlertDuration.
    engine::unawaited(showAlert(context(), icon, std::move(message), duration));
  }

  // The run's, from AppScope; kept for the give-back after dispose.
  std::shared_ptr<AudioService> audio_;
  // The form.
  TextEditingController title_;
  TextEditingController description_;
  // None until the edited quib or didChangeDependencies sets it; sent as "en" if still none.
  std::optional<std::string> language_;
  std::vector<std::string> tags_;
  TextEditingController tagInput_;
  // Maps of "t" and "text", in the form fillFrom and the transcript editor produce.
  std::vector<Value> transcript_;
  // The cropped JPEG to upload; coverBytes_ holds the same picture for display.
  std::optional<std::filesystem::path> coverPath_;
  FileBytes coverBytes_;
  bool aiGenerated_ = false;
  // On by default; while it is on, the manual transcript is neither shown nor sent.
  bool autoTranscribe_ = true;
  // True while publish or saveEdit is running.
  bool busy_ = false;
  // "record", "upload" or "edit".
  std::string mode_;
  std::optional<std::string> quibId_;
  // The edited quib's file URL and artwork path, as the service gave them.
  std::optional<std::string> audioUrl_;
  std::optional<std::string> artworkPath_;
  CreateStage stage_ = CreateStage::recording;
  // True only while the first upload pick is open.
  bool picking_ = false;
  // The audio.
  std::unique_ptr<engine::AudioRecorder> recorder_;
  bool recording_ = false;
  // Guards that keep startRecording and stopRecording from running twice at once.
  bool starting_ = false;
  bool stopping_ = false;
  std::optional<std::string> recordedPath_;
  // What the play button shows; togglePlayback, stopPlayback and the completion listener keep it
  // in step with the shared player.
  bool playing_ = false;
  std::optional<std::string> uploadPath_;
  // Shown on the hero card and checked against the limit when publishing.
  std::optional<engine::Duration> audioDuration_;
  // Starts as an empty list and is replaced as a whole, never changed in place.
  engine::Observable<std::shared_ptr<const std::vector<double>>> levels_{std::make_shared<const std::vector<double>>()};
  // Whole seconds of the current take, counted by the timer.
  int seconds_ = 0;
  engine::Timer secondsTimer_;
  engine::StreamSubscription levelsSubscription_;
  engine::StreamSubscription endSubscription_;
};

}  // namespace

// A fresh state for each mount.
std::shared_ptr<ViewStateBase> CreateQuibBody::createState() const { return std::make_shared<CreateQuibBodyState>(); }

}  // namespace quibs
