/*
 * Connects a Router to the view tree. RouterView's state attaches to the router, rebuilds on each
 * of its notifications, and builds a Navigator from the router's root pages. That Navigator sits
 * under a RouterScope, which Router::of and maybeOf look up. When the view is given another
 * router, the state detaches from the old one and attaches to the new one. Dispose detaches as
 * well.
 */
#include "toolkit/navigation/router_view.h"

#include <cassert>

#include "toolkit/core/view_state.h"

namespace toolkit {

namespace {

struct RouterScope : InheritedView {
  Router* router = nullptr;
  ViewRef child;

  // Dependents are told only when the scope holds a different router; new pages from the same
  // router arrive through the state's own rebuild.
  bool updateShouldNotify(const RouterScope& old) const { return router != old.router; }
};

class RouterViewState final : public ViewState<RouterView> {
 public:
  ViewRef build(BuildContext& context) override {
    Router* router = view().router.get();
    return RouterScope{.router = router,
                       .child = Navigator{.pages = router->rootPages(context),
                                          .onPopPage =
                                              [router](const Page& page, const std::any& result) {
                                                // Pops go to the router by page key, and its answer
                                                // is what onPopPage returns to the Navigator.
                                                return router->didPopPage(page.key, result);
                                              },
                                          .key = router->navigatorKey()}};
  }

 protected:
  void initState() override { listen(); }
  void didUpdateView(const RouterView& old) override {
    // Same router: the attachment and the listener stay as they are.
    if (old.router == view().router) return;
    unlisten(*old.router);
    listen();
  }
  void dispose() override { unlisten(*view().router); }

 private:
  void listen() {
    Router& router = *view().router;
    // Resolves the first location (redirects see this context) before
    // listening: the first build shows it anyway.
    router.attach(context());
    listener_ = router.addListener([this] {
      // A notification that arrives after unmount must not call setState.
      if (mounted()) setState();
    });
  }
  void unlisten(Router& router) {
    listener_.reset();
    router.detach(context());
  }

  engine::ListenerHandle listener_;
};

}  // namespace

std::shared_ptr<ViewStateBase> RouterView::createState() const {
  assert(router && "RouterView needs a router");
  return std::make_shared<RouterViewState>();
}

Router* Router::maybeOf(const BuildContext& context) {
  const RouterScope* scope = context.find<RouterScope>();
  return scope ? scope->router : nullptr;
}

Router& Router::of(const BuildContext& context) {
  Router* router = maybeOf(context);
  assert(router && "Router::of(): no RouterView above this context");
  return *router;
}

}  // namespace toolkit
