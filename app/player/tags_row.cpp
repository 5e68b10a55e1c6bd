#include "player/tags_row.h"

#include <algorithm>
#include <chrono>

#include "engine/value/readers.h"
#include "kit/chips.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "services/l10n/s.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_ring.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/scroll/single_child_scroll_view.h"

namespace quibs {
namespace {

using namespace toolkit;

constexpr double kGap = 8;
// Where a chosen chip comes to rest, from the row's start.
constexpr double kRestInset = 16;
constexpr auto kScrollDuration = std::chrono::milliseconds(300);
// Above and below the chips: a focused chip's ring.
constexpr double kRingRoom = kFocusRingGap + kFocusRingWidth;
// A tag with no title of its own (a fixed text, not translated).
constexpr const char* kUntitledTag = "Tag";

class TagsRowState final : public ViewState<TagsRow> {
 public:
  ViewRef build(BuildContext& context) override {
    const TagsRow& row = view();
    const S& s = S::of(context);
    if (chipKeys_.size() < row.tags.size()) chipKeys_.resize(row.tags.size());

    std::vector<ViewRef> chips;
    if (row.kind == TagsRowCase::feed) {
      const bool allSelected = !row.selectedId || *row.selectedId == "0";
      std::function<void()> onAll;
      if (row.onSelected) onAll = [this, label = s.tags_all()] { view().onSelected(std::nullopt, label); };
      chips.push_back(
          AppChip{.label = s.tags_all(), .selected = allSelected, .onTap = onAll, .key = probeKey("tags.all")});
    }
    chips.push_back(SizedBox{.width = kGap});
    for (std::size_t i = 0; i < row.tags.size(); ++i) chips.push_back(chip(row.tags[i], i));

    // A sideways scroll view needs a height: the chips' own, plus the insets.
    // It reaches past the row by the focus ring's room above and below, so
    // that its clip leaves a focused chip's ring whole; the row keeps its
    // height.
    const EdgeInsets insets = row.insets.resolve(Directionality::of(context));
    return SizedBox{
        .height = AppChip::heightIn(context) + insets.top + insets.bottom,
        .child = Stack{
            .clipBehavior = Clip::none,
            .children = {Positioned{.left = 0,
                                    .top = -kRingRoom,
                                    .right = 0,
                                    .bottom = -kRingRoom,
                                    .child = SingleChildScrollView{
                                        .axis = Axis::horizontal,
                                        .controller = &scroll_,
                                        // A row that only scrolls sideways: the usual wheel moves it.
                                        .physics = {.mouseWheel = MouseWheel::upDownToo},
                                        .child = Padding{.padding = EdgeInsets{.left = insets.left,
                                                                               .top = insets.top + kRingRoom,
                                                                               .right = insets.right,
                                                                               .bottom = insets.bottom + kRingRoom},
                                                         .child = Row{.mainAxisSize = MainAxisSize::min,
                                                                      .crossAxisAlignment = CrossAxisAlignment::center,
                                                                      .children = std::move(chips)}}}}}}};
  }

 private:
  ViewRef chip(const engine::Value& tag, std::size_t index) {
    const TagsRow& row = view();
    const std::string id = engine::textOrEmpty(tag["id"]);
    const engine::Value& title = tag["title"];
    const bool selected = row.kind == TagsRowCase::feed && row.selectedId && id == *row.selectedId;
    std::function<void()> onTap;
    if (!selected) {
      onTap = [this, id, title = engine::textOrEmpty(title), index] { onTagTap(id, title, index); };
    }
    return Padding{.padding = EdgeInsetsDirectional{.end = kGap},
                   .child = AppChip{.label = title.isNull() ? std::string(kUntitledTag) : engine::textOf(title),
                                    .userLabel = true,
                                    .selected = selected,
                                    .onTap = std::move(onTap),
                                    .key = probeKey("tags.chip", id)},
                   .key = chipKeys_[index]};
  }

  void onTagTap(const std::string& id, const std::string& title, std::size_t index) {
    if (view().onSelected) {
      view().onSelected(id, title);
      // The callback may have rebuilt the row or taken it away.
      if (mounted()) scrollToButton(index);
      return;
    }
    if (view().kind == TagsRowCase::quib) {
      openTagFeed(context(), id, title);
      return;
    }
    scrollToButton(index);
  }

  // Brings the chip to rest kRestInset from the row's start, or as near as
  // the row's scroll range allows.
  void scrollToButton(std::size_t index) {
    if (index >= chipKeys_.size()) return;
    BuildContext* chip = chipKeys_[index].currentContext();
    if (!chip) return;
    const auto reveal = Scrollable::offsetToReveal(*chip, 0);
    if (!reveal) return;
    ScrollPosition& position = *reveal->second;
    double target = reveal->first - kRestInset;
    if (position.hasContentDimensions()) {
      target = std::clamp(target, position.minScrollExtent(), position.maxScrollExtent());
    }
    (void)position.animateTo(target, kScrollDuration, Curves::easeOut);
  }

  // The row's offset lives here, so it survives rebuilds.
  ScrollController scroll_;
  // One per chip position: how a chip is found to scroll to it.
  std::vector<GlobalKey<>> chipKeys_;
};

}  // namespace

std::shared_ptr<ViewStateBase> TagsRow::createState() const { return std::make_shared<TagsRowState>(); }

}  // namespace quibs
