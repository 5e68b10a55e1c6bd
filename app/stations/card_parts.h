// The pieces the stations feature's cards and pages share.
//
// - ThumbnailCard: the look of a card in the lists (the quib and the station
//   card): the page's surface with the corners AppStyle::borderL and the
//   card shadow, 12 of inner margin, the whole card answering a tap.
// - GlassPill: a glass pill with a glyph and a label (the stations list's
//   "New Station", the station page's Subscribed and the owner's Edit).
#pragma once

#include <functional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct ThumbnailCard : toolkit::StatelessView {
  std::function<void()> onTap;
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct GlassPill : toolkit::StatelessView {
  toolkit::IconData icon;
  std::string label;
  std::function<void()> onTap;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
