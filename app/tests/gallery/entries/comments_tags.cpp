// Comments, tags and the feed mode: the comments sheet opened the way the
// app opens it (showCommentsModal over a busy page, in the glass and the
// lite look) with a thread that has a long comment, answers three deep, a
// liked comment, an own one and one without an author, and empty; the tags
// row of the home feed (a tag chosen) and of a quib; the feed-mode pill in
// each mode, in its plain form and in the lite look.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/navigation.h"
#include "core/feed/feed_mode_controller.h"
#include "engine/value/json.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "services/comments_modal.h"
#include "theme/ui/glass_perf.h"
#include "theme/ui/ui_kit_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"
#include "widgets/feed_mode_pill.h"
#include "widgets/tags_row.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

constexpr auto kSettle = std::chrono::milliseconds(1500);

// Shows `page` and, once it has been drawn, runs `open` with its context;
// sets the lite look for the picture and gives the flag back afterwards.
struct Opened : StatefulView {
  ViewRef page;
  std::function<void(BuildContext&)> open;
  bool lite = false;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class OpenedState final : public ViewState<Opened> {
 public:
  void initState() override {
    before_ = GlassPerf::lite.value();
    GlassPerf::lite.set(view().lite);
    ViewBinding::instance().scheduler().addPostFrameCallback(
        [self = std::static_pointer_cast<OpenedState>(shared_from_this())](engine::TimePoint) {
          if (self->mounted() && self->view().open) self->view().open(self->context());
        });
  }
  void dispose() override { GlassPerf::lite.set(before_); }
  ViewRef build(BuildContext&) override { return view().page; }

 private:
  bool before_ = false;
};

std::shared_ptr<ViewStateBase> Opened::createState() const { return std::make_shared<OpenedState>(); }

// Colour and text under the glass, as a quib's cover would be.
ViewRef busyPage() {
  return Builder{.builder = [](BuildContext& context) -> ViewRef {
    static const Color kColours[] = {Color(0xFFE53935), Color(0xFFFB8C00), Color(0xFFFDD835), Color(0xFF43A047),
                                     Color(0xFF00ACC1), Color(0xFF1E88E5), Color(0xFF8E24AA)};
    std::vector<ViewRef> stripes;
    for (int i = 0; i < 14; ++i) {
      stripes.push_back(Expanded{
          .child = ColoredBox{.color = kColours[i % 7],
                              .child = Center{.child = Text{.text = "Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs",
                                                            .style = {.color = i % 2 ? Color(0xFF000000)
                                                                                     : Color(0xFFFFFFFF),
                                                                      .fontSize = 15,
                                                                      .fontWeight = FontWeight::w700},
                                                            .maxLines = 1}}}});
    }
    return ColoredBox{.color = Theme::of(context).scaffoldBackgroundColor,
                      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(stripes)}};
  }};
}

// `page` under the app's root navigator and glass theme; `open` runs once drawn.
ViewRef onRootNavigator(ViewRef page, std::function<void(BuildContext&)> open, bool lite = false) {
  return GlassTheme{.data = testing::appGlassTheme(),
                    .child = Navigator{.home = Opened{.page = std::move(page), .open = std::move(open), .lite = lite},
                                       .key = rootNavigatorKey()}};
}

ViewRef commentsSheet(GalleryStage& stage, const char* fixture, bool lite = false) {
  stage.signIn();
  stage.transport->answer("Comments/Feed", testing::replyFixture(fixture));
  return onRootNavigator(busyPage(), [](BuildContext& context) { showCommentsModal(context, "q1"); }, lite);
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
        .child = Padding{
            .padding = EdgeInsets{.top = 24},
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
  FeedModeController& modes = *FeedModeController::instance();
  modes.mode.set(mode);
  modes.hasSubscriptions.set(eligible);
  if (eligible) stage.signIn();
  ViewRef page = Stack{.children = {Positioned::fill(busyPage()),
                                    Positioned::fill(Align{.alignment = Alignment::topCenter(),
                                                           .child = Padding{.padding = EdgeInsets::all(16),
                                                                            .child = FeedModePill{.alwaysShow = true}}})}};
  return onRootNavigator(std::move(page), {}, lite);
}

const GalleryRegistration kCommentsTags{{
    {.name = "comments_tags.sheet_thread",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/thread"); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kSettle},
    {.name = "comments_tags.sheet_thread_lite",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/thread", true); },
     .settle = kSettle},
    {.name = "comments_tags.sheet_deep",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/deep"); },
     .settle = kSettle},
    {.name = "comments_tags.sheet_empty",
     .build = [](GalleryStage& stage) { return commentsSheet(stage, "comments/empty"); },
     .settle = kSettle},
    {.name = "comments_tags.sheet_loading",
     .build = [](GalleryStage& stage) {
       stage.transport->answer("Comments/Feed", testing::NoAnswer{});
       return onRootNavigator(busyPage(), [](BuildContext& context) { showCommentsModal(context, "q1"); });
     },
     .settle = kSettle},
    {.name = "comments_tags.tags_rows", .build = [](GalleryStage&) { return tagsRows(); }, .scales = GalleryScales::oneAndTwo},
    {.name = "comments_tags.pill_mixed", .build = [](GalleryStage& stage) { return pill(stage, FeedMode::mixed, true); }},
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
