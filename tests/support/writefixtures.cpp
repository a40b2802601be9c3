// Writes the section fixtures of the model file tests from their builders
// (tests/support/examplemodels.h):
//   writefixtures <folder>     barprops.vef, loads.vef, combos-1.vef .. combos-3.vef
// Each file is written in its folder under its bare name, so the file's name line holds no
// folder. Run by hand when a builder changes; the tests check that the files read back.
// The shipped examples (examples/) are not generated: their files are their source.
#include <cstdio>
#include <filesystem>

#include "model/modelfile.h"
#include "tests/support/examplemodels.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: writefixtures <folder>\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  for (const auto& item : vek::examplemodels::SectionFixtures()) {
    item.build();
    if (!vek::WriteModelFile(item.file)) return 1;
    std::printf("%s\n", item.file);
  }
  return 0;
}
