#include "engine/platform/system_locale.h"
#include "platform/system_locale_internal.h"

#include "engine/platform/wide_text.h"

namespace engine {

// The user's locale ("de-AT"); the first of the user's display languages
// would name the language of the system's own texts instead.
SystemLocale readSystemLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const int length = ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  if (length <= 1) return localeFromName("");
  return localeFromName(windows::narrow(std::wstring_view(name, static_cast<std::size_t>(length - 1))));
}

}  // namespace engine
