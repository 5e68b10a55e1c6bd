/*
 * Evaluates a Message against its arguments: format picks a plural form or a select case by
 * argument 0 and fills that part as its own template. It then fills the frame template, with the
 * filled part standing in for {form} or {case}. Filling is a single left-to-right pass, so text
 * substituted in is never scanned again for placeholders.
 */
#include "services/intl/message.h"

#include <cassert>

#include "engine/error.h"

namespace quibs::intl {
namespace {

bool countEquals(const engine::Value& count, double n) {
  // Int 1 and real 1.0 both match n = 1, while a text "1" matches nothing.
  if (count.isInt()) return count.asInt() == static_cast<std::int64_t>(n);
  return count.isReal() && count.asReal() == n;
}

const engine::Value& firstArgument(const MessageArgs& args) {
  static const engine::Value kNone;
  assert(!args.empty() && "a plural or select message needs its argument");
  return args.empty() ? kNone : args.front();
}

}  // namespace

std::string_view choosePlural(const engine::Value& count, const PluralForms& forms, std::string_view localeName) {
  // Exact counts win over the locale's category: in en a count of 0 takes the zero form when one
  // is given, even though en puts 0 in other.
  if (forms.zero && countEquals(count, 0)) return *forms.zero;
  if (forms.one && countEquals(count, 1)) return *forms.one;
  if (forms.two && countEquals(count, 2)) return *forms.two;
  switch (pluralCategory(localeName, count)) {
    case PluralCategory::zero:
      return forms.zero.value_or(forms.other);
    case PluralCategory::one:
      return forms.one.value_or(forms.other);
    case PluralCategory::two:
      // In ar, a count of 2 with no two form skips the exact check and lands here, so it takes
      // few, then other.
      return forms.two.value_or(forms.few.value_or(forms.other));
    case PluralCategory::few:
      return forms.few.value_or(forms.other);
    case PluralCategory::many:
      return forms.many.value_or(forms.other);
    case PluralCategory::other:
      break;
  }
  return forms.other;
}

std::string_view chooseSelect(const engine::Value& choice, std::span<const SelectCase> cases) {
  auto find = [&](std::string_view code) -> const SelectCase* {
    for (const auto& c : cases) {
      if (c.code == code) return &c;
    }
    return nullptr;
  };
  // A missing value names no case: it takes "other" like any unknown code.
  if (choice.isNull()) {
    if (const auto* other = find("other")) return other->text;
    throw engine::Error("The 'other' case must be specified");
  }
  // Only a text can equal a case code; any value can match by its last part.
  if (choice.isString()) {
    if (const auto* exact = find(choice.asString())) return exact->text;
  }
  // Reached for a text with no exact case and for any other value. A choice whose text form is
  // "Color.red" matches case "red"; one without a dot is tried whole.
  const std::string text = choice.toText();
  const std::size_t dot = text.rfind('.');
  const std::string_view last =
      dot == std::string::npos ? std::string_view(text) : std::string_view(text).substr(dot + 1);
  if (const auto* byLastPart = find(last)) return byLastPart->text;
  if (const auto* other = find("other")) return other->text;
  throw engine::Error("The 'other' case must be specified");
}

std::string fillTemplate(std::string_view text, const MessageArgs& args, std::string_view chosen) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    out.append(text, i, open - i);
    const std::size_t close = text.find('}', open);
    // An open brace with no closing one ends the scan, and everything from that brace on is copied
    // as it is.
    if (close == std::string_view::npos) {
      i = open;
      break;
    }
    const std::string_view name = text.substr(open + 1, close - open - 1);
    // Only a single digit counts, so "{10}" is kept literally, and an index beyond the arguments
    // writes nothing.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
      const auto index = static_cast<std::size_t>(name[0] - '0');
      assert(index < args.size() && "a message placeholder without its argument");
      if (index < args.size()) out += args[index].toText();
    } else if (name == "form" || name == "case") {
      out += chosen;
    } else {
      // Not a placeholder: keep the brace and read on after it.
      out += '{';
      // Resuming just after this brace lets a later placeholder still be found: "{x} {0}" with
      // argument "a" gives "{x} a".
      i = open + 1;
      continue;
    }
    i = close + 1;
  }
  out.append(text, i, std::string_view::npos);
  return out;
}

std::string Message::format(const MessageArgs& args, std::string_view localeName) const {
  switch (kind_) {
    case MessageKind::plain:
      return fillTemplate(text_, args);
    case MessageKind::plural:
      // The chosen form is filled before it is inserted, so a form "{0} files" with a count of 3
      // puts "3 files" into the frame.
      return fillTemplate(text_, args, fillTemplate(choosePlural(firstArgument(args), forms_, localeName), args));
    case MessageKind::select:
      return fillTemplate(text_, args, fillTemplate(chooseSelect(firstArgument(args), cases_), args));
  }
  return {};
}

}  // namespace quibs::intl
