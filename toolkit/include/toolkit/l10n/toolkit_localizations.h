// toolkit::ToolkitLocalizations: the few texts the toolkit's own views and
// stock controls show (a close button's tooltip), in the language of the
// localization scope above, so an app gets them in its languages without
// a catalogue of its own.
//
//   Tooltip{.message = std::string(ToolkitLocalizations::of(context).closeButtonTooltip), ...}
//
// of() depends on the scope's locale (a view that asks rebuilds when it
// changes) and needs no delegate. Only the language code counts ("pt_BR"
// reads as "pt"). Languages with texts here: ar, de, en, es, fr, hi, it,
// ja, ko, pl, pt, ru, tr, uk, zh; any other, and no scope at all, give the
// English texts.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

class BuildContext;

struct ToolkitLocalizations {
  std::string_view languageCode;
  std::string_view closeButtonTooltip;
  // A position of a length as read out ("1:05 of 3:20"): {0} the position,
  // {1} the length.
  std::string_view positionOfLength;

  // positionOfLength with its parts filled in.
  [[nodiscard]] std::string positionOf(std::string_view position, std::string_view length) const;

  // The texts for the locale of the scope above `context`.
  [[nodiscard]] static const ToolkitLocalizations& of(BuildContext& context);
  // The texts for a bare language code ("de"); English when there are none.
  [[nodiscard]] static const ToolkitLocalizations& forLanguage(std::string_view languageCode);
};

}  // namespace toolkit
