// The built library opens PulseAudio's and FFmpeg's libraries on the first
// recording rather than having the loader bring them (and the libraries
// FFmpeg's codecs need) in with the runner: it names none of them to the
// loader and leaves none of their functions for the loader to bind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "build_path.h"
#include "dynamic_imports.h"

namespace {

TEST(AudioRecorderLibraryTest, OpensTheSoundAndCodecLibrariesOnFirstUseInsteadOfLinkingThem) {
  const auto imports = plugin_testing::importsOf(quibs::testing::buildPath(QUIBS_PLUGIN_LIBRARY).c_str());
  // The reading itself: the engine and its deferred loading are imported.
  ASSERT_NE(std::ranges::find(imports.needed, "libquibs_engine.so"), imports.needed.end())
      << ::testing::PrintToString(imports.needed);
  ASSERT_NE(std::ranges::find_if(imports.undefined,
                                 [](const std::string& s) { return s.find("DeferredLibrary") != std::string::npos; }),
            imports.undefined.end());

  for (const auto& library : imports.needed) {
    EXPECT_FALSE(library.starts_with("libpulse") || library.starts_with("libav") || library.starts_with("libsw"))
        << library;
  }
  for (const auto& symbol : imports.undefined) {
    EXPECT_FALSE(symbol.starts_with("pa_") || symbol.starts_with("av") || symbol.starts_with("sw")) << symbol;
  }
}

}  // namespace
