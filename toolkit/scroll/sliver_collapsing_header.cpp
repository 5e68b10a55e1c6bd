/*
 * Builds a collapsing header's single child during the render header's layout, for the extent it
 * is laid out at. Mounting, updating and rebuilding only mark the header as needing a build; the
 * header then calls the registered callback with its extent.
 */
#include "toolkit/scroll/sliver_collapsing_header.h"

namespace toolkit {

namespace {

// Builds the header's child during the sliver's layout, for its length.
class CollapsingHeaderNode final : public SliverChildNode {
 protected:
  void mountChildren() override {
    header().setBuildCallback([this](double extent) { build(extent); });
    header().markNeedsBuild();
  }
  void updateChildren() override { header().markNeedsBuild(); }
  void performRebuild() override {
    SliverChildNode::performRebuild();
    header().markNeedsBuild();
  }
  // The callback captures this node, so it is cleared before the node goes away.
  void unmount() override {
    header().setBuildCallback(nullptr);
    SliverChildNode::unmount();
  }

 private:
  RenderSliverCollapsingHeader& header() const { return static_cast<RenderSliverCollapsingHeader&>(box()); }

  void build(double extent) {
    if (!mounted()) return;
    const auto& view = viewAs<SliverCollapsingHeader>(*this->view());
    ViewRef built = view.builder ? view.builder(*this, extent) : ViewRef();
    setChildNode(updateChild(takeChildNode(), built, 0));
  }
};

}  // namespace

std::unique_ptr<Node> SliverCollapsingHeader::createNode() const { return std::make_unique<CollapsingHeaderNode>(); }

}  // namespace toolkit
