/*
 * Lets the user edit a transcript as rows, each a time text and a line text, while the shared
 * audio player plays. The state turns the incoming lines into LineDraft objects once. It copies
 * the player's playing flag, position and duration from the player's streams, and rebuilds the
 * rows from lines_ after each change. Each row is tied to its draft by a stable id, so removals
 * and focus requests made a frame later still reach the right draft. Done parses each time text
 * back to seconds, drops blank rows and pops the sorted list through the router.
 */
#include "create/transcript_editor_screen.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/async/stream.h"
#include "engine/audio/audio_player.h"
#include "kit/buttons/primary.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "services/models/transcript_line.h"
#include "services/utils/text.h"
#include "toolkit/controls/divider.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// At least two digits, as the time fields write them ("5": "05", "-5": "-5").
std::string twoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  // Only one character is ever padded, and that character can only be a digit, so a sign never
  // ends up apart from its number: "-5" already has two characters and stays as it is.
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// A whole decimal number with an optional sign and nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
  // For "-12", negative is set, the sign is stripped, 12 is read and the answer is −12. The texts
  // "+", "", " 7" and "1.5" all fail the digit check and answer none.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // from_chars reports out of range past 2^64 − 1, so an over-long run of digits answers none
  // instead of a wrapped value.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The limit is 2^63 − 1 for a positive number and 2^63 for a negative one, so
  // "-9223372036854775808" still reads as the smallest int64.
  if (magnitude > kMost + (negative ? 1 : 0)) return std::nullopt;
  // Negating in unsigned arithmetic avoids the signed overflow that negating 2^63 as an int64
  // would cause. For "-5" the subtraction gives 2^64 − 5, which converts back to −5.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// An addition can only overflow when both operands have the same sign, so the sign of a alone
// picks which limit the sum is held at.
std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// Because 60 is positive, a product that overflows has the sign of minutes, and that sign picks
// the limit. About 1.5 × 10^17 minutes or more is held at the int64 maximum.
std::int64_t saturatingMinutes(std::int64_t minutes) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(minutes, 60, &product)) return product;
  return minutes < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::string transcriptTimeText(engine::Duration time) {
  // duration_cast truncates toward zero, so 75.9 s becomes 75 and −0.5 s becomes 0. Hours are
  // dropped, so a time of an hour or more does not read back the same: 3,725 s shows "02:05",
  // which parseTranscriptTime reads as 125.
  const std::int64_t wholeSeconds = duration_cast<seconds>(time).count();
  // Truncating division keeps a negative time's sign in both parts.
  return twoDigits(wholeSeconds / 60 % 60) + ":" + twoDigits(wholeSeconds % 60);
}

std::int64_t parseTranscriptTime(std::string_view text) {
  const std::string trimmed = trimWhitespace(text);
  if (trimmed.empty()) return 0;
  const std::string_view whole = trimmed;
  const std::size_t colon = whole.find(':');
  if (colon == std::string_view::npos) return wholeNumber(whole).value_or(0);
  const std::string_view rest = whole.substr(colon + 1);
  const std::int64_t minutes = wholeNumber(trimWhitespace(whole.substr(0, colon))).value_or(0);
  // Only the text before a second colon counts as seconds. Without a second colon, rest.find gives
  // npos and substr takes all of rest. For " -2 : 30 ", minutes are −2 and seconds 30, giving −120
  // + 30 = −90.
  const std::optional<std::int64_t> secs = wholeNumber(trimWhitespace(rest.substr(0, rest.find(':'))));
  const std::int64_t base = saturatingMinutes(minutes);
  // Seconds that are not a whole number leave the minutes as they are instead of zeroing the
  // result: "3:" gives 180.
  return secs ? saturatingSum(base, *secs) : base;
}

namespace {

constexpr double kInset = 16;
constexpr double kPlayButton = 44;
constexpr double kTimeFieldWidth = 80;
constexpr double kAddLineHeight = 52;
constexpr double kMostWidth = 720;

// One editable line: its time text and its text, and the focus of the
// latter (a new line's text field takes it).
struct LineDraft {
  // The id stays fixed for the draft's whole life and is never reused. This lets callbacks
  // scheduled for a later frame find the draft even after rows above it are removed.
  LineDraft(int id, std::string timeText, std::string lineText = {})
      : id(id), time(std::move(timeText)), text(std::move(lineText)) {}

  int id;
  TextEditingController time;
  TextEditingController text;
  FocusNode textFocus;
};

class TranscriptEditorScreenState final : public ViewState<TranscriptEditorScreen> {
 public:
  void initState() override {
    for (const engine::Value& line : view().lines) {
      const double t = transcriptLineStart(line);
      // To the nearest millisecond; a start beyond any audio is held at
      // a few centuries, which the time text shows modulo an hour anyway.
      const auto ms = milliseconds(std::llround(std::clamp(t, -1e13, 1e13) * 1000));
      // The time text keeps whole seconds only, so a start of 75.9 s shows "01:15". Unless the
      // user edits it, Done sends it back as 75.
      lines_.push_back(std::make_unique<LineDraft>(nextId_++, transcriptTimeText(ms), transcriptLineText(line)));
    }
    audio_ = &read<AudioService>(context());
    engine::AudioPlayer& player = audio_->player();
    // Streams do not repeat their last report: start from the latest values.
    playing_ = player.playing();
    position_ = player.position();
    duration_ = player.duration();
    // Each report is stored through setState, so the play icon and the seek bar follow the player
    // while the page is open.
    own(player.playingStream().listen([this](bool playing) { setState([&] { playing_ = playing; }); }));
    own(player.positionStream().listen([this](engine::Duration position) { setState([&] { position_ = position; }); }));
    own(player.durationStream().listen(
        [this](std::optional<engine::Duration> duration) { setState([&] { duration_ = duration; }); }));
  }

  void dispose() override {
    // The shared player is paused however the page is left. The pause is started but not awaited,
    // since dispose returns at once.
    engine::unawaited(audio_->player().pause());
    lines_.clear();
  }

  // The middle area shows the rows, or the empty state when there are none. The bottom padding
  // adds the window's bottom inset so the buttons clear it.
  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    // Rows as wide as a wide window would be hard to read across.
    return Center{
        .child = ConstrainedBox{
            .constraints = {.maxWidth = kMostWidth},
            .child = Column{
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = {
                    SizedBox{.height = insets.top},
                    playerBar(context),
                    Divider{.height = 1},
                    Expanded{.child = lines_.empty() ? emptyState(context, s) : lineList(s)},
                    Padding{
                        .padding =
                            EdgeInsets{.left = kInset, .top = 12, .right = kInset, .bottom = kInset + insets.bottom},
                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                                        .spacing = 10,
                                        .children = {addLineButton(context, s),
                                                     PrimaryButton{.label = s.done(),
                                                                   .onPressed = [this] { done(); },
                                                                   .key = probeKey("transcript_editor.done")}}}},
                }}}};
  }

 private:
  ViewRef playerBar(BuildContext& context) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    // Until the player reports a duration, the seek bar gets a zero duration. Seeking happens only
    // when a drag or tap ends, through the service pointer that the callback captured by value.
    return Padding{
        .padding = EdgeInsets::symmetric(kInset, 10),
        .child = Row{
            .spacing = 12,
            .children = {
                SizedBox{.width = kPlayButton,
                         .height = kPlayButton,
                         .child = TextButton{.onPressed = [this] { togglePlay(); },
                                             .foregroundColor = scheme.primary,
                                             .backgroundColor = ink,
                                             .borderRadius = BorderRadius::circular(kPlayButton / 2),
                                             .padding = EdgeInsets{},
                                             .minHeight = kPlayButton,
                                             .child = Icon{.icon = playing_ ? AppIcons::pause : AppIcons::play_arrow,
                                                           .size = 26},
                                             .key = probeKey("transcript_editor.play")}},
                Expanded{.child = SeekBar{.position = position_,
                                          .duration = duration_.value_or(engine::Duration{}),
                                          .onChangeEnd =
                                              [audio = audio_](
                                                  engine::Duration to) { engine::unawaited(audio->player().seek(to)); },
                                          .thumbRadius = 8,
                                          .activeColor = ink,
                                          .labels = SeekLabels::shown,
                                          .labelStyle = {.color = scheme.onSurfaceVariant, .fontSize = 12},
                                          .key = probeKey("transcript_editor.seek")}},
            }}};
  }

  void togglePlay() {
    engine::AudioPlayer& player = audio_->player();
    // Reads the player's own flag instead of playing_, which stays behind until the playing stream
    // reports.
    engine::unawaited(player.playing() ? player.pause() : player.play());
  }

  ViewRef emptyState(BuildContext& context, const S& s) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return Center{
        .child = Padding{
            .padding = EdgeInsets::symmetric(32, 24),
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .spacing = 12,
                .children = {Icon{.icon = AppIcons::subtitles, .size = 48, .color = scheme.secondary.withOpacity(0.5)},
                             Text{.text = s.transcript_hint(),
                                  .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.35},
                                  .textAlign = TextAlign::center}},
                .key = probeKey("transcript_editor.empty")}}};
  }

  ViewRef lineList(const S& s) {
    // s is captured by copy, so the item builder keeps its own S after build returns. itemCount is
    // read at build time, so every change to lines_ must go through setState.
    return ListView{.controller = &scroll_,
                    .padding = EdgeInsets::symmetric(kInset, 12),
                    .itemBuilder = [this, s](BuildContext& context, int i) -> ViewRef { return row(context, s, i); },
                    .itemCount = static_cast<int>(lines_.size()),
                    .separatorBuilder = [](BuildContext&, int) -> ViewRef { return SizedBox{.height = 8}; }};
  }

  // A field of a row: dense, filled, no outline.
  static InputDecoration fieldDecoration(std::string hint) {
    // A transparent side of zero width serves as both borders, so a field shows no outline whether
    // it is focused or not.
    const BorderSide none{Color::transparent(), 0};
    return InputDecoration{.hint = std::move(hint),
                           .contentPadding = EdgeInsets::symmetric(10, 10),
                           .borderRadius = AppStyle::borderM,
                           .enabledBorder = none,
                           .focusedBorder = none};
  }

  ViewRef row(BuildContext& context, const S& s, int index) {
    LineDraft& line = *lines_[static_cast<std::size_t>(index)];
    const std::string id = std::to_string(line.id);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // The keys and the remove button use line.id instead of index, because indices shift after a
    // remove. The button looks up the current index when tapped, and remove ignores −1.
    return Row{.spacing = 8,
               .children =
                   {
                       SizedBox{.width = kTimeFieldWidth,
                                .child = TextField{.controller = &line.time,
                                                   .decoration = fieldDecoration("0:00"),
                                                   .textAlign = TextAlign::center,
                                                   .keyboardType = KeyboardType::datetime,
                                                   .textInputAction = TextInputAction::next,
                                                   .key = probeKey("transcript_editor.time", id)}},
                       Expanded{.child = TextField{.controller = &line.text,
                                                   .focusNode = &line.textFocus,
                                                   .decoration = fieldDecoration(s.transcript_line_hint()),
                                                   .directionFromContent = true,
                                                   .textCapitalization = TextCapitalization::sentences,
                                                   .key = probeKey("transcript_editor.text", id)}},
                       TextButton{.onPressed = [this, lineId = line.id] { remove(indexOf(lineId)); },
                                  .foregroundColor = scheme.onSurfaceVariant,
                                  .borderRadius = BorderRadius::circular(18),
                                  .padding = EdgeInsets::all(8),
                                  .child = Icon{.icon = AppIcons::close, .size = 18},
                                  .key = probeKey("transcript_editor.remove", id)},
                   },
               .key = probeKey("transcript_editor.row", id)};
  }

  ViewRef addLineButton(BuildContext& context, const S& s) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    return SizedBox{
        .height = kAddLineHeight,
        .child = TextButton{.onPressed = [this] { addAtCurrent(); },
                            .foregroundColor = scheme.secondary,
                            .backgroundColor = AppStyle::chipFill(scheme),
                            .borderRadius = AppStyle::borderM,
                            .minHeight = kAddLineHeight,
                            .child = Row{.mainAxisSize = MainAxisSize::min,
                                         .spacing = 8,
                                         .children = {Icon{.icon = AppIcons::add, .size = 20},
                                                      Text{.text = s.add_line(),
                                                           .style = {.fontSize = 15, .fontWeight = FontWeight::w600}}}},
                            .key = probeKey("transcript_editor.add")}};
  }

  int indexOf(int lineId) const {
    // A linear search that gives −1 when the draft is gone. Both remove and the focus callback
    // treat −1 as nothing to do.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i]->id == lineId) return static_cast<int>(i);
    }
    return -1;
  }

  void addAtCurrent() {
    // The id is taken before setState so the post-frame callback can find this draft again.
    const int id = nextId_++;
    // The new row's time is the player's position at the tap, in whole seconds: at 83.4 s it reads
    // "01:23".
    setState(
        [&] { lines_.push_back(std::make_unique<LineDraft>(id, transcriptTimeText(audio_->player().position()))); });
    // Once the row is laid out: show the end of the list and type there.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak, id](engine::TimePoint) {
      if (weak.expired() || !mounted()) return;
      // A row only has a size after layout, so the jump to the end waits for this frame.
      // hasClients skips the jump while no list view uses the controller.
      if (scroll_.hasClients()) scroll_.jumpTo(scroll_.position().maxScrollExtent());
      if (const int index = indexOf(id); index >= 0) lines_[static_cast<std::size_t>(index)]->textFocus.requestFocus();
    });
  }

  void remove(int index) {
    // Guards against the −1 that indexOf gives for a draft that was already removed, as after two
    // quick taps.
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    // The row's fields let go of the controllers in the rebuild; the draft
    // goes after it.
    std::unique_ptr<LineDraft> removed = std::move(lines_[static_cast<std::size_t>(index)]);
    setState([&] { lines_.erase(lines_.begin() + index); });
    retired_.push_back(std::move(removed));
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([this, weak](engine::TimePoint) {
      if (weak.expired()) return;
      // One clear drops every draft retired so far. When several removes happen in one frame, each
      // schedules a clear, and the later clears find nothing left.
      retired_.clear();
    });
  }

  // Rows ("1:05", "hi"), ("0:30", " yo ") and ("2:00", "  ") give [{t 30, "yo"}, {t 65, "hi"}].
  // The blank row is dropped, the texts are trimmed, and the lines are sorted by time.
  engine::Value collect() const {
    std::vector<engine::Value> lines;
    for (const auto& draft : lines_) {
      std::string text = trimWhitespace(draft->text.text());
      if (text.empty()) continue;
      lines.push_back(makeTranscriptLine(parse(draft->time.text()), std::move(text)));
    }
    // stable_sort keeps rows that share a time in the order the rows had.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const engine::Value& a, const engine::Value& b) { return a["t"].asInt() < b["t"].asInt(); });
    engine::Value list = engine::Value::list();
    for (auto& line : lines) list.asList()->push_back(std::move(line));
    return list;
  }

  static std::int64_t parse(std::string_view text) { return parseTranscriptTime(text); }

  void done() {
    // Without a router, nothing happens and the page stays open. The result is passed as a
    // std::any holding the list.
    if (Router* router = Router::maybeOf(context())) router->pop(std::any(collect()));
  }

  std::vector<std::unique_ptr<LineDraft>> lines_;
  // Drafts of removed rows, kept until the frame that drops their fields.
  std::vector<std::unique_ptr<LineDraft>> retired_;
  // The run's, from AppScope.
  AudioService* audio_ = nullptr;
  int nextId_ = 0;
  // Shared with the ListView so that addAtCurrent can jump to the end of the list.
  ScrollController scroll_;
  // These copies of the player's state are set in initState and then updated by its streams.
  bool playing_ = false;
  engine::Duration position_{};
  std::optional<engine::Duration> duration_;
};

}  // namespace

std::shared_ptr<ViewStateBase> TranscriptEditorScreen::createState() const {
  return std::make_shared<TranscriptEditorScreenState>();
}

}  // namespace quibs
