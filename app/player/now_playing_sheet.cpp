/*
 * Builds the now-playing sheet and the call that opens it. showNowPlayingSheet checks the
 * now-playing list first and, when it holds items, opens a modal bottom sheet whose builder makes
 * a NowPlayingSheet. The sheet's state listens to that same list and rebuilds on each change. Each
 * build either stacks the pager, grab strip and close button over the list, or, when the list has
 * gone empty, draws nothing and schedules one close for after the frame. The route's result is
 * dropped by closed(), so callers only learn when the sheet is gone.
 */
#include "player/now_playing_sheet.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "engine/audio/audio_player.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player/quibs_feed.h"
#include "services/audio/audio_service.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/input/ignore_pointer.h"
#include "toolkit/l10n/toolkit_localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// A 800-high window gives a sheet 752 high.
constexpr double kHeightFactor = 0.94;
// The same radius rounds the sheet's own shape in showNowPlayingSheet and the clip in build, so
// their corners match.
constexpr Radius kTopCorner = Radius::circular(20);
constexpr double kGrabStrip = 32;
constexpr double kHandleWidth = 40;
constexpr double kHandleHeight = 4;
constexpr double kCloseInset = 4;
constexpr double kCloseButton = 40;
constexpr double kCloseGlyph = 24;

struct NowPlayingSheet : StatefulView {
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class NowPlayingSheetState final : public ViewState<NowPlayingSheet> {
 public:
  void initState() override {
    audio_ = &read<AudioService>(context());
    // Every change of the list rebuilds the sheet, which is how an emptied list reaches build and
    // closes the sheet.
    listenTo(audio_->nowPlaying(), [this] { setState(); });
  }

  ViewRef build(BuildContext& context) override {
    const QuibList& list = audio_->nowPlaying().value();
    // A null list and a list with no items are handled alike.
    const bool empty = !list || list->empty();
    // Called from build, so the pop is deferred rather than done mid-build; closing_ keeps
    // repeated empty builds from scheduling more than one close.
    if (empty) closeAfterFrame();
    return SizedBox{.height = kHeightFactor * MediaQuery::sizeOf(context).height,
                    .child = ClipRRect{.borderRadius = BorderRadius{.topLeft = kTopCorner, .topRight = kTopCorner},
                                       .child = empty ? ViewRef() : layers(context, list)},
                    .key = probeKey("now_playing.sheet")};
  }

 private:
  // Only reached with a non-empty list, so last is at least 0 and the clamp's bounds stay ordered.
  ViewRef layers(BuildContext& context, const QuibList& list) {
    engine::AudioPlayer& player = audio_->player();
    const int last = static_cast<int>(list->size()) - 1;
    // With 3 items and a current index of 5 this gives 2; with no current index it gives 0.
    const int start = std::clamp(player.currentIndex().value_or(0), 0, last);
    // The sheet starts below the window's top inset, so the pages need none
    // of it; they keep clear of the close button over their top instead.
    MediaQueryData data = MediaQuery::of(context);
    // 4 + 40 = 44, so the pages' top padding ends just below the close button.
    data.padding.top = kCloseInset + kCloseButton;
    // The view padding is set to match, so pages reading either value get the same 44.
    data.viewPadding.top = data.padding.top;
    const Color ink = Theme::of(context).colorScheme.secondary;
    // Later children paint over earlier ones: the pager lies at the bottom, then the grab strip,
    // then the close button.
    return Stack{.fit = StackFit::expand,
                 .children = {
                     MediaQuery{.data = data,
                                .child = QuibsFeed{.quibs = list,
                                                   .player = &player,
                                                   .initialIndex = start,
                                                   .updatesTitle = false,
                                                   .key = Key(queueSignatureOf(*list))}},
                     Positioned{.left = 0,
                                .top = 0,
                                .right = 0,
                                .height = kGrabStrip,
                                // Pointers here drag the sheet, never the pages.
                                .child = AbsorbPointer{.child = Center{.child = SizedBox{.width = kHandleWidth,
                                                                                         .height = kHandleHeight,
                                                                                         .child = DecoratedBox{.decoration = {.color = ink
                                                                                                                                           .withOpacity(
                                                                                                                                               0.4),
                                                                                                                              .borderRadius = BorderRadius::circular(
                                                                                                                                  2)}}}},
                                                       .key = probeKey("now_playing.grab_strip")}},
                     Positioned{
                         .left = kCloseInset,
                         .top = kCloseInset,
                         .child = GlassIconButton{.icon = AppIcons::expand_more,
                                                  .onPressed = [this] { Navigator::of(this->context()).maybePop(); },
                                                  .size = kCloseButton,
                                                  .iconSize = kCloseGlyph,
                                                  .tooltip =
                                                      std::string(ToolkitLocalizations::of(context).closeButtonTooltip),
                                                  .key = probeKey("now_playing.close")}},
                 }};
  }

  // After this frame, closes the sheet if it is still open.
  void closeAfterFrame() {
    if (closing_) return;
    // Never reset, so after the first empty build no further close is scheduled for this state.
    closing_ = true;
    // A weak pointer keeps the callback from holding the state alive; if the state is gone or
    // unmounted by then, the callback does nothing.
    std::weak_ptr<ViewStateBase> weak = weak_from_this();
    ViewBinding::of(context()).scheduler().addPostFrameCallback([weak](engine::TimePoint) {
      auto self = weak.lock();
      if (!self || !self->mounted()) return;
      ModalRoute* route = ModalRoute::of(self->context());
      // With no route, or one already leaving, there is nothing left to close.
      if (!route || !route->isActive()) return;
      if (route->isCurrent()) {
        // When the sheet's route is on top, maybePop closes the sheet itself.
        route->navigator()->maybePop();
        return;
      }
      // Something lies on top: this sheet goes from under it.
      route->navigator()->removeRoute(*route);
    });
  }

  bool closing_ = false;
  // The run's, from AppScope.
  AudioService* audio_ = nullptr;
};

std::shared_ptr<ViewStateBase> NowPlayingSheet::createState() const { return std::make_shared<NowPlayingSheetState>(); }

// Awaits the route's future and drops its value, so showNowPlayingSheet completes only when the
// sheet has closed.
engine::Future<void> closed(engine::Future<std::optional<std::any>> route) { co_await route; }

}  // namespace

engine::Future<void> showNowPlayingSheet(BuildContext& context) {
  const QuibList& list = read<AudioService>(context).nowPlaying().value();
  // Without a router above the context, nothing happens and the returned future is already
  // complete.
  if (!list || list->empty()) {
    if (Router* router = Router::maybeOf(context)) router->go("/feed");
    return engine::readyFuture();
  }
  // The background is transparent with no elevation, so what shows is the clipped content.
  return closed(showModalBottomSheet(
      context, [](BuildContext&) -> ViewRef { return NowPlayingSheet{}; },
      BottomSheetOptions{.backgroundColor = Color::transparent(),
                         .elevation = 0,
                         .borderRadius = {.topLeft = kTopCorner, .topRight = kTopCorner},
                         .scrollControl = ScrollControl::yes,
                         .navigator = NavigatorScope::root}));
}

}  // namespace quibs
