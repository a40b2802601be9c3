// Writes the example models and the section fixtures of these tests from their builders:
//   mf2tool examples <folder>     portal-24m.vef, portal-24m-crane.vef, two-span-kn-cm.vef
//   mf2tool fixtures <folder>     barprops.vef, loads.vef, combos-1.vef .. combos-3.vef
// Each file is written in its folder under its bare name, so the file's name line holds no
// folder. Run by hand when a builder changes; the tests check that the files read back.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "mf2models.h"
#include "model/modelfile.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "examples") != 0 && std::strcmp(argv[1], "fixtures") != 0)) {
    std::fprintf(stderr, "usage: mf2tool examples|fixtures <folder>\n");
    return 2;
  }
  const auto& list = std::strcmp(argv[1], "examples") == 0 ? vek::mf2::Examples()
                                                            : vek::mf2::SectionFixtures();
  std::filesystem::current_path(argv[2]);
  for (const auto& item : list) {
    item.build();
    if (!vek::WriteModelFile(item.file)) return 1;
    std::printf("%s\n", item.file);
  }
  return 0;
}
