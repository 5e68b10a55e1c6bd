#include "toolkit/layout/layout_builder.h"

#include "toolkit/core/build_owner.h"
#include "toolkit/core/single_child_render_node.h"

namespace toolkit {

namespace {

// Builds the child when the box is laid out, not when the node rebuilds.
class LayoutBuilderNode final : public SingleChildRenderNode {
 protected:
  void mountChildren() override {
    builderBox().setCallback([this](const BoxConstraints& c) { build(c); });
    builderBox().markNeedsBuild();
  }
  void updateChildren() override { builderBox().markNeedsBuild(); }
  void performRebuild() override {
    SingleChildRenderNode::performRebuild();
    builderBox().markNeedsBuild();
  }
  void unmount() override {
    builderBox().setCallback(nullptr);
    SingleChildRenderNode::unmount();
  }

 private:
  RenderLayoutBuilder& builderBox() const { return static_cast<RenderLayoutBuilder&>(box()); }

  void build(const BoxConstraints& constraints) {
    if (!mounted()) return;
    const auto& view = viewAs<LayoutBuilder>(*this->view());
    ViewRef built = view.builder ? view.builder(*this, constraints) : ViewRef();
    setChildNode(updateChild(takeChildNode(), built, 0));
    // What the new child's inherited views changed below it is laid out in
    // this same pass, so it is built now, not in the next frame.
    if (owner()) owner()->buildScope(*this);
  }
};

}  // namespace

std::unique_ptr<Node> LayoutBuilder::createNode() const { return std::make_unique<LayoutBuilderNode>(); }

}  // namespace toolkit
