// ProfileEditBody: the page of "/profile/edit", on which the signed-in user
// edits their own profile: avatar, user name, display name, description,
// website, interests, preferred content languages and which kinds of
// activity others see on the profile.
//
//   ProfileEditBody{}
//
// - Loads the signed-in user's record (ProfileApi::getProfile) once and fills
//   the form from it once; the user-name field gets the session's name.
// - The form opens only on a loaded record. A failed request or an empty
//   record (a refusal, no session name) shows the failed state with Retry
//   and no form, so nothing can be saved over the profile from it; so does
//   a record whose display name, description or website is not text, with
//   that failure's text as the message.
// - The avatar: a tap opens the system's image picker; the chosen picture
//   shows in the circle at once (cancelling, or a file that cannot be read,
//   changes nothing) and goes with the save as the file `avatar`
//   ("avatar.jpg"), its bytes as they are.
// - Save sends everything in one User/Patch (a multipart form when a
//   picture was picked); while it runs the button is busy. Accepted: with
//   a new picture every address of the user's picture changes
//   (the run's AppConfig::bumpAvatarVersion); the session takes the user name the
//   service answered it stored (trimmed, without "@"; none answered: the
//   session keeps its name); the page goes (replacing itself) to "/" + that
//   name (none: the field's text) with `refresh` true, and "Profile
//   updated successfully" shows. Refused or failed: the page stays as it
//   was, no message.
// - Interests: chips of the chosen tags (at most 10) followed by the tags
//   found for the search field's text, asked for 350 ms after the last
//   change. Languages: a chip per chosen code (tap removes it) and "Add
//   language", which opens the content-languages sheet.
#pragma once

#include <memory>

#include "toolkit/core/view.h"

namespace quibs {

struct ProfileEditBody : toolkit::StatefulView {
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
