/*
 * A render box whose semantics come from stored properties and flags: update replaces both and
 * marks semantics dirty, and describeSemantics copies them into the configuration.
 */
#include "toolkit/semantics/render_semantics.h"

#include <utility>

#include "toolkit/semantics/semantics_configuration.h"

namespace toolkit {

RenderSemantics::RenderSemantics(SemanticsProperties properties, SemanticsFlags flags)
    : properties_(std::move(properties)), flags_(flags) {}

void RenderSemantics::update(SemanticsProperties properties, SemanticsFlags flags) {
  properties_ = std::move(properties);
  flags_ = flags;
  // Without this mark, the next semantics pass would keep the old values.
  markNeedsSemantics();
}

void RenderSemantics::describeSemantics(SemanticsConfiguration& config) const {
  config.properties = properties_;
  config.isContainer = flags_.container;
  config.mergesDescendants = flags_.mergeDescendants;
  config.excludesDescendants = flags_.excludeDescendants;
  config.blocksEarlierNodes = flags_.blockEarlier;
}

}  // namespace toolkit
