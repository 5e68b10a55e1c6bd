// toolkit::IconTheme: the colour, size and opacity of Icons below it.
#pragma once

#include <optional>

#include "toolkit/core/build_context.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct IconThemeData {
  std::optional<Color> color;
  std::optional<double> size;
  std::optional<double> opacity;

  // This data with the fields `other` sets replaced.
  [[nodiscard]] IconThemeData merge(const IconThemeData& other) const;
  friend bool operator==(const IconThemeData&, const IconThemeData&) = default;
};

struct IconTheme : InheritedView {
  IconThemeData data;
  ViewRef child;
  Key key;

  bool updateShouldNotify(const IconTheme& old) const { return !(data == old.data); }

  // The nearest data above `context`; every field is set (size 24, black,
  // opaque where nothing says otherwise).
  static IconThemeData of(BuildContext& context);
};

}  // namespace toolkit
