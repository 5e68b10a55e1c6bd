/*
 * Shows the signed-in user's blocked accounts as a sheet: a grab handle, a heading and a hint
 * above a body that LoadView switches between a spinner, a failed state with retry, an empty state
 * and a list. The list is loaded once in initState into items_, a future that the body reads on
 * every build. Each row's unblock button runs unblock. It holds the row's id in busy_, which
 * disables that button, and sends the request. On a reply whose blocked is not true, it replaces
 * items_ with a ready future of the list without that id.
 */
#include "profile/blocked_sheet.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/value/readers.h"
#include "kit/busy_guard.h"
#include "kit/empty_state.h"
#include "kit/load_view.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/settings/app_config.h"
#include "services/utils/username.h"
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

// The spinner's band while the list loads.
constexpr double kLoadingBand = 100;
// Below the list (or the empty state): as far as the rows stand from the sides.
constexpr double kBottomMargin = 16;

// The view carries only its key; the state reads all data through the ApiHandler provider.
struct BlockedSheet : StatefulView {
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class BlockedSheetState final : public ViewState<BlockedSheet> {
 public:
  // The first load starts here, before the first build, so the body's LoadView begins in its
  // loading form.
  void initState() override { items_ = profileApi().blocked(); }

  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const Color ink = Theme::of(context).colorScheme.secondary;
    return Column{
        .mainAxisSize = MainAxisSize::min,
        .crossAxisAlignment = CrossAxisAlignment::stretch,
        .children = {
            Center{.child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 12}, .child = grabHandle(ink)}},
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
            SizedBox{.height = kBottomMargin},
        }};
  }

 private:
  static ViewRef grabHandle(Color ink) { return sheetHandle(ink.withOpacity(0.2)); }

  // LoadView picks one builder from items_: loading until the future completes, failed on an
  // error, empty when isEmpty holds for the list, and loaded otherwise.
  ViewRef body(BuildContext&, const S&) {
    return LoadView<RecordList>{
        .future = items_,
        .loaded = [this](BuildContext& context, const RecordList& items) { return list(context, items); },
        .isEmpty = [](const RecordList& items) { return items.empty(); },
        .empty = [](BuildContext& context) -> ViewRef {
          return AppEmptyState{
              .icon = AppIcons::block, .title = S::of(context).blocked_empty(), .key = probeKey("blocked.empty")};
        },
        .failed = [this](BuildContext&) -> ViewRef {
          return AppFailedState{.onRetry = [this] { retry(); }, .key = probeKey("blocked.failed")};
        },
        .loading = [](BuildContext&) -> ViewRef {
          return AppLoading{.height = kLoadingBand, .key = probeKey("blocked.loading")};
        }};
  }

  // Rows are separated by hairlines, so n records give 2n − 1 children. The list shrink-wraps up
  // to half the window's height and scrolls beyond that.
  ViewRef list(BuildContext& context, const RecordList& items) {
    const S& s = S::of(context);
    std::vector<ViewRef> rows;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) rows.push_back(hairline(context));
      rows.push_back(row(context, items[i], s));
    }
    return ConstrainedBox{.constraints = BoxConstraints{.maxHeight = MediaQuery::sizeOf(context).height / 2},
                          .child = ListView{.sizing = ViewportSizing::shrinkWrap, .children = std::move(rows)}};
  }

  // A 0.5 px line in a 1 px high space.
  static ViewRef hairline(BuildContext& context) {
    const Color ink = Theme::of(context).colorScheme.secondary;
    return SizedBox{
        .height = 1,
        .child = Center{
            .child = SizedBox{.height = 0.5, .child = DecoratedBox{.decoration = {.color = ink.withOpacity(0.08)}}}}};
  }

  // A record with no display_name shows its username text as the name. The @ handle line is left
  // out when atUsername gives an empty text. The button is disabled while busy_ holds this id, and
  // both keys use the id, which is empty for a record without one.
  ViewRef row(BuildContext& context, const Value& record, const S& s) {
    const std::string id = engine::textOrEmpty(record["id"]);
    const Value& username = record["username"];
    const std::string at = atUsername(username);
    const std::string name = engine::optionalText(record["display_name"]).value_or(engine::textOrEmpty(username));
    const bool busy = busy_.isBusy(id);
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
    return Padding{.padding = EdgeInsets::symmetric(16, 8),
                   .child = Row{.spacing = 12,
                                .children =
                                    {
                                        avatar(read<AppConfig>(context), record, ink),
                                        Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                 .crossAxisAlignment = CrossAxisAlignment::start,
                                                                 .spacing = 2,
                                                                 .children = std::move(names)}},
                                        TextButton{.onPressed = busy ? std::function<void()>()
                                                                     : [this, record] { unawaited(unblock(record)); },
                                                   .foregroundColor = ink,
                                                   .child = Text{.text = s.unblock_user()},
                                                   .key = probeKey("blocked.unblock", id)},
                                    }},
                   .key = probeKey("blocked.row", id)};
  }

  // With a true avatar flag, the face is the network image that avatarUrlFor gives for the
  // record's id, decoded 4 · 18 = 72 px wide for a 36 px circle; otherwise it is a tinted disc
  // with a person icon.
  static ViewRef avatar(const AppConfig& config, const Value& record, Color ink) {
    constexpr double kRadius = 18;
    ViewRef face =
        engine::isTrue(record["avatar"])
            ? ViewRef(Image{.source = engine::ImageSource::network(config.avatarUrlFor(record["id"])),
                            .width = 2 * kRadius,
                            .height = 2 * kRadius,
                            .fit = BoxFit::cover,
                            .cacheWidth = 4 * static_cast<int>(kRadius)})
            : ViewRef(DecoratedBox{
                  .decoration = {.color = ink.withOpacity(0.08)},
                  .child =
                      Center{.child = Icon{.icon = AppIcons::person, .size = kRadius, .color = ink.withOpacity(0.6)}}});
    return SizedBox{.width = 2 * kRadius, .height = 2 * kRadius, .child = ClipOval{.child = face}};
  }

  ProfileApi profileApi() const { return ProfileApi(read<ApiHandler>(context())); }

  // A failed first load offers a retry, which loads anew with the spinner.
  void retry() {
    // Because items_ is replaced inside setState, LoadView goes back to its loading builder until
    // the new request ends.
    setState([&] { items_ = profileApi().blocked(); });
  }

  engine::Future<void> unblock(Value record) {
    const std::string id = engine::textOrEmpty(record["id"]);
    // A record without an id cannot be unblocked. tryHold gives nothing while the id is already
    // held, so a second tap during a request does nothing.
    if (id.empty()) co_return;
    auto hold = busy_.tryHold(id);
    if (!hold) co_return;
    // Rebuilds so the row's button shows as disabled while the request runs.
    setState();
    std::optional<Value> reply;
    try {
      reply = co_await whileMounted(profileApi().block(id));
    } catch (...) {
      // The row stays, as when the service refuses.
    }
    // Released before the last setState, so the rebuild that follows enables the button again if
    // the row stays.
    hold.reset();
    setState([&] {
      // The row goes only when a reply came whose blocked is not true, and only when the list
      // shown is a completed future without an error. The shorter list is wrapped in a ready
      // future so LoadView shows it at once, without a loading phase.
      if (!reply || engine::isTrue((*reply)["blocked"]) || !items_.isCompleted() || items_.hasError()) return;
      RecordList items = items_.value();
      std::erase_if(items, [&](const Value& item) { return engine::textOrEmpty(item["id"]) == id; });
      items_ = engine::Future<RecordList>::ready(std::move(items));
    });
  }

  // The list shown; retry and unblock replace it, and nothing edits it in place.
  engine::Future<RecordList> items_;
  // Holds the ids that have an unblock in flight.
  BusyGuard busy_;
};

std::shared_ptr<ViewStateBase> BlockedSheet::createState() const { return std::make_shared<BlockedSheetState>(); }

}  // namespace

// Wraps a fresh BlockedSheet, so each opening gets a new state and a new load.
ViewRef blockedSheet() { return BlockedSheet{}; }

engine::Future<void> showBlockedSheet(BuildContext& context) {
  // The app's sheet: top corners of 20.
  auto closed = showAppModal(context, [](BuildContext&) { return blockedSheet(); });
  // Completes only after the modal has closed; any result the modal gives is not used.
  co_await closed;
}

}  // namespace quibs
