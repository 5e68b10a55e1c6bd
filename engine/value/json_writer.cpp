/*
 * Writes a Value tree as compact JSON text and throws a format Error for any value JSON cannot
 * carry. write() switches on the type and recurses through writeMap and writeList. These keep
 * path_ as a stack of the containers now open, so a container found inside itself is rejected.
 * Strings go through writeString, which copies plain runs and sends each other byte to writeEscape
 * or to a UTF-8 check. take() moves the finished text out, so toJson uses one writer per call.
 */
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/error.h"
#include "engine/value/json.h"
#include "value/utf8.h"

namespace engine {

namespace {

class JsonWriter {
 public:
  std::string take() { return std::move(out_); }

  void write(const Value& v) {
    switch (v.type()) {
      case Value::Type::null:
        out_ += "null";
        return;
      case Value::Type::boolean:
        out_ += v.asBool() ? "true" : "false";
        return;
      case Value::Type::integer: {
        // 24 bytes are enough for the longest int64, "-9223372036854775808", which has 20
        // characters.
        char buffer[24];
        out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.asInt()).ptr);
        return;
      }
      case Value::Type::real:
        // NaN and the infinities have no JSON form; realToText only supplies the value's name for
        // the message.
        if (!std::isfinite(v.asReal())) fail(realToText(v.asReal()) + " is not a JSON number");
        out_ += realToText(v.asReal());
        return;
      case Value::Type::string:
        writeString(v.asString());
        return;
      case Value::Type::map:
        writeMap(*v.asMap());
        return;
      case Value::Type::list:
        writeList(*v.asList());
        return;
    }
  }

 private:
  void writeMap(const ValueMap& map) {
    enter(&map);
    out_ += '{';
    bool first = true;
    for (const auto& [key, member] : map) {
      if (!first) out_ += ',';
      first = false;
      writeString(key);
      out_ += ':';
      write(member);
    }
    out_ += '}';
    path_.pop_back();
  }

  void writeList(const ValueList& list) {
    enter(&list);
    out_ += '[';
    bool first = true;
    for (const Value& item : list) {
      if (!first) out_ += ',';
      first = false;
      write(item);
    }
    out_ += ']';
    path_.pop_back();
  }

  // JSON has no way to write a cycle.
  void enter(const void* container) {
    // Only ancestors are on path_, because each container is popped once it is written. So one map
    // reached by two separate branches is written twice, while a map met inside itself throws.
    for (const void* open : path_) {
      if (open == container) fail("a map or list contains itself");
    }
    path_.push_back(container);
  }

  void writeString(const std::string& text) {
    out_ += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p != end) {
      const auto* run = p;
      while (p != end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\') ++p;
      out_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
      if (p == end) break;
      // A byte that does not start a well-formed UTF-8 sequence is replaced on its own by U+FFFD,
      // so a stray 0xFF becomes EF BF BD and scanning goes on at the next byte.
      if (*p >= 0x80) {
        const int length = utf8::sequenceLength(p, end);
        if (length == 0) {
          out_ += utf8::kReplacement;
          ++p;
        } else {
          out_.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
          p += length;
        }
        continue;
      }
      writeEscape(*p++);
    }
    out_ += '"';
  }

  void writeEscape(unsigned char c) {
    static constexpr std::string_view kMeanings = "\"\\\b\f\n\r\t";
    static constexpr std::string_view kLetters = "\"\\bfnrt";
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '\\';
    if (const std::size_t which = kMeanings.find(static_cast<char>(c)); which != std::string_view::npos) {
      out_ += kLetters[which];
      return;
    }
    out_ += "u00";
    out_ += kHex[c >> 4];
    out_ += kHex[c & 0xF];
  }

  [[noreturn]] static void fail(const std::string& what) {
    throw Error("Cannot convert to JSON: " + what, Error::Kind::format);
  }

  std::string out_;
  // Maps and lists being written, outermost first.
  std::vector<const void*> path_;
};

}  // namespace

std::string toJson(const Value& value) {
  JsonWriter writer;
  writer.write(value);
  return writer.take();
}

}  // namespace engine
