// toolkit::announce: has assistive technology read `text` out now, in the
// direction of the text around `context` (a notice that comes and goes:
// an alert, a banner). Nothing happens while semantics are off.
//
//   announce(context, s.saved());
#pragma once

#include <string>

#include "engine/embedder/semantics.h"

namespace toolkit {

class BuildContext;

void announce(const BuildContext& context, std::string text,
              engine::AnnouncementPriority priority = engine::AnnouncementPriority::polite);

}  // namespace toolkit
