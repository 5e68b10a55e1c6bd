/*
 * Builds one comment row from a comment record and works out the author's picture address and
 * initial. namesOf, commentAvatarUrl and commentAvatarInitial read the author map. The private
 * Avatar, ActionText, CommentAction and LikeButton views each draw one part of the row.
 * CommentThumbnail::build places these parts and hands each tap to the callback it was given,
 * except reporting, which it opens itself. Picture addresses pass through schemeOf and
 * ownAvatarAddress, which let only http(s) addresses and paths through to parseMediaUri.
 */
#include "comments/comment_thumbnail.h"

#include <cmath>
#include <vector>

#include "engine/platform/text_case.h"
#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "report/report.h"
#include "services/audio/media_uri.h"
#include "services/l10n/s.h"
#include "services/settings/app_config.h"
#include "services/utils/relative_time.h"
#include "services/utils/text.h"
#include "services/utils/username.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/core/provider.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_value.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The liked heart and count, the same in both themes.
constexpr Color kLikedRed{0xFFFF3B57};
// A comment whose author is unknown (a fixed text, not translated).
constexpr const char* kAnonymous = "Anonymous";

// The text of `value` when it is not blank.
std::optional<std::string> nonBlankText(const Value& value) {
  auto text = engine::optionalText(value);
  // A text made only of blanks also gives none, so namesOf and the initial fall through to the
  // next name.
  if (!text || engine::isBlank(*text)) return std::nullopt;
  return text;
}

// The scheme of an address ("https" of "https://…"), or none for a path.
std::optional<std::string> schemeOf(const std::string& address) {
  const auto colon = address.find(':');
  // No colon, or a colon in first place, means there is no scheme, and the whole text is taken as
  // a path.
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const auto slash = address.find_first_of("/?#");
  if (slash != std::string::npos && slash < colon) return std::nullopt;  // a colon further on, in a path
  // A scheme must start with a letter, followed by letters, digits, '+', '-' or '.'. So
  // "C:\pic.png" gives "c", which ownAvatarAddress then refuses, while "1x:y" gives none and is
  // read as a path.
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = address[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return std::nullopt;
  }
  std::string scheme = address.substr(0, colon);
  // The scheme is lower-cased so that "HTTPS" compares equal to "https" in ownAvatarAddress.
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return scheme;
}

// The author's own picture address, checked: http(s) as given, a path on
// the API base address, nothing else.
std::optional<std::string> ownAvatarAddress(const AppConfig& config, const std::string& given) {
  const auto scheme = schemeOf(given);
  std::string address;
  if (!scheme) {
    // The path is appended to the base exactly as it stands, with nothing added or removed between
    // them.
    address = config.apiBaseUrl() + given;
  } else if (*scheme == "http" || *scheme == "https") {
    // "https:" alone or "https:/x" names no host: nothing to load.
    if (given.compare(scheme->size(), 3, "://") != 0 || given.size() == scheme->size() + 3) return std::nullopt;
    address = given;
  } else {
    return std::nullopt;
  }
  try {
    return parseMediaUri(address);
  } catch (const std::exception&) {
    return std::nullopt;  // not an address at all: the initial shows instead
  }
}

struct Names {
  // The display name, else the user name, else kAnonymous.
  std::string shown;
  // "@name" when the author has a user name other than the shown name.
  std::string handle;
};

Names namesOf(const Value& author) {
  const auto display = nonBlankText(author["display_name"]);
  const auto user = nonBlankText(author["username"]);
  // For example, display "Ann" with user "ann" shows "Ann" with a handle. User "bob" alone shows
  // "bob" with no handle, because the names are equal. With neither name, "Anonymous" shows with
  // no handle.
  Names names{.shown = display.value_or(user.value_or(kAnonymous)), .handle = {}};
  // The comparison is exact and case-sensitive, and the handle is built by atUsername from the raw
  // `username` value.
  if (user && *user != names.shown) names.handle = atUsername(author["username"]);
  return names;
}

// The author's picture in a circle, or their initial.
struct Avatar : StatelessView {
  Value author;
  // 18 is the top-level size; CommentThumbnail passes 15 for answers.
  double radius = 18;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // A radius of 18 gives a 36 px square, and the initial's font is 0.9 × 18 = 16.2 px.
    const double side = 2 * radius;
    const ViewRef initial =
        Center{.child = Text{.text = commentAvatarInitial(author),
                             .style = {.color = ink, .fontSize = 0.9 * radius, .fontWeight = FontWeight::w700},
                             .maxLines = 1}};
    ViewRef face = initial;
    if (const auto url = commentAvatarUrl(read<AppConfig>(context), author)) {
      // The picture is decoded at the width it will occupy on screen, for example ceil(36 × 2.625)
      // = ceil(94.5) = 95 device pixels.
      const int pixels = static_cast<int>(std::ceil(side * MediaQuery::of(context).devicePixelRatio));
      // The initial stands in while the picture loads and when it fails.
      face = Image{.source = engine::ImageSource::network(*url),
                   .width = side,
                   .height = side,
                   .fit = BoxFit::cover,
                   .cacheWidth = pixels,
                   .loadingBuilder = [initial](BuildContext&) { return ViewRef(initial); },
                   .errorBuilder = [initial](BuildContext&, const std::exception_ptr&) { return ViewRef(initial); }};
    }
    // ClipOval rounds whichever face is shown. The faint ink fill shows behind the initial and
    // through any transparent part of the picture.
    return SizedBox{.width = side,
                    .height = side,
                    .child = ClipOval{.child = DecoratedBox{.decoration = {.color = ink.withOpacity(0.1)},
                                                            .child = std::move(face)}}};
  }
};

// The Reply button: a short text action.
struct ActionText : StatelessView {
  std::string label;
  std::function<void()> onTap;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // A disabled-looking button results when `onTap` is empty, since the callback is passed
    // through unchanged.
    return TextButton{.onPressed = onTap,
                      .foregroundColor = ink.withOpacity(0.6),
                      .borderRadius = BorderRadius::circular(6),
                      .padding = EdgeInsets::symmetric(6, 2),
                      .minHeight = 24,
                      .child = Text{.text = label, .style = {.fontSize = 12.5, .fontWeight = FontWeight::w600}}};
  }
};

// The owner's delete button or the report button: a small icon with a
// tooltip.
struct CommentAction : StatelessView {
  IconData icon;
  std::string tooltip;
  std::function<void()> onTap;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // The tooltip carries the action's name, because the button shows only an icon.
    return Tooltip{.message = tooltip,
                   .child = TextButton{.onPressed = onTap,
                                       .foregroundColor = ink.withOpacity(0.45),
                                       .borderRadius = BorderRadius::circular(6),
                                       .padding = EdgeInsets::all(4),
                                       .minHeight = 24,
                                       .child = Icon{.icon = icon, .size = 16}}};
  }
};

// A heart above the like count.
struct LikeButton : StatelessView {
  bool liked = false;
  std::int64_t likes = 0;
  std::function<void()> onTap;
  Key key;

  ViewRef build(BuildContext& context) const {
    const Color ink = Theme::of(context).colorScheme.secondary;
    // Both colours switch together, so a liked comment has a red heart and a red count.
    const Color heart = liked ? kLikedRed : ink.withOpacity(0.7);
    const Color count = liked ? kLikedRed : ink.withOpacity(0.55);
    // The minimum width of 32 px keeps the button the same width whether or not a count shows
    // under the heart.
    return TextButton{
        .onPressed = onTap,
        .foregroundColor = heart,
        .borderRadius = BorderRadius::circular(8),
        .padding = EdgeInsets::symmetric(4, 2),
        .minHeight = 36,
        .child = ConstrainedBox{
            .constraints = {.minWidth = 32},
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .children = {
                    Icon{.icon = liked ? AppIcons::favorite : AppIcons::favorite_border, .size = 18, .color = heart},
                    likes > 0
                        ? ViewRef(Text{.text = std::to_string(likes),
                                       .style = {.color = count, .fontSize = 11.5, .fontWeight = FontWeight::w600},
                                       .maxLines = 1})
                        : ViewRef()}}}};
  }
};

}  // namespace

// The author map's `avatar` may be a text or a flag, and it is tested in that order.
std::optional<std::string> commentAvatarUrl(const AppConfig& config, const Value& author) {
  const Value& avatar = author["avatar"];
  if (avatar.isString()) {
    // A non-blank text decides on its own. When ownAvatarAddress refuses it, there is no fallback
    // to avatarUrlFor.
    if (!engine::isBlank(avatar.asString())) return ownAvatarAddress(config, avatar.asString());
  }
  const std::string id = engine::textOrEmpty(author["id"]);
  // Only an `avatar` that isTrue accepts reaches avatarUrlFor, and only with an id that reads as
  // non-empty. A blank text lands here as well.
  if (engine::isTrue(avatar) && !id.empty()) return config.avatarUrlFor(author["id"]);
  return std::nullopt;
}

std::string commentAvatarInitial(const Value& author) {
  const auto name = nonBlankText(author["display_name"]);
  const auto user = nonBlankText(author["username"]);
  // A display name of only blanks was already dropped by nonBlankText, so "  ann " as the user
  // name alone still trims to "ann" and gives "A".
  const std::string trimmed = trimWhitespace(name ? *name : user.value_or(""));
  if (trimmed.empty()) return "?";
  return engine::toUpperCase(firstCharacters(trimmed, 1));
}

ViewRef CommentThumbnail::build(BuildContext& context) const {
  const S& s = S::of(context);
  const Color ink = Theme::of(context).colorScheme.secondary;
  const Value& author = comment["author"];
  // The id keys every probe key of the row and the report; it is empty when the record has none.
  const std::string id = engine::textOrEmpty(comment["id"]);
  const Names names = namesOf(author);
  // An empty age leaves out the "· age" part of the name line.
  const std::string age = relativeTime(context, engine::optionalText(comment["created_at"]));
  const bool own = engine::isTrue(comment["is_owner"]);

  const TextStyle quiet{.color = ink.withOpacity(0.45), .fontSize = 12};
  // The names take their direction from their own text, so a right-to-left name lays out on its
  // own terms; the age follows the surrounding direction.
  std::vector<ViewRef> nameLine = {Text{.text = names.shown,
                                        .style = {.color = ink, .fontSize = 13.5, .fontWeight = FontWeight::w700},
                                        .directionFromContent = true}};
  if (!names.handle.empty()) {
    nameLine.push_back(Text{.text = names.handle, .style = quiet, .directionFromContent = true});
  }
  if (!age.empty()) nameLine.push_back(Text{.text = "· " + age, .style = quiet});

  ViewRef ownerOrReport;
  // `is_owner` chooses between delete and report, so a row never offers both.
  if (own) {
    ownerOrReport = CommentAction{.icon = AppIcons::delete_outline,
                                  .tooltip = s.delete_(),
                                  .onTap = onDelete,
                                  .key = probeKey("comment.delete", id)};
  } else {
    // The row reports by itself; its context is there while it can be tapped.
    ownerOrReport =
        CommentAction{.icon = AppIcons::outlined_flag,
                      .tooltip = s.report(),
                      .onTap = [&context, id] { engine::unawaited(showReportSheet(context, id, "comment")); },
                      .key = probeKey("comment.report", id)};
  }

  const double radius = isReply ? 15 : 18;
  const double vertical = isReply ? 6 : 8;
  // The like count is clamped with std::max, so a count below zero from the service shows as no
  // number rather than a negative one.
  return Padding{
      .padding = EdgeInsets::symmetric(0, vertical),
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                   .children =
                       {
                           Avatar{.author = author, .radius = radius, .key = probeKey("comment.avatar", id)},
                           SizedBox{.width = 12},
                           Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                    .crossAxisAlignment = CrossAxisAlignment::start,
                                                    .children =
                                                        {
                                                            Wrap{.spacing = 6,
                                                                 .runSpacing = 2,
                                                                 .crossAxisAlignment = WrapCrossAlignment::center,
                                                                 .children = std::move(nameLine)},
                                                            SizedBox{.height = 3},
                                                            Text{.text = engine::textOrEmpty(comment["text"]),
                                                                 .style = {.color = ink, .fontSize = 14, .height = 1.32},
                                                                 .directionFromContent = true},
                                                            SizedBox{.height = 6},
                                                            Row{.children = {ActionText{.label = s.reply(), .onTap = onReply, .key = probeKey("comment.reply", id)},
                                                                             Spacer{}, std::move(ownerOrReport)}},
                                                        }}},
                           SizedBox{.width = 8},
                           LikeButton{.liked = engine::isTrue(comment["actions"]["liked"]),
                                      .likes = std::max<std::int64_t>(0, engine::intOr(comment["stats"]["likes"])),
                                      .onTap = onLike,
                                      .key = probeKey("comment.like", id)},
                       }},
      .key = probeKey("comment.row", id)};
}

}  // namespace quibs
