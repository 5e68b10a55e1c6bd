// AuthorRow: the author line of the player page for a quib record: the
// author's pill with the follow button (ProfileLink) and, for a quib its
// author marked as made with generative AI, the "AI" chip that explains it.
//
//   AuthorRow{.post = quib}
//
// From the record (`post`, the map shared with the pager, edited in place):
// - name: user.display_name when present (even empty), else user.username,
//   else empty; count: user.followers_count when it is a whole number,
//   else 0; avatar: the user's picture address when user.avatar is true;
//   a tap on the pill opens "/" + user.username.
// - the follow button is hidden on the viewer's own quib (signed in and
//   user.username is the signed-in user's name); signed out it shows on
//   every quib and opens the sign-in sheet.
// - following: user.followed exactly true. A press sends User/Follow (a
//   toggle) for user.id (nothing without an id); while it runs the button
//   takes no presses. The reply writes user.followed (its `following`) and,
//   when its followers_count reads as a whole number, user.followers_count;
//   no reply (a failure) changes nothing and shows nothing. A reply that
//   arrives after the row left the screen is dropped.
// - ai_generated exactly true: the row is the pill (which shrinks first), a
//   gap of 8 and the chip, as narrow as they allow; a tap on the chip opens
//   the explanation in the app's modal.
#pragma once

#include <memory>
#include <string>

#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace quibs {

struct AuthorRow : toolkit::StatefulView {
  // The quib record (QuibRecord), shared.
  engine::Value post;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// The explanation the "AI" chip opens, as the modal shows it: the AI mark,
// the label and the disclaimer, centred, and a "Got it" button that closes
// it.
[[nodiscard]] toolkit::ViewRef aiGeneratedInfoSheet();

}  // namespace quibs
