#include "run/rundriver.h"


#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/globalstate.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/platform/memory.h"
#include "common/platform/termination.h"
#include "common/realformat.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "common/units.h"
#include "model/globalmodel.h"
#include "run/analysisstep.h"
#include "run/connectionstep.h"
#include "run/drawingstep.h"
#include "run/drawingtarget.h"
#include "run/framedrawing.h"
#include "run/keptfiles.h"
#include "run/olderdesign.h"
#include "run/passrebuild.h"
#include "run/runjournal.h"
#include "run/runloglines.h"
#include "run/runstate.h"
#include "run/runtexts.h"

namespace vek {
namespace {


std::atomic<bool> gRunning{false};

// Cleared by the run that set it; the program starts with no run.
void ResetRunning() { gRunning = false; }
[[maybe_unused]] const bool kRunningReset = RegisterStateReset(&ResetRunning);

// The largest displacement of a direction against its limit: %1 node, %2 combination, %3 the
// displacement and %5 the limit in cm, %4 "<=" or ">".
constexpr IdText kTextLargestDx{
    3264, "   Chuyển vị ngang lớn nhất: nút %1, tổ hợp %2: %3 cm %4 DX = %5 cm."};
constexpr IdText kTextLargestDy{
    3265, "   Chuyển vị đứng lớn nhất: nút %1, tổ hợp %2: %3 cm %4 DY = %5 cm."};

// The same where the point is one the analysis added on a bar: %1 the bar, %6 its start node,
// %7 the distance from it with its unit; or off every bar: %1 the model's nearest node.
constexpr IdText kTextLargestDxOnBar{
    3333, "   Chuyển vị ngang lớn nhất: thanh %1, cách nút %6 %7, tổ hợp %2: %3 cm %4 DX = %5 cm."};
constexpr IdText kTextLargestDyOnBar{
    3334, "   Chuyển vị đứng lớn nhất: thanh %1, cách nút %6 %7, tổ hợp %2: %3 cm %4 DY = %5 cm."};
constexpr IdText kTextLargestDxNearNode{
    3335, "   Chuyển vị ngang lớn nhất: gần nút %1, tổ hợp %2: %3 cm %4 DX = %5 cm."};
constexpr IdText kTextLargestDyNearNode{
    3336, "   Chuyển vị đứng lớn nhất: gần nút %1, tổ hợp %2: %3 cm %4 DY = %5 cm."};
// A direction whose allowed displacement is 0: its displacement is not checked.
constexpr IdText kTextDxNotChecked{
    3337, " + Chuyển vị ngang không được kiểm tra: chuyển vị ngang cho phép DX = 0."};
constexpr IdText kTextDyNotChecked{
    3338, " + Chuyển vị đứng không được kiểm tra: chuyển vị đứng cho phép DY = 0."};
// The loads an AISC design takes, at the head of its run log: the model's TCVN 2737 factored
// combinations, whatever the code.
constexpr IdText kTextAsdLoads{
    3287,
    " + AISC-ASD: cấu kiện được kiểm tra với các tổ hợp tải trọng tính toán (đã nhân hệ số vượt "
    "tải) theo TCVN 2737 của mô hình, so với ứng suất cho phép của ASD; ASD vốn dùng tải trọng "
    "tiêu chuẩn, nên kết quả thiên về an toàn."};
constexpr IdText kTextLrfdLoads{
    3288,
    " + AISC-LRFD: cấu kiện được kiểm tra với các tổ hợp tải trọng tính toán (đã nhân hệ số vượt "
    "tải) theo TCVN 2737 của mô hình, không theo các tổ hợp riêng của LRFD (1.2D + 1.6L, ...)."};

// The checks an accepted structure did not get (text tables).
constexpr int kTextNoStabilityChecked = 3158;
constexpr int kTextNoOverallStabilityChecked = 3159;
constexpr int kTextNoLocalStabilityChecked = 3160;
// Why a window's run was not started: the model could not be saved before its steps.
constexpr int kTextModelNotSavedForRun = 18615;


}  // namespace

void WriteStandardFrameDrawing(TTructure& model, const std::string& modelPath) {
  const std::string file = Companion(modelPath, ".khu");
  if (model.IsDesignProblem)
    WriteFrameDrawingFile(model, file);
  else
    WriteCheckFrameDrawingFile(model, file);
}

RunHooks StandardRunHooks() {
  RunHooks h;
  h.rebuildAfterDesign = &RebuildAfterDesign;
  h.rebuildAfterCheck = &RebuildAfterCheck;
  h.writeFrameDrawing = [](TModel&, TTructure& model, const std::string& path) {
    WriteStandardFrameDrawing(model, path);
  };
  h.drawing = MakeInMemoryDrawingTarget();
  return h;
}

std::string RunLogRuledLine() { return std::string(5, ' ') + std::string(47, '='); }
std::string RunLogBlankLine() { return std::string(47, ' '); }
std::string RunCancelledLine() { return kLogCancelled; }

DesignChecks DesignChecksOf(const TModel& m) {
  DesignChecks c;
  c.capacity = m.RunDesign != 0;
  c.overall = m.CheckOverallStability != 0;
  c.local = m.CheckLocalStability != 0;
  c.displacements = m.CheckDisplacements != 0;
  c.limitX = m.AllowedDriftX;
  c.limitY = m.AllowedDriftY;
  return c;
}

bool DesignChecks::LimitApplies(bool horizontal) const {
  if (!capacity) return false;
  if (displacements) return true;
  const double limit = horizontal ? limitX : limitY;
  return (overall || local) && limit > 0;
}

int AcceptanceRule(const DesignChecks& checks, const RunResultFlags& f) {
  if (!checks.capacity || !f.capacity) return 0;
  const bool tt = checks.overall, cb = checks.local, cv = checks.displacements;
  if (!tt && !cb && !cv) return 1;
  if (!tt && !cb && cv) return f.horizontal && f.vertical ? 2 : 0;
  // A stability design holds the model's displacement limits as well (both with CV).
  if (checks.LimitApplies(true) && !f.horizontal) return 0;
  if (checks.LimitApplies(false) && !f.vertical) return 0;
  if (tt && cb) return f.overall && f.local ? 3 : 0;
  if (tt) return f.overall ? 4 : 0;
  return f.local ? 5 : 0;
}

std::string AcceptanceLine(int rule) {
  switch (rule) {
    case 1: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực       ";
    case 2: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + chuyển vị       ";
    case 3: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn định       ";
    case 4: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn địnhTT      ";
    case 5: return "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn địnhCB      ";
    default: return "";
  }
}

bool DisplacementLimitApplies(bool horizontal) {
  return DesignChecksOf(Model()).LimitApplies(horizontal);
}

JointPlace PlaceInModel(const TModel& m, const TTructure& analysis, int joint) {
  JointPlace at;
  const TJoint* j = FindJoint(analysis, joint);
  const auto node = [&m](int number) -> const TGraphPoint* {
    for (const TGraphPoint& n : m.Nodes)
      if (n.Number == number) return &n;
    return nullptr;
  };
  if (!j) {
    if (node(joint)) at.node = joint;
    return at;
  }
  const double x = static_cast<double>(j->Coords[0]), y = static_cast<double>(j->Coords[1]),
               z = static_cast<double>(j->Coords[2]);
  const auto distance = [&](const TGraphPoint& n) {
    return std::hypot(n.X - x, n.Y - y, n.Z - z);
  };
  // A node of the model where the joint stands (its own number first).
  constexpr double kSame = 1e-3;
  if (const TGraphPoint* n = node(joint); n && distance(*n) < kSame) {
    at.node = joint;
    return at;
  }
  for (const TGraphPoint& n : m.Nodes)
    if (distance(n) < kSame) {
      at.node = n.Number;
      return at;
    }
  // A point the analysis added on a bar of the model: the bar that runs through it.
  for (const TGraphLine& b : m.Bars) {
    const TGraphPoint* s = node(b.StartNode);
    const TGraphPoint* e = node(b.EndNode);
    if (!s || !e) continue;
    const double dx = e->X - s->X, dy = e->Y - s->Y, dz = e->Z - s->Z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0)) continue;
    const double t = ((x - s->X) * dx + (y - s->Y) * dy + (z - s->Z) * dz) / (length * length);
    if (t < 0 || t > 1) continue;
    if (std::hypot(s->X + t * dx - x, s->Y + t * dy - y, s->Z + t * dz - z) > kSame) continue;
    at.bar = b.Number;
    at.fromNode = b.StartNode;
    at.along = t * length;
    return at;
  }
  // Off every bar (an offset point): the model's nearest node.
  double best = 0;
  for (const TGraphPoint& n : m.Nodes)
    if (at.node == 0 || distance(n) < best) {
      at.node = n.Number;
      best = distance(n);
    }
  at.near = at.node != 0;
  return at;
}

std::string PlaceInEnglish(const JointPlace& at, int joint, int lengthUnitFactor) {
  if (at.bar > 0)
    return "bar " + std::to_string(at.bar) + ", " + FormatFixed(2, at.along) + " " +
           std::string(units::LengthUnitSymbol(lengthUnitFactor)) + " from node " +
           std::to_string(at.fromNode);
  if (at.node > 0) return (at.near ? "near node " : "node ") + std::to_string(at.node);
  return "node " + std::to_string(joint);
}

std::vector<std::string> DisplacementLines(const DesignChecks& checks,
                                           const VekDisplacementRecord& horizontal,
                                           const VekDisplacementRecord& vertical,
                                           const JointPlace& horizontalAt,
                                           const JointPlace& verticalAt, int lengthUnitFactor) {
  std::vector<std::string> lines;
  const auto line = [&](const IdText& atNode, const IdText& onBar, const IdText& nearNode,
                        const VekDisplacementRecord& r, const JointPlace& at) {
    if (r.node <= 0 || !(r.limit > 0)) return;
    const std::string combination(r.combination, ::strnlen(r.combination, sizeof r.combination));
    const std::string value = FormatFixed(2, r.value);
    const std::string sign = std::fabs(r.value) > r.limit ? ">" : "<=";
    const std::string limit = FormatFixed(2, r.limit);
    if (at.bar > 0)
      lines.push_back(FormatTextOf(
          onBar, {std::to_string(at.bar), combination, value, sign, limit,
                  std::to_string(at.fromNode),
                  FormatFixed(2, at.along) + " " +
                      std::string(units::LengthUnitSymbol(lengthUnitFactor))}));
    else if (at.node > 0 && at.near)
      lines.push_back(
          FormatTextOf(nearNode, {std::to_string(at.node), combination, value, sign, limit}));
    else
      lines.push_back(FormatTextOf(atNode, {std::to_string(at.node > 0 ? at.node : r.node),
                                            combination, value, sign, limit}));
  };
  if (checks.LimitApplies(true))
    line(kTextLargestDx, kTextLargestDxOnBar, kTextLargestDxNearNode, horizontal, horizontalAt);
  if (checks.LimitApplies(false))
    line(kTextLargestDy, kTextLargestDyOnBar, kTextLargestDyNearNode, vertical, verticalAt);
  return lines;
}

std::vector<std::string> UncheckedDisplacementLines(const DesignChecks& checks) {
  std::vector<std::string> lines;
  if (!checks.capacity) return lines;
  if (!(checks.limitX > 0)) lines.push_back(TextOf(kTextDxNotChecked));
  if (!(checks.limitY > 0)) lines.push_back(TextOf(kTextDyNotChecked));
  return lines;
}

std::string UncheckedStabilityLine(const DesignChecks& checks) {
  const bool tt = checks.overall, cb = checks.local;
  if (tt && cb) return "";
  return GetText(!tt && !cb ? kTextNoStabilityChecked
                            : !tt ? kTextNoOverallStabilityChecked : kTextNoLocalStabilityChecked);
}

struct RunDriver::State : RunState {};

RunDriver::RunDriver(RunHooks hooks) : state_(std::make_unique<State>()) {
  state_->hooks = std::move(hooks);
}

RunDriver::~RunDriver() = default;

bool RunDriver::AnyRunning() { return gRunning.load(); }

RunFilesLeft RunDriver::EndRun(bool modelSaved) {
  return EndKeptFiles(*state_, Model(), modelSaved);
}

void RunDriver::EndRunUnsaved() { EndKeptFiles(*state_, Model(), false, true); }

bool RunDriver::StepFailed() const { return state_->stepFailed; }

void RunDriver::RequestCancel() { state_->cancel = true; }
const RunResultFlags& RunDriver::Flags() const { return state_->flags; }
bool RunDriver::AnalysisSucceeded() const { return state_->analysisOk; }
bool RunDriver::EndedAccepted() const { return state_->endedAccepted; }
RunRefusal RunDriver::Refusal() const { return state_->refusal; }
const std::string& RunDriver::RefusalReason() const { return state_->refusalReason; }
std::string RunDriver::RefusalReasonSaid() const {
  return state_->libraryExcess ? state_->libraryExcess.Said() : state_->refusalReason;
}
RunStep RunDriver::FailedStep() const { return state_->failedStep; }
const Said& RunDriver::NotStartedReason() const { return state_->notStarted; }
const RunParts& RunDriver::Parts() const { return state_->parts; }

RunOutcome RunDriver::Run() {
  bool expected = false;
  if (!gRunning.compare_exchange_strong(expected, true)) return RunOutcome::Busy;
  struct Release {
    ~Release() { gRunning = false; }
  } release;

  KeepLargeBlocksApart();
  // What the system said of a file that could not be written reaches the run log.
  const RunLogDiagnostics diagnostics;
  // The model of the run: the steps are given it (or the parts of it they use) from here.
  TModel& m = Model();
  // A model opened through a link of the user's: the run is over the file the link leads to as
  // the run begins, its files beside that file and the model saved to it (whatever the link is
  // pointed at later), as a run started from the command line is. A link another user put in
  // place of the model is not followed: the run is not started.
  const std::string linkRefused = WhyModelLinkIsNotFollowed(m.DataFileName);
  if (linkRefused.empty() && LookAtName(m.DataFileName).holds == NameHolds::Link) {
    NoteModelLink(m.DataFileName);
    m.DataFileName = ResolvedModelPath(m.DataFileName);
    m.BaseName = BaseNameOf(m.DataFileName);
  }
  // The files the run makes beside the model are its own: a co-worker's run of the same model
  // replaces them, and they take the model's group and permission bits. The folder is held until
  // the run's files are let go or put back (EndRun), the model's save in between included.
  auto runFiles = std::make_unique<RunFilesBesideModel>(m.DataFileName);
  State& s = *state_;
  s.Restart(m);
  if (!linkRefused.empty()) {
    s.notStarted = Said(linkRefused);
    return RunOutcome::NotStarted;
  }
  if (!runFiles->Refusal().empty()) {
    s.notStarted = Said(runFiles->Refusal());
    return RunOutcome::NotStarted;
  }
  s.folder = std::move(runFiles);
  // A run whose files are not kept has nothing left to end: its folder is let go with it.
  struct LetGoUnkept {
    State& s;
    ~LetGoUnkept() {
      if (!s.earlier.Kept()) s.folder.reset();
    }
  } letGoUnkept{s};
  // A run of this model that was killed before its end is rolled back (or completed) first.
  const Said recovered = RecoverInterruptedRun(m.DataFileName);
  if (!KeepEarlierRunFiles(s, m)) return RunOutcome::NotStarted;
  StopPointForTests("kept");
  // The window's save of the model before the steps, its file kept with the earlier run's files.
  if (s.hooks.saveModel && !s.hooks.saveModel()) {
    s.notStarted = Said::Text(kTextModelNotSavedForRun);
    s.work.reset();
    if (const Said why = s.earlier.PutBack(); !why.Empty()) LogSaidDiagnostic(why);
    return RunOutcome::NotStarted;
  }
  // The model as it was, given back when the run is cancelled half way or fails a step.
  s.before = m;
  ResetRunLog();
  RunOutcome outcome = RunOutcome::Finished;
  try {
    LogRunBanner();
    Log(3, RunLogRuledLine());
    Log(3, "");
    if (!recovered.Empty()) Log(3, " + " + Say(recovered));
    // The model given through a link of another user's: its files are where the link leads.
    if (const std::string note = ModelLinkNoteOf(m.DataFileName); !note.empty())
      Log(3, " + " + note);
    if (m.RunDesign && m.SteelCode == kSteelCodeAiscAsd) Log(3, TextOf(kTextAsdLoads));
    if (m.RunDesign && m.SteelCode == kSteelCodeAiscLrfd) Log(3, TextOf(kTextLrfdLoads));
    Log(1, kLogCheckingModel);
    s.Checkpoint();
    // The run ends at its first failed step.
    if (RunAnalysisStep(s, m) && !s.stepFailed) {
      RemoveOlderDesignFiles(m);
      RunConnectionStep(s, m);
      if (!s.stepFailed) RunDrawingStep(s, m);
    }
    // A read of a file of the run refused anywhere (another stands at its name) is a failed
    // step, the run's results never made of what stood there.
    if (!s.stepFailed && !FirstRefusedRead().empty()) {
      LogDiagnostic(FirstRefusedRead());
      s.Failed(RunStep::Analysis);
    }
  } catch (const RunCancelled&) {
    outcome = RunOutcome::Cancelled;
  } catch (const std::exception& e) {
    outcome = RunOutcome::Aborted;
    ShowMessageBox(e.what());
  } catch (...) {
    LogCaughtException("the run");
    outcome = RunOutcome::Aborted;
    ShowMessageBox(CurrentExceptionText());
  }
  if (outcome != RunOutcome::Finished) {
    s.stepFailed = true;
    s.model.reset();
    for (const char* lib : {kSolverLibrary, kDesignCheckLibrary, kConnectionLibrary,
                            kConversionLibrary, kDrawingLibrary})
      UnloadModule(lib);
  }
  if (outcome == RunOutcome::Cancelled) {
    m = *s.before;
    s.before.reset();
    if (const Said why = s.earlier.PutBack(); !why.Empty()) LogSaidDiagnostic(why);
    Log(3, RunLogBlankLine());
    Log(3, RunCancelledLine());
    Log(3, RunLogRuledLine());
  }
  return outcome;
}

}  // namespace vek
