// The readiness checks of a run: predicates over the model they are given that the run logs one by
// one before it builds anything, and that decide whether the run may go on. None changes the
// model.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "run/analysismodel.h"

namespace vek {

struct TModel;

// Geometry: at least two nodes; at least one bar.
bool HasFrameNodes(const TModel& m);
bool HasBars(const TModel& m);

// Materials: at least one material; at least one bar names a material and every bar names one of
// the defined materials (exact, case-sensitive names).
bool HasMaterials(const TModel& m);
bool BarMaterialsDefined(const TModel& m);

// Supports: some node has a support code or a spring constant above 1e-5.
bool HasSupports(const TModel& m);

// Connection types: some node has a connection type.
bool HasConnectionTypes(const TModel& m);

// The nodes of the frame that want a joint and have no joint type, in the model's order: a
// supported node (a column base), and a node where exactly two bars meet at an angle (a knee or a
// ridge). Nodes where two bars meet in one line (a splice the shop may leave out) and nodes where
// three or more bars meet (a column step with its bracket or tie) are not asked for.
std::vector<int> NodesWithoutJointType(const TModel& m);

// The load cases (numbers from 1) that hold no load: no bar load, no node load or prescribed
// displacement other than 0, and no crane (a crane's case gets its loads at the run).
std::vector<int> LoadCasesWithoutLoads(const TModel& m);

// Loads: load cases exist; wind: a wind definition exists (a terrain type); cranes: cranes are
// defined (the run does not use this one).
void GetLoadPresence(const TModel& m, bool& loads, bool& wind, bool& cranes);

// Combinations: a combination mode is set.
bool HasCombinations(const TModel& m);

// Definitions: at least one check definition; at least one design definition.
bool CheckDefsPresent(const TModel& m);
bool DesignDefsPresent(const TModel& m);

// Bar settings: at least one bar names a check (design) definition, and every bar that is not a
// crane runway beam names a defined one.
bool BarCheckDefsAssigned(const TModel& m);
bool BarDesignDefsAssigned(const TModel& m);

// Values the solver would refuse, one line each naming the bar, material or definition: bars
// whose two nodes coincide (a frame of zero span has them), materials named by a bar whose
// modulus E or unit weight is not above zero, and welded check definitions named by a bar with a
// plate size that is not above zero. They fail the geometry, material and bar settings checks.
std::vector<std::string> ZeroLengthBars(const TModel& m);
std::vector<std::string> UnusableMaterials(const TModel& m);
std::vector<std::string> CheckDefsWithoutPlateSizes(const TModel& m);

// The names of materials that bars give and the model does not define, each with its bars, and
// the bars that name no material: one line each. They fail the materials check.
std::vector<std::string> BarsNamingNoMaterial(const TModel& m);
// The same for the design types of a design problem (the check types of a check problem) that
// bars other than crane runway beams name: they fail the bar settings check when neither every
// bar's check type nor every bar's design type is defined.
std::vector<std::string> BarsNamingNoDefinition(const TModel& m);

// The crane loads the model asks for and cannot have, one line each in the program's language,
// once per bar and crane that its crane loads (kinds 32 to 37) name and whose crane runway beam
// the library has not sized: a crane whose capacity the crane table beside the program
// (bangtra/CAU TRUC.txt, which the library reads) does not have, naming the bar, the crane, its
// capacity and the capacities the table has; else the beam's problem (what the sizing said).
std::vector<std::string> CraneLoadProblems(const TModel& m);

// Load cases of a combination by load-case kind (mode 1) that have no kind, one line each naming
// the case and where its kind is given, then the braking cases of a crane that has no DMAX or
// DMIN case (they would be combined nowhere); none in another mode.
std::vector<std::string> LoadCaseKindProblems(const TModel& m);
// The cases of a combination by kind whose kind their names gave (the file gives none), one
// run-log line each: the case, its name and its kind.
std::vector<std::string> LoadCaseKindsByName(const TModel& m);

// Logs the nine checks in their order, each with its passed line (kind 4) or failed line
// (kind 5) followed by the values that failed it, the load case kinds their names gave and each case
// without a kind as a failed line, then each crane load problem as a failed line,
// and returns true when the run may go on: geometry, materials, supports, loads, combinations and
// bar settings passed (connection types, wind and definitions only inform), every case of a
// combination by kind has a kind and every crane load can be computed. craneLoadsMissing, when given, tells whether a crane load problem was logged;
// firstBlocking, when given, takes the first line that stops the run (without its leading blanks
// and "+", with the first value that failed it after ": "), or "" when none does.
bool LogReadinessChecks(const TModel& m, bool* craneLoadsMissing = nullptr,
                        std::string* firstBlocking = nullptr);
// The same of the global model (Model()).
bool LogReadinessChecks(bool* craneLoadsMissing = nullptr, std::string* firstBlocking = nullptr);

// The design-check library numbers joints and elements from 1 to 32767 (16-bit numbers).
inline constexpr std::int32_t kLibraryMaxNumber = 32767;
inline constexpr int kMsgTooManyJoints = 3156;    // followed by the joint number
inline constexpr int kMsgTooManyElements = 3157;  // followed by the element number

// The first joint or element number beyond the library's limit, as a value: its text
// (kMsgTooManyJoints or kMsgTooManyElements; 0 when every number lies within the limit) and the
// number. Said() gives the reason in the table loaded then: the text followed by the number.
struct LibraryLimitExcess {
  int text = 0;
  std::int32_t number = 0;
  explicit operator bool() const { return text != 0; }
  std::string Said() const;
};

// Checked on the analysis model of the first pass, once its bars are divided into elements and
// before the frame solver runs.
LibraryLimitExcess LibraryLimitProblem(const TTructure& model);

// The same, counted on the analysis model as BuildAnalysisModel leaves it, before its bars are
// divided and before anything is written: the joints and elements the division will number are
// counted (the model's members are made for the count and dropped again).
LibraryLimitExcess LibraryLimitProblemBeforeDivision(TTructure& model);

}  // namespace vek
