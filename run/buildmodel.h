// Building the analysis model of a pass from a model, with the loads of every case.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "model/globalmodel.h"
#include "run/analysismodel.h"

namespace vek {

// The model cannot be turned into an analysis model (its text is the message to show).
class AnalysisModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Message ids (common/texts/*/3150-run.txt).
inline constexpr int kMsgGramForceUnit = 3150;
inline constexpr int kMsgForceUnit = 3151;
inline constexpr int kMsgLengthUnit = 3152;
inline constexpr int kMsgReleaseCode = 3153;   // followed by the bar number and the code
inline constexpr int kMsgSupportCode = 3154;   // followed by the code
inline constexpr int kMsgMissingJoint = 3155;  // followed by the bar number and the node number

// "" when the model's units can be analysed; else the message that says why not. The solver and
// design inputs know the force units T, KN, KG and N and the length units M, CM and MM; a model
// in grams (or in any other unit) is refused rather than sent to the solver under another unit.
std::string AnalysisUnitsProblem(const TModel& m);

// The solver's unit codes of the model's unit factors: force 1 T -> 0, 10 KN -> 1, 1000 KG -> 2,
// 10000 N -> 3; length 1 M -> 0, 100 CM -> 1, 1000 MM -> 2. Nothing for a factor without a code.
std::optional<std::uint8_t> ForceUnitCode(int forceUnitFactor);
std::optional<std::uint8_t> LengthUnitCode(int lengthUnitFactor);

// Creates a new analysis model in `model` (at once, before filling it; an old one is released)
// and fills it from the model m: units, design-code line, problem kind, SegmentsPerMember 22, one
// TFrame per bar that is not a crane runway bar (with its design or check settings, material
// text, architectural axis, releases and, from a check definition, its start and end sections),
// one joint per node, the restrained nodes, the springs (directions UX, UZ and RY), the restraint
// points, the materials and the loads of load cases 1 to LoadCaseCount. The model changes in one
// point: a bar's NTD of 0 becomes 2.
//
// End releases: a release code gives its six flags; a truss, tension-only or compression-only
// bar (special kinds "2", "3", "4") is pinned at both ends (bending moments M2 and M3 released,
// everything else as its end code says); an empty code counts as no release. The local-axis
// angle, rigid zones, end offsets and connection types are not taken.
//
// Throws AnalysisModelError (units that cannot be analysed, a release or support code that is
// not six characters, a bar end without its node) and the model's errors (wind loads without a
// wind definition); the part built so far stays in `model`.
void BuildAnalysisModel(TModel& m, std::unique_ptr<TTructure>& model);

}  // namespace vek
