// Engine-private: the small XML reader the SVG renderer parses documents
// with.
//
// It reads elements, attributes, text-free structure, comments, processing
// instructions and CDATA (skipped), the five predefined entities and numeric
// character references. A DOCTYPE is skipped when it declares nothing; one
// that declares entities (or anything else in an internal subset) is refused,
// so no entity is ever expanded. Hostile input is bounded: the document's
// size, the depth of nesting and the number of elements have limits, and
// the reader never recurses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::svg {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<XmlElement>> children;

  // The attribute's value, or nullptr.
  [[nodiscard]] const std::string* attribute(std::string_view key) const;
};

struct XmlLimits {
  std::size_t maxBytes = std::size_t(8) << 20;
  int maxDepth = 128;
  std::size_t maxElements = 200000;
};

// The root element of `bytes`. Throws engine::Error (kind format) "Invalid
// SVG (<why>)" on malformed XML or past a limit.
[[nodiscard]] std::unique_ptr<XmlElement> readXml(std::span<const std::uint8_t> bytes, const XmlLimits& limits = {});

}  // namespace engine::svg
