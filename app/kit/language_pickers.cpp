/*
 * Provides two bottom-sheet pickers and the helpers that name languages. The interface picker
 * lists the supplied codes, or every supported locale language when none are given. It filters
 * them by a search query held in its state, marks the current one and pops the tapped code as the
 * sheet's result. The content picker edits a shared LanguageCodes set in place, up to a maximum.
 * It lists the fixed table plus any selected codes outside it, selected first and then by UTF-16
 * order of their own names. Its result carries nothing, so the caller reads the set once it
 * closes.
 */
#include "kit/language_pickers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/platform/text_case.h"
#include "kit/buttons/primary.h"
#include "kit/modals.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "services/intl/language_names.h"
#include "services/l10n/app_localization_delegate.h"
#include "services/l10n/s.h"
#include "services/utils/text.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_text_field.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;

// Code → the language's own name, in the table's order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kContentLanguages = {{
    {"en", "English"},
    {"ru", "Русский"},
    {"es", "Español"},
    {"pt", "Português"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"pl", "Polski"},
    {"tr", "Türkçe"},
    {"uk", "Українська"},
    {"ar", "العربية"},
    {"hi", "हिन्दी"},
    {"zh", "中文"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"id", "Bahasa Indonesia"},
}};

// A linear scan of the 16 entries, used to add selected codes the table lacks without listing a
// table code twice.
bool inContentTable(std::string_view code) {
  return std::any_of(kContentLanguages.begin(), kContentLanguages.end(),
                     [&](const auto& entry) { return entry.first == code; });
}

// The text as UTF-16 code units (bad bytes as U+FFFD), for ordering names
// the way a UTF-16 string compares them: by code unit, not by collation.
std::u16string utf16(std::string_view utf8) {
  std::u16string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The sequence length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
    // gives 3 and 11110xxx gives 4. Continuation bytes and 0xF8 and above give 0, an invalid lead.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A sequence cut off by the end of the text is invalid too.
    bool valid = length > 0 && i + length <= utf8.size();
    // Starts from the lead byte's payload bits, and each continuation byte adds six more. For
    // example, é is C3 A9: first 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // An invalid sequence yields one U+FFFD and advances a single byte, so the bytes after it are
    // read again as new leads.
    if (!valid) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    i += length;
    // Code points above the BMP become a surrogate pair. For U+1F600, subtracting 0x10000 gives
    // 0xF600, so the pair is 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// An empty part is found in any text, so an empty query keeps every row.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

ViewRef dragHandle(Color ink) {
  return Center{
      .child = Padding{.padding = EdgeInsets{.top = 10, .bottom = 12}, .child = sheetHandle(ink.withOpacity(0.25))}};
}

ViewRef searchField(const S& s, std::function<void(const std::string&)> onChanged, Key key) {
  return Padding{.padding = EdgeInsets{.left = 16, .right = 16, .bottom = 8},
                 .child = GlassTextField{.hint = s.search_language(),
                                         .leadingIcon = AppIcons::search,
                                         .onChanged = std::move(onChanged),
                                         .key = std::move(key)}};
}

// One language row: its name and, at its end, a mark when there is one.
ViewRef languageRow(BuildContext& context, const std::string& name, std::optional<IconData> mark,
                    std::function<void()> onTap, Key key) {
  const Color ink = Theme::of(context).colorScheme.secondary;
  // A row without onTap is a disabled TextButton; the content picker relies on this to stop
  // selection past its limit.
  return TextButton{
      .onPressed = std::move(onTap),
      .foregroundColor = ink,
      .borderRadius = BorderRadius::circular(12),
      .padding = EdgeInsets::symmetric(16, 12),
      .minHeight = 48,
      .child = Row{.spacing = 12,
                   .children = {Expanded{.child = Text{.text = name,
                                                       .style = {.fontSize = 16, .fontWeight = FontWeight::w400},
                                                       .maxLines = 1,
                                                       .overflow = TextOverflow::ellipsis}},
                                mark ? ViewRef(Icon{.icon = *mark, .size = 20, .color = ink}) : ViewRef()}},
      .key = std::move(key)};
}

// Flexible around a shrink-wrapped list lets a short list take only its rows' height and a long
// one scroll within the space the column leaves.
ViewRef rowList(std::vector<ViewRef> rows) {
  return Flexible{.child = ListView{.sizing = ViewportSizing::shrinkWrap,
                                    .padding = EdgeInsets::symmetric(8, 0),
                                    .children = std::move(rows)}};
}

// --- the interface-language picker -------------------------------------------

struct LanguagePickerSheet : StatefulView {
  std::string currentCode;
  std::vector<std::string> codes;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class LanguagePickerSheetState final : public ViewState<LanguagePickerSheet> {
 public:
  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    std::vector<ViewRef> rows;
    // Rows are rebuilt from the filtered codes on each build, in the order of view().codes.
    for (const std::string& code : matches(context)) {
      const bool current = code == view().currentCode;
      rows.push_back(languageRow(
          context, languageName(context, code), current ? std::optional(AppIcons::check) : std::nullopt,
          [this, code] { Navigator::of(this->context()).pop(code); }, probeKey("language_picker.row", code)));
    }
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children = {
                      dragHandle(Theme::of(context).colorScheme.secondary),
                      searchField(
                          s, [this](const std::string& text) { setState([&] { query_ = text; }); },
                          probeKey("language_picker.search")),
                      rowList(std::move(rows)),
                      SizedBox{.height = 8},
                  }};
  }

 private:
  // The interface languages whose name or code holds the search text.
  std::vector<std::string> matches(BuildContext& context) const {
    // A code is kept when its lowercased display name or the code itself contains the lowercased
    // query. For example, "de" keeps de by its code, and "deu" keeps it when its name reads
    // Deutsch.
    const std::string query = engine::toLowerCase(query_);
    // Filters a copy, so the view's own list is left unchanged.
    std::vector<std::string> codes = view().codes;
    std::erase_if(codes, [&](const std::string& code) {
      return !contains(engine::toLowerCase(languageName(context, code)), query) && !contains(code, query);
    });
    return codes;
  }

  std::string query_;
};

std::shared_ptr<ViewStateBase> LanguagePickerSheet::createState() const {
  return std::make_shared<LanguagePickerSheetState>();
}

// --- the content-language picker ---------------------------------------------

struct MultiLanguagePickerSheet : StatefulView {
  std::shared_ptr<LanguageCodes> selectedCodes;
  int maxSelected = kMaxContentLanguages;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

class MultiLanguagePickerSheetState final : public ViewState<MultiLanguagePickerSheet> {
 public:
  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // The set is shared with the caller and changed in place by toggle.
    LanguageCodes& selected = *view().selectedCodes;
    const bool limitReached = static_cast<int>(selected.size()) >= view().maxSelected;

    std::vector<ViewRef> rows;
    for (const std::string& code : ordered()) {
      const bool isSelected = selected.contains(code);
      std::function<void()> onTap;
      // Unselected rows at the limit get no action. For example, with a maximum of 3 and 3 chosen,
      // every other row shows disabled, while the chosen rows can still be tapped to remove them.
      if (isSelected || !limitReached) onTap = [this, code] { toggle(code); };
      rows.push_back(languageRow(context, contentLanguageName(code),
                                 isSelected ? std::optional(AppIcons::check_circle) : std::nullopt, std::move(onTap),
                                 probeKey("content_languages.row", code)));
    }

    // The counter shows the selected count over the maximum, such as "2/3" with two of three
    // chosen.
    const std::string counter = std::to_string(selected.size()) + "/" + std::to_string(view().maxSelected);
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .children =
                      {
                          dragHandle(scheme.secondary),
                          Padding{.padding = EdgeInsets{.left = 20, .right = 20, .bottom = 12},
                                  .child = Row{.spacing = 12,
                                               .children =
                                                   {
                                                       Expanded{.child = Text{.text = s.preferred_languages(),
                                                                              .style = {.fontSize = 18,
                                                                                        .fontWeight = FontWeight::w700},
                                                                              .maxLines = 1,
                                                                              .overflow = TextOverflow::ellipsis}},
                                                       Text{.text = counter,
                                                            .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .fontWeight = FontWeight::w600},
                                                            .key = probeKey("content_languages.counter")},
                                                   }}},
                          searchField(
                              s, [this](const std::string& text) { setState([&] { query_ = text; }); },
                              probeKey("content_languages.search")),
                          rowList(std::move(rows)),
                          Padding{
                              .padding = EdgeInsets{.left = 16, .top = 12, .right = 16, .bottom = 16},
                              .child = PrimaryButton{.label = s.done(),
                                                     .onPressed = [this] { Navigator::of(this->context()).pop(); }}},
                      }};
  }

 private:
  // The candidates the search keeps: the chosen ones first, each group by
  // name.
  std::vector<std::string> ordered() const {
    const LanguageCodes& selected = *view().selectedCodes;
    std::vector<std::string> codes;
    // Reserves room for the 16 table codes plus any selected codes outside the table.
    codes.reserve(std::size(kContentLanguages) + selected.size());
    for (const auto& entry : kContentLanguages) codes.emplace_back(entry.first);
    // Selected codes outside the table are listed too, so they appear and can be tapped off.
    // contentLanguageName shows them as the code in capitals.
    for (const std::string& code : selected) {
      if (!inContentTable(code)) codes.push_back(code);
    }

    // Unlike the interface picker, the query is trimmed first, so an empty or all-space query
    // keeps every candidate.
    const std::string query = engine::toLowerCase(trimWhitespace(query_));
    if (!query.empty()) {
      std::erase_if(codes, [&](const std::string& code) {
        return !contains(engine::toLowerCase(contentLanguageName(code)), query) && !contains(code, query);
      });
    }

    // Each name is converted to UTF-16 once, before sorting, rather than inside every comparison.
    std::vector<std::pair<std::string, std::u16string>> keyed;
    for (std::string& code : codes) {
      std::u16string name = utf16(contentLanguageName(code));
      keyed.emplace_back(std::move(code), std::move(name));
    }
    // Selected rows sort before the rest. Within each group, names compare by UTF-16 code unit, so
    // Latin names come before Cyrillic ones, and stable_sort keeps table order for equal names.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
      const bool aSelected = selected.contains(a.first);
      const bool bSelected = selected.contains(b.first);
      if (aSelected != bSelected) return aSelected;
      return a.second < b.second;
    });
    std::vector<std::string> ordered;
    ordered.reserve(keyed.size());
    for (auto& entry : keyed) ordered.push_back(std::move(entry.first));
    return ordered;
  }

  // A code that remove finds is only removed. Any other code is added, but only while the count
  // stays under maxSelected.
  void toggle(const std::string& code) {
    LanguageCodes& selected = *view().selectedCodes;
    setState([&] {
      if (selected.remove(code)) return;
      if (static_cast<int>(selected.size()) < view().maxSelected) selected.add(code);
    });
  }

  std::string query_;
};

std::shared_ptr<ViewStateBase> MultiLanguagePickerSheet::createState() const {
  return std::make_shared<MultiLanguagePickerSheetState>();
}

}  // namespace

engine::Future<std::optional<std::string>> showLanguagePickerSheet(BuildContext& context, std::string currentCode,
                                                                   std::vector<std::string> codes) {
  // An empty list means every supported interface language.
  if (codes.empty()) codes = supportedLanguages();
  return showAppModal<std::string>(
      context, [currentCode = std::move(currentCode), codes = std::move(codes)](BuildContext&) -> ViewRef {
        // The builder copies both captured values into each sheet it builds.
        return LanguagePickerSheet{.currentCode = currentCode, .codes = codes};
      });
}

engine::Future<void> showContentLanguagesSheet(BuildContext& context, std::shared_ptr<LanguageCodes> selectedCodes) {
  // The sheet pops with no value, so the result carries nothing. When this future completes, the
  // caller's set already holds every toggle made in the sheet.
  auto closed = showAppModal<std::any>(context, [selectedCodes](BuildContext&) -> ViewRef {
    return MultiLanguagePickerSheet{.selectedCodes = selectedCodes};
  });
  co_await closed;
}

std::vector<std::string> supportedLanguages() {
  std::vector<std::string> codes;
  // Several locales can share a language code; sorting and then unique leaves one of each.
  for (const auto& locale : AppLocalizationDelegate::supportedLocales()) codes.push_back(locale.languageCode());
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  // Rotating moves en to the front and shifts the codes before it one place, so the rest stay
  // sorted: [de, en, fr] becomes [en, de, fr].
  if (auto en = std::find(codes.begin(), codes.end(), "en"); en != codes.end()) std::rotate(codes.begin(), en, en + 1);
  return codes;
}

std::string languageName(BuildContext& context, std::string_view code) {
  // Names are given in the current interface locale's language, or in English when no locale is
  // found.
  const std::optional<Locale> locale = Localizations::localeOf(context);
  const std::string_view name = intl::languageDisplayName(code, locale ? locale->languageCode : "en");
  // A code the name table does not know falls back to the code itself.
  if (name.empty()) return std::string(code);
  return capitalize(name);
}

std::string contentLanguageName(std::string_view code) {
  for (const auto& [known, name] : kContentLanguages) {
    if (known == code) return std::string(name);
  }
  // Codes outside the table are shown in capitals, for example nl as NL.
  return engine::toUpperCase(code);
}

}  // namespace quibs
