#include "profile/blocked_sheet.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/value/readers.h"
#include "generated/l10n/s.h"
#include "kit/empty_state.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "profile/profile_api.h"
#include "services/rest/api_handler.h"
#include "services/settings/app_config.h"
#include "services/utils/username.h"
#include "toolkit/controls/circular_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/opacity.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

struct BlockedSheet : StatefulView {
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class BlockedSheetState final : public ViewState<BlockedSheet> {
 public:
  void initState() override { unawaited(_load()); }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const Color ink = Theme::of(context).colorScheme.secondary;
    return Column{
        .mainAxisSize = MainAxisSize::min,
        .crossAxisAlignment = CrossAxisAlignment::stretch,
        .children = {
            Center{.child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 12},
                                   .child = grabHandle(ink)}},
            Padding{.padding = EdgeInsets::symmetric(20, 0),
                    .child = Text{.text = s.blocked_users(),
                                  .style = {.fontSize = 18, .fontWeight = FontWeight::w700},
                                  .textAlign = TextAlign::center}},
            Padding{.padding = EdgeInsets{.left = 24, .top = 6, .right = 24, .bottom = 12},
                    .child = Opacity{.opacity = 0.6,
                                     .child = Text{.text = s.blocked_hint(),
                                                   .style = {.fontSize = 13},
                                                   .textAlign = TextAlign::center}}},
            body(context, s),
        }};
  }

 private:
  static ViewRef grabHandle(Color ink) {
    return sheetHandle(ink.withOpacity(0.2));
  }

  ViewRef body(BuildContext& context, const S& s) {
    if (_loading) {
      return Padding{.padding = EdgeInsets::symmetric(0, 32),
                     .child = Center{.child = CircularProgressIndicator{.key = probeKey("blocked.loading")}}};
    }
    if (!_items || _items->empty()) {
      return AppEmptyState{.icon = AppIcons::block, .title = s.blocked_empty(), .key = probeKey("blocked.empty")};
    }
    std::vector<ViewRef> rows;
    for (std::size_t i = 0; i < _items->size(); ++i) {
      if (i > 0) rows.push_back(hairline(context));
      rows.push_back(_row(context, (*_items)[i], s));
    }
    return ConstrainedBox{
        .constraints = BoxConstraints{.maxHeight = MediaQuery::sizeOf(context).height / 2},
        .child = ListView{.sizing = ViewportSizing::shrinkWrap, .children = std::move(rows)}};
  }

  // A 0.5 px line in a 1 px high space.
  static ViewRef hairline(BuildContext& context) {
    const Color ink = Theme::of(context).colorScheme.secondary;
    return SizedBox{.height = 1,
                    .child = Center{.child = SizedBox{.height = 0.5,
                                                      .child = DecoratedBox{.decoration = {.color = ink.withOpacity(0.08)}}}}};
  }

  ViewRef _row(BuildContext& context, const Value& record, const S& s) {
    const std::string id = engine::textOrEmpty(record["id"]);
    const Value& username = record["username"];
    const std::string at = atUsername(username);
    const std::string name = engine::optionalText(record["display_name"]).value_or(engine::textOrEmpty(username));
    const bool busy = _busyIds.contains(id);
    const Color ink = Theme::of(context).colorScheme.secondary;

    std::vector<ViewRef> names = {Text{.text = name,
                                       .style = {.fontSize = 15, .fontWeight = FontWeight::w600},
                                       .maxLines = 1,
                                       .overflow = TextOverflow::ellipsis,
                                       .directionFromContent = true}};
    if (!at.empty()) {
      names.push_back(Opacity{.opacity = 0.5,
                              .child = Text{.text = at,
                                            .style = {.fontSize = 12},
                                            .maxLines = 1,
                                            .overflow = TextOverflow::ellipsis,
                                            .directionFromContent = true}});
    }
    return Padding{
        .padding = EdgeInsets::symmetric(16, 8),
        .child = Row{
            .spacing = 12,
            .children = {
                avatar(record, ink),
                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                         .spacing = 2,
                                         .children = std::move(names)}},
                TextButton{.onPressed = busy ? std::function<void()>() : [this, record] { unawaited(_unblock(record)); },
                           .foregroundColor = ink,
                           .child = Text{.text = s.unblock_user()},
                           .key = probeKey("blocked.unblock", id)},
            }},
        .key = probeKey("blocked.row", id)};
  }

  static ViewRef avatar(const Value& record, Color ink) {
    constexpr double kRadius = 18;
    ViewRef face = engine::isTrue(record["avatar"])
                       ? ViewRef(Image{.source = engine::ImageSource::network(AppConfig::avatarUrlFor(record["id"])),
                                       .width = 2 * kRadius,
                                       .height = 2 * kRadius,
                                       .fit = BoxFit::cover,
                                       .cacheWidth = 4 * static_cast<int>(kRadius)})
                       : ViewRef(DecoratedBox{.decoration = {.color = ink.withOpacity(0.08)},
                                              .child = Center{.child = Icon{.icon = AppIcons::person,
                                                                            .size = kRadius,
                                                                            .color = ink.withOpacity(0.6)}}});
    return SizedBox{.width = 2 * kRadius, .height = 2 * kRadius, .child = ClipOval{.child = face}};
  }

  ProfileApi _api() const { return ProfileApi(read<ApiHandler>(context())); }

  engine::Future<void> _load() {
    auto items = co_await whileMounted(_api().blocked());
    setState([&] {
      _items = std::move(items);
      _loading = false;
    });
  }

  engine::Future<void> _unblock(Value record) {
    const std::string id = engine::textOrEmpty(record["id"]);
    if (id.empty() || _busyIds.contains(id)) co_return;
    setState([&] { _busyIds.insert(id); });
    const auto reply = co_await whileMounted(_api().block(id));
    setState([&] {
      _busyIds.erase(id);
      if (!reply || engine::isTrue((*reply)["blocked"]) || !_items) return;
      std::erase_if(*_items, [&](const Value& item) { return engine::textOrEmpty(item["id"]) == id; });
    });
  }

  bool _loading = true;
  std::optional<RecordList> _items;
  std::set<std::string> _busyIds;
};

std::shared_ptr<ViewStateBase> BlockedSheet::createState() const { return std::make_shared<BlockedSheetState>(); }

}  // namespace

ViewRef blockedSheet() { return BlockedSheet{}; }

void showBlockedSheet(BuildContext& context) {
  constexpr Radius kTop = Radius::circular(20);
  engine::unawaited(showAppModal(context, [](BuildContext&) { return blockedSheet(); },
                                 {.sheetShape = BorderRadius{.topLeft = kTop, .topRight = kTop}}));
}

}  // namespace quibs
