// Every shared library exports exactly its entries: the symbols its dynamic symbol table defines,
// read from the file itself, against the list of its header in abi/.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "libraries.h"

namespace vek::abitest {
namespace {

// The names of the symbols that a 64-bit ELF shared object defines for others (global or weak
// symbols of its dynamic symbol table that are not undefined).
std::set<std::string> ExportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = [&bytes, &path](std::size_t offset, std::size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset)
      throw std::runtime_error(path + ": truncated ELF file");
    return bytes.data() + offset;
  };
  Elf64_Ehdr eh;
  std::memcpy(&eh, at(0, sizeof eh), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error(path + ": not a 64-bit ELF file");
  const auto section = [&](std::size_t i) {
    Elf64_Shdr sh;
    std::memcpy(&sh, at(eh.e_shoff + i * eh.e_shentsize, sizeof sh), sizeof sh);
    return sh;
  };
  std::set<std::string> names;
  for (std::size_t i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr dynsym = section(i);
    if (dynsym.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr strtab = section(dynsym.sh_link);
    const char* strings = at(strtab.sh_offset, strtab.sh_size);
    for (std::size_t k = 1; k < dynsym.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, at(dynsym.sh_offset + k * sizeof sym, sizeof sym), sizeof sym);
      const unsigned bind = ELF64_ST_BIND(sym.st_info);
      if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      if (sym.st_name >= strtab.sh_size) throw std::runtime_error(path + ": bad symbol name");
      names.insert(strings + sym.st_name);
    }
  }
  return names;
}

TEST(LibraryExports, EachLibraryExportsExactlyItsEntries) {
  for (const LibraryEntries& lib : BuiltLibraries()) {
    const std::set<std::string> expected(lib.entries.begin(), lib.entries.end());
    EXPECT_EQ(expected.size(), lib.entries.size()) << lib.name << ": an entry listed twice";
    std::set<std::string> exported;
    ASSERT_NO_THROW(exported = ExportedSymbols(LibraryPath(lib.name))) << lib.name;
    std::vector<std::string> extra, missing;
    std::set_difference(exported.begin(), exported.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), exported.begin(), exported.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(extra.empty()) << lib.name << " exports more: " << testing::PrintToString(extra);
    EXPECT_TRUE(missing.empty()) << lib.name << " lacks: " << testing::PrintToString(missing);
  }
}

// The reader itself: a file that is no ELF file is refused, not read as one without symbols.
TEST(LibraryExports, AFileThatIsNoLibraryIsRefused) {
  EXPECT_THROW(ExportedSymbols(std::string(VEK_FIXTURES_DIR) + "/cranebeam/bangtra/CAU TRUC.txt"),
               std::runtime_error);
  EXPECT_THROW(ExportedSymbols(LibraryPath("NoSuchLibrary")), std::runtime_error);
}

}  // namespace
}  // namespace vek::abitest
