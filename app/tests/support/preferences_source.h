// The settings' store of a test: a PreferencesSource that answers with a
// store already open (engine::Preferences::open on a file of the test's own),
// so each controller under test reads and writes that file.
#pragma once

#include <memory>
#include <utility>

#include "engine/store/preferences.h"
#include "services/settings/persisted_setting.h"

namespace quibs::testing {

inline PreferencesSource preferencesSourceOf(std::shared_ptr<engine::Preferences> store) {
  return [store = std::move(store)] { return engine::Future<std::shared_ptr<engine::Preferences>>::ready(store); };
}

}  // namespace quibs::testing
