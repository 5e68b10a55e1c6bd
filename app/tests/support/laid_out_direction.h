// laidOutDirection(tester, finder): the direction the first line of the
// text `finder` finds (a Text) is laid out in, as the user sees it (a text
// in its own direction, or the screen's).
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/testing/view_tester.h"

namespace quibs::testing {

inline engine::TextDirection laidOutDirection(const toolkit::ViewTester& tester, const toolkit::Finder& finder) {
  const auto& box = static_cast<const toolkit::RenderParagraph&>(tester.renderBoxOf(finder));
  return box.paragraph().lineMetrics().at(0).direction;
}

}  // namespace quibs::testing
