// The pieces the stations feature's cards and pages share.
//
// - ThumbnailCard: the look of a card in the lists (the quib and the station
//   card): the page's surface with the corners AppStyle::borderL and the
//   card shadow, 12 of inner margin, the whole card answering a tap.
// - cardLines: a card's title (one line, bold) and, when there is one, the
//   line under it, each cut with an ellipsis.
// - GlassPill: a glass pill with a glyph and a label (the stations list's
//   "New Station", the station page's Subscribed and the owner's Edit).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct ThumbnailCard : toolkit::StatelessView {
  std::function<void()> onTap;
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct CardLines {
  std::string title;
  std::string second;
  int secondMaxLines = 1;
  // A user's own words (a description) read in their own direction.
  bool secondIsUserText = false;
  toolkit::Key titleKey;
  toolkit::Key secondKey;
};
[[nodiscard]] std::vector<toolkit::ViewRef> cardLines(toolkit::BuildContext& context, const CardLines& lines);

struct GlassPill : toolkit::StatelessView {
  toolkit::IconData icon;
  std::string label;
  std::function<void()> onTap;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
