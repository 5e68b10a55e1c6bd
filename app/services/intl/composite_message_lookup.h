// intl::CompositeMessageLookup: the catalogues registered with the message
// facility, by locale name, and a one-entry cache of the last locale served.
//
// Catalogues are registered once and never removed; the lookup does not own
// them (catalogue objects live for the whole run).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "services/intl/message_catalogue.h"

namespace quibs::intl {

// Finds the catalogue for a locale name, or nullptr.
using CatalogueFinder = std::function<const MessageCatalogue*(std::string_view localeName)>;

class CompositeMessageLookup {
 public:
  // Whether a catalogue is registered under exactly this name.
  [[nodiscard]] bool localeExists(std::string_view name) const;

  // Registers the catalogue that `find` gives for the canonical form of
  // `name`, under `name` and under that canonical form. Does nothing when
  // `name` is registered already or `find` gives none.
  void addLocale(std::string_view name, const CatalogueFinder& find);

  // The catalogue serving `localeName`: the one registered under the name
  // that `localeName` verifies to among the registered names (or under the
  // name itself), else nullptr. The answer for the last name asked is kept.
  [[nodiscard]] const MessageCatalogue* catalogueFor(std::string_view localeName);

 private:
  std::map<std::string, const MessageCatalogue*, std::less<>> available_;
  std::optional<std::string> lastLocale_;
  const MessageCatalogue* lastCatalogue_ = nullptr;
};

}  // namespace quibs::intl
