// Comments, tags and the feed mode: the comments sheet opened the way the
// app opens it (showCommentsModal over a busy page, in the glass and the
// lite look) with a thread that has a long comment, answers three deep, a
// liked comment, an own one and one without an author, one of users' own
// texts (emoji, English, Arabic and both in one comment), and empty; the tags
// row of the home feed (a tag chosen) and of a quib; the feed-mode pill in
// each mode, in its plain form and in the lite look.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "comments/comments_opener.h"
#include "engine/value/json.h"
#include "feed/feed_mode_controller.h"
#include "feed/feed_mode_pill.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "player/tags_row.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// Colour and text under the glass, as a quib's cover would be.
ViewRef busyPage() {
  return Builder{.builder = [](BuildContext& context) -> ViewRef {
    return ColoredBox{
        .color = Theme::of(context).scaffoldBackgroundColor,
        .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = colourStripes(14, "Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs", 15)}};
  }};
}

// `page` under the app's root navigator and glass theme; `open` runs once drawn.
ViewRef onRootNavigator(ViewRef page, std::function<void(BuildContext&)> open, bool lite = false) {
  return appNavigator(OpenAfterFirstFrame{.page = std::move(page), .open = std::move(open)}, lite);
}

ViewRef commentsSheet(GalleryStage& stage, const char* fixture, bool lite = false) {
  stage.signIn();
  stage.transport->answer("Comments/Feed", testing::replyFixture(fixture));
  return onRootNavigator(
      busyPage(), [](BuildContext& context) { engine::unawaited(showCommentsModal(context, "q1")); }, lite);
}

std::vector<engine::Value> tagsFrom(const char* fixture) {
  return engine::parseJson(testing::replyFixture(fixture).body)["data"].asList()->items();
}

// The home feed's row and a quib's row, one above the other, as they sit
// over a page.
ViewRef tagsRows() {
  return Builder{.builder = [](BuildContext& context) -> ViewRef {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const TextStyle caption{.color = scheme.onSurfaceVariant, .fontSize = 12};
    return ColoredBox{
        .color = scheme.primary,
        .child = Padding{.padding = EdgeInsets{.top = 24},
                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .spacing = 12,
                                         .children = {
                                             Padding{.padding = EdgeInsets::symmetric(16, 0),
                                                     .child = Text{.text = "feed, a tag chosen", .style = caption}},
                                             TagsRow{.tags = tagsFrom("tags/feed"),
                                                     .kind = TagsRowCase::feed,
                                                     .selectedId = "t2",
                                                     .onSelected = [](std::optional<std::string>, std::string) {},
                                                     .insets = EdgeInsets::symmetric(16, 0)},
                                             Padding{.padding = EdgeInsets::symmetric(16, 0),
                                                     .child = Text{.text = "feed, all", .style = caption}},
                                             TagsRow{.tags = tagsFrom("tags/odd"),
                                                     .kind = TagsRowCase::feed,
                                                     .onSelected = [](std::optional<std::string>, std::string) {},
                                                     .insets = EdgeInsets::symmetric(16, 0)},
                                             Padding{.padding = EdgeInsets::symmetric(16, 0),
                                                     .child = Text{.text = "quib", .style = caption}},
                                             TagsRow{.tags = tagsFrom("tags/feed"), .kind = TagsRowCase::quib},
                                         }}}};
  }};
}

// The pill at the top of a busy page, as the shell's top bar and the wide
// feed place it.
ViewRef pill(GalleryStage& stage, FeedMode mode, bool eligible, bool lite = false) {
  FeedModeController& modes = *stage.services->feedMode;
  modes.mode.set(mode);
  modes.hasSubscriptions.set(eligible);
  if (eligible) stage.signIn();
  ViewRef page =
      Stack{.children = {Positioned::fill(busyPage()),
                         Positioned::fill(Align{.alignment = Alignment::topCenter(),
                                                .child = Padding{.padding = EdgeInsets::all(16),
                                                                 .child = FeedModePill{.alwaysShow = true}}})}};
  return onRootNavigator(std::move(page), {}, lite);
}

const GalleryRegistration kCommentsTags{{
    {.name = "comments_tags.sheet_thread",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/thread"); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "comments_tags.sheet_thread_lite",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/thread", true); },
     .settle = kLongSettle},
    {.name = "comments_tags.sheet_user_text",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/user_text"); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "comments_tags.sheet_deep",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/deep"); },
     .settle = kLongSettle},
    {.name = "comments_tags.sheet_empty",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/empty"); },
     .settle = kLongSettle},
    {.name = "comments_tags.sheet_loading",
     .build =
         [](GalleryStage& stage) {
           stage.transport->answer("Comments/Feed", testing::NoAnswer{});
           return onRootNavigator(busyPage(),
                                  [](BuildContext& context) { engine::unawaited(showCommentsModal(context, "q1")); });
         },
     .settle = kLongSettle},
    {.name = "comments_tags.tags_rows",
     .build = [](GalleryStage&) { return tagsRows(); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "comments_tags.pill_mixed",
     .build = [](GalleryStage& stage) { return pill(stage, FeedMode::mixed, true); }},
    {.name = "comments_tags.pill_subscriptions",
     .build = [](GalleryStage& stage) { return pill(stage, FeedMode::subscriptions, true); }},
    {.name = "comments_tags.pill_recommendations",
     .build = [](GalleryStage& stage) { return pill(stage, FeedMode::recommendations, true); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "comments_tags.pill_recommendations_lite",
     .build = [](GalleryStage& stage) { return pill(stage, FeedMode::recommendations, true, true); }},
    {.name = "comments_tags.pill_not_offered",
     .build = [](GalleryStage& stage) { return pill(stage, FeedMode::subscriptions, false); }},
}};

}  // namespace
}  // namespace quibs::gallery
