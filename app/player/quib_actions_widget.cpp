#include "player/quib_actions_widget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "comments/comments.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/busy_guard.h"
#include "kit/glass.h"
#include "kit/menus.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player/quib_actions_api.h"
#include "report/report.h"
#include "services/l10n/s.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "share/share.h"
#include "signin/signin.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/fitted_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/custom_painter.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

constexpr double kMinButton = 36;
constexpr double kMaxButton = 56;
// Below this window height a column keeps like and comments and folds the
// rest into the "more" menu.
constexpr double kCompactColumnBelow = 700;
constexpr double kColumnGap = 4;
constexpr double kRowGap = 16;
constexpr double kMenuWidth = 220;

// Whether an action may run for a signed-out user.
enum class Public { no, yes };

std::string flagKeyOf(QuibActionType type) {
  return std::string(nameOf(type)) + (type == QuibActionType::bookmark ? "ed" : "d");
}

std::string countKeyOf(QuibActionType type) { return std::string(nameOf(type)) + "s"; }

// A map member that is a map, or a new empty one put in its place.
Value ensureMap(const Value& record, std::string_view key) {
  if (record[key].isMap()) return record[key];
  Value fresh = Value::map();
  record.set(key, fresh);
  return fresh;
}

void defaultTo(const Value& map, std::string_view key, Value fallback) {
  if (map[key].isNull()) map.set(key, std::move(fallback));
}

// --- the share glyph ------------------------------------------------------------

// The share mark (three dots joined by two lines) drawn filled or as an
// outline: the icon font has only the filled form. Laid out on the font's
// 24-unit grid so it sits like the other glyphs.
class ShareGlyphPainter final : public CustomPainter {
 public:
  ShareGlyphPainter(Color color, bool filled) : color_(color), filled_(filled) {}

  void paint(engine::Canvas& canvas, Size size) const override {
    const double unit = std::min(size.width, size.height) / 24;
    const auto at = [unit](double x, double y) { return Offset{x * unit, y * unit}; };
    const Offset top = at(18, 5), middle = at(6, 12), bottom = at(18, 19);
    const double stroke = 1.7 * unit;
    // Filled dots are solid discs; outlined ones are rings of the same outer
    // size, so the two forms line up.
    const double outer = 3.2 * unit;
    engine::Paint line = engine::Paint::stroke(color_, stroke);
    for (const Offset& end : {top, bottom}) {
      const Offset along = end - middle;
      const Offset step = along * (outer / std::hypot(along.x, along.y));
      canvas.drawLine(middle + step, end - step, line);
    }
    for (const Offset& centre : {top, middle, bottom}) {
      if (filled_) {
        canvas.drawCircle(centre, outer, engine::Paint::fill(color_));
      } else {
        canvas.drawCircle(centre, outer - stroke / 2, line);
      }
    }
  }

  bool shouldRepaint(const CustomPainter& old) const override {
    const auto& before = static_cast<const ShareGlyphPainter&>(old);
    return before.color_ != color_ || before.filled_ != filled_;
  }

 private:
  Color color_;
  bool filled_;
};

// The share glyph in the IconTheme's colour, `size` square.
struct ShareGlyph : StatelessView {
  double size = 24;
  bool filled = false;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color color = IconTheme::of(context).color.value_or(Color(0xFF000000));
    return CustomPaint{.painter = std::make_shared<ShareGlyphPainter>(color, filled), .size = {size, size}};
  }
};

// --- the bar ----------------------------------------------------------------------

class QuibActionsWidgetState final : public ViewState<QuibActionsWidget> {
 public:
  void initState() override {
    const Value& given = view().quib;
    quib_ = given.isMap() ? given.shallowCopy() : Value::map();
    const Value actions = ensureMap(quib_, "actions");
    for (const char* key : {"liked", "bookmarked", "shared"}) defaultTo(actions, key, false);
    const Value stats = ensureMap(quib_, "stats");
    for (const char* key : {"likes", "comments", "bookmarks", "shares"}) defaultTo(stats, key, 0);
  }

  ViewRef build(BuildContext& context) override {
    const Size window = MediaQuery::sizeOf(context);
    button_ = std::clamp(0.1 * std::min(window.width, window.height), kMinButton, kMaxButton);
    scale_ = button_ / 40;
    const bool vertical = view().axis == Axis::vertical;
    const bool own = isOwnQuib(context);

    std::vector<ViewRef> items = {counted(QuibActionType::like), comments()};
    if (vertical && window.height < kCompactColumnBelow) {
      items.push_back(uncounted("more", moreButton(context, own)));
    } else {
      items.push_back(counted(QuibActionType::bookmark));
      items.push_back(counted(QuibActionType::share));
      if (!own) items.push_back(uncounted("report", reportButton(context)));
    }

    if (!vertical) {
      // Less room shrinks the row as a whole, as the column below.
      return FittedBox{
          .fit = BoxFit::scaleDown,
          .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = kRowGap, .children = std::move(items)}};
    }
    return LayoutBuilder{
        .builder = [items = std::move(items)](BuildContext&, const BoxConstraints& offered) -> ViewRef {
          const double least = offered.hasBoundedHeight() ? offered.maxHeight : 0;
          return FittedBox{.fit = BoxFit::scaleDown,
                           .child = ConstrainedBox{.constraints = BoxConstraints{.minHeight = least},
                                                   .child = Column{.mainAxisAlignment = MainAxisAlignment::spaceEvenly,
                                                                   .mainAxisSize = MainAxisSize::min,
                                                                   .spacing = kColumnGap,
                                                                   .children = items}}};
        }};
  }

 private:
  std::string quibId() const { return engine::textOrEmpty(quib_["id"]); }
  double scaledIconSize() const { return 20 * scale_; }

  // Signed in, and the author's user name, as text, is the viewer's. The
  // bar rebuilds when the session changes: the report button follows.
  bool isOwnQuib(BuildContext& context) const {
    const AuthState& auth = watch<AuthState>(context);
    const Value& username = quib_["user"]["username"];
    if (!auth.isLoggedIn() || username.isNull() || !auth.userName()) return false;
    return username.toText() == *auth.userName();
  }

  // A button over its count, or over an empty line of the count's size so
  // that every item lines up.
  ViewRef item(ViewRef button, const std::string& count, Key countKey) const {
    return Column{
        .mainAxisSize = MainAxisSize::min,
        .spacing = 4 * scale_,
        .children = {std::move(button), Text{.text = count,
                                             .style = {.fontSize = 13 * scale_, .fontWeight = FontWeight::w600},
                                             .textAlign = TextAlign::center,
                                             .maxLines = 1,
                                             .key = std::move(countKey)}}};
  }

  // The report and "more" buttons: no count, the line kept empty.
  ViewRef uncounted(std::string_view element, ViewRef button) const {
    return item(std::move(button), "", probeKey("actions." + std::string(element) + "_count", quibId()));
  }

  // Like, bookmark or share with its count.
  ViewRef counted(QuibActionType type) {
    const std::string name(nameOf(type));
    const bool active = engine::isTrue(quib_["actions"][flagKeyOf(type)]);
    const Public open = type == QuibActionType::share ? Public::yes : Public::no;
    std::function<void()> onPressed = [this, type, open] { engine::unawaited(handleAction(type, open)); };
    const double iconSize = scaledIconSize();
    ViewRef glyph = type == QuibActionType::share ? ViewRef(ShareGlyph{.size = iconSize, .filled = active})
                                                  : ViewRef(Icon{.icon = glyphOf(type, active), .size = iconSize});
    // Liked and saved read as checked; a share is an action only.
    SemanticsProperties semantics{.label = labelOf(type)};
    if (type != QuibActionType::share) semantics.checked = active;
    ViewRef button;
    if (active) {
      button = GlassControlButton{.onPressed = std::move(onPressed),
                                  .size = button_,
                                  .active = true,
                                  .child = std::move(glyph),
                                  .semantics = std::move(semantics),
                                  .key = probeKey("actions." + name, quibId())};
    } else if (type == QuibActionType::share) {
      // The glyph is painted, so the button takes it as a child; this
      // control looks and acts as the round icon button does.
      button = GlassControlButton{.onPressed = std::move(onPressed),
                                  .size = button_,
                                  .child = std::move(glyph),
                                  .semantics = std::move(semantics),
                                  .key = probeKey("actions." + name, quibId())};
    } else {
      button = GlassIconButton{.icon = glyphOf(type, false),
                               .onPressed = std::move(onPressed),
                               .size = button_,
                               .iconSize = iconSize,
                               .semantics = std::move(semantics),
                               .key = probeKey("actions." + name, quibId())};
    }
    return item(std::move(button), formatNumber(engine::intOr(quib_["stats"][countKeyOf(type)])),
                probeKey("actions." + name + "_count", quibId()));
  }

  // The button's name: what the icon stands for, as the interface words it
  // elsewhere (the activity tabs' "Likes", the menu's "Save" and "Share").
  std::string labelOf(QuibActionType type) const {
    const S& s = S::of(context());
    if (type == QuibActionType::like) return s.activity_likes();
    if (type == QuibActionType::bookmark) return s.save();
    return s.share_sheet_title();
  }

  static const IconData& glyphOf(QuibActionType type, bool active) {
    if (type == QuibActionType::bookmark) return active ? AppIcons::bookmark : AppIcons::bookmark_border;
    return active ? AppIcons::favorite : AppIcons::favorite_border;
  }

  ViewRef comments() {
    return item(GlassIconButton{.icon = AppIcons::chat_bubble_outline,
                                .onPressed = [this] { engine::unawaited(showCommentsModal(context(), quibId())); },
                                .size = button_,
                                .iconSize = scaledIconSize(),
                                .semantics = {.label = S::of(context()).comments()},
                                .key = probeKey("actions.comments", quibId())},
                formatNumber(engine::intOr(quib_["stats"]["comments"])), probeKey("actions.comments_count", quibId()));
  }

  ViewRef reportButton(BuildContext& context) {
    return GlassIconButton{.icon = AppIcons::outlined_flag,
                           .onPressed = [this] { report(); },
                           .size = button_,
                           .iconSize = scaledIconSize(),
                           .tooltip = S::of(context).report(),
                           .key = probeKey("actions.report", quibId())};
  }

  ViewRef moreButton(BuildContext& context, bool own) {
    const S& s = S::of(context);
    const bool saved = engine::isTrue(quib_["actions"]["bookmarked"]);
    std::vector<AppMenuAction> actions = {
        {.label = saved ? s.unsave() : s.save(),
         .icon = saved ? AppIcons::bookmark : AppIcons::bookmark_border,
         .onTap = [this] { engine::unawaited(handleAction(QuibActionType::bookmark, Public::no)); }},
        {.label = s.share_sheet_title(),
         .icon = AppIcons::share,
         .onTap = [this] { engine::unawaited(handleAction(QuibActionType::share, Public::yes)); }},
    };
    if (!own) {
      actions.push_back(
          {.label = s.report(), .icon = AppIcons::outlined_flag, .onTap = [this] { report(); }, .destructive = true});
    }
    const double size = button_;
    const double iconSize = scaledIconSize();
    const std::string id = quibId();
    return AppContextMenu{.actions = std::move(actions),
                          .triggerBuilder = [size, iconSize, id, more = s.create_extras()](
                                                BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                            return GlassIconButton{.icon = AppIcons::more_horiz,
                                                   .onPressed = toggle,
                                                   .size = size,
                                                   .iconSize = iconSize,
                                                   .semantics = {.label = more},
                                                   .key = probeKey("actions.more", id)};
                          },
                          .width = kMenuWidth};
  }

  void report() { engine::unawaited(showReportSheet(context(), quibId(), "quib")); }

  engine::Future<void> handleAction(QuibActionType type, Public open) {
    if (open == Public::no && !read<AuthState>(context()).isLoggedIn()) {
      engine::unawaited(showLoginModal(context()));
      co_return;
    }
    // One request per action at a time: a second tap while the first one's
    // request (or its share sheet) is out does nothing.
    auto hold = busy_.tryHold(std::string(nameOf(type)));
    if (!hold) co_return;
    if (type == QuibActionType::share) {
      auto closing = showShareQuibSheet(context(), quib_);
      const std::optional<bool> shared = co_await whileMounted(std::move(closing));
      // Only a share the system dialog reported as done is counted.
      if (shared != true) co_return;
    }
    auto sent = QuibActionsApi(read<ApiHandler>(context())).action(quibId(), std::string(nameOf(type)));
    bool done = false;
    try {
      const Value reply = co_await whileMounted(std::move(sent));
      done = engine::isTrue(reply["success"]);
    } catch (...) {  // a failed request is told to the user below, as a refusal is
    }
    if (!done) {
      engine::unawaited(showAlert(context(), AppIcons::error_outline, S::of(context()).error_occurred()));
      co_return;
    }
    setState([&] { flip(type); });
  }

  // The flag turns over; an integer count follows it by one.
  void flip(QuibActionType type) {
    const Value& actions = quib_["actions"];
    const Value& stats = quib_["stats"];
    const std::string flag = flagKeyOf(type);
    const std::string count = countKeyOf(type);
    const bool was = engine::isTrue(actions[flag]);
    actions.set(flag, !was);
    if (stats[count].isInt()) stats.set(count, static_cast<long long>(stats[count].asInt() + (was ? -1 : 1)));
  }

  // The bar's copy of the record (see the header).
  Value quib_;
  BusyGuard busy_;
  // The button's diameter and its scale against 40, for the window shown.
  double button_ = 40;
  double scale_ = 1;
};

}  // namespace

std::shared_ptr<ViewStateBase> QuibActionsWidget::createState() const {
  return std::make_shared<QuibActionsWidgetState>();
}

std::string_view nameOf(QuibActionType type) {
  switch (type) {
    case QuibActionType::like:
      return "like";
    case QuibActionType::bookmark:
      return "bookmark";
    case QuibActionType::share:
      return "share";
  }
  return "like";
}

std::string formatNumber(std::int64_t count) {
  if (count < 1000) return std::to_string(count);
  const bool millions = count >= 1'000'000;
  const double quotient = static_cast<double>(count) / (millions ? 1e6 : 1e3);
  const char* suffix = millions ? "M" : "K";
  if (quotient == std::trunc(quotient)) return std::to_string(static_cast<std::int64_t>(quotient)) + suffix;
  // Tenths from the double's exact value, m · 2^-k with a 53-bit m: the
  // remainder of 10·m against 2^k tells a tie, which printf would round
  // to even.
  int exponent = 0;
  const double fraction = std::frexp(quotient, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // > 0: the quotient has a fractional part
  const std::uint64_t scaled = mantissa * 10;
  std::uint64_t tenths = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  if (rest >= (std::uint64_t{1} << (shift - 1))) ++tenths;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix;
}

}  // namespace quibs
