// The SVG renderer's XML reader: one pass over the bytes, an explicit stack
// of open elements, no recursion.
#include "image/svg/xml_reader.h"

#include <cctype>

#include "engine/error.h"
#include "value/utf8.h"

namespace engine::svg {
namespace {

// Every parse failure goes through here, so each error carries the "Invalid SVG (...)" text and
// the format kind.
[[noreturn]] void xmlError(const std::string& why) { throw Error("Invalid SVG (" + why + ")", Error::Kind::format); }

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Any byte at or above 0x80 counts as a name character, so names with multi-byte UTF-8 characters
// pass without being decoded.
bool isNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; }

bool isNameChar(unsigned char c) { return isNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

class Reader {
 public:
  Reader(std::string_view text, const XmlLimits& limits) : s_(text), limits_(limits) {}

  // Each turn checks the text before the next '<' and then sorts the markup by its prefix. `open`
  // holds raw pointers to elements owned by `root` or by their parents, and its back is the
  // element whose children are being read. The root is returned only after all input has been
  // consumed.
  std::unique_ptr<XmlElement> read() {
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    while (true) {
      const std::size_t lt = s_.find('<', pos_);
      if (lt == std::string_view::npos) {
        // Trailing text after the last '<' is checked as inside the root while elements are still
        // open. The unclosed-element check below then reports it.
        checkText(pos_, s_.size(), !open.empty());
        pos_ = s_.size();
        break;
      }
      checkText(pos_, lt, !open.empty());
      pos_ = lt;
      if (startsWith("<!--")) {
        skipPast("-->", "an unclosed comment");
      } else if (startsWith("<?")) {
        skipPast("?>", "an unclosed processing instruction");
      } else if (startsWith("<![CDATA[")) {
        // CDATA content is skipped and never kept, and it is allowed only inside an element.
        if (open.empty()) xmlError("text outside the root element");
        skipPast("]]>", "an unclosed CDATA section");
      } else if (startsWith("<!DOCTYPE")) {
        // A DOCTYPE is accepted only before any element has started.
        if (root || !open.empty()) xmlError("a DOCTYPE after the root element");
        doctype();
      } else if (startsWith("</")) {
        pos_ += 2;
        const std::string name = readName();
        skipSpaces();
        expect('>');
        // A closing tag must name the innermost open element exactly. For example, <g><path></g>
        // fails here because the back of `open` is "path".
        if (open.empty() || open.back()->name != name)
          xmlError("a closing tag </" + name + "> that matches no open element");
        open.pop_back();
      } else {
        pos_ += 1;
        // Once the root has closed, any further start tag is refused.
        if (root && open.empty()) xmlError("more than one root element");
        auto element = std::make_unique<XmlElement>();
        element->name = readName();
        // The count includes self-closing elements and rises before attributes are read. With
        // maxElements 3, the fourth start tag throws.
        if (++elements_ > limits_.maxElements)
          xmlError("more than " + std::to_string(limits_.maxElements) + " elements");
        const bool selfClosing = readAttributes(*element);
        // The pointer stays valid after the move, because moving a unique_ptr does not move the
        // element it owns.
        XmlElement* raw = element.get();
        if (open.empty()) {
          root = std::move(element);
        } else {
          open.back()->children.push_back(std::move(element));
        }
        if (!selfClosing) {
          // Only elements that stay open count toward depth. With maxDepth 2, <a><b><c/> passes,
          // while <a><b><c> throws at <c>.
          if (int(open.size()) >= limits_.maxDepth) {
            xmlError("elements nested deeper than " + std::to_string(limits_.maxDepth));
          }
          open.push_back(raw);
        }
      }
    }
    if (!open.empty()) xmlError("an unclosed <" + open.back()->name + "> element");
    if (!root) xmlError("no root element");
    return root;
  }

 private:
  bool startsWith(std::string_view prefix) const { return s_.substr(pos_, prefix.size()) == prefix; }

  void expect(char c) {
    if (pos_ >= s_.size() || s_[pos_] != c) {
      xmlError(pos_ >= s_.size() ? std::string("an unexpected end")
                                 : "an unexpected '" + std::string(1, s_[pos_]) + "'");
    }
    ++pos_;
  }

  void skipSpaces() {
    while (pos_ < s_.size() && isXmlSpace(s_[pos_])) ++pos_;
  }

  void skipPast(std::string_view end, const char* unclosed) {
    // The search for the end marker starts two bytes past the '<'. Afterwards pos_ sits just past
    // the end marker.
    const std::size_t at = s_.find(end, pos_ + 2);
    if (at == std::string_view::npos) xmlError(unclosed);
    pos_ = at + end.size();
  }

  // Text between tags is not kept; outside the root only white space may
  // stand, and entity references in it must still be well formed.
  void checkText(std::size_t from, std::size_t to, bool insideRoot) {
    for (std::size_t i = from; i < to; ++i) {
      // Any non-space byte before the root opens or after it closes throws.
      if (!insideRoot && !isXmlSpace(s_[i])) xmlError("text outside the root element");
      if (s_[i] == '&') {
        std::string scratch;
        std::size_t at = i;
        decodeReference(at, scratch);
        // decodeReference leaves `at` just past the ';'. The minus one is there because the loop's
        // ++i moves i back onto that byte.
        i = at - 1;
      }
    }
  }

  std::string readName() {
    const std::size_t start = pos_;
    if (pos_ >= s_.size() || !isNameStart(static_cast<unsigned char>(s_[pos_]))) xmlError("a missing or bad name");
    while (pos_ < s_.size() && isNameChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  // Reads attributes up to '>' or "/>"; true for "/>".
  bool readAttributes(XmlElement& element) {
    while (true) {
      // Remembering the position before the spaces lets the check below tell whether at least one
      // space came before an attribute name.
      const std::size_t before = pos_;
      skipSpaces();
      if (pos_ >= s_.size()) xmlError("an unclosed <" + element.name + "> tag");
      if (s_[pos_] == '>') {
        ++pos_;
        return false;
      }
      if (startsWith("/>")) {
        pos_ += 2;
        return true;
      }
      // After the element name or a closing quote, anything but '>' or "/>" must follow white
      // space. For example, a="1"b="2" fails here.
      if (pos_ == before) xmlError("attributes not separated by spaces in <" + element.name + ">");
      std::string name = readName();
      skipSpaces();
      expect('=');
      skipSpaces();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) xmlError("an unquoted attribute value");
      const char quote = s_[pos_++];
      std::string value;
      while (true) {
        if (pos_ >= s_.size()) xmlError("an unclosed attribute value");
        const char c = s_[pos_];
        if (c == quote) break;
        if (c == '<') xmlError("'<' in an attribute value");
        if (c == '&') {
          // Decoded characters are appended as they are, so &#10; keeps a real newline that the
          // normalisation below does not turn into a space.
          decodeReference(pos_, value);
        } else {
          // Attribute values are normalised: white space becomes a space.
          value += isXmlSpace(c) ? ' ' : c;
          ++pos_;
        }
      }
      // Steps over the closing quote.
      ++pos_;
      // Each new name is compared with every attribute already read, so a repeated attribute
      // throws.
      for (const auto& [key, ignored] : element.attributes) {
        if (key == name) xmlError("the attribute " + name + " twice");
      }
      element.attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  // At '&': appends what the reference stands for and moves past it.
  void decodeReference(std::size_t& at, std::string& out) const {
    // The ';' must lie at most 12 bytes after the '&'. For example, &#x10FFFF; has its ';' 9 bytes
    // on, so it passes.
    const std::size_t semi = s_.find(';', at);
    if (semi == std::string_view::npos || semi - at > 12) xmlError("a bad entity reference");
    const std::string_view ref = s_.substr(at + 1, semi - at - 1);
    at = semi + 1;
    if (ref == "lt") {
      out += '<';
    } else if (ref == "gt") {
      out += '>';
    } else if (ref == "amp") {
      out += '&';
    } else if (ref == "quot") {
      out += '"';
    } else if (ref == "apos") {
      out += '\'';
    } else if (ref.size() >= 2 && ref[0] == '#') {
      // Only a lowercase 'x' marks hexadecimal. &#X41; goes down the decimal path and fails on the
      // 'X'.
      const bool hex = ref[1] == 'x';
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) xmlError("a bad character reference");
      std::uint32_t cp = 0;
      for (char c : digits) {
        int v;
        if (c >= '0' && c <= '9') {
          v = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
          v = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
          v = c - 'A' + 10;
        } else {
          xmlError("a bad character reference");
        }
        cp = cp * (hex ? 16 : 10) + std::uint32_t(v);
        // The check runs after each digit, so cp cannot overflow. For example, &#x110000; throws
        // at its last digit.
        if (cp > 0x10FFFF) xmlError("a bad character reference");
      }
      // Zero and surrogate code points are refused before they are encoded.
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) xmlError("a bad character reference");
      char utf8[4];
      out.append(utf8, std::size_t(utf8::encode(char32_t(cp), utf8)));
    } else {
      xmlError("an unknown entity &" + std::string(ref) + ";");
    }
  }

  // <!DOCTYPE name ...>: skipped when it declares nothing. An internal
  // subset ("[...]") may declare entities, which are never expanded here:
  // such a document is refused.
  void doctype() {
    for (std::size_t i = pos_; i < s_.size(); ++i) {
      // Any '[' before the first '>' refuses the document, including one inside a quoted
      // identifier.
      if (s_[i] == '[') xmlError("a DOCTYPE with declarations");
      if (s_[i] == '>') {
        pos_ = i + 1;
        return;
      }
    }
    xmlError("an unclosed DOCTYPE");
  }

  // s_ views the caller's bytes, while names and values are copied into strings. limits_ refers to
  // the caller's limits, so the Reader lives only within readXml.
  std::string_view s_;
  const XmlLimits& limits_;
  std::size_t pos_ = 0;
  std::size_t elements_ = 0;
};

}  // namespace

// The first attribute with a matching name wins. readAttributes refuses duplicates, so there is at
// most one match.
const std::string* XmlElement::attribute(std::string_view key) const {
  for (const auto& [name, value] : attributes) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::unique_ptr<XmlElement> readXml(std::span<const std::uint8_t> bytes, const XmlLimits& limits) {
  // The size limit is applied before any parsing. The message shows the limit in whole MiB,
  // rounded down by the shift.
  if (bytes.size() > limits.maxBytes) xmlError("larger than " + std::to_string(limits.maxBytes >> 20) + " MiB");
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A leading UTF-8 byte order mark is dropped, since checkText would otherwise reject it as text
  // outside the root.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return Reader(text, limits).read();
}

}  // namespace engine::svg
