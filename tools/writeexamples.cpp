// Writes the example models and the section fixtures of the model file tests from their builders
// (tests/support/examplemodels.h):
//   writeexamples examples <folder>     portal-24m.vef, portal-24m-crane.vef, two-span-kn-cm.vef
//   writeexamples fixtures <folder>     barprops.vef, loads.vef, combos-1.vef .. combos-3.vef
// Each file is written in its folder under its bare name, so the file's name line holds no
// folder. Run by hand when a builder changes; the tests check that the files read back.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "model/modelfile.h"
#include "tests/support/examplemodels.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "examples") != 0 && std::strcmp(argv[1], "fixtures") != 0)) {
    std::fprintf(stderr, "usage: writeexamples examples|fixtures <folder>\n");
    return 2;
  }
  const auto& list = std::strcmp(argv[1], "examples") == 0 ? vek::examplemodels::Examples()
                                                            : vek::examplemodels::SectionFixtures();
  std::filesystem::current_path(argv[2]);
  for (const auto& item : list) {
    item.build();
    if (!vek::WriteModelFile(item.file)) return 1;
    std::printf("%s\n", item.file);
  }
  return 0;
}
