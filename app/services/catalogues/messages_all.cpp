/*
 * Maps language codes to the compiled-in catalogues, each reached through its module's messages().
 * The table is searched for an exact code match. initializeMessages verifies the requested locale
 * against the table's codes without making any catalogue, then registers findGeneratedMessagesFor
 * with the message facility. That resolver verifies against catalogues that can actually be made,
 * and returns the exact match.
 */
#include "services/catalogues/messages_all.h"

#include <optional>
#include <string>

#include "services/catalogues/messages_ar.h"
#include "services/catalogues/messages_de.h"
#include "services/catalogues/messages_en.h"
#include "services/catalogues/messages_es.h"
#include "services/catalogues/messages_fr.h"
#include "services/catalogues/messages_hi.h"
#include "services/catalogues/messages_it.h"
#include "services/catalogues/messages_ja.h"
#include "services/catalogues/messages_ko.h"
#include "services/catalogues/messages_pl.h"
#include "services/catalogues/messages_pt.h"
#include "services/catalogues/messages_ru.h"
#include "services/catalogues/messages_tr.h"
#include "services/catalogues/messages_uk.h"
#include "services/catalogues/messages_zh.h"
#include "services/intl/intl.h"
#include "services/intl/locale_names.h"

namespace quibs {
namespace {

struct CatalogueModule {
  std::string_view code;
  const MessageLookup& (*messages)();
};

// Every catalogue is compiled in, so "loading" one is only making it on first
// use; the table stands for the modules that exist.
constexpr std::array<CatalogueModule, kCatalogueCodes.size()> kModules{{
    {"ar", messages_ar::messages},
    {"de", messages_de::messages},
    {"en", messages_en::messages},
    {"es", messages_es::messages},
    {"fr", messages_fr::messages},
    {"hi", messages_hi::messages},
    {"it", messages_it::messages},
    {"ja", messages_ja::messages},
    {"ko", messages_ko::messages},
    {"pl", messages_pl::messages},
    {"pt", messages_pt::messages},
    {"ru", messages_ru::messages},
    {"tr", messages_tr::messages},
    {"uk", messages_uk::messages},
    {"zh", messages_zh::messages},
}};

// Only compares codes, so unlike messagesExistFor it never calls messages().
bool hasModule(std::string_view code) {
  for (const auto& module : kModules) {
    if (module.code == code) return true;
  }
  return false;
}

}  // namespace

// Exact comparison only: a code with a region, such as "en_US", finds nothing here, and a null
// result means no module has that code.
const MessageLookup* findExact(std::string_view code) {
  for (const auto& module : kModules) {
    if (module.code == code) return &module.messages();
  }
  return nullptr;
}

bool messagesExistFor(std::string_view locale) {
  try {
    return findExact(locale) != nullptr;
  } catch (...) {
    // A catalogue that cannot be made counts as missing.
    return false;
  }
}

const MessageLookup* findGeneratedMessagesFor(std::string_view locale) {
  const auto verified = intl::verifiedLocale(locale, messagesExistFor);
  return verified ? findExact(*verified) : nullptr;
}

engine::Future<bool> initializeMessages(std::string_view localeName) {
  const auto verified = intl::verifiedLocale(localeName, hasModule);
  // An unsupported locale completes at once with false and registers nothing.
  if (!verified) return engine::Future<bool>::ready(false);
  intl::Intl::installMessageLookup().addLocale(*verified, findGeneratedMessagesFor);
  // Both results are complete when returned; nothing here waits.
  return engine::Future<bool>::ready(true);
}

}  // namespace quibs
