// intl::Message: the description of one message, and the one evaluator that
// turns it and an argument list into text.
//
// A message is a template in which {0} to {3} stand for the arguments, each
// written in its text form (a text unchanged, a whole number in decimal
// digits, a real in its shortest round-trip form with a fractional part).
// It may also choose one part by an argument:
//   - plural: forms by category, chosen by the count in argument 0;
//   - select: cases by code, chosen by the code in argument 0.
// The chosen part stands where the template says {form} or {case}; a bare
// plural or select message is a template of just that marker. The chosen part
// is itself a template, so a form can show the count as {0}.
//
// Messages are plain data (constexpr-constructible views of static text), so
// catalogues are tables compiled into the program.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value/value.h"
#include "services/intl/plural_rules.h"

namespace quibs::intl {

using MessageArgs = std::vector<engine::Value>;

// Forms by plural category; an absent form falls back as choosePlural says.
struct PluralForms {
  std::optional<std::string_view> zero;
  std::optional<std::string_view> one;
  std::optional<std::string_view> two;
  std::optional<std::string_view> few;
  std::optional<std::string_view> many;
  std::string_view other;
};

struct SelectCase {
  std::string_view code;
  std::string_view text;
};

enum class MessageKind { plain, plural, select };

class Message {
 public:
  static constexpr Message plain(std::string_view text) { return Message(MessageKind::plain, text); }
  static constexpr Message plural(PluralForms forms) { return pluralIn("{form}", forms); }
  // A plural inside a text: `frame` holds {form} where the chosen form goes.
  static constexpr Message pluralIn(std::string_view frame, PluralForms forms) {
    Message m(MessageKind::plural, frame);
    m.forms_ = forms;
    return m;
  }
  static constexpr Message select(std::span<const SelectCase> cases) { return selectIn("{case}", cases); }
  // A select inside a text: `frame` holds {case} where the chosen case goes.
  static constexpr Message selectIn(std::string_view frame, std::span<const SelectCase> cases) {
    Message m(MessageKind::select, frame);
    m.cases_ = cases;
    return m;
  }

  MessageKind kind() const { return kind_; }
  std::string_view text() const { return text_; }
  const PluralForms& forms() const { return forms_; }
  std::span<const SelectCase> cases() const { return cases_; }

  // The finished text for `args`; plural forms are chosen by the rule of
  // `localeName`. Throws engine::Error when a plural count is not a number,
  // a select code is missing (null), or no case matches and there is no
  // "other" case.
  [[nodiscard]] std::string format(const MessageArgs& args, std::string_view localeName) const;

 private:
  constexpr Message(MessageKind kind, std::string_view text) : kind_(kind), text_(text) {}

  MessageKind kind_;
  std::string_view text_;
  PluralForms forms_{};
  std::span<const SelectCase> cases_{};
};

// The form for `count`: a count of exactly 0, 1 or 2 takes the zero, one or
// two form when given; otherwise the category of `count` in `localeName`
// picks the form, a missing two falling back to few and then other, any other
// missing form to other.
[[nodiscard]] std::string_view choosePlural(const engine::Value& count, const PluralForms& forms,
                                            std::string_view localeName);

// The case for `choice`: the case whose code equals the choice (a text), else
// the one whose code equals the part of the choice's text form after its last
// ".", else "other".
[[nodiscard]] std::string_view chooseSelect(const engine::Value& choice, std::span<const SelectCase> cases);

// `text` with {0}..{9} replaced by the text form of that argument and
// {form}/{case} by `chosen`; other braces stay as they are.
[[nodiscard]] std::string fillTemplate(std::string_view text, const MessageArgs& args, std::string_view chosen = {});

}  // namespace quibs::intl
