// Crane loads on the crane runway bars of the global model: the six crane cases a crane bar gets
// from the automatic transfer, the removal of a bar's crane cases, the crane load of one action
// put into one case, the crane-column values of the columns under a crane bar, and the upkeep of
// the crane runway beam records and the node values they give when a bar or a crane changes.
//
// A crane bar (special kind "5") reaches the frame only through the node values its crane bar
// loads assign at its two end nodes (model/cranereactions.h). Everything here keeps those node
// values exactly as reading the model file back rebuilds them.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/idtext.h"
#include "model/globalmodel.h"

namespace vek {

// Warning texts of the crane dialogs.
inline constexpr IdText kMsgCraneBarWithoutMaterial{7265, "Chưa gán vật liệu cho thanh "};
inline constexpr IdText kMsgNoCraneChosen{7266, "Bạn chưa chọn loại cầu trục!"};
// The case table has no room (text id), and a case that does not exist (text id).
inline constexpr int kTextTooManyLoadCases = 13405;
inline constexpr int kTextNoSuchLoadCase = 13408;

// The six crane cases of a crane bar, in the order they are appended: case name and bar-load kind.
struct CraneCaseRow {
  std::string_view Name;
  TBarLoadKind Kind;
};
extern const std::array<CraneCaseRow, 6> kCraneCaseRows;

inline bool IsCraneBar(const TGraphLine& bar) { return bar.StartCode == kCraneRunwayBar; }

// The crane bar load of one action (kind 32..37) of the crane at craneIndex (from 0).
TBarLoad CraneBarLoad(TBarLoadKind kind, int craneIndex);

// Runs change (which may change crane bar loads, cranes and crane runway beam records, but not the
// number of cases, nodes or bars) and keeps every node's own loads: in each case, a node whose
// loads carry crane values holds afterwards its own part (its loads less the crane values the
// crane bar loads gave before the change) plus the crane values they give after it.
void KeepOwnNodeLoads(TModel& m, const std::function<void()>& change);

// Makes and sizes the record of every crane bar load of m that names a crane and has none.
void EnsureCraneBeamsOfLoads(TModel& m);

// Drops the record of bar and crane when its span or material no longer fits the bar and makes
// it anew, the node values of the bar's loads of that crane following the fresh record.
void RenewStaleCraneBeam(TModel& m, const TGraphLine& bar, int craneIndex);

// The least eccentricity (m) of the crane at craneIndex that leaves its runway beams a bracket to
// stand on: at every end node of its crane bars, half the depth of the column under the node (as
// the last design left it), half the runway beam's flange (once sized) and 30 mm of clearance
// beyond the column's face, rounded up to whole millimetres; the largest over its bars. None when
// no column under those nodes has a designed depth.
std::optional<double> LeastCraneEccentricity(const TModel& m, int craneIndex);

// True when a crane bar load of m names the crane at craneIndex.
bool CraneUsedByLoads(const TModel& m, int craneIndex);

// Makes cranes the crane table of m. origins[i] is the position the crane i had in m.Cranes, or -1
// for a new crane; a crane that is not named there is gone (no load may name it). The crane bar
// loads and the crane runway beam records follow their cranes to their new positions, records of
// a gone crane are dropped, and a crane whose capacity, eccentricity, beam span or duty changed
// loses its records: they are made and sized anew and its loads' node values follow them.
// SelectedCrane follows its crane as well (0 when that crane is gone).
void CommitCranes(TModel& m, const std::vector<TCauTruc>& cranes, const std::vector<int>& origins);

// The automatic transfer over the selected crane bars of the global model, in bar order: each
// gets its record for the crane (made and sized when missing) and six new cases at the end of the
// case list, named and with combination data of the crane kinds (default factors, the bar as crane
// bar), each holding one crane bar load on the bar and its node values; the bar is deselected.
// The combination cases grow with the new cases when they took in every case before. A bar
// without material (warning kMsgCraneBarWithoutMaterial and the number) or without room for six
// more cases (text kTextTooManyLoadCases) ends the transfer: it and the later bars are left as
// they are. False when it ended so or craneIndex names no crane (kMsgNoCraneChosen).
bool TransferCraneLoads(int craneIndex);

// The number of cases made for crane bar barNumber (CraneBar equal to it).
int CraneBarCaseCount(const TModel& m, std::uint16_t barNumber);

// Removes every case made for crane bar barNumber, as the load-case list deletes a case.
void RemoveCraneBarCases(TModel& m, std::uint16_t barNumber);

// Empties the loads of bar b (index in Bars) in loadCase; the crane values its crane loads gave
// the nodes go with them, each node keeping its own loads and the values of the other crane bars.
void EraseBarLoadsInCase(TModel& m, std::size_t b, int loadCase);

// The manual insert of one crane action (kind 32..37) of the crane at craneIndex on bar b in
// loadCase: the bar's loads there are erased as above and replaced by the one crane bar load,
// whose node values are then assigned (the record is made, renewed and sized as needed).
void InsertCraneLoad(TModel& m, std::size_t b, int loadCase, TBarLoadKind kind, int craneIndex);

// Crane-column values: every bar with both ends at one X (within 0.001), one end at an end node of
// a selected crane bar and the other end strictly lower gets KCCCT := distance, ICCT := inertia.
void SetCraneColumnValues(TModel& m, double distance, double inertia);

}  // namespace vek
