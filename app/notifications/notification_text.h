// How a notification reads: the sentence for its kind, the heading above it
// and which picture its row shows. The notifications list and the in-app
// banner both word notifications through here, so one reads the same in
// both places.
//
//   const NotificationText text = notificationText(S::of(context), record);
//   Text{.text = text.heading}; Text{.text = text.sentence};
//   if (text.picture == NotificationPicture::artwork) ... // the quib's cover
//
// `notification` is a NotificationRecord map: `type`, `extra` (a reason
// code), `source` (the sender's user record) and `quib` (with its `title`)
// are read; a missing member counts as empty. `messages` is the message
// accessor object to word it with: a view's S::of, or S::current() where
// there is no view. Never fails.
#pragma once

#include <string>

#include "engine/value/value.h"

namespace quibs {

class S;

// The row's picture.
enum class NotificationPicture {
  // The sender's avatar (a bell when there is no sender or no avatar).
  avatar,
  // The quib's cover: moderation notices about a quib with a title.
  artwork,
};

struct NotificationText {
  std::string sentence;
  NotificationPicture picture = NotificationPicture::avatar;
  // The quib's title beside its artwork, else the sender's name: the
  // display name when the record has one (even empty), else "@user name",
  // else the product name "Quibs".
  std::string heading;

  friend bool operator==(const NotificationText&, const NotificationText&) = default;
};

// The localized sentence for the notification's `type`. Kinds with a reason
// insert the localized reason for `extra` (empty when `extra` is empty, so
// the text ends after "…: "). An unknown or empty `type` reads as the
// `type` text itself.
[[nodiscard]] std::string describeNotification(const S& messages, const engine::Value& notification);

// The sentence, the picture and the heading. With the avatar picture and a
// titled quib the sentence ends with " — «<title>»".
[[nodiscard]] NotificationText notificationText(const S& messages, const engine::Value& notification);

}  // namespace quibs
