/*
 * Sends a spoken announcement through the view binding, in the text direction of the nearest
 * Directionality above the context, or left-to-right when there is none.
 */
#include "toolkit/semantics/announce.h"

#include "toolkit/core/view_binding.h"
#include "toolkit/layout/directionality.h"

namespace toolkit {

void announce(const BuildContext& context, std::string text, engine::AnnouncementPriority priority) {
  const Directionality* around = context.find<Directionality>();
  ViewBinding::of(context).announce(std::move(text), around ? around->textDirection : TextDirection::ltr, priority);
}

}  // namespace toolkit
