// UserAvatar: a user's picture in a circle, as the lists of people show it.
//
//   UserAvatar{.user = record, .radius = 22}
//
// A circle of `radius`: a picture just picked (`picture`, not saved yet)
// when given, else the picture at the run's AppConfig::avatarUrlFor(user.id) when the
// user's `avatar` is true, both cover-fitted; else a person glyph
// (`glyphSize`, default `radius` px, the ink at 0.6) on the ink at 0.08.
// The glyph also stands while the picture loads and when it fails. Keeps
// no state.
#pragma once

#include <optional>

#include "engine/value/value.h"
#include "services/utils/file_bytes.h"
#include "toolkit/core/view.h"

namespace quibs {

struct UserAvatar : toolkit::StatelessView {
  // The user record (`id`, `avatar`).
  engine::Value user;
  double radius = 22;
  // A picture's bytes, shown in place of the user's saved one.
  FileBytes picture;
  std::optional<double> glyphSize;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
