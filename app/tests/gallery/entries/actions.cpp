// The quib action bar as the player page places it, over a cover-like
// backdrop: a column at the page's right edge and a row under the card;
// signed out and signed in, on someone else's quib and on the viewer's own,
// with nothing and everything switched on, with big counts, in the glass
// look and the lite one; a short window's column with its "more" menu open;
// and the alert of a like the service refused.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "player/quib_actions_widget.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using engine::Value;

// The record's marks and counts for a picture.
struct Marks {
  bool on = false;
  std::int64_t likes = 12;
  std::int64_t comments = 3;
  std::int64_t bookmarks = 4;
  std::int64_t shares = 0;
};

Value quibWith(Marks marks, const std::string& author = "bea") {
  return Value::map({{"id", "q1"},
                     {"title", "Harbour at dawn"},
                     {"short_url", "harbour"},
                     {"user", Value::map({{"id", "u7"}, {"username", author}})},
                     {"actions", Value::map({{"liked", marks.on}, {"bookmarked", marks.on}, {"shared", marks.on}})},
                     {"stats", Value::map({{"likes", static_cast<long long>(marks.likes)},
                                           {"comments", static_cast<long long>(marks.comments)},
                                           {"bookmarks", static_cast<long long>(marks.bookmarks)},
                                           {"shares", static_cast<long long>(marks.shares)}})}});
}

const Marks kBigCounts{.on = true, .likes = 999999, .comments = 1049, .bookmarks = 12000, .shares = 2500000};

// A page like the player's: a blurred cover's colours behind; the column
// 64·s wide at the right edge (P from the top and the edge, as tall as the
// page leaves it above the information panel), the row centred lower down.
ViewRef playerPage(ViewRef bar, Axis axis) {
  return Builder{.builder = [bar = std::move(bar), axis](BuildContext& context) -> ViewRef {
    const Size window = MediaQuery::sizeOf(context);
    const double s = std::clamp(std::min(window.width, window.height) / 390, 0.8, 1.6);
    const double margin = 16 * s;
    const bool dark = Theme::of(context).brightness == Brightness::dark;
    ViewRef backdrop = DecoratedBox{
        .decoration = {.gradient =
                           LinearGradient{.begin = Alignment::topLeft(),
                                          .end = Alignment::bottomRight(),
                                          .colors = dark ? std::vector<Color>{Color(0xFF1B2A4A), Color(0xFF5A2D5E),
                                                                              Color(0xFF16161A)}
                                                         : std::vector<Color>{Color(0xFFF3C98B), Color(0xFFE58FA8),
                                                                              Color(0xFF9EC5E8)}}},
        .child = SizedBox::expand()};
    ViewRef placed =
        axis == Axis::vertical
            ? ViewRef(
                  Align{.alignment = Alignment::topRight(),
                        .child = Padding{.padding = EdgeInsets::all(margin),
                                         .child = SizedBox{.width = 64 * s,
                                                           .height = std::max(0.0, window.height * 0.5 - 2 * margin),
                                                           .child = bar}}})
            : ViewRef(Align{.alignment = Alignment{0, 0.6}, .child = bar});
    return Stack{.children = {backdrop, placed}};
  }};
}

// The page under the app's root navigator (sheets, menus and alerts open on
// it), in the glass look or the lite one.
ViewRef onPage(Value quib, Axis axis, bool lite = false) {
  ViewRef page = playerPage(QuibActionsWidget{.quib = std::move(quib), .axis = axis}, axis);
  return appNavigator(std::move(page), lite);
}

void openMenu(GalleryStage& stage) {
  stage.tester.tap(find::byKey(probeKey("actions.more", "q1")));
  for (int i = 0; i < 4; ++i) stage.tester.pump(std::chrono::milliseconds(100));
}

void likeRefused(GalleryStage& stage) {
  stage.tester.tap(find::byKey(probeKey("actions.like", "q1")));
  stage.tester.pump();
  stage.tester.pump();
}

const GalleryRegistration kActions{{
    {.name = "actions.vertical_signed_out",
     .build = [](GalleryStage&) -> ViewRef { return onPage(quibWith({}), Axis::vertical); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "actions.horizontal_signed_out",
     .build = [](GalleryStage&) -> ViewRef { return onPage(quibWith({}), Axis::horizontal); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "actions.vertical_signed_in_marked",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       return onPage(quibWith({.on = true, .likes = 1500, .comments = 42, .bookmarks = 7, .shares = 3}),
                     Axis::vertical);
     },
     .scales = GalleryScales::oneAndTwo},
    {.name = "actions.horizontal_signed_in_marked",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       return onPage(quibWith({.on = true, .likes = 1500, .comments = 42, .bookmarks = 7, .shares = 3}),
                     Axis::horizontal);
     },
     .scales = GalleryScales::oneAndTwo},
    {.name = "actions.vertical_big_counts",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       return onPage(quibWith(kBigCounts), Axis::vertical);
     }},
    {.name = "actions.horizontal_big_counts",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       return onPage(quibWith(kBigCounts), Axis::horizontal);
     }},
    {.name = "actions.horizontal_own_quib",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();  // as "ann"
       return onPage(quibWith({}, "ann"), Axis::horizontal);
     }},
    {.name = "actions.vertical_lite",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       return onPage(quibWith({.on = true}), Axis::vertical, /*lite=*/true);
     }},
    {.name = "actions.horizontal_lite",
     .build = [](GalleryStage&) -> ViewRef { return onPage(quibWith({}), Axis::horizontal, /*lite=*/true); }},
    // A window under 700 high: the column keeps like and comments and folds
    // the rest into its menu.
    {.name = "actions.vertical_short_window_menu",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.tester.setWindowSize({stage.variant().window.width, 640});
       stage.signIn();
       return onPage(quibWith({.on = true}), Axis::vertical);
     },
     .act = openMenu},
    {.name = "actions.like_refused",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       stage.transport->answer("Quibs/Like", testing::FakeReply{200, R"({"success":false})"});
       return onPage(quibWith({}), Axis::horizontal);
     },
     .act = likeRefused},
}};

}  // namespace
}  // namespace quibs::gallery
