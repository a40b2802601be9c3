// Crane runway beams and the crane reactions they put on the frame.
//
// A crane bar (special kind "5") joins the two frame nodes that carry a crane; it stays out of the
// analysis and reaches the frame only as nodal loads at its two end nodes. Each of its crane bar
// loads (kinds 32 to 37) names a crane by its position in Cranes (Val1, counted from 0). For each
// crane bar and crane the model keeps one crane runway beam record (KieuDCT in CraneBeams): the
// beam's span, steel and eccentricity, and, once the crane runway beam library has sized it, its
// plates and its reactions on the column (Dmax, Dmin, T in thousandths of a tonne).
//
// The crane step (model file reader, crane-load transfer): make the record of the bar and crane
// when it is missing, size the records not sized yet, and assign the reactions of the load's kind
// to the bar's end nodes in the load case, marking them (TNodeValueBlock::Mark = 1). A bar that
// carries two cranes has a record per crane, and each crane load takes its own crane's reactions.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/globalmodel.h"

namespace vek {

// ---- Sizing ---------------------------------------------------------------------------------

// The sizing of crane runway beams: sizes every record of the model's CraneBeams whose Computed is
// 0 and sets it to 1 (the crane runway beam call of the program, which calls the library VEKBEAM
// once per record). It is ComputeCraneBeams (model/cranebeamcall.h) unless replaced; with nullptr
// connected, SizeCraneBeams does nothing and the records stay unsized (Computed 0, plates and
// reactions 0).
using CraneBeamSizing = void (*)(TModel& m);

// Connects the sizing (nullptr disconnects it); returns the one connected before.
CraneBeamSizing SetCraneBeamSizing(CraneBeamSizing sizing);

// Runs the connected sizing on m, if any. Errors of the library reach the caller as exceptions.
void SizeCraneBeams(TModel& m);

// ---- Records --------------------------------------------------------------------------------

// The crane a crane bar load names: Val1 rounded to the nearest whole number (half to even).
int CraneIndexOfLoad(const TBarLoad& load);

// True when index names an entry of m.Cranes.
bool IsCraneIndex(const TModel& m, int index);

// Index in m.CraneBeams of the record of this bar and crane, or nothing.
std::optional<std::size_t> FindCraneBeam(const TModel& m, std::uint16_t barNumber,
                                         int craneIndex);

// The record of this bar of m and crane: found, or appended to m.CraneBeams with BarNumber, Span
// (distance between the bar's end nodes), SteelName (the bar's material), Computed 0, CraneIndex
// and Eccentricity (the crane's LTam). ModelLimitError when craneIndex names no crane;
// ModelLookupError when an end node of the bar does not exist. Returns its index in CraneBeams.
std::size_t EnsureCraneBeam(TModel& m, const TGraphLine& bar, int craneIndex);

// ---- Reactions ------------------------------------------------------------------------------

// One value the crane step assigns: component (kFX .. kMZ) of the nodal loads of node (index in
// the model's Nodes).
struct CraneReaction {
  std::size_t Node = 0;
  int Component = 0;
  double Value = 0;
};

// The values a crane load of kind 32 to 37 assigns, in the order they are assigned. With
// D1 = Dmax / 1000 * ForceUnitFactor, D2 = Dmin / 1000 * ForceUnitFactor,
// T = T / 1000 * ForceUnitFactor, m = e * LengthUnitFactor (e the record's eccentricity) and
// s = +1 when the end node lies at a greater X than the start node, else -1 (S start, E end):
//   32 "DMAX1": S.FZ = -D1, E.FZ = -D2, S.MY = s*D1*m, E.MY = -s*D2*m
//   33 "DMAX2": E.FZ = -D1, S.FZ = -D2, E.MY = -s*D1*m, S.MY = s*D2*m
//   34 "T1X": S.FX = T;   35 "T1-X": S.FX = -T;   36 "T2X": E.FX = T;   37 "T2-X": E.FX = -T
// Other kinds assign nothing. ModelLookupError when an end node does not exist.
struct CraneReactionList {
  std::array<CraneReaction, 4> Items{};
  int Count = 0;
  const CraneReaction* begin() const { return Items.data(); }
  const CraneReaction* end() const { return Items.data() + Count; }
};
CraneReactionList CraneReactions(const TModel& m, const TGraphLine& bar, const KieuDCT& beam,
                                 int kind);

// Assigns the values to NodeLoads[loadCase] of their nodes of m and marks each of those blocks.
void ApplyCraneReactions(TModel& m, const CraneReactionList& reactions, int loadCase);

// The crane step for one crane load (kind 32 to 37) of bar of m in loadCase: EnsureCraneBeam for
// the crane the load names, SizeCraneBeams, then ApplyCraneReactions with that record. Other kinds
// do nothing. ModelLimitError when the load names no crane.
void ApplyCraneLoad(TModel& m, const TGraphLine& bar, const TBarLoad& load, int loadCase);

}  // namespace vek
