// Division of bars: into equal or given segments (the division dialog), at the points where the
// selected bars cross, and at the section stations marked on the bars after a design run. Every
// piece is a full copy of its bar apart from its number, its end nodes and its loads, which it
// takes from the bar by position (SplitBarLoads). Each division point takes the node that stands
// there (within 1e-5 in X, Y and Z) or a new node; a point that coincides with the start of the
// piece it would end or with the bar's end node cuts nothing.
//
// Each command works all or nothing: a selected crane runway beam that would be cut (message 4015)
// or a node or bar number that would pass 65,535 (message 4016) stops it before the model changes.
#pragma once
#include <cstddef>
#include <vector>

#include "model/barloadsplit.h"
#include "model/globalmodel.h"

namespace vek {

inline constexpr int kTextCraneBarNotDivided = 4015;
inline constexpr int kTextNumbersUsedUp = 4016;

inline constexpr const char* kMsgTooManyStations =
    "Số đoạn chia trên phần tử không được vượt quá 5!";
inline constexpr const char* kMsgStationAtBarEnd =
    "Không được chia phần tử tại chính điểm đầu hoặc cuối PT!";
inline constexpr const char* kMsgRecomputeFirst =
    "Cần tính lại từ đầu sau khi đã chia phần tử mới được chia tiếp!";

// Cuts bar `index` of m at the points, given in order from its start node: the bar keeps its
// number and start node and ends at the first point's node; each further piece is appended with
// the next bar number. Returns the number of bars appended (0 when no point cuts the bar).
// Throws CraneBarDivisionError for a crane runway beam that a point would cut and
// ModelLimitError when a number would pass 65,535; m is then partly changed, so callers work on
// a copy.
std::size_t DivideBarAtPoints(TModel& m, std::size_t index, const std::vector<TPoint3D>& points);

class CraneBarDivisionError : public ModelError {
 public:
  using ModelError::ModelError;
};

// Divides every selected bar of the global model into `segments` pieces (2 or more): of equal
// length when `lengths` is empty, else of the given lengths from the start node (segments - 1 of
// them) and the rest. The lengths are checked against every selected bar first: when they reach
// a bar's end (within 1e-5), message 4014 and nothing changes. A selected crane runway beam
// (message 4015) or too many new numbers (message 4016) change nothing either. False when a
// message stopped the division; true otherwise, also when no bar is selected.
bool DivideSelectedBars(int segments, const std::vector<double>& lengths);

// Divides the bars at the points where selected bars cross: every bar, selected or not, through
// such a point and with the point strictly between its ends is cut there, except a crane runway
// beam that is not selected, which is left whole (a selected one gives message 4015 and nothing
// changes). Every bar ends deselected. True when the model changed.
bool DivideBarsAtIntersections();

// Divides every selected bar at its marked section stations (SectionPointFlags; station h of
// 0..n lies at h / n of the bar), at most four per bar. First every selected bar is checked, in
// order, stopping at the first that fails: more than four marks (kMsgTooManyStations), a mark at
// either end of the bar (kMsgStationAtBarEnd), or marks that do not fit in the bar's station list
// (kMsgRecomputeFirst); the message is shown and false returned with the model unchanged.
// Otherwise each selected bar is divided and deselected, ShowSectionLines := 0 and the result is
// true (the caller then shows the whole model).
bool DivideBarsAtSectionStations();

}  // namespace vek
