/*
 * Reads a whole ELF file into memory and walks its section headers to list the libraries its
 * dynamic section names and the undefined symbols of its dynamic symbol table. ElfFile copies
 * headers and entries out at file offsets, giving zeroed values or empty strings past the end.
 * importsOf checks that the file fits this machine's word size, then takes each name from the
 * string table that its section links to.
 */
#include "dynamic_imports.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace plugin_testing {

namespace {

class ElfFile {
 public:
  explicit ElfFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  [[nodiscard]] bool valid() const {
    // ElfW picks this machine's layouts, so a library of the other word size is refused here.
    return bytes_.size() >= sizeof(ElfW(Ehdr)) && std::memcmp(bytes_.data(), ELFMAG, SELFMAG) == 0 &&
           bytes_[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32);
  }

  // The `T` at `offset`, copied out (the file's bytes need not be aligned
  // for it); a zero `T` past the end, which the callers never reach in a
  // well-formed file.
  template <class T>
  [[nodiscard]] T at(size_t offset) const {
    T value{};
    if (offset <= bytes_.size() && bytes_.size() - offset >= sizeof(T)) std::memcpy(&value, &bytes_[offset], sizeof(T));
    return value;
  }

  [[nodiscard]] std::string textAt(size_t offset) const {
    if (offset >= bytes_.size()) return {};
    // strnlen stops at the file's end when a name has no terminating zero.
    return std::string(&bytes_[offset], strnlen(&bytes_[offset], bytes_.size() - offset));
  }

  [[nodiscard]] std::vector<ElfW(Shdr)> sections() const {
    const auto header = at<ElfW(Ehdr)>(0);
    std::vector<ElfW(Shdr)> found;
    for (size_t i = 0; i < header.e_shnum; ++i) {
      found.push_back(at<ElfW(Shdr)>(header.e_shoff + i * header.e_shentsize));
    }
    return found;
  }

 private:
  std::vector<char> bytes_;
};

}  // namespace

DynamicImports importsOf(const char* path) {
  ElfFile file(path);
  EXPECT_TRUE(file.valid()) << path << " is no shared library of this machine";
  DynamicImports imports;
  if (!file.valid()) return imports;
  const auto sections = file.sections();
  for (const auto& section : sections) {
    // sh_link must name an existing section, and a zero entry size would divide by zero; sections
    // of other types pass this test but add nothing.
    if (section.sh_link >= sections.size() || section.sh_entsize == 0) continue;
    const auto strings = sections[section.sh_link].sh_offset;
    const size_t count = section.sh_size / section.sh_entsize;
    for (size_t i = 0; i < count; ++i) {
      const size_t offset = section.sh_offset + i * section.sh_entsize;
      if (section.sh_type == SHT_DYNAMIC) {
        const auto entry = file.at<ElfW(Dyn)>(offset);
        if (entry.d_tag == DT_NEEDED) imports.needed.push_back(file.textAt(strings + entry.d_un.d_val));
      } else if (section.sh_type == SHT_DYNSYM) {
        const auto symbol = file.at<ElfW(Sym)>(offset);
        // Name 0 is the empty name, which the ELF format gives symbol 0 of each table.
        if (symbol.st_shndx == SHN_UNDEF && symbol.st_name != 0) {
          imports.undefined.push_back(file.textAt(strings + symbol.st_name));
        }
      }
    }
  }
  return imports;
}

}  // namespace plugin_testing
