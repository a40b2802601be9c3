// Bar loads on the selected bars: what "Thêm" (append), "Chèn" (replace) and "Xoá" (erase) of
// the bar-load dialogs do to the global model, and the load records the dialogs build from their
// fields.
//
// Every selected bar is checked before any is changed: with absolute distances each distance must
// fit on the bar, and an append needs room for one more load in the case. Only when every bar
// passes is the load written to all of them, so a refused action changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/globalmodel.h"

namespace vek {

enum class BarLoadAction { Add, Replace, Erase };

// Message shown when an append finds a bar whose load list of the case is full (50 loads); the
// bar's number follows it.
inline constexpr int kTextBarLoadsFull = 16010;

// Where a load's distances stand: Pos1..PosN of the record (N = DistanceCount, 0 to 4) are
// fractions of the bar length, or, with Absolute, lengths from the start node that each bar
// turns into fractions of its own length.
struct BarLoadPlacement {
  bool Absolute = false;
  int DistanceCount = 4;
};

// The outcome of an action: Ok, or the number (1..4) of the distance that did not fit on a bar,
// or Full when a bar's list had no room.
struct BarLoadOutcome {
  bool Ok = true;
  int FailedDistance = 0;
  bool Full = false;
};

// Applies an action in loadCase (1..LoadCaseCount) to every selected bar of the global model in
// table order and deselects it. Add appends the load, Replace makes it the case's only load,
// Erase empties the case's list (the load is not used). A distance that does not fit on a bar
// shows "Sai khoảng cách tuyệt đối"; a full list shows text kTextBarLoadsFull with the bar
// number; in both cases no bar is changed or deselected. With no bar selected nothing changes.
BarLoadOutcome ApplyBarLoad(int loadCase, BarLoadAction action, const TBarLoad& load,
                            const BarLoadPlacement& placement = {});

// ---- Load records from the dialogs' fields -------------------------------------------------

// Directions of the concentrated and piecewise dialogs, in the order of their lists.
enum class LoadDirection { Local1, Local2, Local3, X, Y, Z };

// A concentrated force (kinds 1, 2, 3, 7, 8, 9) or moment (4, 5, 6, 10, 11, 12) along a
// direction with four (distance, value) pairs.
TBarLoad PointLoad(bool moment, LoadDirection direction, const std::array<double, 4>& distances,
                   const std::array<double, 4>& values);

// A piecewise linear load (kinds 15..20) with four (distance, ordinate) pairs.
TBarLoad PiecewiseLoad(LoadDirection direction, const std::array<double, 4>& distances,
                       const std::array<double, 4>& ordinates);

// A uniform load from start to end in local (kind 13) or global (kind 14) components.
TBarLoad UniformLoad(bool global, double start, double end, const std::array<double, 3>& q);

// Self weight (kind 25) with the factors along X, Y, Z.
TBarLoad SelfWeightLoad(const std::array<double, 3>& factors);

// The case list of the load dialogs: one line per case 1..LoadCaseCount, a case without a name
// as `blanks` blanks and its number, any other as one blank, the name and a crane bar other
// than 0 right after it.
std::vector<std::string> LoadCaseChoiceLines(int blanks);

// The case a load dialog acts on when it opens: CurrentLoadCase when it names a case, else the
// first case, 0 when the model has none.
int InitialChosenCase();

}  // namespace vek
