// The rules every run of a frame keeps, checked on the run's own files (the run log, standard
// error, ".S2K", ".tdt", ".thc", ".th", ".ktc", ".ktd", ".con", ".dxf", the saved model) by
// arithmetic of their own, from the rules of docs/: none of it is the design's. A generated frame
// is run by the program as a user runs it (`VEK2005 --run`), in a scratch folder.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framegen.h"

namespace vek::framegen {

// The invariants, by the name a switch gives them.
//   exit-status     the exit status agrees with the run log and standard error: 0 only when the
//                   design was accepted and its joints and drawing made; 3 names each failing
//                   joint with what it needs; 1 says why the members were not accepted
//   case-lines      a load case without its combination line, or the braking cases of a crane
//                   without its wheel loads (DMAX, DMIN), are in the design's combinations, or
//                   the run is refused naming one
//   sections        an accepted design's sections are those its last analysis took: each bar's
//                   ends in ".S2K" (followed through the elements the division adds) are its
//                   ".tdt" sizes (depth and width in whole mm, up to 10 mm, as the joints take them)
//   displacements   an accepted design's combined displacements (".thc") within DX and DY
//   ratios          an accepted design has no member whose check fails or exceeds 1.000
//   more-passes     a frame accepted with its passes is accepted with 20, its steel at most 3 %
//                   above
//   mirror          a frame that does not mirror is never paired; an accepted mirrored frame
//                   ends with mirrored sections
//   column-steps    no stepped column stands on a shallower lower column
//   joints          a joint the joints' file (".con") passes is at most 1.000, its plates (those
//                   of its record too: stiffeners, ribs, gussets, traverses, chairs) and welds at
//                   least 4 mm; one it fails names what it needs; exit 0 has none failing
//   anchors         a passing base has each anchor's nut and washer (ISO 4032 across corners,
//                   ISO 7091) clear of the toes of the welds of the parts on its plate (22, 23:
//                   the column's; 24: the column's flange, the gussets, the middle stiffeners)
//                   and on the plate (24) or on its chair, clear of the next anchor's (25)
//   flange-bolts    a passing beam on a column's flange (7, 10, 17) has its bolts' holes 1.5 hole
//                   diameters from the edges of the column's flange (".tdt")
//   stiffeners      the stiffeners a passing joint (7, 10) puts across its column, as the sheet
//                   calls them out, are as long as the column's clear height there (within 2 mm)
//   chord-stiffeners the stiffeners of a passing under-chord joint (13), as the sheet calls them
//                   out, are as high as the member over the plates is between its flanges,
//                   plumb, where each pair stands (its taper, ".khu", taken; within 2 mm)
//   stiffener-bolts a passing joint with stiffeners beside its bolts (a knee on two plates, 3: the
//                   sloped member's stiffeners on its plate; a beam on a column's flange or on
//                   cleats, 7, 9, 10, 17: the column's stiffeners at the beams' flanges; a post
//                   under a member, 13: the member's stiffeners over the post's flanges) has each
//                   bolt's head or nut and washer (their seat and the hole's play) clear of the
//                   toes of the stiffeners' welds
//   texts           no text of the sheet (".dxf") on another, on a part's outline or a dimension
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

// The invariants a joints' file (".con") of any run shows by itself (anchors, stiffener-bolts, the
// plates of joints), of those named in `checked`: for the runs of the project's own frames.
std::vector<Breach> CheckJointsFile(const std::string& con, const std::set<std::string>& checked);

// Shrinks a frame that breaks `invariant` (only it checked): each step takes the first of
// Smaller's frames that still breaks it, until none does, each tried in a folder of its own under
// `dir`. `say` receives a line per step taken; `vef` the model file of the smallest frame found
// (its run's folder kept). Returns that frame.
Shape Shrink(const Shape& shape, const std::string& invariant, const std::string& bin,
             const std::string& dir, const std::function<void(const std::string&)>& say,
             std::string* vef = nullptr);

}  // namespace vek::framegen
