#include "notifications/notifications_body.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/async/future.h"
#include "engine/value/readers.h"
#include "engine/value/value.h"
#include "kit/app_refresh.h"
#include "kit/cover_picture.h"
#include "kit/load_view.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/user_avatar.h"
#include "notifications/notification_badge.h"
#include "notifications/notification_text.h"
#include "notifications/notifications_api.h"
#include "services/audio/ignore_failure.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/utils/relative_time.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "toolkit/controls/divider.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Future;
using engine::Value;

constexpr double kPictureSide = 44;
constexpr double kArtworkRadius = 10;

bool isUnread(const Value& notification) {
  const Value& read = notification["is_read"];
  return read.isBool() && !read.asBool();
}

// A failed or refused load reads as no notifications.
Future<RecordList> fetchNotifications(NotificationsApi api) {
  try {
    co_return co_await api.getNotifications();
  } catch (...) {
    co_return RecordList{};
  }
}

// The first load: the list, then the bell's count cleared and the unread
// ones marked read (not waited for; a failure shows them unread next time).
Future<RecordList> openNotifications(NotificationsApi api, std::shared_ptr<NotificationBadge> badge) {
  RecordList items = co_await fetchNotifications(api);
  badge->clear();
  if (std::any_of(items.begin(), items.end(), isUnread)) ignoreFailure(api.markRead());
  co_return items;
}

// Where a tap on the row leads; empty: nowhere.
std::function<void()> tapAction(BuildContext& context, const Value& notification) {
  const std::string type = engine::textOrEmpty(notification["type"]);
  if (type == "reject" || type == "edit_rejected") {
    return [&context] { Router::of(context).go("/profile"); };
  }
  if (std::string shortUrl = engine::textOrEmpty(notification["quib"]["short_url"]); !shortUrl.empty()) {
    return [&context, path = "/listen/" + shortUrl] { goContent(context, path); };
  }
  if (std::string at = atUsername(notification["source"]["username"]); !at.empty()) {
    return [&context, path = "/" + at] { goContent(context, path); };
  }
  return {};
}

// The sender's avatar, or a bell when there is none.
ViewRef senderPicture(BuildContext& context, const Value& sender) {
  if (engine::isTrue(sender["avatar"])) return UserAvatar{.user = sender, .radius = kPictureSide / 2};
  const Color ink = Theme::of(context).colorScheme.secondary;
  return SizedBox{.width = kPictureSide,
                  .height = kPictureSide,
                  .child = DecoratedBox{
                      .decoration = {.color = ink.withOpacity(ink.opacity() * 0.15), .shape = BoxShape::circle},
                      .child = Center{.child = Icon{.icon = AppIcons::notifications_none, .size = 22, .color = ink}}}};
}

// One notification: picture, heading, sentence and age.
struct NotificationTile : StatelessView {
  Value notification;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    const NotificationText text = notificationText(S::of(context), notification);
    const bool unread = isUnread(notification);
    const Color tint = unread ? ink.withOpacity(ink.opacity() * 0.05) : Color::transparent();
    ViewRef picture =
        text.picture == NotificationPicture::artwork
            ? ViewRef(CoverPicture{.artworkUrl = engine::optionalText(notification["quib"]["artwork_url"]),
                                   .side = kPictureSide,
                                   .borderRadius = BorderRadius::circular(kArtworkRadius)})
            : senderPicture(context, notification["source"]);
    // A button, so a row is reached with Tab and opened with Enter; one that
    // leads nowhere keeps its look.
    return TextButton{
        .onPressed = tapAction(context, notification),
        .foregroundColor = ink,
        .backgroundColor = tint,
        .disabledForegroundColor = ink,
        .disabledBackgroundColor = tint,
        .borderRadius = BorderRadius{},
        .padding = EdgeInsets::symmetric(16, 12),
        .minHeight = 0,
        // The row fills the screen's width, and the list clips it.
        .focusRingInside = true,
        .child =
            Row{.crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 12,
                .children = {
                    std::move(picture),
                    Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 2,
                                             // A handle keeps its "@" in front in either interface.
                                             .children = {Text{.text = isolateDirection(text.heading),
                                                               .style = {.color = ink,
                                                                         .fontSize = 15,
                                                                         .fontWeight = unread ? FontWeight::w600
                                                                                              : FontWeight::w500},
                                                               .maxLines = 1,
                                                               .overflow = TextOverflow::ellipsis},
                                                          Text{.text = text.sentence,
                                                               .style = {.color = ink.withOpacity(ink.opacity() * 0.7),
                                                                         .fontSize = 13},
                                                               .maxLines = 2,
                                                               .overflow = TextOverflow::ellipsis}}}},
                    Text{.text = relativeTime(context, engine::optionalText(notification["created_at"])),
                         .style = {.color = ink.withOpacity(ink.opacity() * 0.5), .fontSize = 12},
                         .maxLines = 1},
                }}};
  }
};

class NotificationsBodyState final : public ViewState<NotificationsBody> {
 public:
  void initState() override {
    future_ = openNotifications(notificationsApi(), read<NotificationBadge>(context()).shared_from_this());
  }

  ViewRef build(BuildContext&) override {
    return LoadView<RecordList>{
        .future = future_,
        .loaded = [this](BuildContext& c, const RecordList& items) { return list(c, items); },
        .isEmpty = [](const RecordList& items) { return items.empty(); },
        .empty = [this](BuildContext& c) -> ViewRef {
          return AppRefreshMessage{
              .onRefresh = [this] { return refresh(); },
              .child =
                  Padding{.padding = EdgeInsets::all(24),
                          .child = Text{.text = S::of(c).notifications_empty(),
                                        .style = {.color = Theme::of(c).colorScheme.onSurfaceVariant, .fontSize = 15},
                                        .textAlign = engine::TextAlign::center}},
              .key = probeKey("notifications.empty")};
        },
        .loading = [](BuildContext&) -> ViewRef { return AppLoading{.key = probeKey("notifications.loading")}; },
        .key = view().key};
  }

 private:
  ViewRef list(BuildContext& context, const RecordList& items) {
    const EdgeInsets insets = MediaQuery::paddingOf(context);
    const Color ink = Theme::of(context).colorScheme.secondary;
    return AppRefresh{
        .onRefresh = [this] { return refresh(); },
        .child = ListView{.physics = ScrollPhysics::alwaysScrollable(),
                          .padding = EdgeInsets{.top = insets.top, .bottom = insets.bottom + 16},
                          .itemBuilder = [items](BuildContext&, int i) -> ViewRef {
                            const Value& notification = items[static_cast<size_t>(i)];
                            return NotificationTile{
                                .notification = notification,
                                .key = probeKey("notifications.row", engine::textOf(notification["id"]))};
                          },
                          .itemCount = static_cast<int>(items.size()),
                          .separatorBuilder = [ink](BuildContext&, int) -> ViewRef {
                            return Divider{.height = 1, .thickness = 1, .color = ink.withOpacity(ink.opacity() * 0.08)};
                          },
                          .key = probeKey("notifications.list")}};
  }

  Future<void> refresh() {
    return reload(*this, fetchNotifications(notificationsApi()), [this](RecordList items) {
      setState([&] { future_ = Future<RecordList>::ready(std::move(items)); });
    });
  }

  NotificationsApi notificationsApi() const { return NotificationsApi(read<ApiHandler>(context())); }

  Future<RecordList> future_;
};

}  // namespace

std::shared_ptr<ViewStateBase> NotificationsBody::createState() const {
  return std::make_shared<NotificationsBodyState>();
}

}  // namespace quibs
