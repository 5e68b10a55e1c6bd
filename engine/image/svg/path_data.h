// Engine-private: SVG's number lists and path data ("d"), read into the
// engine's Path.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/paint/path.h"

namespace engine::svg {

// Reads a number at `pos` in `s` (after white space and at most one comma
// when `separated`), moving `pos` past it. "1.5.5" is two numbers, "-1e2"
// one. nullopt, `pos` unchanged, when none stands there.
std::optional<double> readNumber(std::string_view s, std::size_t& pos, bool separated = true);

// A list of numbers separated by white space and/or commas (viewBox,
// points); reading stops at the first thing that is not a number.
std::vector<double> readNumberList(std::string_view s);

// The path of `d`: every command, absolute and relative, arcs turned into
// cubic curves. As SVG asks, an error ends the path where it occurs: what
// came before it is kept.
Path parsePathData(std::string_view d);

// Appends the elliptical arc from `from` to `to` (SVG's endpoint form) to
// `path` as cubic curves.
void appendArc(Path& path, Offset from, double rx, double ry, double xAxisRotationDegrees, bool largeArc, bool sweep,
               Offset to);

}  // namespace engine::svg
