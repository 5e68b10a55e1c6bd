/*
 * Runs the comments sheet of one quib: it loads the thread through CommentsApi, shows it as a tree
 * of CommentThumbnail rows, and lets the user send, answer, like and delete comments.
 * CommentsSheetState holds the thread as a future, the composer's text controller and focus, the
 * comment being answered, and a BusyGuard that makes a repeated action return at once when tryHold
 * gives nothing. Answers and likes change the shown records in place. New top-level comments and
 * deletions go through editThread, which copies the top-level list and installs it as a ready
 * future. The tree helpers walk depth first by `id`.
 */
#include "comments/comments_sheet.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "comments/comment_thumbnail.h"
#include "comments/comments_api.h"
#include "engine/async/event_loop.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/app_refresh.h"
#include "kit/busy_guard.h"
#include "kit/confirm.h"
#include "kit/empty_state.h"
#include "kit/glass.h"
#include "kit/load_view.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/utils/date_time.h"
#include "services/utils/text.h"
#include "toolkit/animation/animated_opacity.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/text_input/text_editing_value.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The sheet takes at most this share of the window's height; for example, 0.85 of 800 px is 680
// px.
constexpr double kMaxHeightFactor = 0.85;
// The spinner's band while the thread loads.
constexpr double kLoadingBand = 120;
// The busy guard's keys: the composer's send, and a comment's like and
// delete (followed by its id).
const std::string kSendAction = "send";
// The comment's id is appended to these keys, for example "like#42", so each comment has its own
// guard and two different comments can be liked at the same time.
const std::string kLikeAction = "like#";
const std::string kDeleteAction = "delete#";
// Answers down to this depth are indented with a rule; deeper ones line up
// under their parent.
constexpr int kLastIndentedDepth = 3;
constexpr double kIndent = 14;
constexpr double kRuleWidth = 1.5;
// The send button is a 48 px circle, with a corner radius of kSendSize / 2 = 24.
constexpr double kSendSize = 48;
constexpr double kFieldRadius = 22;
// The field shows how many characters are left from this many before the end.
constexpr int kCountdownFrom = 100;
// Upper bound that applyLikeToggle clamps a like count to.
constexpr std::int64_t kMaxLikes = 2147483648;

// The `replies` of a comment as a list, or null when it has none.
const engine::ListRef& repliesOf(const Value& comment) {
  // A function-local static, so the returned reference stays valid after the call; it tests false,
  // and callers check for that.
  static const engine::ListRef none;
  const Value& replies = comment["replies"];
  return replies.isList() ? replies.asList() : none;
}

// Gives every comment of the tree a `replies` list (an empty one when it has
// none), depth first; items that are not comments are left out.
void normalizeReplies(std::vector<Value>& comments) {
  // Non-map items are erased first, so the loop and the recursion only ever see comment maps.
  std::erase_if(comments, [](const Value& c) { return !c.isMap(); });
  for (Value& comment : comments) {
    // A `replies` value that is missing or not a list becomes an empty list. sendComment relies on
    // this when it pushes an answer through asList().
    if (!comment["replies"].isList()) comment.set("replies", Value::list());
    // The recursion edits the nested list in place through items(), so the whole tree is cleaned
    // in a single pass.
    normalizeReplies(comment["replies"].asList()->items());
  }
}

// Every comment at every depth.
std::size_t countComments(const std::vector<Value>& comments) {
  // For example, two top-level comments, one with two answers, one of which has its own answer,
  // give 5. Non-map items are skipped rather than counted.
  std::size_t count = 0;
  for (const Value& comment : comments) {
    if (!comment.isMap()) continue;
    ++count;
    if (const auto& replies = repliesOf(comment)) count += countComments(replies->items());
  }
  return count;
}

// The first comment with this id, depth first, in pre-order; null when none.
Value findComment(const std::vector<Value>& comments, const std::string& id) {
  for (const Value& comment : comments) {
    if (!comment.isMap()) continue;
    // An id that reads as empty matches the first comment whose id also reads as empty.
    if (engine::textOrEmpty(comment["id"]) == id) return comment;
    if (const auto& replies = repliesOf(comment)) {
      // The returned Value is the tree's own record: sendComment and applyLikeToggle change the
      // shown thread through it.
      if (Value found = findComment(replies->items(), id); !found.isNull()) return found;
    }
  }
  return {};
}

// Removes the first comment with this id (depth first, pre-order) from the
// list that holds it, with all its answers. Whether one was found.
bool removeComment(std::vector<Value>& comments, const std::string& id) {
  for (std::size_t i = 0; i < comments.size(); ++i) {
    const Value& comment = comments[i];
    if (!comment.isMap()) continue;
    if (engine::textOrEmpty(comment["id"]) == id) {
      // Returning right after the erase keeps the index loop valid. Any later comment with the
      // same id is left in place.
      comments.erase(comments.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    if (const auto& replies = repliesOf(comment)) {
      if (removeComment(replies->items(), id)) return true;
    }
  }
  return false;
}

// The map under `key` copied (a new map when it is none), so views that
// still hold the old one are not changed under them.
Value copiedMap(const Value& record, std::string_view key) {
  const Value& old = record[key];
  return old.isMap() ? old.shallowCopy() : Value::map();
}

class CommentsSheetState final : public ViewState<CommentsSheet> {
 public:
  // Each keystroke rebuilds the sheet, so the send button's opacity and the character countdown
  // follow the text. The first fetch starts before the first build.
  void initState() override {
    listenTo(controller_, [this] { setState(); });
    thread_ = fetch(commentsApi(), view().quibId);
  }

  ViewRef build(BuildContext&) override { return content(); }

 private:
  static ViewRef grabber(BuildContext& context) {
    const Color ink = Theme::of(context).colorScheme.secondary;
    return Center{
        .child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 8}, .child = sheetHandle(ink.withOpacity(0.2))}};
  }

  // The sheet around the thread's state: its header counts the comments
  // shown.
  ViewRef sheet(BuildContext& context, const RecordList* shown, ViewRef content) {
    const S& s = S::of(context);
    const double windowHeight = MediaQuery::sizeOf(context).height;
    // The content sits in a Flexible, so in a short window the list shrinks while the grabber,
    // header and composer keep their size.
    return ConstrainedBox{.constraints = BoxConstraints{.maxHeight = windowHeight * kMaxHeightFactor},
                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                          .children = {
                                              grabber(context),
                                              header(context, s, shown),
                                              divider(context),
                                              Flexible{.child = std::move(content)},
                                              composer(context, s),
                                          }}};
  }

  ViewRef header(BuildContext& context, const S& s, const RecordList* shown) const {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    std::vector<ViewRef> children = {Text{
        .text = s.comments(), .style = {.color = scheme.secondary, .fontSize = 17, .fontWeight = FontWeight::w700}}};
    // The count shows only once the thread has loaded and is not empty. It includes answers at
    // every depth, so 3 top-level comments and 4 answers show "7".
    if (shown && !shown->empty()) {
      children.push_back(DecoratedBox{
          .decoration = {.color = AppStyle::chipFill(scheme), .borderRadius = BorderRadius::circular(10)},
          .child = Padding{
              .padding = EdgeInsets::symmetric(8, 2),
              .child = Text{
                  .text = std::to_string(countComments(*shown)),
                  .style = {.color = scheme.secondary.withOpacity(0.7), .fontSize = 12, .fontWeight = FontWeight::w600},
                  .key = probeKey("comments.count")}}});
    }
    return Padding{
        .padding = EdgeInsets{.left = 16, .top = 2, .right = 16, .bottom = 12},
        .child = Row{.mainAxisAlignment = MainAxisAlignment::center, .spacing = 8, .children = std::move(children)}};
  }

  static ViewRef divider(BuildContext& context) {
    const Color ink = Theme::of(context).colorScheme.secondary;
    return SizedBox{.height = 1, .child = DecoratedBox{.decoration = {.color = ink.withOpacity(0.08)}}};
  }

  ViewRef content() {
    // As tall as the message; it scrolls only in a window too short for it.
    const auto message = [](ViewRef child) -> ViewRef {
      return ListView{.sizing = ViewportSizing::shrinkWrap, .children = {std::move(child)}};
    };
    // LoadView picks the loaded, empty, failed or loading view from `thread_`. `frame` wraps every
    // one of them in the same sheet. An empty top-level list counts as empty.
    return LoadView<RecordList>{
        .future = thread_,
        .loaded = [this](BuildContext&, const RecordList& comments) { return list(comments); },
        .isEmpty = [](const RecordList& comments) { return comments.empty(); },
        .empty =
            [message](BuildContext& context) {
              const S& s = S::of(context);
              return message(AppEmptyState{.icon = AppIcons::chat_bubble_outline,
                                           .title = s.no_comments_yet(),
                                           .message = s.be_the_first_to_comment(),
                                           .key = probeKey("comments.empty")});
            },
        .failed =
            [this, message](BuildContext&) {
              return message(AppFailedState{
                  .onRetry = [this] { setState([&] { thread_ = fetch(commentsApi(), view().quibId); }); },
                  .key = probeKey("comments.failed")});
            },
        .loading = [](BuildContext&) -> ViewRef {
          return AppLoading{.height = kLoadingBand, .key = probeKey("comments.loading")};
        },
        .frame = [this](BuildContext& context, const RecordList* shown,
                        ViewRef content) { return sheet(context, shown, std::move(content)); }};
  }

  ViewRef list(const RecordList& comments) {
    // Always-scrollable physics lets a pull start a refresh even when the thread is shorter than
    // the sheet. Shrink-wrapping keeps the sheet only as tall as the thread needs.
    return AppRefresh{.onRefresh = [this] { return refresh(); },
                      .edgeOffset = 0,
                      .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                                        .sizing = ViewportSizing::shrinkWrap,
                                        .padding = EdgeInsets::symmetric(16, 6),
                                        .itemBuilder = [this, comments](BuildContext& item, int index) -> ViewRef {
                                          // `comments` was copied into the builder, so indices are
                                          // checked against that copy; any index outside it gives
                                          // an empty view.
                                          if (index < 0 || static_cast<std::size_t>(index) >= comments.size()) {
                                            return ViewRef();
                                          }
                                          return buildCommentNode(item, comments[index], 0);
                                        },
                                        .itemCount = static_cast<int>(comments.size()),
                                        .key = probeKey("comments.list")}};
  }

  // The comment's row, then its answers' nodes one level deeper.
  ViewRef buildCommentNode(BuildContext& context, const Value& comment, int depth) {
    const std::string id = engine::textOrEmpty(comment["id"]);
    // The callbacks hold the record and its id, so a tap acts on the comment as it was when built.
    std::vector<ViewRef> children = {CommentThumbnail{
        .comment = comment,
        .onReply = [this, comment] { onReply(comment); },
        .onLike = [this, id] { unawaited(likeComment(id)); },
        .onDelete = [this, comment] { unawaited(deleteComment(comment)); },
        .isReply = depth > 0,
    }};
    const auto& replies = repliesOf(comment);
    if (replies && !replies->empty()) {
      std::vector<ViewRef> answers;
      for (const Value& reply : replies->items()) {
        // All answers are built eagerly here, at every depth; only the top level is built lazily
        // by the list.
        if (reply.isMap()) answers.push_back(buildCommentNode(context, reply, depth + 1));
      }
      ViewRef block = Column{.mainAxisSize = MainAxisSize::min,
                             .crossAxisAlignment = CrossAxisAlignment::stretch,
                             .children = std::move(answers)};
      // Answers of a comment at depth 0 to 3 are indented, so rows at depths 1 to 4 step in.
      // Answers to a row at depth 4 or deeper stay at their parent's edge.
      if (depth <= kLastIndentedDepth) {
        const BorderSide rule{.color = Theme::of(context).colorScheme.secondary.withOpacity(0.1), .width = kRuleWidth};
        // The border side is physical while the padding is directional, so the rule is placed on
        // the start side by hand.
        const bool rtl = Directionality::of(context) == TextDirection::rtl;
        // Each indented level moves in 29.5 px: 14 before the rule, then 15.5 from the rule's
        // edge, which covers the 1.5 px rule plus 14 more.
        block = Padding{
            .padding = EdgeInsetsDirectional{.start = kIndent},
            .child = DecoratedBox{
                .decoration = {.border = rtl ? Border{.right = rule} : Border{.left = rule}},
                .child = Padding{.padding = EdgeInsetsDirectional{.start = kRuleWidth + kIndent}, .child = block}}};
      }
      // The SizedBox adds no size; it only carries the probe key for the answers block.
      children.push_back(SizedBox{.child = block, .key = probeKey("comments.answers", id)});
    }
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = std::move(children),
                  .key = probeKey("comments.node", id)};
  }

  ViewRef composer(BuildContext& context, const S& s) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    std::vector<ViewRef> rows;
    if (replyTo_) rows.push_back(replyBanner(context, s));

    const std::size_t length = characterCount(controller_.text());
    // The test is written as a sum so that nothing is subtracted from a size_t. The counter shows
    // once the length reaches kMaxCommentLength − 100.
    const bool nearLimit = length + kCountdownFrom >= static_cast<std::size_t>(kMaxCommentLength);
    // The field draws no border of its own; the focus ring and the glass give it its shape.
    const BorderSide none{.color = Color::transparent(), .width = 0};
    ViewRef input =
        TextField{.controller = &controller_,
                  .focusNode = &focusNode_,
                  .decoration = {.hint = s.write_a_comment(),
                                 .contentPadding = EdgeInsets::symmetric(16, 12),
                                 .fillColor = Color::transparent(),
                                 .enabledBorder = none,
                                 .focusedBorder = none,
                                 .counter = nearLimit ? CounterVisibility::shown : CounterVisibility::hidden},
                  .style = {.color = ink, .fontSize = 15},
                  .directionFromContent = true,
                  .maxLines = 4,
                  .minLines = 1,
                  .maxLength = static_cast<std::size_t>(kMaxCommentLength),
                  .keyboardType = KeyboardType::multiline,
                  .textCapitalization = TextCapitalization::sentences,
                  .textInputAction = TextInputAction::newline,
                  .onSubmitted = [this](const std::string&) { unawaited(sendComment()); },
                  .key = probeKey("comments.field")};
    // In the lite look a tint of its own, since the plain surface would not
    // show on the sheet's.
    ViewRef field = FocusWithinRing{.borderRadius = BorderRadius::circular(kFieldRadius),
                                    .child = LiquidGlass{.borderRadius = BorderRadius::circular(kFieldRadius),
                                                         .liteFill = AppStyle::chipFill(scheme),
                                                         .child = input}};

    // This is the same trimmed-text test that sendComment repeats before sending.
    const bool canSend = !trimWhitespace(controller_.text()).empty();
    ViewRef send = AnimatedOpacity{
        .opacity = canSend ? 1.0 : 0.4,
        .duration = std::chrono::milliseconds(150),
        .child = TextButton{.onPressed = canSend ? std::function<void()>([this] { unawaited(sendComment()); })
                                                 : std::function<void()>(),
                            .foregroundColor = scheme.primary,
                            .backgroundColor = ink,
                            .disabledForegroundColor = scheme.primary,
                            .disabledBackgroundColor = ink,
                            .borderRadius = BorderRadius::circular(kSendSize / 2),
                            .padding = EdgeInsets::all(0),
                            .minHeight = kSendSize,
                            .child = SizedBox{.width = kSendSize,
                                              .height = kSendSize,
                                              .child = Center{.child = Icon{.icon = AppIcons::send, .size = 20}}},
                            .key = probeKey("comments.send")}};

    rows.push_back(Row{.crossAxisAlignment = CrossAxisAlignment::end,
                       .spacing = 8,
                       .children = {Expanded{.child = std::move(field)}, std::move(send)}});
    // The outer padding lifts the composer above the on-screen keyboard by the window's bottom
    // inset.
    return Padding{.padding = EdgeInsets{.bottom = MediaQuery::of(context).viewInsets.bottom},
                   .child = Padding{.padding = EdgeInsets{.left = 12, .top = 8, .right = 12, .bottom = 12},
                                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                    .spacing = 8,
                                                    .children = std::move(rows)}}};
  }

  ViewRef replyBanner(BuildContext& context, const S& s) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    // Only called when `replyTo_` is set, so the dereference always has a comment behind it.
    const Value& author = (*replyTo_)["author"];
    // The display name, else the user name; a blank one counts as none.
    std::string name = trimWhitespace(engine::textOrEmpty(author["display_name"]));
    if (name.empty()) name = trimWhitespace(engine::textOrEmpty(author["username"]));
    const std::string text = engine::textOrEmpty((*replyTo_)["text"]);
    std::vector<ViewRef> lines = {
        Text{.text = s.replying_to(isolateDirection(name)),
             .style = {.color = ink.withOpacity(0.75), .fontSize = 12.5, .fontWeight = FontWeight::w600},
             .maxLines = 1,
             .overflow = TextOverflow::ellipsis}};
    // A comment with no text gets the "replying to" line alone.
    if (!text.empty()) {
      lines.push_back(Text{.text = text,
                           .style = {.color = ink.withOpacity(0.55), .fontSize = 12.5},
                           .maxLines = 1,
                           .overflow = TextOverflow::ellipsis,
                           .directionFromContent = true});
    }
    return DecoratedBox{
        .decoration = {.color = AppStyle::chipFill(scheme), .borderRadius = AppStyle::borderM},
        .child = Padding{.padding = EdgeInsetsDirectional{.start = 12, .top = 6, .end = 4, .bottom = 6},
                         .child = Row{.children =
                                          {
                                              Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                       .crossAxisAlignment = CrossAxisAlignment::start,
                                                                       .spacing = 2,
                                                                       .children = std::move(lines)}},
                                              TextButton{.onPressed = [this] { setState([&] { replyTo_.reset(); }); },
                                                         .foregroundColor = ink.withOpacity(0.6),
                                                         .borderRadius = BorderRadius::circular(16),
                                                         .padding = EdgeInsets::all(6),
                                                         .minHeight = 32,
                                                         .child = Icon{.icon = AppIcons::close, .size = 18},
                                                         .key = probeKey("comments.reply_close")},
                                          }}},
        .key = probeKey("comments.reply_banner")};
  }

  // --- the requests -----------------------------------------------------------

  CommentsApi commentsApi() const { return CommentsApi(read<ApiHandler>(context())); }

  // The thread as the service has it, its answers' lists made sure.
  // Touches no state, so it completes also when the sheet went meanwhile.
  static engine::Future<RecordList> fetch(CommentsApi api, std::string quibId) {
    RecordList comments = co_await api.getComments(std::move(quibId));
    // normalizeReplies runs on every fetch, the first one and each refresh, so every record the
    // rows and editors see has a `replies` list.
    normalizeReplies(comments);
    co_return comments;
  }

  // A pull: the old thread stays on screen until the new one is there, and
  // after a failed one.
  engine::Future<void> refresh() {
    return reload(*this, fetch(commentsApi(), view().quibId), [this](RecordList comments) {
      setState([&] { thread_ = engine::Future<RecordList>::ready(std::move(comments)); });
    });
  }

  // The thread shown; none while it loads or after a failed load.
  const RecordList* shownComments() const {
    // Null covers both loading and a failed load, so editThread and applyLikeToggle do nothing in
    // either case.
    if (!thread_.isCompleted() || thread_.hasError()) return nullptr;
    return &thread_.value();
  }

  // Changes the top-level list shown (in a copy that becomes the shown one).
  template <class Edit>
  void editThread(Edit edit) {
    const RecordList* shown = shownComments();
    if (!shown) return;
    RecordList comments = *shown;
    edit(comments);
    // This does not rebuild anything by itself; both callers run it inside setState.
    thread_ = engine::Future<RecordList>::ready(std::move(comments));
  }

  void onReply(const Value& comment) {
    setState([&] { replyTo_ = comment; });
    // Focusing the field after setting the banner opens the keyboard ready for the answer.
    focusNode_.requestFocus();
  }

  engine::Future<void> sendComment() {
    // The trimmed text is what gets sent. A text of only blanks sends nothing, and a second send
    // while one is running returns at once.
    const std::string text = trimWhitespace(controller_.text());
    if (text.empty()) co_return;
    auto hold = busy_.tryHold(kSendAction);
    if (!hold) co_return;
    std::optional<std::string> answeredId;
    // An answered comment with no id falls back to a top-level comment.
    if (replyTo_) {
      std::string id = engine::textOrEmpty((*replyTo_)["id"]);
      if (!id.empty()) answeredId = std::move(id);
    }
    auto sent = commentsApi().sendComment(view().quibId, answeredId, text);
    Value created;
    try {
      created = co_await whileMounted(std::move(sent));
    } catch (...) {
      // Told as a refusal is, below.
    }
    // Both a refusal (an empty map) and a failure (a null Value) land here. The field keeps its
    // text, so the user can send again.
    if (!created.isMap() || created.size() == 0) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).error_send_comment()));
      co_return;
    }
    // These fill in the fields a fetched comment carries and a reply may lack: `replies` so
    // answers can be added, zero likes and unset actions so the like toggle reads them, and the
    // current UTC time so the row shows an age.
    created.set("replies", Value::list());
    created.set("reply_to", answeredId ? Value(*answeredId) : Value());
    if (created["stats"].isNull()) created.set("stats", Value::map({{"likes", 0}}));
    if (created["actions"].isNull()) created.set("actions", Value::map({{"liked", false}, {"replied", false}}));
    if (created["created_at"].isNull()) {
      created.set("created_at", toUtcIso8601(engine::EventLoop::current().wallNow()));
    }
    setState([&] {
      // The answered comment is looked up now, not when the send started. If it was deleted in the
      // meantime, the new comment goes to the top of the list instead.
      const Value answered = answeredId && shownComments() ? findComment(*shownComments(), *answeredId) : Value();
      if (answered.isNull()) {
        editThread([&](RecordList& comments) { comments.insert(comments.begin(), created); });
      } else {
        // The answer goes to the end of its parent's `replies`, in place in the shown tree; the
        // parent's `actions` are then replaced by a copy marked `replied`.
        answered["replies"].asList()->push_back(created);
        const Value actions = copiedMap(answered, "actions");
        actions.set("replied", true);
        answered.set("actions", actions);
      }
      // The banner, text and keyboard are only cleared after a successful send.
      replyTo_.reset();
    });
    controller_.clear();
    focusNode_.unfocus();
  }

  // Flips the comment's like and its count in place; nothing when it is no
  // longer in the tree.
  void applyLikeToggle(const std::string& id) {
    const RecordList* shown = shownComments();
    if (!shown) return;
    const Value comment = findComment(*shown, id);
    if (comment.isNull()) return;
    // Both the flag and the count flip together. For example, 3 likes while unliked become 4 and
    // liked; applying the toggle again restores 3.
    const bool liked = !engine::isTrue(comment["actions"]["liked"]);
    const Value actions = copiedMap(comment, "actions");
    actions.set("liked", liked);
    comment.set("actions", actions);
    const Value stats = copiedMap(comment, "stats");
    const std::int64_t likes = engine::intOr(comment["stats"]["likes"]) + (liked ? 1 : -1);
    // A record showing 0 likes while liked would otherwise drop to −1; the clamp keeps it at 0.
    stats.set("likes", std::clamp<std::int64_t>(likes, 0, kMaxLikes));
    comment.set("stats", stats);
  }

  // Optimistic: the heart changes at once and changes back when the
  // service does not take it.
  engine::Future<void> likeComment(std::string id) {
    auto hold = busy_.tryHold(kLikeAction + id);
    if (!hold) co_return;
    // The heart changes before the request starts, so the tap shows at once.
    setState([&] { applyLikeToggle(id); });
    bool done = false;
    try {
      done = co_await whileMounted(commentsApi().likeComment(view().quibId, id));
    } catch (...) {
      // Taken back as a refusal is, below.
    }
    if (done) co_return;
    // A second toggle flips the comment back. If it has left the tree in the meantime, the toggle
    // does nothing, but the alert still shows.
    setState([&] { applyLikeToggle(id); });
    engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).error_occurred()));
  }

  engine::Future<void> deleteComment(Value comment) {
    const std::string id = engine::textOrEmpty(comment["id"]);
    // A comment without an id cannot be deleted, so nothing happens.
    if (id.empty()) co_return;
    auto hold = busy_.tryHold(kDeleteAction + id);
    if (!hold) co_return;
    auto asked = showConfirmation(context(), {.message = S::of(context()).delete_comment_confirm()});
    // A declined confirmation ends the action without a request.
    if (!co_await whileMounted(std::move(asked))) co_return;
    bool deleted = false;
    try {
      deleted = co_await whileMounted(commentsApi().deleteComment(id));
    } catch (...) {
      // Told as a refusal is, below.
    }
    if (!deleted) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).error_occurred()));
      co_return;
    }
    setState([&] {
      // The banner closes when it was answering the deleted comment itself.
      if (replyTo_ && *replyTo_ == comment) replyTo_.reset();
      // removeComment finds the comment at any depth; going through editThread installs the edited
      // list as a ready future.
      editThread([&](RecordList& comments) { removeComment(comments, id); });
    });
  }

  // The thread: loading, failed, or the records shown (edited in place, or
  // replaced by a ready future when the top-level list changes).
  engine::Future<RecordList> thread_;
  BusyGuard busy_;
  TextEditingController controller_;
  // The focus node's name matches the field's probe key.
  FocusNode focusNode_{"comments.field"};
  // The comment being answered. onReply sets it; the banner's close button, a successful send and
  // that comment's deletion clear it.
  std::optional<Value> replyTo_;
};

}  // namespace

// Each sheet gets its own state, with its own thread, composer and guard.
std::shared_ptr<ViewStateBase> CommentsSheet::createState() const { return std::make_shared<CommentsSheetState>(); }

}  // namespace quibs
