// The language pickers and the functions that name language codes.
//
// - showLanguagePickerSheet(context, currentCode, codes): the interface-language
//   picker: the fifteen interface languages (supportedLanguages(), named by
//   languageName) under a search field, a check mark on `currentCode`'s
//   row; with `codes`, those languages in that order instead (the create
//   screen's choice of a quib's language). A tap closes it with that code (also the current one); closed any
//   other way it completes with none. The caller stores the choice.
// - showContentLanguagesSheet(context, selectedCodes): the content-language
//   picker ("Preferred languages"): the sixteen languages of the content
//   table (plus any code of the set outside it) by their own names, under a
//   counter ("3/10") and a search field, and "Done". Taps change the
//   caller's codes in place, at once: a selected row removes its code, an
//   unselected one adds its code at the end unless 10 or more are chosen (then every
//   unselected row is disabled). Selected rows come first; each group is
//   sorted by name compared by UTF-16 code units. Completes when the sheet
//   closes, however it closes; the codes keep what was chosen by then, in
//   the order chosen.
// - supportedLanguages(): a new list of the interface-language codes:
//   "en" first, then the others by code.
// - languageName(context, code): `code` named in the interface language of
//   `context` (the language-names table), first character upper-cased;
//   the code itself when the table has no name.
// - contentLanguageName(code): the language's own name from the content
//   table ("de" → "Deutsch"); a code outside it upper-cased ("nl" → "NL").
//
// Both sheets open through showAppModal in its glass look; their search
// text starts empty each time.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

inline constexpr int kMaxContentLanguages = 10;

// Language codes in the order they were added, each once: a user's first
// preferred language stays first.
class LanguageCodes {
 public:
  LanguageCodes() = default;
  LanguageCodes(std::initializer_list<std::string> codes) {
    for (const std::string& code : codes) add(code);
  }

  [[nodiscard]] bool contains(std::string_view code) const { return std::ranges::find(codes_, code) != codes_.end(); }
  // Appends `code`; false when it is there already.
  bool add(std::string code) {
    if (contains(code)) return false;
    codes_.push_back(std::move(code));
    return true;
  }
  // False when `code` is not there.
  bool remove(std::string_view code) { return std::erase(codes_, code) > 0; }
  void clear() { codes_.clear(); }

  [[nodiscard]] std::size_t size() const { return codes_.size(); }
  [[nodiscard]] bool empty() const { return codes_.empty(); }
  [[nodiscard]] auto begin() const { return codes_.begin(); }
  [[nodiscard]] auto end() const { return codes_.end(); }
  bool operator==(const LanguageCodes&) const = default;

 private:
  std::vector<std::string> codes_;
};

// `codes` empty: supportedLanguages().
[[nodiscard]] engine::Future<std::optional<std::string>> showLanguagePickerSheet(toolkit::BuildContext& context,
                                                                                 std::string currentCode,
                                                                                 std::vector<std::string> codes = {});

// `selectedCodes` is the caller's; the sheet changes it while it is open.
[[nodiscard]] engine::Future<void> showContentLanguagesSheet(toolkit::BuildContext& context,
                                                             std::shared_ptr<LanguageCodes> selectedCodes);

[[nodiscard]] std::vector<std::string> supportedLanguages();
[[nodiscard]] std::string languageName(toolkit::BuildContext& context, std::string_view code);
[[nodiscard]] std::string contentLanguageName(std::string_view code);

}  // namespace quibs
