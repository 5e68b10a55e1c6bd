/*
 * Shows pages in a scroll view, one viewport-sized slot per page, and reports when the page under
 * the viewport changes. The state uses the view's controller, or creates its own when none is
 * given. It builds a SliverList inside a Scrollable, whose Viewport is built with the controller's
 * position. Scroll updates from the direct scroll view call reportPage, which compares the rounded
 * page with lastPage_.
 */
#include "toolkit/scroll/page_view.h"

#include <cmath>

#include "toolkit/core/view_state.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/scroll/scroll_notification.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/scroll/sliver_list.h"
#include "toolkit/scroll/viewport.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

namespace {

// Holds own_ and lastPage_ across rebuilds.
class PageViewState final : public ViewState<PageView> {
 protected:
  void initState() override {
    if (!view().controller) own_ = std::make_unique<PageController>();
    lastPage_ = controller().initialPage();
  }
  // Keeping the same controller keeps lastPage_. A new controller resets it to that controller's
  // initial page.
  void didUpdateView(const PageView& old) override {
    if (view().controller == old.controller) return;
    if (!view().controller && !own_) own_ = std::make_unique<PageController>();
    lastPage_ = controller().initialPage();
  }

  ViewRef build(BuildContext&) override {
    const PageView& v = view();
    PageController& pages = controller();
    SliverChildDelegate delegate;
    // A builder, with its count and index lookup, takes precedence over the fixed children list.
    if (v.itemBuilder) {
      delegate = {.builder = v.itemBuilder, .itemCount = v.itemCount, .findChildIndex = v.findChildIndex};
    } else {
      delegate = SliverChildDelegate::list(v.children);
    }
    const Axis axis = v.axis;
    const double fraction = pages.viewportFraction();
    // The controller's viewport fraction is passed to the sliver list.
    ViewRef sliver = SliverList{.delegate = std::move(delegate), .viewportFraction = fraction};
    return NotificationListener<ScrollUpdateNotification>{
        .onNotification =
            [this](const ScrollUpdateNotification& n) {
              // Only updates from the scroll view directly below count. Returning false lets the
              // notification continue upwards.
              if (n.depth == 0) reportPage();
              return false;
            },
        .child = Scrollable{.axis = axis,
                            .controller = &pages,
                            .physics = v.physics,
                            .viewportBuilder = [axis, sliver](BuildContext& at, ScrollPosition& p) -> ViewRef {
                              // Only the pages in view are built. A turning
                              // page moves by whole device pixels, so each
                              // frame draws only what came into view.
                              const MediaQueryData* media = MediaQuery::maybeOf(at);
                              // Without a MediaQuery the pixel ratio is 0.
                              return Viewport{.axis = axis,
                                              .position = &p,
                                              .cacheExtent = 0,
                                              .pixelRatio = media ? media->devicePixelRatio : 0,
                                              .children = {sliver}};
                            }}};
  }

 private:
  // The view's controller always wins over own_, even after own_ has been created.
  PageController& controller() const { return view().controller ? *view().controller : *own_; }

  // Fires onPageChanged only when the rounded page moves, not on every pixel.
  void reportPage() {
    const std::optional<double> page = controller().page();
    if (!page) return;
    // lround sends 1.49 to page 1 and 1.5 to page 2.
    const int now = int(std::lround(*page));
    if (now == lastPage_) return;
    lastPage_ = now;
    if (view().onPageChanged) view().onPageChanged(now);
  }

  // Created only when the view has no controller.
  std::unique_ptr<PageController> own_;
  // The last page reported, or the initial page.
  int lastPage_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> PageView::createState() const { return std::make_shared<PageViewState>(); }

}  // namespace toolkit
