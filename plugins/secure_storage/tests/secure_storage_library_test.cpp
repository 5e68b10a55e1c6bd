// The built library opens libsecret on its first request rather than having
// the loader bring it in with the runner: it names no libsecret to the
// loader, and leaves none of libsecret's functions for the loader to bind
// (a direct call slipping in would make the loader find it in whatever
// happens to be loaded, or fail the host at start).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "build_path.h"
#include "dynamic_imports.h"

namespace {

using plugin_testing::importsOf;

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(SecureStorageLibraryTest, OpensLibsecretOnFirstUseInsteadOfLinkingIt) {
  const auto imports = importsOf(quibs::testing::buildPath(QUIBS_PLUGIN_LIBRARY).c_str());
  // The reading itself: the engine and GLib's error type are imported.
  ASSERT_TRUE(contains(imports.needed, "libquibs_engine.so")) << ::testing::PrintToString(imports.needed);
  ASSERT_TRUE(contains(imports.undefined, "g_error_free"));

  for (const auto& library : imports.needed) EXPECT_FALSE(library.starts_with("libsecret")) << library;
  for (const auto& symbol : imports.undefined) EXPECT_FALSE(symbol.starts_with("secret_")) << symbol;
}

}  // namespace
