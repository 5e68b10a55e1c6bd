/*
 * Maps a count and a locale name to a cardinal plural category. operandOf reduces the count once
 * to its magnitude, wholeness and last digits. pluralCategory then resolves the locale to a rule
 * through verifiedLocale over kRules, and the chosen rule reads only the Operand. Because the
 * Operand is built first, a non-number throws even for a locale without a rule.
 */
#include "services/intl/plural_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/error.h"
#include "services/intl/locale_names.h"

namespace quibs::intl {
namespace {

// What the rules read of a count, taken without its sign.
struct Operand {
  bool whole = false;
  double magnitude = 0;  // |count|
  // The last one and two digits of a whole magnitude; they stay 0 for a count with a fraction, so
  // rules check `whole` before trusting them.
  std::uint64_t mod10 = 0;
  std::uint64_t mod100 = 0;
  bool millionMultiple = false;  // a nonzero multiple of 1000000

  bool is(double n) const { return whole && magnitude == n; }
  bool mod10In(std::uint64_t lo, std::uint64_t hi) const { return mod10 >= lo && mod10 <= hi; }
  bool mod100In(std::uint64_t lo, std::uint64_t hi) const { return mod100 >= lo && mod100 <= hi; }
  // The magnitude rounded to a whole number, halves away from zero.
  double rounded() const { return std::round(magnitude); }
};

Operand operandOf(const engine::Value& count) {
  Operand op;
  if (count.isInt()) {
    const std::int64_t n = count.asInt();
    // Negating in unsigned arithmetic keeps the most negative value defined.
    const std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    op.whole = true;
    op.magnitude = static_cast<double>(m);
    op.mod10 = m % 10;
    op.mod100 = m % 100;
    op.millionMultiple = m != 0 && m % 1000000 == 0;
    return op;
  }
  if (!count.isReal()) throw engine::Error("A plural count must be a number, not " + count.toText());
  const double v = std::fabs(count.asReal());
  op.magnitude = v;
  // NaN and infinities are not whole, and every rule here gives other for them.
  op.whole = std::isfinite(v) && std::floor(v) == v;
  if (!op.whole) return op;
  // fmod is exact, so whole reals beyond 2^64 still give their true digits.
  op.mod10 = static_cast<std::uint64_t>(std::fmod(v, 10.0));
  op.mod100 = static_cast<std::uint64_t>(std::fmod(v, 100.0));
  op.millionMultiple = v != 0 && std::fmod(v, 1000000.0) == 0;
  return op;
}

using Rule = PluralCategory (*)(const Operand&);

PluralCategory arabic(const Operand& n) {
  if (!n.whole) return PluralCategory::other;
  if (n.is(0)) return PluralCategory::zero;
  if (n.is(1)) return PluralCategory::one;
  if (n.is(2)) return PluralCategory::two;
  // Example: 103 and 1003 have mod100 3 and are few, 111 is many, and 100 or 101 fall through to
  // other.
  if (n.mod100In(3, 10)) return PluralCategory::few;
  if (n.mod100In(11, 99)) return PluralCategory::many;
  return PluralCategory::other;
}

PluralCategory oneOnly(const Operand& n) { return n.is(1) ? PluralCategory::one : PluralCategory::other; }

PluralCategory oneAndMillions(const Operand& n) {
  if (n.is(1)) return PluralCategory::one;
  if (n.whole && n.millionMultiple) return PluralCategory::many;
  return PluralCategory::other;
}

PluralCategory zeroOneAndMillions(const Operand& n) {
  // Halves round away from zero: 0.5 and 1.4 round to 1 and are one, while 1.5 rounds to 2 and is
  // other.
  if (!n.whole) return n.rounded() <= 1 ? PluralCategory::one : PluralCategory::other;
  if (n.is(0) || n.is(1)) return PluralCategory::one;
  if (n.millionMultiple) return PluralCategory::many;
  return PluralCategory::other;
}

PluralCategory hindi(const Operand& n) {
  // Here 0.4 rounds to 0 and is one, while 0.5 rounds to 1 and is other.
  if (!n.whole) return n.rounded() == 0 ? PluralCategory::one : PluralCategory::other;
  return n.is(0) || n.is(1) ? PluralCategory::one : PluralCategory::other;
}

PluralCategory alwaysOther(const Operand&) { return PluralCategory::other; }

// A last digit of 2–4, except in the teens: 22 and 104 are few, while 12 and 14 are not.
bool isFew(const Operand& n) { return n.mod10In(2, 4) && !n.mod100In(12, 14); }

PluralCategory polish(const Operand& n) {
  if (!n.whole) return PluralCategory::other;
  if (n.is(1)) return PluralCategory::one;
  // Every other whole count, including 0, 5 and 12, is many.
  return isFew(n) ? PluralCategory::few : PluralCategory::many;
}

PluralCategory eastSlavic(const Operand& n) {
  if (!n.whole) return PluralCategory::other;
  // 21 and 101 are one; 11 and 111 are not, and go on to few or many.
  if (n.mod10 == 1 && n.mod100 != 11) return PluralCategory::one;
  return isFew(n) ? PluralCategory::few : PluralCategory::many;
}

struct LanguageRule {
  std::string_view code;
  Rule rule;
};

constexpr std::array<LanguageRule, 15> kRules{{
    {"ar", arabic},
    {"de", oneOnly},
    {"en", oneOnly},
    {"es", oneAndMillions},
    {"fr", zeroOneAndMillions},
    {"hi", hindi},
    {"it", oneAndMillions},
    {"ja", alwaysOther},
    {"ko", alwaysOther},
    {"pl", polish},
    {"pt", zeroOneAndMillions},
    {"ru", eastSlavic},
    {"tr", oneOnly},
    {"uk", eastSlavic},
    {"zh", alwaysOther},
}};

Rule findRule(std::string_view code) {
  for (const auto& entry : kRules) {
    if (entry.code == code) return entry.rule;
  }
  return nullptr;
}

}  // namespace

PluralCategory pluralCategory(std::string_view localeName, const engine::Value& count) {
  const Operand operand = operandOf(count);
  // Tries the name and its derived candidates against the table: "pt_BR" is found as "pt". A name
  // such as "sv" finds nothing, since no rule is named "fallback".
  const auto code = verifiedLocale(localeName, [](std::string_view name) { return findRule(name) != nullptr; });
  const Rule rule = code ? findRule(*code) : alwaysOther;
  return rule(operand);
}

}  // namespace quibs::intl
