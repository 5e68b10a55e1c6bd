// toolkit::BoxDecoration: how a box is painted behind (or over) its child:
// a fill colour or linear gradient, a border, rounded corners or a circle,
// and shadows.
//
//   BoxDecoration{.color = fill, .borderRadius = BorderRadius::circular(16),
//                 .boxShadow = {BoxShadow{.color = shade, .offset = {0, 3}, .blurRadius = 10}}}
#pragma once

#include <optional>
#include <vector>

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"

namespace engine {
class Canvas;
}

namespace toolkit {

struct BorderSide {
  Color color{0xFF000000};
  double width = 1;
  bool isNone() const { return width <= 0 || color.alpha() == 0; }
  friend bool operator==(const BorderSide&, const BorderSide&) = default;
};

// A border painted inside the box's edges.
struct Border {
  BorderSide top{Color::transparent(), 0};
  BorderSide right{Color::transparent(), 0};
  BorderSide bottom{Color::transparent(), 0};
  BorderSide left{Color::transparent(), 0};

  static Border all(Color color, double width = 1) {
    const BorderSide side{color, width};
    return {side, side, side, side};
  }
  bool isUniform() const { return top == right && right == bottom && bottom == left; }
  friend bool operator==(const Border&, const Border&) = default;
};

// Where a shadow is painted. `normal`: all of it, under the box too, where
// a translucent fill or a transparent child lets it show through. `outer`:
// only outside the box's shape, so a card whose content may be transparent
// casts its shadow around itself instead of greying its inside.
enum class ShadowStyle { normal, outer };

struct BoxShadow {
  Color color{0xFF000000};
  Offset offset;
  double blurRadius = 0;
  double spreadRadius = 0;
  ShadowStyle style = ShadowStyle::normal;
  friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

struct LinearGradient {
  Alignment begin = Alignment::centerLeft();
  Alignment end = Alignment::centerRight();
  std::vector<Color> colors;
  // One per colour in 0..1, or empty for even spacing.
  std::vector<double> stops;
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

enum class BoxShape { rectangle, circle };

struct BoxDecoration {
  std::optional<Color> color;
  std::optional<LinearGradient> gradient;
  std::optional<Border> border;
  BorderRadius borderRadius;
  std::vector<BoxShadow> boxShadow;
  BoxShape shape = BoxShape::rectangle;

  // Paints into `rect`: shadows, fill, then border.
  void paint(engine::Canvas& canvas, const Rect& rect) const;
  // Whether `point` (box coordinates) lies inside the decorated shape.
  bool hitTest(Size size, Offset point) const;
  // The room the border takes on each side.
  double borderWidthMax() const;

  friend bool operator==(const BoxDecoration&, const BoxDecoration&) = default;
};

}  // namespace toolkit
