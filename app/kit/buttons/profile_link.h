// ProfileLink: the author pill of a quib (avatar, name, follower count) with
// the follow button beside it.
//
//   ProfileLink{.name = quib.authorName, .followersCount = quib.authorFollowers,
//               .avatarUrl = quib.authorAvatar, .onTap = [this] { openAuthor(); },
//               .hideFollow = isMine, .following = following_, .onFollow = [this] { toggleFollow(); }}
//
// A row only as wide as its content, centred in the width it is given:
// - the pill (it shrinks first when room is short): a box with corners 20
//   filled with AppStyle::chipFill, at least 32 high, a press ripple; a tap
//   runs onTap. Inside: the avatar in a circle of radius 9 (a person glyph
//   of 18 px in the ink colour without an address, while loading and when
//   it fails), the name in the ink colour, 13 px weight 600, one line with
//   an ellipsis, in the direction of its own letters, then the follower count as a plain decimal number (12345,
//   never grouped or shortened), 11 px, in the muted colour;
// - unless hideFollow: the follow button, 32 × 32, corners 20, chipFill, a
//   press ripple; a tap runs onFollow. Its 16 px ink glyph: a filled person
//   with a tick while `following`, else an outlined person with a plus.
// Both are focusable (Tab); Enter or Space press them. Keeps no state.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/view.h"

namespace quibs {

struct ProfileLink : toolkit::StatelessView {
  std::string name;
  int followersCount = 0;
  // Empty or none: the person glyph.
  std::optional<std::string> avatarUrl;
  // Opens the author's profile.
  std::function<void()> onTap;
  // No follow button (the viewer is the author).
  bool hideFollow = false;
  // The viewer follows the author.
  bool following = false;
  std::function<void()> onFollow;
  // The follow button's name for assistive technology; it reads as
  // checked while the viewer follows.
  std::string followLabel;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
