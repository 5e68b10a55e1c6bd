// toolkit::Localizations: the localization scope: loads, for its locale,
// what each delegate provides (the app's messages, date formats...) and
// makes it reachable by type below; it also sets a Directionality below it:
// `textDirection` when given, else the direction of the locale's language
// (right to left for Arabic, Persian, Hebrew, Urdu and the few others
// Locale::textDirection names).
//
//   Localizations{.locale = {.languageCode = "de"}, .delegates = {messagesDelegate}, .child = app}
//   const Messages* m = Localizations::of<Messages>(context);
//
// Until the first load completes the subtree is not built (an empty box
// shows); while a later load (another locale) runs, the previous texts stay.
// A delegate that does not support the locale provides nothing. A failed
// load is reported to the event loop and keeps the previous texts.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "toolkit/core/view_state.h"
#include "toolkit/l10n/localizations_delegate.h"

namespace toolkit {

namespace detail {

struct LocalizationsScope : InheritedView {
  Locale locale;
  std::shared_ptr<const std::map<std::type_index, std::shared_ptr<const void>>> resources;
  ViewRef child;

  bool updateShouldNotify(const LocalizationsScope& old) const {
    return !(locale == old.locale) || resources != old.resources;
  }
};

}  // namespace detail

struct Localizations : StatefulView {
  Locale locale;
  std::vector<std::shared_ptr<const LocalizationsDelegateBase>> delegates;
  // Default: the locale's.
  std::optional<engine::TextDirection> textDirection;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;

  // The T loaded for the scope above `context` (a dependency), or null.
  template <class T>
  static const T* of(BuildContext& context) {
    const auto* scope = context.dependOn<detail::LocalizationsScope>();
    if (!scope || !scope->resources) return nullptr;
    auto it = scope->resources->find(typeid(T));
    return it == scope->resources->end() ? nullptr : static_cast<const T*>(it->second.get());
  }
  // The locale of the scope above `context`, if any.
  static std::optional<Locale> localeOf(BuildContext& context);
};

}  // namespace toolkit
