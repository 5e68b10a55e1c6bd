#include "services/intl/composite_message_lookup.h"

#include "services/intl/locale_names.h"

namespace quibs::intl {

bool CompositeMessageLookup::localeExists(std::string_view name) const {
  return available_.find(name) != available_.end();
}

void CompositeMessageLookup::addLocale(std::string_view name, const CatalogueFinder& find) {
  if (localeExists(name)) return;
  const std::string canonical = canonicalizedLocale(name);
  const MessageCatalogue* catalogue = find(canonical);
  if (catalogue == nullptr) return;
  available_.emplace(std::string(name), catalogue);
  available_.emplace(canonical, catalogue);
  // A name looked up before this registration may verify differently now
  // (pt_BR finds nothing until pt is registered), so the cached answer goes.
  lastLocale_.reset();
  lastCatalogue_ = nullptr;
}

const MessageCatalogue* CompositeMessageLookup::catalogueFor(std::string_view localeName) {
  if (lastLocale_ && *lastLocale_ == localeName) return lastCatalogue_;
  const auto verified = verifiedLocale(localeName, [this](std::string_view name) { return localeExists(name); });
  const auto found = available_.find(verified.value_or(std::string(localeName)));
  lastLocale_ = std::string(localeName);
  lastCatalogue_ = found == available_.end() ? nullptr : found->second;
  return lastCatalogue_;
}

}  // namespace quibs::intl
