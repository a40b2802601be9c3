// The rules every run of a frame keeps, checked on the run's own files (the run log, standard
// error, ".tdt", ".thc", ".th", ".ktc", ".ktd", the saved model) by arithmetic of their own: none
// of it is the design's. A generated frame is run by the program as a user runs it
// (`VEK2005 --run`), in a scratch folder.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "framegen.h"

namespace vek::framegen {

// The invariants, by the name a switch gives them.
//   exit-status     the exit status agrees with the run log and standard error: 0 only when the
//                   design was accepted and its joints and drawing made; 3 names each failing
//                   joint with what it needs; 1 says why the members were not accepted
//   case-lines      a load case without its combination line is in the design's combinations, or
//                   the run is refused naming it
//   displacements   an accepted design's combined displacements (".thc") within DX and DY
//   ratios          an accepted design has no member whose check fails or exceeds 1.000
//   more-passes     a frame accepted with its passes is accepted with 20, its steel at most 3 %
//                   above
//   mirror          a frame that does not mirror is never paired; an accepted mirrored frame
//                   ends with mirrored sections
//   column-steps    no stepped column stands on a shallower lower column
//   joints          a joint the joints' file (".con") passes is at most 1.000, its plate and
//                   welds at least 4 mm; one it fails names what it needs; exit 0 has none failing
//   rerun           the saved model runs again (same passes) to the same sections and the same
//                   saved model
const std::vector<std::string>& InvariantNames();

struct RunFiles {
  int exit = -1;
  std::string out, err;  // the run log, standard error
};

// Runs `<bin>/VEK2005 --run <dir>/<name>.vef <passes>` in dir.
RunFiles RunModel(const std::string& bin, const std::string& dir, const std::string& name,
                  int passes);

struct Breach {
  std::string invariant, what;
};

// Makes the frame of a shape in `dir` (a fresh folder), runs it and checks the invariants named
// in `checked`. Every breach found, each with its invariant's name. `log` receives one line
// about the run.
std::vector<Breach> RunAndCheck(const Shape& shape, const std::string& bin,
                                const std::string& dir, const std::set<std::string>& checked,
                                std::string* log = nullptr);

}  // namespace vek::framegen
