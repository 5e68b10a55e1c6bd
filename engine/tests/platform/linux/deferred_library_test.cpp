#include "engine/platform/deferred_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The libraries the engine library names to the loader (DT_NEEDED).
std::vector<std::string> librariesTheEngineNeeds() {
  struct Search {
    std::vector<std::string> needed;
    bool found = false;
  } search;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (!info->dlpi_name || !std::string(info->dlpi_name).ends_with("/libquibs_engine.so")) return 0;
        s.found = true;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
          auto* dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
          const char* strings = nullptr;
          // The loader has made DT_STRTAB an address already.
          for (auto* d = dynamic; d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(d->d_un.d_ptr);
          }
          for (auto* d = dynamic; strings && d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_NEEDED) s.needed.emplace_back(strings + d->d_un.d_val);
          }
        }
        return 1;
      },
      &search);
  EXPECT_TRUE(search.found) << "libquibs_engine.so is not loaded";
  return search.needed;
}

// What the first frame does not need is not loaded with the engine: the
// network and digest libraries, and what they bring, are opened on first
// use; librsvg is not used at all (the engine draws SVG itself).
TEST(DeferredLibraryTest, TheEngineDoesNotLinkWhatItOpensOnFirstUse) {
  const auto needed = librariesTheEngineNeeds();
  ASSERT_FALSE(needed.empty());
  for (const char* deferred : {"libcurl", "librsvg", "libcrypto"}) {
    for (const auto& library : needed) EXPECT_FALSE(library.starts_with(deferred)) << library;
  }
}

}  // namespace
}  // namespace engine
