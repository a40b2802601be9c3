// Upkeep of the global model: emptying it, default connection settings, finding a node or a bar
// by its number, resetting one node or bar, renumbering, merging collinear bars, and the two
// geometric tests that the bar-division and merge commands rely on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/globalmodel.h"

namespace vek {

// Empties the model before a model is opened, created or imported: every node, bar, table, load
// case, combination (all three modes and the SRSS groups), allowed displacement, run count,
// result and working copy is cleared, and the options return to their defaults (see TModel).
// Kept: the unit factors, the problem kind and its text, the title and the file names, which the
// new-model and open commands set around the reset.
void ResetModel();

// The model ResetModel makes of m, m itself left as it is: empty, with what a reset keeps of m.
TModel EmptiedModel(const TModel& m);

// The weld, bolt and anchor-bolt settings back to their defaults.
void SetDefaultConnectionSettings();

// Index in Nodes (Bars) of the first node (bar) with that number, or nothing: in m, or in the
// global model.
std::optional<std::size_t> FindNodeIndex(const TModel& m, std::uint16_t number);
std::optional<std::size_t> FindBarIndex(const TModel& m, std::uint16_t number);
std::optional<std::size_t> FindNodeIndex(std::uint16_t number);
std::optional<std::size_t> FindBarIndex(std::uint16_t number);

// The same for a number that must exist: throws ModelLookupError naming the number otherwise.
std::size_t NodeIndexByNumber(const TModel& m, std::uint16_t number);
std::size_t BarIndexByNumber(const TModel& m, std::uint16_t number);
std::size_t NodeIndexByNumber(std::uint16_t number);
std::size_t BarIndexByNumber(std::uint16_t number);

// The node records of a bar's two ends (ModelLookupError when one does not exist), in m or in the
// global model.
const TGraphPoint& StartNodeOf(const TModel& m, const TGraphLine& bar);
const TGraphPoint& EndNodeOf(const TModel& m, const TGraphLine& bar);
const TGraphPoint& StartNodeOf(const TGraphLine& bar);
const TGraphPoint& EndNodeOf(const TGraphLine& bar);

// The distance between a bar's end nodes (0 for coincident nodes), in m or in the global model.
double BarLength(const TModel& m, const TGraphLine& bar);
double BarLength(const TGraphLine& bar);
// The same for a computation that divides by it: throws ZeroLengthBarError naming the bar when
// its end nodes coincide (every coordinate difference below 1e-5).
double NonZeroBarLength(const TGraphLine& bar);

// The number of a new node (bar): LastNodeNumber (LastBarNumber) + 1, which becomes the new
// largest number; ModelLimitError beyond 65,535.
std::uint16_t TakeNewNodeNumber();
std::uint16_t TakeNewBarNumber();

// Resets a node's state and loads: both visibility bytes 1, Selected 0, SupportCode 0, springs,
// DiemCoKet and every case's nodal loads and prescribed displacements 0. Number, coordinates,
// RNBT and ConnectionType are kept.
void ResetNodeRecord(TGraphPoint& node);
void ResetNodeRecord(std::size_t index);

// Resets a bar's state, releases and loads: visibility 1, Selected 0, LocalAxisCode 0,
// AxisValues 0, RigidZones 0, StartCode and EndCode "111111", Shape 0, Material, Section and
// DesignDef empty, every case's loads removed. Number, end nodes, CheckDef, NTD, KCCCT, ICCT, the
// section data and the end offsets are kept.
void ResetBarRecord(TGraphLine& bar);
void ResetBarRecord(std::size_t index);

// Numbers all nodes 1..n by position (lower Z first, then lower Y, then lower X; 1e-5 tolerance)
// and gives every bar its nodes' new numbers. LastNodeNumber is not changed. ModelLimitError for
// more than 65,535 nodes.
void RenumberNodesByPosition();

// Numbers all bars 1..n in array order. ModelLimitError for more than 65,535 bars.
void RenumberBars();

// Appends one bar that replaces the listed collinear bars (numbers separated by commas): a copy of
// the first listed bar, numbered LastBarNumber + 1, not selected, from the lowest to the highest
// end node along the first bar's direction. Loads of the copy keep their place along the bar: their
// positions are re-expressed as fractions of the new, longer bar. The listed bars are not
// removed. When a listed bar does not lie on the first bar's line the message box says so,
// nothing changes and the result is false. ZeroLengthBarError when the first bar has no length;
// ModelLookupError for a number that names no bar or a bar end that names no node.
bool MergeBars(std::string_view list);

// P lies on the line through A and B (within 1e-5 in every coordinate). When A and B coincide,
// true only when P coincides with A.
bool IsPointOnLine3D(float px, float py, float pz, float ax, float ay, float az, float bx,
                     float by, float bz);
bool IsPointOnLine3D(const TGraphPoint& p, const TGraphPoint& a, const TGraphPoint& b);

// The meeting point of the lines of two bars (indices into Bars). True when the lines meet
// (within 1e-5) at a point strictly inside the coordinate range of at least one of the bars in at
// least one coordinate; x, y, z are then the point (they are set whenever the lines are not
// parallel). Parallel bars and a meeting at an end of both bars give false.
bool IntersectBars(std::size_t barA, std::size_t barB, float& x, float& y, float& z);

}  // namespace vek
