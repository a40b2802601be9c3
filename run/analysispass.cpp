#include "run/analysispass.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "abi/dllsaputility.h"
#include "abi/vekktradll.h"
#include "common/bytelines.h"
#include "common/diagnostics.h"
#include "common/platform/files.h"
#include "common/platform/memory.h"
#include "common/platform/termination.h"
#include "common/textfile.h"
#include "model/globalmodel.h"
#include "run/passprep.h"
#include "run/passrebuild.h"
#include "run/runlibrary.h"
#include "run/runloglines.h"
#include "run/runtexts.h"
#include "run/sections.h"

namespace vek {

namespace {

namespace dc = abi::vekktradll;

struct LibraryStep {
  const char* entries[2];
  const char* line;
  const char* errorLine;
};

// The design-check library's steps of a pass, in calling order; the last four only with design.
// The first two steps of the library share one line of the log.
constexpr LibraryStep kDesignSteps[] = {
    {{dc::kSteps[0], dc::kSteps[1]},
     " + Chuẩn bị số liệu tổ hợp và thiết kế.",
     " + Có lỗi khi đọc sơ đồ hình học kết cấu."},
    {{dc::kSteps[2], nullptr}, " + Tổ hợp nội lực thanh.", " + Có lỗi khi tổ hợp nội lực thanh."},
    {{dc::kSteps[3], nullptr}, " + Tổ hợp chuyển vị nút.", " + Có lỗi khi tổ hợp chuyển vị nút."},
    {{dc::kSteps[4], nullptr}, " + Tính toán phản lực.", " + Có lỗi khi tính toán phản lực."},
    {{dc::kSteps[5], nullptr},
     " + Đọc và xử lý số liệu thiết kế kiểm tra.",
     " + Có lỗi khi đọc và xử lý số liệu thiết kế kiểm tra."},
    {{dc::kSteps[6], nullptr},
     " + Thiết kế và kiểm tra tiết diện.",
     " + Có lỗi khi thiết kế và kiểm tra tiết diện."},
    {{dc::kSteps[7], nullptr}, " + Ghi các kết quả tính toán.", " + Có lỗi khi ghi các kết quả tính toán."},
    {{dc::kSteps[8], nullptr},
     " + Thiết kế xác định tiết diện cấu kiện.",
     " + Có lỗi khi ghi các kết quả tính toán."},
};
constexpr int kStepsWithoutDesign = 4;

// A guarded rebuild by a hook; false (and the transfer error line) when it fails or is absent.
bool Rebuild(RunState& run, TModel& m, const RunModelStep& hook) {
  try {
    if (!hook) throw std::runtime_error("rebuild not available");
    hook(m, *run.model, run.Path());
    return true;
  } catch (...) {
    LogCaughtException("the rebuild of the pass input");
    Log(1, kLogTransferError);
    return false;
  }
}

// The input of a later pass. The ".td" holds the sections of the last pass that asked for new
// ones (a pass that asks for none leaves it as it was), so the pass rebuilds from it. Without a
// ".td" after a pass that went through the design steps, no pass of the run has asked for new
// sections yet: the pass keeps the sections of the first preparation.
bool PrepareLaterPass(RunState& run, TModel& m) {
  if (run.lastPassDesigned && !Exists(run.File(".td"))) {
    try {
      PrepareAnalysisFiles(*run.model, run.Path());
      if (!run.RemoveOldResults(".khu"))
        throw std::runtime_error("the earlier frame drawing data stay");
      return true;
    } catch (...) {
      LogCaughtException("the preparation of the pass input");
      Log(1, kLogTransferError);
      return false;
    }
  }
  return Rebuild(run, m, run.hooks.rebuildAfterDesign);
}

// The solver's reasons for refusing its input, from its ".LOG" (removed with the run's work
// files): its "ERROR" lines, as they stand.
void LogSolverErrors(const RunState& run) {
  std::string bytes;
  if (!ReadFileBytes(run.File(".LOG"), bytes)) return;
  for (const std::string& line : SplitByteLines(bytes))
    if (line.rfind("ERROR", 0) == 0) Log(3, "   " + line);
}

bool Solve(RunState& run) {
  Log(1, kLogSolving);
  bool ok = false;
  {
    RunLibrary solver(kSolverLibrary);
    // Its diagnostic lines (the errors of a log it could not write) reach the run's log.
    solver.AttachHost(run.WorkDir());
    const auto entry =
        solver.Entry<abi::dllsaputility::AnlSapFileFn>(abi::dllsaputility::kAnalyse);
    const std::string s2k = run.File(".s2k");
    if (entry) {
      try {
        ok = entry(s2k.c_str(), 0, 0, 0, 0, 0, 0) != 0;
      } catch (...) {
        LogCaughtException("the frame solver");
        ok = false;
      }
    }
    solver.Unload();
    // The analysis has succeeded only when the solver says so and left its output, reading
    // only the run's own files.
    ok = ok && Exists(run.File(".OUT")) && FirstRefusedRead().empty();
  }
  if (!ok) {
    LogSolverErrors(run);
    Log(1, kLogSolverError);
  }
  StopPointForTests("solved");
  return ok;
}

// What the library recorded of the pass's check: the failing members of a design problem and
// the largest displacements. A library without the record names none.
void ReadCheckRecord(RunState& run, const RunLibrary& lib, bool designProblem) {
  const auto entry = lib.Entry<dc::CheckRecordFn>(dc::kCheckRecord);
  const VekCheckRecordData* r = entry ? entry() : nullptr;
  if (!r) return;
  run.horizontal = run.parts.largestHorizontal = r->horizontal;
  run.vertical = run.parts.largestVertical = r->vertical;
  // The analysis's joints named as the user's model has them: a point it added on a bar by the
  // bar and the distance along it.
  if (run.model) {
    if (r->horizontal.node > 0)
      run.parts.largestHorizontalAt = PlaceInModel(Model(), *run.model, r->horizontal.node);
    if (r->vertical.node > 0)
      run.parts.largestVerticalAt = PlaceInModel(Model(), *run.model, r->vertical.node);
  }
  run.searched.clear();
  if (r->searched) run.searched.assign(r->searched, r->searched + std::max(r->searchedCount, 0));
  if (designProblem && r->changed)
    run.parts.changedSections.assign(r->changed, r->changed + std::max(r->changedCount, 0));
  // (A check problem's failing members are named as a design's are.)
  if (!r->failing) return;
  for (int i = 0; i < r->failingCount; ++i) {
    const double ratio = std::isfinite(r->failing[i].ratio) ? r->failing[i].ratio : 0.0;
    run.failing.push_back(FailingMember{r->failing[i].member, ratio, r->failing[i].check});
    run.parts.failingMembers.push_back(r->failing[i].member);
    run.parts.failingRatios.push_back(ratio);
    run.parts.failingChecks.push_back(r->failing[i].check);
  }
}

// What a pass of the run knew of the last pass's check is forgotten before the library makes its
// records anew.
void ForgetLastCheck(RunState& run) {
  run.failing.clear();
  run.parts.changedSections.clear();
  run.parts.failingMembers.clear();
  run.parts.failingRatios.clear();
  run.parts.failingChecks.clear();
  run.horizontal = run.vertical = VekDisplacementRecord{};
  run.parts.largestHorizontal = run.parts.largestVertical = VekDisplacementRecord{};
  run.parts.largestHorizontalAt = run.parts.largestVerticalAt = JointPlace{};
}

// The design-check library's steps of the pass, each with its line; false, with the step's
// error line, at the first that is missing or fails (the library is then unloaded).
bool RunLibrarySteps(RunState& run, RunLibrary& lib, bool design) {
  const int steps = design ? static_cast<int>(std::size(kDesignSteps)) : kStepsWithoutDesign;
  for (int i = 0; i < steps; ++i) {
    const LibraryStep& step = kDesignSteps[i];
    run.Checkpoint();
    Log(1, step.line);
    bool ok = lib.Loaded();
    try {
      for (const char* name : step.entries) {
        if (!name || !ok) continue;
        const auto proc = lib.Entry<dc::StepFn>(name);
        if (!proc) {
          ok = false;
          break;
        }
        proc();
      }
    } catch (...) {
      LogCaughtException("the design-check library step");
      ok = false;
    }
    // A file of the run refused to the step (another stands at its name) fails it, whatever the
    // library made of it.
    if (!FirstRefusedRead().empty()) ok = false;
    if (!ok) {
      lib.Unload();
      Log(1, step.errorLine);
      return false;
    }
  }
  return true;
}

// After the design steps: the library's five flags and its check record, the library unloaded
// and the section results stamped as this model's. False when the section results could not be
// stamped for a file that cannot be read or written (a full disk): the pass fails, as for any file
// of the run that cannot be written, the diagnostic naming the file and the system's reason.
bool TakeDesignResults(RunState& run, RunLibrary& lib, bool designProblem) {
  const auto flag = [&lib](const char* name) {
    const auto f = lib.Entry<dc::FlagFn>(name);
    return f ? f() != 0 : false;  // a flag the library lacks does not hold
  };
  run.flags.capacity = flag(dc::kFlags[0]);
  run.flags.overall = flag(dc::kFlags[1]);
  run.flags.local = flag(dc::kFlags[2]);
  run.flags.horizontal = flag(dc::kFlags[3]);
  run.flags.vertical = flag(dc::kFlags[4]);
  ReadCheckRecord(run, lib, designProblem);
  lib.Unload();
  StopPointForTests("designed");
  run.lastPassDesigned = true;
  if (Exists(run.File(".td"))) {
    bool unwritten = false;
    if (const std::string why = StampSectionResults(run.File(".td"), run.stamp, &unwritten);
        !why.empty()) {
      LogDiagnostic("cannot stamp the section results: " + why);
      if (unwritten) return false;
    }
  }
  return FirstRefusedRead().empty();
}

}  // namespace

bool RunAnalysisPass(RunState& run, TModel& m, int pass) {
  if (pass >= 2) {
    Log(3, RunLogRuledLine());
    Log(3, "");
    run.Checkpoint();
    if (!PrepareLaterPass(run, m)) return false;
  }
  run.lastPassDesigned = false;
  Log(1, kLogPassHeading + std::to_string(m.RunCount + 1));
  ++m.RunCount;
  run.parts.passesRun = pass;
  if (!m.RunCombine) return true;
  run.Checkpoint();
  if (!Solve(run)) return false;
  // The libraries read the files from here on: the element lists are made again when needed.
  // What the solver and the lists held goes back to the system before the design-check
  // library makes its records (a frame of 820 bars: about 13 MB less at the peak).
  if (run.model) ReleaseElementLists(*run.model);
  ReturnFreedMemory();

  run.Checkpoint();
  // The members failing this pass's check and its displacements, as the library records them.
  ForgetLastCheck(run);
  RunLibrary lib(kDesignCheckLibrary);
  lib.AttachHost(run.WorkDir());
  // Looked up as the library exports it, never called.
  (void)lib.Entry<dc::StepFn>(dc::kSteps[9]);
  // The passes left after this one: the last pass's search changes no section that passes.
  if (const auto left = lib.Entry<dc::PassesLeftFn>(dc::kPassesLeft))
    left(std::max(m.IterationCount - pass, 0));
  // What the search of the pass before changed: a member whose forces rose after its growth grows
  // for that rise.
  if (const auto before = lib.Entry<dc::SearchedBeforeFn>(dc::kSearchedBefore))
    before(run.searched.data(), static_cast<int>(run.searched.size()));
  if (!RunLibrarySteps(run, lib, m.RunDesign != 0)) return false;
  if (!m.RunDesign) return true;  // the library stays loaded to the end of the analysis
  return TakeDesignResults(run, lib, m.IsDesignProblem != 0);
}

}  // namespace vek
