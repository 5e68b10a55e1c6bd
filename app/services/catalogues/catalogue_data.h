// CatalogueData: what one language's catalogue module defines: its code, its
// own constant texts and its 45 message functions m0..m44.
//
// A constant key the language does not list shows the English text, so a
// catalogue built from this data always holds all 307 keys.
#pragma once

#include <span>
#include <string_view>

#include "services/catalogues/message_key.h"
#include "services/intl/message.h"

namespace quibs {

struct ConstantText {
  MessageKey key;
  std::string_view text;
};

struct CatalogueData {
  std::string_view localeName;
  // The language's constant texts, in catalogue order, each key at most once.
  std::span<const ConstantText> texts;
  // m0..m44, by number.
  std::span<const intl::Message> functions;
};

}  // namespace quibs
