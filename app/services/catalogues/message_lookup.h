// MessageLookup: one language's message catalogue: its language code and its
// message map from each of the 307 keys, in catalogue order, to a constant
// text or to one of the message functions m0..m44.
//
// Made once per language from that language's CatalogueData; never changed
// afterwards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "services/catalogues/catalogue_data.h"
#include "services/intl/message_catalogue.h"

namespace quibs {

class MessageLookup final : public intl::MessageCatalogue {
 public:
  // One entry of the message map: a constant text, or a message function.
  struct Entry {
    MessageKey key;
    std::string_view text;                    // the constant text; empty for a function
    const intl::Message* function = nullptr;  // m<n>; nullptr for a constant text
  };

  explicit MessageLookup(const CatalogueData& data);
  MessageLookup(const MessageLookup&) = delete;
  MessageLookup& operator=(const MessageLookup&) = delete;

  // MessageCatalogue:
  std::string_view localeName() const override { return localeName_; }
  std::optional<std::string> lookup(std::string_view key, const intl::MessageArgs& args,
                                    std::string_view pluralLocale) const override;

  // The message map in catalogue order.
  const std::array<Entry, kMessageKeyCount>& entries() const { return entries_; }
  const Entry& entry(MessageKey key) const { return entries_[indexOf(key)]; }
  // Message function mn.
  const intl::Message& function(int n) const { return *entries_[indexOf(functionKey(n))].function; }

 private:
  std::string_view localeName_;
  std::array<Entry, kMessageKeyCount> entries_;
};

}  // namespace quibs
