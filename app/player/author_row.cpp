/*
 * Builds the author pill from the quib record and, when the quib is marked as AI-made, adds a chip
 * that opens an explanation sheet. AuthorRowState reads the shared record again on every build.
 * toggleFollow holds busy_ while the follow request runs; build reads busy_ to decide whether to
 * pass a follow callback, and afterwards the reply is written into the record in place and the row
 * is rebuilt. isMyQuib watches the auth state, so signing in or out rebuilds the row. The chip's
 * tap hands aiGeneratedInfoSheet() to the app modal.
 */
#include "player/author_row.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/value/readers.h"
#include "kit/busy_guard.h"
#include "kit/buttons/primary.h"
#include "kit/buttons/profile_link.h"
#include "kit/chips.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/rest/profile_api.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "services/utils/username.h"
#include "signin/signin.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using engine::Value;

namespace {

// What the "AI" chip opens: the mark, its name and what it means.
struct AiGeneratedInfoSheet : StatelessView {
  Key key;

  ViewRef build(BuildContext& context) const {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const Color ink = scheme.secondary;
    // The space the keyboard takes at the bottom is added to the bottom padding, so the button
    // stays above the keyboard.
    const double keyboard = MediaQuery::of(context).viewInsets.bottom;
    // As tall as its content (the sheet sizes to it), scrolling when the
    // window is shorter.
    return ListView{
        .sizing = ViewportSizing::shrinkWrap,
        .padding = EdgeInsets{.left = 20, .top = 20, .right = 20, .bottom = keyboard + 16},
        .children = {Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .children =
                                {
                                    Center{.child = Icon{.icon = AppIcons::auto_awesome, .size = 28, .color = ink}},
                                    SizedBox{.height = 12},
                                    Text{.text = s.ai_generated_label(),
                                         .style = {.color = ink, .fontSize = 18, .fontWeight = FontWeight::w700},
                                         .textAlign = TextAlign::center},
                                    SizedBox{.height = 10},
                                    Text{.text = s.ai_disclaimer(),
                                         .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.35},
                                         .textAlign = TextAlign::center},
                                    SizedBox{.height = 18},
                                    PrimaryButton{.label = s.got_it(),
                                                  .onPressed = [&context] { Navigator::of(context).pop(); },
                                                  .key = probeKey("player.aiInfo.close")},
                                }}},
        .key = probeKey("player.aiInfo")};
  }
};

// Its only state is the busy guard. Everything shown comes from the shared record on each build,
// so the edits toggleFollow makes appear after its setState.
class AuthorRowState final : public ViewState<AuthorRow> {
 public:
  ViewRef build(BuildContext& context) override {
    const Value& post = view().post;
    const Value& user = post["user"];
    const Value& followers = user["followers_count"];
    std::optional<std::string> avatar;
    // Without a true avatar flag the optional stays empty, and ProfileLink gets no address.
    if (engine::isTrue(user["avatar"])) avatar = read<AppConfig>(context).avatarUrlFor(user["id"]);
    const std::string profilePath = "/" + engine::textOrEmpty(user["username"]);

    ViewRef link = ProfileLink{
        .name = authorNameOf(user),
        .followersCount = followers.isInt() ? static_cast<int>(followers.asInt()) : 0,
        .avatarUrl = std::move(avatar),
        .onTap = [this, profilePath] { goContent(this->context(), profilePath); },
        .hideFollow = isMyQuib(context),
        .following = engine::isTrue(user["followed"]),
        .onFollow = busy_.isBusy() ? std::function<void()>() : [this] { engine::unawaited(toggleFollow()); },
        // Read as "Following", checked while the viewer follows.
        .followLabel = S::of(context).following_title(),
        .key = probeKey("player.author")};
    // Only an ai_generated that is exactly true adds the chip; anything else returns the bare
    // pill.
    if (!engine::isTrue(post["ai_generated"])) return link;
    // The row is as narrow as its children, and only the pill is Flexible, so it shrinks before
    // the chip or the gap does.
    return Row{.mainAxisSize = MainAxisSize::min,
               .children = {Flexible{.child = std::move(link)}, SizedBox{.width = 8},
                            AppChip{.label = S::of(context).ai_generated_label(),
                                    .selected = false,
                                    .onTap = [this] { showAiGeneratedInfo(); },
                                    .leadingIcon = AppIcons::auto_awesome,
                                    .key = probeKey("player.ai")}}};
  }

 private:
  // Rebuilt when the session changes: signing in or out shows or hides the
  // follow button on the viewer's own quib.
  bool isMyQuib(BuildContext& context) const {
    // watch, rather than read, registers this build as depending on the session, so a sign-in or
    // sign-out rebuilds the row.
    const AuthState& auth = watch<AuthState>(context);
    const Value& username = view().post["user"]["username"];
    // When any of these is missing the quib counts as someone else's, so the follow button stays.
    if (!auth.isLoggedIn() || username.isNull() || !auth.userName()) return false;
    return username.toText() == *auth.userName();
  }

  // The order is: sign-in check, id check, hold, rebuild as busy, request, release, then rebuild
  // with the reply applied.
  engine::Future<void> toggleFollow() {
    // When signed out, the sign-in sheet opens without being awaited and nothing is sent.
    if (!read<AuthState>(context()).isLoggedIn()) {
      engine::unawaited(showLoginModal(context()));
      co_return;
    }
    // The record is read before the await, so the reply is applied to the record the request was
    // sent for.
    const Value post = view().post;
    const std::string id = engine::textOrEmpty(post["user"]["id"]);
    if (id.empty()) co_return;
    // tryHold fails while another hold is alive, so a second press during a request returns here.
    auto hold = busy_.tryHold();
    if (!hold) co_return;
    setState();
    auto sent = ProfileApi(read<ApiHandler>(context())).follow(id);
    std::optional<Value> reply;
    try {
      reply = co_await whileMounted(std::move(sent));
    } catch (...) {
      // Nothing changes, as when the service refuses.
    }
    // The hold is released before setState, so the rebuild passes the follow callback again.
    hold.reset();
    // This runs even without a reply, so the busy state always clears.
    setState([&] {
      if (!reply) return;
      const Value& user = post["user"];
      // isTrue makes any following that is not exactly true write false.
      user.set("followed", engine::isTrue((*reply)["following"]));
      // The count is replaced only when the reply's count parses as a whole number, for example
      // "12" becomes 12; otherwise the old count stays.
      if (auto count = engine::parseWholeNumber(engine::textOrEmpty((*reply)["followers_count"]))) {
        user.set("followers_count", Value(static_cast<long long>(*count)));
      }
    });
  }

  void showAiGeneratedInfo() {
    engine::unawaited(showAppModal(context(), [](BuildContext&) { return aiGeneratedInfoSheet(); }));
  }

  // Holds while a follow request is on its way: further presses wait for it.
  BusyGuard busy_;
};

}  // namespace

std::shared_ptr<ViewStateBase> AuthorRow::createState() const { return std::make_shared<AuthorRowState>(); }

ViewRef aiGeneratedInfoSheet() { return AiGeneratedInfoSheet{}; }

}  // namespace quibs
