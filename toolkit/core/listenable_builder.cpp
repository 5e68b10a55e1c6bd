#include "toolkit/core/listenable_builder.h"

namespace toolkit {

namespace {

class ListenableBuilderState final : public ViewState<ListenableBuilder> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const ListenableBuilder& old) override {
    if (old.listenable == view().listenable) return;
    unlisten();
    listen();
  }
  ViewRef build(BuildContext& context) override { return view().builder(context, view().child); }
  void dispose() override { unlisten(); }

 private:
  void listen() {
    notifier_ = view().listenable;
    if (notifier_) id_ = notifier_->addListener([this] { setState(); });
  }
  void unlisten() {
    if (notifier_) notifier_->removeListener(id_);
    notifier_ = nullptr;
  }

  engine::ChangeNotifier* notifier_ = nullptr;
  engine::ListenerId id_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> ListenableBuilder::createState() const {
  return std::make_shared<ListenableBuilderState>();
}

}  // namespace toolkit
