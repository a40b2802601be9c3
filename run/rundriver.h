// The road of one analysis and design run, as an engine without a screen: readiness, the
// analysis model, the connection input ".vel", the preparation of every pass, the frame solver,
// the design-check library's steps and flags, the acceptance rule, the connection step and the
// drawing step. Every step writes its line to the run log (common/runlog.h: AddRunReportLine and
// the installed RunLogSink); the progress window of run/ui is a thin shell over this engine.
//
// Outside libraries are loaded by name: lib<Name>.so from the program folder (ProgramDir()),
// entries looked up by name (common/platform/sharedlibrary.h), released with UnloadModule at the
// end of their step. A missing library or entry fails the step that needs it with the step's log
// line; nothing is called through a null entry. Each library that takes the host's services
// (VekAttachHost) is lent them for its step, with the folder of the run's own hand-over file
// "vekin.sys" (common/handover.h): a fresh folder that lives as long as the run, so that two runs
// at once, or a window opening another model, never hand one run's libraries another model.
//
// The driver runs the steps in order over the state they share (run/runstate.h: RunState), each
// step a unit of its own that names what it reads, what it writes and how it fails:
//   run/keptfiles.h       the run's work folder and the earlier run's files, kept and put back
//   run/readinessstep.h   the readiness checks
//   run/analysisstep.h    the analysis model, ".vel", the first preparation and the passes
//   run/analysispass.h    one pass: its input, the frame solver, the design-check library
//   run/connectionstep.h  the connection library
//   run/drawingstep.h     the conversion and drawing libraries, the ".dxf"
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abi/dllsaputility.h"
#include "abi/vekdwg.h"
#include "abi/vekktradll.h"
#include "abi/veklketdll.h"
#include "abi/vekslvlkdll.h"
#include "common/platform/sharedlibrary.h"  // LibraryFile, UnloadModule
#include "common/said.h"
#include "run/analysismodel.h"

namespace vek {

struct TModel;

// Names of the libraries the run loads (lib<Name>.so in the program folder).
inline constexpr const char* kSolverLibrary = abi::dllsaputility::kLibrary;
inline constexpr const char* kDesignCheckLibrary = abi::vekktradll::kLibrary;
inline constexpr const char* kConnectionLibrary = abi::veklketdll::kLibrary;
inline constexpr const char* kConversionLibrary = abi::vekslvlkdll::kLibrary;
inline constexpr const char* kDrawingLibrary = abi::vekdwg::kLibrary;

// The ruled, blank and empty lines of the run log.
std::string RunLogRuledLine();  // 5 blanks and 47 '='
std::string RunLogBlankLine();  // 47 blanks

// The five result flags of the design-check library, read after each design pass.
struct RunResultFlags {
  bool capacity = false;    // knclsdx
  bool overall = false;     // odttsdx
  bool local = false;       // odcbsdx
  bool horizontal = false;  // Dxsdx
  bool vertical = false;    // dysdx
  bool operator==(const RunResultFlags&) const = default;
};

// The checks a model's run options ask of a design pass.
struct DesignChecks {
  bool capacity = false;       // RunDesign (TK): the members' capacity
  bool overall = false;        // CheckOverallStability (ODTT)
  bool local = false;          // CheckLocalStability (ODCB)
  bool displacements = false;  // CheckDisplacements (CV)
  double limitX = 0, limitY = 0;  // AllowedDriftX, AllowedDriftY (DX, DY)

  // Whether the design holds its horizontal (DX) or vertical (DY) displacements to the model's
  // limit: always with the displacement check (CV), and with a stability check (ODTT, ODCB) where
  // the model gives that limit; never without the capacity check.
  bool LimitApplies(bool horizontal) const;
};
DesignChecks DesignChecksOf(const TModel& m);

// The acceptance rule: 0 when no rule holds, else the rule (1 to 5) that accepts the structure
// under the checks asked for (capacity, ODTT, ODCB, CV). The stability rules (3 to 5) also need
// the displacement flags of the directions whose limit applies (DesignChecks::LimitApplies).
int AcceptanceRule(const DesignChecks& checks, const RunResultFlags& flags);

// DesignChecks::LimitApplies of the global model's run options.
bool DisplacementLimitApplies(bool horizontal);

// Where a joint of the analysis stands in the user's model: a node of the model (node), or a
// point the analysis added on a bar (bar, its start node and the distance from it, in the
// model's length unit), or, off every bar, the model's node nearest to it (node, near).
// All 0 where the joint is not found.
struct JointPlace {
  int node = 0;
  int bar = 0;
  int fromNode = 0;
  double along = 0;
  bool near = false;
  bool operator==(const JointPlace&) const = default;
};
JointPlace PlaceInModel(const TModel& m, const TTructure& analysis, int joint);

// A joint's place as the lines of standard error say it, in English: "node 5", "bar 2, 0.73 m
// from node 3", "near node 5"; "node <joint>" where the place is not known.
std::string PlaceInEnglish(const JointPlace& at, int joint, int lengthUnitFactor);

// The run log lines of the largest horizontal and vertical displacement of a pass (node or the
// model's bar and the point along it, combination, value and limit in cm), in the user's
// language, for each direction whose limit applies under `checks` and that the record holds.
// A direction whose limit is 0 where the displacement check is asked for gets a line saying it
// is not checked.
std::vector<std::string> DisplacementLines(const DesignChecks& checks,
                                           const VekDisplacementRecord& horizontal,
                                           const VekDisplacementRecord& vertical,
                                           const JointPlace& horizontalAt = {},
                                           const JointPlace& verticalAt = {},
                                           int lengthUnitFactor = 1);

// The run log's line for each direction whose allowed displacement (DX, DY) is 0 in a run whose
// options make the member checks: that displacement is not checked. Empty when both are given.
std::vector<std::string> UncheckedDisplacementLines(const DesignChecks& checks);

// The line of an accepting rule (1 to 5).
std::string AcceptanceLine(int rule);

// The line that follows the acceptance line when the checks leave overall (ODTT) or local (ODCB)
// stability unchecked, in the user's language: which of the two checks were not made. Empty when
// both were made.
std::string UncheckedStabilityLine(const DesignChecks& checks);

// The drawing control the run lends the drawing library for its one call, and the save of its
// document (run/drawingtarget.h: the progress window's control, or one in memory).
class RunDrawingTarget {
 public:
  virtual ~RunDrawingTarget() = default;
  // What XuatBanVeDWGDLL receives as its one argument: the control's TVDRAW4 (abi/vdrawlib.h).
  virtual void* Control() = 0;
  // Saves the active document under fileName; 1 or more means saved, below 1 that it was not
  // (a file of that name is then left as it was).
  virtual int SaveAs(const std::string& fileName) = 0;
};

// The steps of the pass preparation that rebuild the input files from designed or checked
// sections, and the frame drawing data writer. Each takes the model the run is over, the
// analysis model and the ".vef" path and throws on failure. By default they are the program's own
// (RebuildAfterDesign, RebuildAfterCheck, WriteStandardFrameDrawing); an unset hook counts as a
// failed step (rebuilds) or is skipped (the drawing data of a structure accepted in its first
// pass).
using RunModelStep = std::function<void(TModel&, TTructure&, const std::string&)>;
struct RunHooks {
  RunModelStep rebuildAfterDesign;
  RunModelStep rebuildAfterCheck;
  RunModelStep writeFrameDrawing;
  // The drawing control of the drawing step; without one the step cannot draw.
  std::shared_ptr<RunDrawingTarget> drawing;
  // The save of the model the run is over before its steps (the window's: the options given in
  // the run options and an edit not yet saved, which the libraries read in the model file), made
  // once the earlier run's files and the model file are kept, so that a run killed after it puts
  // the model file back as well. False: the model could not be saved (its message said why), and
  // the run is not started. None: the run saves nothing before its steps (the command line's run
  // saves its model at its end only).
  std::function<bool()> saveModel;
};

// The hooks of the program: the rebuilds of the later passes, the frame drawing writer and a
// drawing control in memory (the progress window lends its own instead).
RunHooks StandardRunHooks();

// Writes the frame drawing data ".khu" beside the model from the analysis model's sections: the
// design variant for a design problem, the check variant for a check problem.
void WriteStandardFrameDrawing(TTructure& model, const std::string& modelPath);

// How a run ended.
enum class RunOutcome {
  Finished,   // the run went to its end (whatever the analysis found)
  Cancelled,  // stopped between two steps at the user's request; the model and its files are as
              // they were
  Busy,       // another run is under way; nothing was done
  Aborted,    // an unexpected error ended the run; its message has been shown
  NotStarted, // the run's work folder could not be made, or the files beside the model could not
              // be kept first (RunDriver::NotStartedReason): nothing was run and no file written
};

// Why the analysis of a run did not start: its model or options were refused before any pass
// (the run log says why). Such a run never ends accepted.
enum class RunRefusal {
  None,            // not refused
  Readiness,       // a blocking readiness check failed
  CraneBeams,      // the crane loads the model asks for cannot be computed: a crane the crane
                   // table lacks, or a crane runway beam that could not be sized; the run ends
                   // there (no connection or drawing step either)
  LibraryNumbers,  // joints or elements beyond the design-check library's numbers
};

// The step of a run that failed. A run ends at its first failed step: the steps after it are not
// run, and the run log's last line before its rule says which step it stopped at.
enum class RunStep {
  None,         // no step failed
  Analysis,     // the input of the passes, a pass or the end of the analysis
  Connections,  // the connection step
  Drawing,      // the drawing step
};

// What came of the parts of the last run beyond its acceptance (RunDriver::EndedAccepted).
struct RunParts {
  // A check problem whose run made the member checks (TK): whether an acceptance rule held, that
  // is, whether the members met every check the options asked for. A completed check counts as
  // an analysis whatever it found; this tells what it found. True where no check was made.
  bool membersChecked = true;
  // The connection step went through (the library read the scheme and computed), and how many
  // joints the library told failed or were not computed.
  bool jointsComputed = false;
  int jointsFailed = 0;
  // The nodes of the frame that want a joint and had no joint type, so no joint was computed at
  // them (NodesWithoutJointType), of a run that asked for joints.
  std::vector<int> nodesWithoutJointType;
  // The drawing step saved its drawing.
  bool drawingSaved = false;
  // A design whose passes ended before their number because its sections no longer progressed
  // (none changed by more than a millimetre for some passes in a row); the members whose sections
  // still changed by a millimetre in those passes; the members (numbers of ".tdt") that failed
  // the check of the last design pass, each with the largest ratio of its checks (0 where the
  // design code gives none) and the check it comes from (VekFailedCheck).
  bool designStopped = false;
  std::vector<int> creepingMembers;
  std::vector<int> failingMembers;
  std::vector<double> failingRatios;
  std::vector<int> failingChecks;
  // The members whose sections the checks of the last design pass took otherwise than the pass
  // analysed them (a size fixed by the design type): such a pass is never the accepted one (abi
  // VekCheckRecordData::changed).
  std::vector<int> changedSections;
  // The passes this run made (the model numbers its passes on from an earlier run's).
  int passesRun = 0;
  // The largest horizontal and vertical displacement of the last pass's check, as the run log
  // gives them (node 0: none recorded).
  VekDisplacementRecord largestHorizontal{}, largestVertical{};
  // Where those displacements stand in the user's model (PlaceInModel).
  JointPlace largestHorizontalAt{}, largestVerticalAt{};
};

// One run over the global model (Model()): the driver alone reads it, and passes each step the
// model it works on. Not copyable; one run at a time in the process.
// What the end of a run (RunDriver::EndRun) left beside the model: the run's files (the model
// saved), the earlier run's files and model put back, or neither settled, said why: the journal
// could not be let go nor the earlier files put back, and the next start of the model puts them
// back (or completes the run, where its end was marked).
enum class RunFilesLeft { Run, Earlier, Unsettled };

class RunDriver {
 public:
  explicit RunDriver(RunHooks hooks = StandardRunHooks());
  ~RunDriver();
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;

  // The whole run. Returns Busy at once when a run is already under way (for instance when the
  // progress window processes events in the middle of a run and is activated again).
  RunOutcome Run();

  // Ends the last run by what came of saving its model. The files the run found beside the model
  // and the model file were kept when it began, in a journal beside the model
  // (EarlierRunFiles): saved, they are let go and the run's files stand; not saved (the save
  // failed or was not made), they are put back and the run files they did not include are
  // removed, so that the model on the disk never reads beside another run's files. A run a step
  // of which failed (StepFailed) is not saved, with a window or without: its end puts the earlier
  // run's files and model file back and gives the model in memory back as it was when the run
  // started, as the file now reads; so does a refused run (Refusal). A cancelled run has put them
  // back itself. A driver that ends without this call puts them back as an unsaved end does (the
  // model in memory stays as the run left it). A reason that a file could not be put back is
  // shown. Saved, but with a journal that cannot be let go (a file system turned read-only), the
  // earlier files are put back as unsaved, the model in memory given back: a run's end is never
  // reported as it did not stand. What the end left.
  RunFilesLeft EndRun(bool modelSaved);
  // Ends the last run unsaved as the user asked (the progress window closed after a run that went
  // through): as EndRun(false), and the model in memory is given back as it was when the run
  // started, as the file now reads.
  void EndRunUnsaved();

  // Asks the run to stop before its next step (the cancel button). The run then gives the global
  // model back as it was when the run started and logs its cancel line.
  void RequestCancel();

  // True while any run is under way in the process.
  static bool AnyRunning();

  // The result flags of the last design pass (all false before one).
  const RunResultFlags& Flags() const;

  // The outcome of the analysis part of the last run: the step result of the passes.
  bool AnalysisSucceeded() const;

  // Whether a step of the last run failed (a file not written, a library's error, the analysis,
  // the connection or the drawing step) or the run ended before its end; a refused run (its
  // options, readiness, numbers) failed no step.
  bool StepFailed() const;

  // Whether the last run ended with the structure accepted, by this run alone: its analysis ended
  // accepted, or (a run of the connections or the drawings only) it went on from an analysis the
  // model holds as accepted. A run that stopped, failed or found the structure not yet accepted
  // did not, whatever the model said before it.
  bool EndedAccepted() const;

  // Why the last run's analysis was refused before any pass, or None. A model whose readiness
  // checks found missing crane loads besides other failures gives CraneBeams. A refused run
  // changes nothing: the model is not to be saved (EndRun(false) gives back the model and every
  // file beside it as they were).
  RunRefusal Refusal() const;
  // The reason of the refusal, as the run log gives it (its first blocking line); "" when the run
  // was not refused.
  const std::string& RefusalReason() const;
  // The same made in the table loaded now (a refusal for the library's numbers from its value).
  std::string RefusalReasonSaid() const;

  // The step at which the last run stopped because it failed, or None.
  RunStep FailedStep() const;

  // Why the last run was not started (RunOutcome::NotStarted): its work folder could not be made
  // under the temporary folder (missing, not writable, a file), or the earlier run's files and the
  // model file could not be kept in a journal beside the model (a full folder, files that may be
  // neither linked nor copied, the journal of another run of the model left there), said where it
  // is shown; nothing said otherwise.
  const Said& NotStartedReason() const;

  // What came of the member checks of a check problem, the connection step and the drawing step
  // of the last run (whether a step was asked for is the model's run options).
  const RunParts& Parts() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The line logged when a run is cancelled.
std::string RunCancelledLine();

}  // namespace vek
