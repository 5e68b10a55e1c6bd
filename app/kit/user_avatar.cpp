/*
 * Chooses the avatar's face in order: bytes just picked, then the saved picture from the config's
 * URL when the record's `avatar` is true, else a person glyph. The face is clipped to a circle
 * whose side is twice the radius, and the glyph also stands in while the picture loads or fails.
 */
#include "kit/user_avatar.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/value/readers.h"
#include "kit/theme/app_icons.h"
#include "services/settings/app_config.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

ViewRef UserAvatar::build(BuildContext& context) const {
  const Color ink = Theme::of(context).colorScheme.secondary;
  const double side = 2 * radius;
  // One builder serves as the fallback face, the loading view and the error view. Its fill and
  // glyph scale the ink's own opacity: ink at 1.0 gives a fill at 0.08 and a glyph at 0.6, and ink
  // at 0.5 gives 0.04 and 0.3.
  auto glyph = [ink, size = glyphSize.value_or(radius)](BuildContext&) -> ViewRef {
    return DecoratedBox{
        .decoration = {.color = ink.withOpacity(ink.opacity() * 0.08)},
        .child = Center{
            .child = Icon{.icon = AppIcons::person, .size = size, .color = ink.withOpacity(ink.opacity() * 0.6)}}};
  };
  std::optional<engine::ImageSource> source;
  // Picked bytes win even when the record's `avatar` is true.
  if (picture) {
    source = engine::ImageSource::memory(picture);
  } else if (engine::isTrue(user["avatar"])) {
    source = engine::ImageSource::network(read<AppConfig>(context).avatarUrlFor(user["id"]));
  }
  ViewRef face = Builder{.builder = glyph};
  if (source) {
    face = Image{.source = std::move(*source),
                 .width = side,
                 .height = side,
                 .fit = BoxFit::cover,
                 .cacheWidth = 2 * static_cast<int>(side),
                 .loadingBuilder = glyph,
                 .errorBuilder = [glyph](BuildContext& context, std::exception_ptr) { return glyph(context); }};
  }
  return SizedBox{.width = side, .height = side, .child = ClipOval{.child = std::move(face)}};
}

}  // namespace quibs
