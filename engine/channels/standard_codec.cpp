#include "engine/channels/standard_codec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "engine/error.h"
#include "value/utf8.h"

namespace engine {

namespace {

// Type tags; the layout after each is in docs/channels.md.
enum Tag : std::uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kFloat64 = 5,
  kString = 6,
  kUint8List = 7,
  kInt32List = 8,
  kInt64List = 9,
  kFloat64List = 10,
  kList = 11,
  kMap = 12,
};

// Sizes are unsigned LEB128, at most 32 bits.
constexpr int kMaxSizeBytes = 5;

class Writer {
 public:
  enum class Form {
    wire,
    // For comparing map keys: -0.0 is written as 0.0 (they are equal
    // values), and NaNs are noted (a NaN equals nothing).
    keyIdentity,
  };

  explicit Writer(ByteBuffer& out, Form form = Form::wire) : out_(out), form_(form) {}

  // A NaN was written (keyIdentity form only).
  bool sawNaN() const { return sawNaN_; }

  void write(const EncodableValue& value) {
    using Type = EncodableValue::Type;
    switch (value.type()) {
      case Type::null:
        byte(kNull);
        return;
      case Type::boolean:
        byte(value.as<bool>() ? kTrue : kFalse);
        return;
      case Type::int32:
        byte(kInt32);
        fixed(static_cast<std::uint32_t>(value.as<std::int32_t>()));
        return;
      case Type::int64:
        byte(kInt64);
        fixed(static_cast<std::uint64_t>(value.as<std::int64_t>()));
        return;
      case Type::float64:
        byte(kFloat64);
        fixed(std::bit_cast<std::uint64_t>(real(value.as<double>())));
        return;
      case Type::string: {
        const auto& s = value.as<std::string>();
        byte(kString);
        size(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
        return;
      }
      case Type::uint8List: {
        const auto& v = value.as<std::vector<std::uint8_t>>();
        byte(kUint8List);
        size(v.size());
        out_.insert(out_.end(), v.begin(), v.end());
        return;
      }
      case Type::int32List:
        array<std::uint32_t>(kInt32List, value.as<std::vector<std::int32_t>>());
        return;
      case Type::int64List:
        array<std::uint64_t>(kInt64List, value.as<std::vector<std::int64_t>>());
        return;
      case Type::float64List:
        array<std::uint64_t>(kFloat64List, value.as<std::vector<double>>());
        return;
      case Type::list: {
        const auto& items = value.as<EncodableList>();
        byte(kList);
        size(items.size());
        for (const auto& item : items) write(item);
        return;
      }
      case Type::map: {
        const auto& map = value.as<EncodableMap>();
        byte(kMap);
        size(map.size());
        for (const auto& [key, item] : map) {
          write(key);
          write(item);
        }
        return;
      }
    }
  }

 private:
  void byte(std::uint8_t b) { out_.push_back(b); }

  template <class U>
  void fixed(U bits) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  void size(std::size_t n) {
    auto v = static_cast<std::uint32_t>(n);
    while (v >= 0x80) {
      byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
  }

  void align(std::size_t to) {
    while (out_.size() % to != 0) out_.push_back(0);
  }

  double real(double d) {
    if (form_ == Form::wire) return d;
    if (std::isnan(d)) sawNaN_ = true;
    return d == 0 ? 0.0 : d;
  }

  // Elements written as the unsigned bit pattern U of the same width.
  template <class U, class T>
  void array(Tag tag, const std::vector<T>& items) {
    byte(tag);
    size(items.size());
    align(sizeof(U));
    for (T item : items) {
      if constexpr (std::is_same_v<T, double>) item = real(item);
      fixed(std::bit_cast<U>(item));
    }
  }

  ByteBuffer& out_;
  Form form_;
  bool sawNaN_ = false;
};

// What identifies a map key the way EncodableMap tells keys apart (value
// equality): its encoding on its own, so sizes are minimal and padding is the
// same wherever the key stood, with -0.0 written as 0.0. Nothing for a key
// holding a NaN: it equals no key, not even itself, so it never repeats.
std::optional<std::string> keyIdentity(const EncodableValue& key) {
  ByteBuffer bytes;
  Writer writer(bytes, Writer::Form::keyIdentity);
  writer.write(key);
  if (writer.sawNaN()) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::size_t offset) : bytes_(bytes), pos_(offset) {}

  std::size_t position() const { return pos_; }

  EncodableValue read(int depth) {
    if (depth > kMaxCodecDepth) fail("values nested too deeply");
    const std::size_t at = pos_;
    switch (byte()) {
      case kNull:
        return {};
      case kTrue:
        return true;
      case kFalse:
        return false;
      case kInt32:
        return static_cast<std::int32_t>(fixed<std::uint32_t>());
      case kInt64:
        return static_cast<std::int64_t>(fixed<std::uint64_t>());
      case kFloat64:
        return std::bit_cast<double>(fixed<std::uint64_t>());
      case kString:
        return string();
      case kUint8List: {
        const std::size_t n = count(1);
        std::vector<std::uint8_t> v(bytes_.begin() + pos_, bytes_.begin() + pos_ + n);
        pos_ += n;
        return v;
      }
      case kInt32List:
        return array<std::int32_t, std::uint32_t>();
      case kInt64List:
        return array<std::int64_t, std::uint64_t>();
      case kFloat64List:
        return array<double, std::uint64_t>();
      case kList: {
        // Every item takes at least one byte: a count past the rest is false.
        const std::size_t n = count(1);
        EncodableList items;
        items.reserve(n);
        for (std::size_t i = 0; i < n; ++i) items.push_back(read(depth + 1));
        return items;
      }
      case kMap: {
        const std::size_t n = count(2);
        EncodableMap map;
        // Keys are compared as decoded values, not as the bytes they came
        // in (a size can be written longer than it needs, padding depends
        // on where the key stands, 0.0 equals -0.0). Hashing their
        // canonical form keeps a forged map of many keys linear.
        std::unordered_set<std::string> seen;
        for (std::size_t i = 0; i < n; ++i) {
          const std::size_t keyStart = pos_;
          EncodableValue key = read(depth + 1);
          std::optional<std::string> identity = keyIdentity(key);
          if (identity && !seen.insert(std::move(*identity)).second) {
            pos_ = keyStart;
            fail("duplicate map key");
          }
          EncodableValue value = read(depth + 1);
          map.append(std::move(key), std::move(value));
        }
        return map;
      }
      default:
        pos_ = at;
        fail("unknown type tag " + std::to_string(bytes_[at]));
    }
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw Error("Malformed channel message: " + what + " at offset " + std::to_string(pos_), Error::Kind::format);
  }

  void need(std::size_t n) const {
    if (n > bytes_.size() - pos_) fail("message ends early");
  }

  std::uint8_t byte() {
    need(1);
    return bytes_[pos_++];
  }

  template <class U>
  U fixed() {
    need(sizeof(U));
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(bytes_[pos_ + i]) << (8 * i);
    pos_ += sizeof(U);
    return bits;
  }

  // A size, checked against what is left: each of the n items takes at
  // least `minItemBytes`, so no huge allocation follows a forged size.
  std::size_t count(std::size_t minItemBytes) {
    std::uint64_t n = 0;
    for (int i = 0;; ++i) {
      if (i == kMaxSizeBytes) fail("size too long");
      const std::uint8_t b = byte();
      n |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (n > 0xFFFFFFFFu) fail("size too large");
    if (n > (bytes_.size() - pos_) / minItemBytes) fail("size beyond the message");
    return static_cast<std::size_t>(n);
  }

  void align(std::size_t to) {
    while (pos_ % to != 0) {
      if (byte() != 0) fail("bad padding");
    }
  }

  EncodableValue string() {
    const std::size_t n = count(1);
    const auto* p = bytes_.data() + pos_;
    const auto* end = p + n;
    for (const auto* q = p; q < end;) {
      const int len = utf8::sequenceLength(q, end);
      if (len == 0) {
        pos_ = static_cast<std::size_t>(q - bytes_.data());
        fail("invalid UTF-8");
      }
      q += len;
    }
    pos_ += n;
    return std::string(reinterpret_cast<const char*>(p), n);
  }

  template <class T, class U>
  EncodableValue array() {
    // The size comes before the padding; check the count against the rest
    // after aligning.
    std::uint64_t n = count(1);
    align(sizeof(U));
    if (n > (bytes_.size() - pos_) / sizeof(U)) fail("size beyond the message");
    std::vector<T> items(static_cast<std::size_t>(n));
    for (auto& item : items) item = std::bit_cast<T>(fixed<U>());
    return items;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
};

}  // namespace

ByteBuffer encodeValue(const EncodableValue& value) {
  ByteBuffer out;
  appendValue(out, value);
  return out;
}

EncodableValue decodeValue(std::span<const std::uint8_t> bytes) {
  std::size_t offset = 0;
  EncodableValue value = readValue(bytes, offset);
  if (offset != bytes.size()) {
    throw Error("Malformed channel message: bytes left over at offset " + std::to_string(offset), Error::Kind::format);
  }
  return value;
}

void appendValue(ByteBuffer& out, const EncodableValue& value) { Writer(out).write(value); }

EncodableValue readValue(std::span<const std::uint8_t> bytes, std::size_t& offset) {
  if (offset > bytes.size()) throw Error("Malformed channel message: offset past the end", Error::Kind::format);
  Reader reader(bytes, offset);
  EncodableValue value = reader.read(0);
  offset = reader.position();
  return value;
}

}  // namespace engine
