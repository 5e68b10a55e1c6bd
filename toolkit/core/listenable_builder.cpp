/*
 * State for ListenableBuilder. It subscribes to the view's listenable in initState and calls
 * setState on each notification, so builder runs again with the same child. The subscription moves
 * to the new listenable only when the view points at a different object.
 */
#include "toolkit/core/listenable_builder.h"

namespace toolkit {

namespace {

class ListenableBuilderState final : public ViewState<ListenableBuilder> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const ListenableBuilder& old) override {
    // Compared by pointer, so the same listenable in a new view keeps its subscription.
    if (old.listenable == view().listenable) return;
    unlisten();
    listen();
  }
  ViewRef build(BuildContext& context) override { return view().builder(context, view().child); }
  void dispose() override { unlisten(); }

 private:
  void listen() {
    if (view().listenable) listener_ = view().listenable->addListener([this] { setState(); });
  }
  void unlisten() { listener_.reset(); }

  engine::ListenerHandle listener_;
};

}  // namespace

std::shared_ptr<ViewStateBase> ListenableBuilder::createState() const {
  return std::make_shared<ListenableBuilderState>();
}

}  // namespace toolkit
