// The pieces the profile page is drawn with, each keeping no state.
//
// - ProfileMetrics: the sizes of the two header layouts; the compact one
//   below 600 px of window width.
// - RoundIconButton: a round 40 px button (the edit or follow button under
//   the avatar, the more, share and link buttons); `inverted` fills it with
//   the ink (a followed user).
// - ProfileStat: a count in full digits over its one-line label; with
//   `onTap` an ink area with rounded corners.
// - ProfileTab: one tab of the tab row, a label or an icon, filled with the
//   ink when selected.
// - ActivityHeader: an activity row's badge and the line saying who did
//   what ("Bea liked").
// - stationCountsLine: a station card's "3 subscribers · 1 quib".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/l10n/s.h"
#include "toolkit/core/view.h"
#include "toolkit/paint/icon.h"

namespace quibs {

struct ProfileMetrics {
  static constexpr double kCompactBelow = 600;

  double avatarRadius = 40;
  double nameSize = 20;
  double displayNameSize = 16;
  double descriptionSize = 14;
  int descriptionLines = 4;
  double countSize = 18;
  std::optional<double> countLabelSize;

  [[nodiscard]] static ProfileMetrics forWidth(double windowWidth);
};

struct RoundIconButton : toolkit::StatelessView {
  toolkit::IconData icon;
  std::function<void()> onTap;
  bool inverted = false;
  std::optional<std::string> tooltip;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct ProfileStat : toolkit::StatelessView {
  std::int64_t count = 0;
  std::string label;
  std::function<void()> onTap;
  double countSize = 18;
  std::optional<double> labelSize;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct ProfileTab : toolkit::StatelessView {
  // One of the two.
  std::optional<std::string> label;
  std::optional<toolkit::IconData> icon;
  // The icon's name where it stands alone.
  std::string iconLabel;
  // After the label: the first tab's drop-down arrow.
  std::optional<toolkit::IconData> trailingIcon;
  bool selected = false;
  std::function<void()> onTap;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct ActivityHeader : toolkit::StatelessView {
  // "like", "comment", "share", "station" or anything else.
  std::string action;
  // Who acted: the profile's display name, else the page's user name.
  std::string name;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

// `subscribers` and, when given, " · " and `quibs`, in the catalogue's words.
[[nodiscard]] std::string stationCountsLine(const S& s, std::int64_t subscribers,
                                            std::optional<std::int64_t> quibs = std::nullopt);

}  // namespace quibs
