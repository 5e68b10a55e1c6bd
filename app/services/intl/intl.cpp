#include "services/intl/intl.h"

#include <memory>
#include <optional>
#include <utility>

#include "services/intl/intl_test_api.h"

namespace quibs::intl {
namespace {

struct FacilityState {
  std::optional<std::string> defaultLocale;
  std::unique_ptr<CompositeMessageLookup> lookup;
};

FacilityState& state() {
  // Every S reads its texts in this locale, the one the language controller
  // last loaded; an S that carried its own would let it go (docs/architecture.md).
  // process-wide: the message facility's locale and its registered catalogues.
  static FacilityState s;
  return s;
}

}  // namespace

std::string Intl::defaultLocale() { return state().defaultLocale.value_or("en_US"); }

void Intl::setDefaultLocale(std::string name) { state().defaultLocale = std::move(name); }

CompositeMessageLookup& Intl::installMessageLookup() {
  auto& lookup = state().lookup;
  if (!lookup) lookup = std::make_unique<CompositeMessageLookup>();
  return *lookup;
}

CompositeMessageLookup* Intl::messageLookup() { return state().lookup.get(); }

std::string Intl::message(std::string_view key, const MessageArgs& args, const Message& fallback) {
  const std::string locale = defaultLocale();
  if (auto* lookup = messageLookup()) {
    if (const MessageCatalogue* catalogue = lookup->catalogueFor(locale)) {
      const std::string_view name = key.empty() ? fallback.text() : key;
      if (auto text = catalogue->lookup(name, args, locale)) return std::move(*text);
    }
  }
  return fallback.format(args, locale);
}

void IntlTestApi::reset() { state() = FacilityState{}; }

}  // namespace quibs::intl
