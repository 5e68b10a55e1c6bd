// SVG path data: the grammar's compact forms (no separators between a
// number and a sign or a second decimal point, flags written together)
// and the endpoint arc converted to its centre form, then to cubics.
#include "image/svg/path_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace engine::svg {
namespace {

bool isPathSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void skipSeparators(std::string_view s, std::size_t& pos) {
  while (pos < s.size() && isPathSpace(s[pos])) ++pos;
  if (pos < s.size() && s[pos] == ',') {
    ++pos;
    while (pos < s.size() && isPathSpace(s[pos])) ++pos;
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An arc flag: one character, '0' or '1', separators before it.
std::optional<bool> readFlag(std::string_view s, std::size_t& pos) {
  std::size_t at = pos;
  skipSeparators(s, at);
  if (at < s.size() && (s[at] == '0' || s[at] == '1')) {
    pos = at + 1;
    return s[at] == '1';
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> readNumber(std::string_view s, std::size_t& pos, bool separated) {
  std::size_t at = pos;
  if (separated) skipSeparators(s, at);
  const std::size_t start = at;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < s.size() && isDigit(s[at])) ++at, ++digits;
  if (at < s.size() && s[at] == '.') {
    ++at;
    while (at < s.size() && isDigit(s[at])) ++at, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (e < s.size() && isDigit(s[e])) {
      while (e < s.size() && isDigit(s[e])) ++e;
      at = e;
    }
  }
  // strtod needs a terminated string; numbers are short.
  const std::string text(s.substr(start, at - start));
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  pos = at;
  return value;
}

std::vector<double> readNumberList(std::string_view s) {
  std::vector<double> out;
  std::size_t pos = 0;
  while (auto n = readNumber(s, pos)) out.push_back(*n);
  return out;
}

void appendArc(Path& path, Offset from, double rx, double ry, double xAxisRotationDegrees, bool largeArc, bool sweep,
               Offset to) {
  if (from.x == to.x && from.y == to.y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    path.lineTo(to.x, to.y);
    return;
  }
  const double phi = xAxisRotationDegrees * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  // The midpoint in the ellipse's own axes.
  const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
  const double x1 = cosPhi * dx + sinPhi * dy;
  const double y1 = -sinPhi * dx + cosPhi * dy;
  // Radii too small to reach are scaled up until they just do.
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    const double k = std::sqrt(lambda);
    rx *= k;
    ry *= k;
  }
  // The centre, from the midpoint in units of the radii (no squares of the
  // radii themselves, which overflow for huge ones).
  const double a = x1 / rx, b = y1 / ry;
  const double h = std::hypot(a, b);
  double coef = h == 0 ? 0 : std::sqrt(std::fmax(0, (1 - h) * (1 + h))) / h;
  if (largeArc == sweep) coef = -coef;
  const double cx1 = coef * (rx * b);
  const double cy1 = -coef * (ry * a);
  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  if (!std::isfinite(theta1) || !std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) {
    path.lineTo(to.x, to.y);  // radii or points past what doubles can work with
    return;
  }
  // At most a quarter turn per cubic.
  const int segments = std::max(1, int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)));
  const double step = delta / segments;
  const double t = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double a) {
    const double ex = rx * std::cos(a), ey = ry * std::sin(a);
    return Offset{cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey};
  };
  auto derivative = [&](double a) {
    const double ex = -rx * std::sin(a), ey = ry * std::cos(a);
    return Offset{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
  };
  // The ends are the given points, not worked out again from the centre
  // (which loses them for a huge radius).
  double angle0 = theta1;
  Offset p0 = from;
  for (int i = 0; i < segments; ++i) {
    const double angle1 = angle0 + step;
    const Offset p3 = i == segments - 1 ? to : point(angle1);
    const Offset d0 = derivative(angle0), d3 = derivative(angle1);
    path.cubicTo(p0.x + t * d0.x, p0.y + t * d0.y, p3.x - t * d3.x, p3.y - t * d3.y, p3.x, p3.y);
    angle0 = angle1;
    p0 = p3;
  }
}

Path parsePathData(std::string_view d) {
  Path path;
  std::size_t pos = 0;
  Offset current{}, start{};
  Offset lastControl{};  // the reflection point for S/T
  char previous = 0;
  bool haveCurrent = false;
  char command = 0;
  while (true) {
    std::size_t at = pos;
    while (at < d.size() && isPathSpace(d[at])) ++at;
    if (at >= d.size()) break;
    const char c = d[at];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      command = c;
      pos = at + 1;
    } else if (command == 0 || command == 'z' || command == 'Z') {
      break;  // numbers with no command to repeat: an error
    } else if (command == 'M') {
      command = 'L';  // coordinates after a moveto are lineto's
    } else if (command == 'm') {
      command = 'l';
    }
    if (!haveCurrent && command != 'M' && command != 'm') break;
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const Offset base = relative ? current : Offset{};
    auto num = [&](double& out) {
      auto n = readNumber(d, pos);
      if (!n) return false;
      out = *n;
      return true;
    };
    const char upper = char(std::toupper(static_cast<unsigned char>(command)));
    bool ok = true;
    switch (upper) {
      case 'M': {
        double x, y;
        if (!(ok = num(x) && num(y))) break;
        current = start = {base.x + x, base.y + y};
        path.moveTo(current.x, current.y);
        haveCurrent = true;
        break;
      }
      case 'L': {
        double x, y;
        if (!(ok = num(x) && num(y))) break;
        current = {base.x + x, base.y + y};
        path.lineTo(current.x, current.y);
        break;
      }
      case 'H': {
        double x;
        if (!(ok = num(x))) break;
        current.x = base.x + x;
        path.lineTo(current.x, current.y);
        break;
      }
      case 'V': {
        double y;
        if (!(ok = num(y))) break;
        current.y = base.y + y;
        path.lineTo(current.x, current.y);
        break;
      }
      case 'C':
      case 'S': {
        double x1, y1, x2, y2, x, y;
        if (upper == 'C') {
          if (!(ok = num(x1) && num(y1))) break;
          x1 += base.x;
          y1 += base.y;
        } else {
          const bool smooth = previous == 'C' || previous == 'S';
          x1 = smooth ? 2 * current.x - lastControl.x : current.x;
          y1 = smooth ? 2 * current.y - lastControl.y : current.y;
        }
        if (!(ok = num(x2) && num(y2) && num(x) && num(y))) break;
        lastControl = {base.x + x2, base.y + y2};
        current = {base.x + x, base.y + y};
        path.cubicTo(x1, y1, lastControl.x, lastControl.y, current.x, current.y);
        break;
      }
      case 'Q':
      case 'T': {
        double x1, y1, x, y;
        if (upper == 'Q') {
          if (!(ok = num(x1) && num(y1))) break;
          x1 += base.x;
          y1 += base.y;
        } else {
          const bool smooth = previous == 'Q' || previous == 'T';
          x1 = smooth ? 2 * current.x - lastControl.x : current.x;
          y1 = smooth ? 2 * current.y - lastControl.y : current.y;
        }
        if (!(ok = num(x) && num(y))) break;
        lastControl = {x1, y1};
        current = {base.x + x, base.y + y};
        path.quadraticBezierTo(x1, y1, current.x, current.y);
        break;
      }
      case 'A': {
        double rx, ry, rotation, x, y;
        std::optional<bool> large, sweep;
        if (!(ok = num(rx) && num(ry) && num(rotation))) break;
        if (!(ok = (large = readFlag(d, pos)) && (sweep = readFlag(d, pos)))) break;
        if (!(ok = num(x) && num(y))) break;
        const Offset to{base.x + x, base.y + y};
        appendArc(path, current, rx, ry, rotation, *large, *sweep, to);
        current = to;
        break;
      }
      case 'Z':
        path.close();
        current = start;
        break;
      default:
        ok = false;
        break;
    }
    if (!ok) break;
    previous = upper;
  }
  return path;
}

}  // namespace engine::svg
