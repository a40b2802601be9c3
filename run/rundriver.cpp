#include "run/rundriver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "abi/dllsaputility.h"
#include "abi/vekdwg.h"
#include "abi/vekktradll.h"
#include "abi/veklketdll.h"
#include "abi/vekslvlkdll.h"
#include "common/bytelines.h"
#include "common/companion.h"
#include "common/connresults.h"
#include "common/diagnostics.h"
#include "common/globalstate.h"
#include "common/handover.h"
#include "common/idtext.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/platform/memory.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/sharedlibrary.h"
#include "common/platform/termination.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/platform/runjournal.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/connectioninput.h"
#include "model/globalmodel.h"
#include "model/membersizes.h"
#include "run/buildmodel.h"
#include "run/designprogress.h"
#include "run/drawingtarget.h"
#include "run/drawnsections.h"
#include "run/framedrawing.h"
#include "run/passprep.h"
#include "run/passrebuild.h"
#include "run/readiness.h"
#include "run/runloglines.h"
#include "run/runtexts.h"
#include "run/sections.h"

namespace vek {
namespace {

namespace dc = abi::vekktradll;
namespace conn = abi::veklketdll;
namespace conv = abi::vekslvlkdll;
namespace dwg = abi::vekdwg;

std::atomic<bool> gRunning{false};

// Cleared by the run that set it; the program starts with no run.
void ResetRunning() { gRunning = false; }
[[maybe_unused]] const bool kRunningReset = RegisterStateReset(&ResetRunning);

// Thrown at a step boundary when the user asked the run to stop.
struct RunCancelled {};

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A library opened by name for one step. It stays loaded until it is released by name
// (UnloadModule), at the end of its step or of the run. The host's services lent to it
// (AttachHost) are taken back at the end of the use: when it is unloaded or when this object
// ends, whichever comes first.
class Library {
 public:
  explicit Library(const std::string& name) : name_(name), lib_(SharedLibrary::ByName(name)) {}
  ~Library() {
    attachment_.reset();
    lib_.Keep();
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Loaded() const { return lib_.Loaded(); }
  template <typename F>
  F Entry(const char* symbol) const {
    return lib_.Entry<F>(symbol);
  }
  // Lends the library the program's message box, the program folder and the folder of the run's
  // hand-over file, when it takes them.
  void AttachHost(const std::string& handOverDir) {
    if (const auto attach = Entry<abi::AttachHostFn>(abi::kAttachHost))
      attachment_.emplace(attach, ProgramDir(), handOverDir);
  }
  void Unload() {
    attachment_.reset();
    if (lib_.Loaded()) {
      lib_.Close();
      UnloadModule(name_);
    }
  }

 private:
  std::string name_;
  SharedLibrary lib_;
  std::optional<LibraryAttachment> attachment_;
};

void Log(std::uint8_t kind, const std::string& text) { AddRunReportLine(kind, text); }

// The joints of ".con" that did not pass, one log line each by node and type, in the user's
// language: "not satisfied k=..." (status 1) or "not computed" with the reason (status 2). A
// results file that does not read logs nothing here (the drawing step reports it). Returns how
// many joints failed or were not computed, -1 when the results do not read.
constexpr IdText kTextFailedJoint{3191, " + Nút %1, kiểu %2: %3"};
constexpr IdText kTextNotSatisfied{3192, "KHÔNG ĐẠT k=%1"};
constexpr IdText kTextNotComputed{18662, "CHƯA TÍNH"};

// The check that governs a failing joint, said after its verdict: " (weld of the member: 9 mm cap
// of an 8 mm web)"; nothing where the record names none.
std::string Governing(const std::string& reason) {
  return reason.empty() ? std::string() : " (" + ExpandTaggedParts(TaggedJointReason(reason)) + ")";
}

int LogFailedConnections(const std::string& basePath) {
  TReadDataConjunction results;
  try {
    LoadConnectionResults(results, basePath);
  } catch (const std::exception&) {
    return -1;
  }
  int failed = 0;
  for (const TConjunction& c : results.Records) {
    if (c.Kind != 0) continue;
    std::string verdict;
    if (c.Group == 1) {
      if (c.Text.rfind("KHONG DAT", 0) == 0) {
        const std::size_t k = c.Text.find(" k=");
        const std::size_t from = k == std::string::npos ? c.Text.size() : k + 3;
        const std::string factor = c.Text.substr(from, c.Text.find(' ', from) - from);
        verdict = FormatTextOf(kTextNotSatisfied, {factor}) + Governing(GoverningOfText(c.Text));
      } else if (c.Text.rfind("KHONG TINH: ", 0) == 0) {
        verdict = TextOf(kTextNotComputed) + " (";
        verdict += ExpandTaggedParts(TaggedJointReason(c.Text.substr(12)));
        verdict += ')';
      }
    } else {
      // A base's tail follows its dialog positions: node, type and 9 sizes, 2 more for a base
      // with gussets (type 3), 3 for one with traverses (type 4).
      const std::size_t at = 11 + (c.TypeCode == 3 ? 2 : c.TypeCode == 4 ? 3 : 0);
      if (c.Values.size() > at + 1 && c.Values[at] == "1")
        verdict = FormatTextOf(kTextNotSatisfied, {c.Values[at + 1]});
      else if (c.Values.size() > at && c.Values[at] == "2")
        verdict = TextOf(kTextNotComputed);
      if (!verdict.empty()) verdict += Governing(GoverningOfBaseValues(c.Values));
    }
    if (verdict.empty()) continue;
    const int code = c.Group == 0 ? c.TypeCode + 21 : c.TypeCode;
    Log(1, FormatTextOf(kTextFailedJoint, {std::to_string(c.Node), std::to_string(code), verdict}));
    ++failed;
  }
  return failed;
}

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

// A design whose sections no longer progress, and the members that still fail.
constexpr IdText kTextDesignCreeps{
    3260,
    " + Thiết kế dừng: qua %1 lần lặp liên tiếp không tiết diện nào thay đổi quá 1 mm; phần tử "
    "còn thay đổi: %2."};
constexpr IdText kTextDesignStands{
    3261, " + Thiết kế dừng: qua %1 lần lặp liên tiếp tiết diện không thay đổi."};
constexpr IdText kTextMembersFailing{3262, "   Phần tử chưa đạt: %1."};
constexpr IdText kTextMorePassesUseless{
    3263, "   Tăng thêm số lần lặp không giúp được: thiết kế không còn tiến triển."};

// The line of a run that stopped at a failed step (%1 the step), before the step's closing
// lines, and the steps' names.
constexpr IdText kTextRunStopped{
    3280, " + Lần chạy dừng ở bước %1 bị lỗi; các bước sau không chạy."};
constexpr IdText kTextStepAnalysis{3281, "phân tích tính toán"};
constexpr IdText kTextStepConnections{3282, "tính toán liên kết"};

// A drawing refused for drawing data of other sections than the check accepted: %1 the member.
constexpr IdText kTextDrawnOtherwise{
    3283,
    " + Số liệu vẽ khung (.khu) của phần tử %1 khác tiết diện đã kiểm tra (.tdt): không xuất bản "
    "vẽ."};

std::string NumberList(const std::vector<int>& numbers) {
  std::string list;
  for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

// The largest displacement of a direction against its limit: %1 node, %2 combination, %3 the
// displacement and %5 the limit in cm, %4 "<=" or ">".
constexpr IdText kTextLargestDx{
    3264, "   Chuyển vị ngang lớn nhất: nút %1, tổ hợp %2: %3 cm %4 DX = %5 cm."};
constexpr IdText kTextLargestDy{
    3265, "   Chuyển vị đứng lớn nhất: nút %1, tổ hợp %2: %3 cm %4 DY = %5 cm."};

// The checks an accepted structure did not get (text tables).
constexpr int kTextNoStabilityChecked = 3158;
constexpr int kTextNoOverallStabilityChecked = 3159;
constexpr int kTextNoLocalStabilityChecked = 3160;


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
  h.rebuildAfterDesign = [](TTructure& model, const std::string& path) {
    RebuildAfterDesign(Model(), model, path);
  };
  h.rebuildAfterCheck = [](TTructure& model, const std::string& path) {
    RebuildAfterCheck(Model(), model, path);
  };
  h.writeFrameDrawing = &WriteStandardFrameDrawing;
  h.drawing = MakeInMemoryDrawingTarget();
  return h;
}

std::string RunLogRuledLine() { return std::string(5, ' ') + std::string(47, '='); }
std::string RunLogBlankLine() { return std::string(47, ' '); }
std::string RunCancelledLine() { return kLogCancelled; }

int AcceptanceRule(const RunResultFlags& f) {
  const TModel& m = Model();
  if (!m.RunDesign || !f.capacity) return 0;
  const bool tt = m.CheckOverallStability != 0, cb = m.CheckLocalStability != 0,
             cv = m.CheckDisplacements != 0;
  if (!tt && !cb && !cv) return 1;
  if (!tt && !cb && cv) return f.horizontal && f.vertical ? 2 : 0;
  // A stability design holds the model's displacement limits as well (both with CV).
  if (DisplacementLimitApplies(true) && !f.horizontal) return 0;
  if (DisplacementLimitApplies(false) && !f.vertical) return 0;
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
  const TModel& m = Model();
  if (!m.RunDesign) return false;
  if (m.CheckDisplacements) return true;
  const double limit = horizontal ? m.AllowedDriftX : m.AllowedDriftY;
  return (m.CheckOverallStability || m.CheckLocalStability) && limit > 0;
}

std::vector<std::string> DisplacementLines(const VekDisplacementRecord& horizontal,
                                           const VekDisplacementRecord& vertical) {
  std::vector<std::string> lines;
  const auto line = [&lines](const IdText& text, const VekDisplacementRecord& r) {
    if (r.node <= 0 || !(r.limit > 0)) return;
    const std::string combination(r.combination, ::strnlen(r.combination, sizeof r.combination));
    lines.push_back(FormatTextOf(text, {std::to_string(r.node), combination,
                                        FormatFixed(2, r.value),
                                        std::fabs(r.value) > r.limit ? ">" : "<=",
                                        FormatFixed(2, r.limit)}));
  };
  if (DisplacementLimitApplies(true)) line(kTextLargestDx, horizontal);
  if (DisplacementLimitApplies(false)) line(kTextLargestDy, vertical);
  return lines;
}

std::string UncheckedStabilityLine() {
  const TModel& m = Model();
  const bool tt = m.CheckOverallStability != 0, cb = m.CheckLocalStability != 0;
  if (tt && cb) return "";
  return GetText(!tt && !cb ? kTextNoStabilityChecked
                            : !tt ? kTextNoOverallStabilityChecked : kTextNoLocalStabilityChecked);
}

struct RunDriver::State {
  RunHooks hooks;
  std::atomic<bool> cancel{false};
  RunResultFlags flags;
  bool analysisOk = false;
  bool endedAccepted = false;  // the last run ended with the structure accepted
  bool acceptedNow = false;    // a pass of this run accepted the structure
  RunRefusal refusal = RunRefusal::None;
  std::string refusalReason;
  // The step the run stopped at because it failed.
  RunStep failedStep = RunStep::None;
  // Why the run was not started (its earlier files could not be kept), or "".
  std::string notStarted;
  RunParts parts;
  // The last pass went through every step of the design-check library, the section search too.
  bool lastPassDesigned = false;
  // The stop rule over the design passes of the run.
  DesignProgress progress;
  // The members failing the check of the last design pass, and its largest displacements
  // (run/designprogress.h, abi VekCheckRecord).
  std::vector<FailingMember> failing;
  VekDisplacementRecord horizontal{}, vertical{};
  std::unique_ptr<TTructure> model;
  // The run's own folder of the hand-over file, and whether the file has been written there.
  // It holds the files of the earlier run too, kept to the end of the run (EndRun).
  std::unique_ptr<RunWorkFolder> work;
  bool handedOver = false;
  EarlierRunFiles earlier;
  // A step of this run failed (or the run ended before its end): the earlier run's files are put
  // back when it ends (EndRun).
  bool stepFailed = false;
  // The model as it was when the run started: given back when the run is cancelled, and when it
  // ends unsaved after a failed step (EndRun).
  std::optional<TModel> before;

  // A step failed: the run ends at it.
  void Failed(RunStep step) {
    stepFailed = true;
    if (failedStep == RunStep::None) failedStep = step;
  }

  // Writes the hand-over file naming the model into the run's folder (once a run); false, with
  // the reason in the diagnostic log, when it cannot be written.
  bool HandOver() {
    if (handedOver) return true;
    if (!work || work->Path().empty()) {
      LogDiagnostic(work ? work->Error() : std::string("the run has no work folder"));
      return false;
    }
    if (const std::string why = WriteHandOver(work->Path(), Path()); !why.empty()) {
      LogDiagnostic(why);
      return false;
    }
    handedOver = true;
    return true;
  }
  std::string WorkDir() const { return work ? work->Path() : std::string(); }
  // What ties the section results ".td" to this model (run/passrebuild.h).
  std::string stamp;

  std::string Path() const { return Model().DataFileName; }
  std::string File(const char* ext) const { return Companion(Path(), ext); }

  void Checkpoint() const {
    if (cancel.load()) throw RunCancelled{};
  }

  // The solver's work files that stood beside the model when the run began: the user's, unless
  // the run writes them again.
  std::vector<std::pair<std::string, FileStamp>> standingSolverFiles;

  RunFileScope Scope() const {
    const TModel& m = Model();
    return RunFileScope{m.BaseName, DirOf(m.BaseName), m.LoadCaseCount, standingSolverFiles};
  }

  // A guarded rebuild by a hook; false (and the transfer error line) when it fails or is absent.
  bool Rebuild(const std::function<void(TTructure&, const std::string&)>& hook) {
    try {
      if (!hook) throw std::runtime_error("rebuild not available");
      hook(*model, Path());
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
  bool PrepareLaterPass() {
    if (lastPassDesigned && !Exists(File(".td"))) {
      try {
        PrepareAnalysisFiles(*model, Path());
        if (!RemoveOldResults(".khu"))
          throw std::runtime_error("the earlier frame drawing data stay");
        return true;
      } catch (...) {
        LogCaughtException("the preparation of the pass input");
        Log(1, kLogTransferError);
        return false;
      }
    }
    return Rebuild(hooks.rebuildAfterDesign);
  }

  // Whether the section results beside the model are its own. Another model's (copied with it, or
  // cut short) are removed with a log line, so that the run starts from the model's own sections.
  bool OwnSectionResults() const {
    if (SectionResultsOwnerOf(File(".td"), stamp) != SectionResultsOwner::Foreign) return true;
    Log(3, " + Tệp kết quả tiết diện " + File(".td") +
               " không phải của mô hình này: tính từ tiết diện của mô hình.");
    DiscardSectionResults();
    return false;
  }

  // After a failed pass the section results may be half written or not match the model: they are
  // removed, so that neither a later pass nor a later run starts from them.
  void DiscardSectionResults() const {
    std::error_code ec;
    std::filesystem::remove(File(".td"), ec);
  }

  bool Solve() {
    Log(1, kLogSolving);
    bool ok = false;
    {
      Library solver(kSolverLibrary);
      // Its diagnostic lines (the errors of a log it could not write) reach the run's log.
      solver.AttachHost(WorkDir());
      const auto entry =
          solver.Entry<abi::dllsaputility::AnlSapFileFn>(abi::dllsaputility::kAnalyse);
      const std::string s2k = File(".s2k");
      if (entry) {
        try {
          ok = entry(s2k.c_str(), 0, 0, 0, 0, 0, 0) != 0;
        } catch (...) {
          LogCaughtException("the frame solver");
          ok = false;
        }
      }
      solver.Unload();
      // The analysis has succeeded only when the solver says so and left its output.
      ok = ok && Exists(File(".OUT"));
    }
    if (!ok) {
      LogSolverErrors();
      Log(1, kLogSolverError);
    }
    StopPointForTests("solved");
    return ok;
  }

  // The solver's reasons for refusing its input, from its ".LOG" (removed with the run's work
  // files): its "ERROR" lines, as they stand.
  void LogSolverErrors() const {
    std::string bytes;
    if (!ReadFileBytes(File(".LOG"), bytes)) return;
    for (const std::string& line : SplitByteLines(bytes))
      if (line.rfind("ERROR", 0) == 0) Log(3, "   " + line);
  }

  // One pass; true when it went through every step its options asked for.
  bool RunAnalysisIteration(int pass) {
    TModel& m = Model();
    if (pass >= 2) {
      Log(3, RunLogRuledLine());
      Log(3, "");
      Checkpoint();
      if (!PrepareLaterPass()) return false;
    }
    lastPassDesigned = false;
    Log(1, kLogPassHeading + std::to_string(m.RunCount + 1));
    ++m.RunCount;
    if (!m.RunCombine) return true;
    Checkpoint();
    if (!Solve()) return false;
    // The libraries read the files from here on: the element lists are made again when needed.
    // What the solver and the lists held goes back to the system before the design-check
    // library makes its records (a frame of 820 bars: about 13 MB less at the peak).
    if (model) ReleaseElementLists(*model);
    ReturnFreedMemory();

    Checkpoint();
    // The members failing this pass's check and its displacements, as the library records them.
    failing.clear();
    parts.failingMembers.clear();
    parts.failingRatios.clear();
    horizontal = vertical = VekDisplacementRecord{};
    Library lib(kDesignCheckLibrary);
    lib.AttachHost(WorkDir());
    // Looked up as the library exports it, never called.
    (void)lib.Entry<dc::StepFn>(dc::kSteps[9]);
    const int steps = m.RunDesign ? static_cast<int>(std::size(kDesignSteps)) : kStepsWithoutDesign;
    for (int i = 0; i < steps; ++i) {
      const LibraryStep& step = kDesignSteps[i];
      Checkpoint();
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
      if (!ok) {
        lib.Unload();
        Log(1, step.errorLine);
        return false;
      }
    }
    if (!m.RunDesign) return true;  // the library stays loaded to the end of the analysis
    const auto flag = [&lib](const char* name) {
      const auto f = lib.Entry<dc::FlagFn>(name);
      return f ? f() != 0 : false;  // a flag the library lacks does not hold
    };
    flags.capacity = flag(dc::kFlags[0]);
    flags.overall = flag(dc::kFlags[1]);
    flags.local = flag(dc::kFlags[2]);
    flags.horizontal = flag(dc::kFlags[3]);
    flags.vertical = flag(dc::kFlags[4]);
    ReadCheckRecord(lib);
    lib.Unload();
    StopPointForTests("designed");
    lastPassDesigned = true;
    if (Exists(File(".td"))) {
      if (const std::string why = StampSectionResults(File(".td"), stamp); !why.empty())
        LogDiagnostic("cannot stamp the section results: " + why);
    }
    return true;
  }

  // What the library recorded of the pass's check: the failing members of a design problem and
  // the largest displacements. A library without the record names none.
  void ReadCheckRecord(const Library& lib) {
    const auto entry = lib.Entry<dc::CheckRecordFn>(dc::kCheckRecord);
    const VekCheckRecordData* r = entry ? entry() : nullptr;
    if (!r) return;
    horizontal = r->horizontal;
    vertical = r->vertical;
    if (!Model().IsDesignProblem || !r->failing) return;
    for (int i = 0; i < r->failingCount; ++i) {
      const double ratio = std::isfinite(r->failing[i].ratio) ? r->failing[i].ratio : 0.0;
      failing.push_back(FailingMember{r->failing[i].member, ratio});
      parts.failingMembers.push_back(r->failing[i].member);
      parts.failingRatios.push_back(ratio);
    }
  }

  // After a design pass that was not accepted: whether the design no longer progresses
  // (DesignProgress); then the stop is logged, naming the members still changing.
  bool DesignStandsStill() {
    if (!progress.StandsStill(SectionSizesOf(File(".tdt")), failing)) return false;
    const std::vector<int>& creeping = progress.Creeping();
    const std::string count = std::to_string(progress.PassesWithoutProgress());
    Log(3, creeping.empty() ? FormatTextOf(kTextDesignStands, {count})
                            : FormatTextOf(kTextDesignCreeps, {count, NumberList(creeping)}));
    parts.designStopped = true;
    parts.creepingMembers = creeping;
    return true;
  }

  // Where a failed step leaves out steps the run was asked for, the step's closing lines begin
  // with the line that says where the run stopped.
  void LogStopped() const {
    const TModel& m = Model();
    const bool leftOut =
        (failedStep == RunStep::Analysis && (m.RunConnections || m.RunDrawings)) ||
        (failedStep == RunStep::Connections && m.RunDrawings);
    if (!leftOut) return;
    Log(3, FormatTextOf(kTextRunStopped, {TextOf(failedStep == RunStep::Analysis
                                                     ? kTextStepAnalysis
                                                     : kTextStepConnections)}));
  }

  void LogDisplacements() const {
    for (const std::string& line : DisplacementLines(horizontal, vertical)) Log(3, line);
  }

  void EndAnalysisLines(bool ok) {
    TModel& m = Model();
    endedAccepted = ok && m.AnalysisPassed && acceptedNow;
    if (ok && m.AnalysisPassed) {
      Log(3, kLogAnalysisDone);
      Log(3, RunLogRuledLine());
      m.ModelLocked = 1;
    } else if (ok) {
      Log(3, RunLogBlankLine());
      Log(3, kLogPassesEndedAt + std::to_string(m.RunCount) + ".");
      Log(3, parts.designStopped ? TextOf(kTextMorePassesUseless) : std::string(kLogMorePasses));
      if (!failing.empty())
        Log(3, FormatTextOf(kTextMembersFailing, {FailingMemberList(failing)}));
      if (m.IsDesignProblem) LogDisplacements();
      Log(3, RunLogRuledLine());
    } else {
      LogStopped();
      Log(3, RunLogBlankLine());
      Log(3, kLogAnalysisError);
      Log(3, RunLogRuledLine());
    }
  }

  // Steps 3 to 8: readiness, building, ".vel", preparation, the passes and the end of the
  // analysis. False when the run must end at once (no connection or drawing step).
  bool Analysis() {
    TModel& m = Model();
    const bool design = m.IsDesignProblem != 0;
    bool craneLoadsMissing = false;
    bool ok = LogReadinessChecks(&craneLoadsMissing, &refusalReason);
    // A model without the crane loads it asks for is neither analysed nor detailed: an earlier
    // analysis it holds may have been made without them as well.
    if (craneLoadsMissing) {
      refusal = RunRefusal::CraneBeams;
      EndAnalysisLines(false);
      return false;
    }
    // A model the checks refuse is neither built nor written, nor gone on from.
    if (!ok) {
      refusal = RunRefusal::Readiness;
      EndAnalysisLines(false);
      return false;
    }
    refusalReason.clear();
    bool passes = false;
    if (ok) {
      Checkpoint();
      BuildAnalysisModel(Model(), model);
      // A model beyond the design-check library's numbers is refused before anything is
      // written: its joints and elements are counted, not made.
      stamp = SectionResultsStamp(*model, DesignedModelDigest(Model()));
      if (const std::string why = LibraryLimitProblemBeforeDivision(*model); !why.empty()) {
        Log(5, " + " + why);
        refusal = RunRefusal::LibraryNumbers;
        refusalReason = why;
        model.reset();
        EndAnalysisLines(false);
        return false;
      }
      if (std::string why; !WriteConnectionInputFile(File(".vel"), &why)) {
        Log(1, kLogConnectionInputError);
        // Which file and why (a read-only folder, a folder in the file's place).
        Log(3, "   " + File(".vel") + ": " + why);
        Failed(RunStep::Analysis);
        model.reset();
        EndAnalysisLines(false);
        return false;
      }
      if (!design) {
        m.RunFromScratch = 1;
        m.IterationCount = 1;
      }
      Checkpoint();
      // Section results of the model before it was changed (their stamp another model's).
      bool olderSections = false;
      const bool hadSections = !m.RunFromScratch && Exists(File(".td"));
      try {
        if (m.RunFromScratch) {
          if (design) DeleteRunFiles(Scope(), true, true);
          m.RunCount = 0;
          m.AnalysisPassed = 0;
          PrepareAnalysisFiles(*model, Path());
        } else if (Exists(File(".td")) && OwnSectionResults()) {
          if (!hooks.rebuildAfterDesign) throw std::runtime_error("rebuild not available");
          hooks.rebuildAfterDesign(*model, Path());
        } else {
          olderSections = hadSections;  // not the model's: its own would be rebuilt from
          PrepareAnalysisFiles(*model, Path());
        }
        // Passes that analyse start from the model's own sections here: drawing data an earlier
        // run left are of other sections (the model has changed since, or were never its own).
        if (m.RunCombine && !Exists(File(".td")) && !RemoveOldResults(".khu"))
          throw std::runtime_error("the earlier frame drawing data stay");
      } catch (...) {
        LogCaughtException("the preparation of the first pass");
        Log(1, kLogTransferError);
        DiscardSectionResults();
        ok = false;
      }
      // The sections of an earlier run may have divided the bars otherwise: counted again.
      if (ok) {
        if (const std::string why = LibraryLimitProblem(*model); !why.empty()) {
          Log(5, " + " + why);
          refusal = RunRefusal::LibraryNumbers;
          refusalReason = why;
          DiscardSectionResults();
          ok = false;
        }
      }
      // Without the hand-over file the libraries would read the model named by an old one.
      if (ok && !HandOver()) {
        Log(1, kLogTransferError);
        ok = false;
      }
      if (ok) {
        passes = m.RunCombine || m.RunDesign || m.CheckOverallStability ||
                 m.CheckLocalStability || (!m.RunConnections && !m.RunDrawings);
        if (!passes) {
          model.reset();
          // An analysis of the model before it was changed is no analysis of this one: no
          // connection or drawing step goes on from it.
          if (olderSections) m.AnalysisPassed = 0;
          endedAccepted = m.AnalysisPassed != 0;
          return true;  // connections or drawings only, on the previous analysis
        }
        // The mark tells what passes that analyse find, never what an earlier run found: the
        // connection and drawing steps then go on only from an analysis this run accepted.
        if (m.RunCombine) m.AnalysisPassed = 0;
        lastPassDesigned = false;
        progress.Restart();
        for (int pass = 1; pass <= m.IterationCount; ++pass) {
          Checkpoint();
          if (pass >= 2) {
            try {
              BuildAnalysisModel(Model(), model);
            } catch (...) {
              LogCaughtException("the analysis model of a later pass");
              Log(1, kLogTransferError);
              DiscardSectionResults();
              ok = false;
              break;
            }
          }
          ok = RunAnalysisIteration(pass);
          if (!ok) DiscardSectionResults();
          // The drawing data of a checked frame come from the sections of a completed check only.
          if (ok && !design && Exists(File(".td")) && hooks.rebuildAfterCheck)
            hooks.rebuildAfterCheck(*model, Path());
          const int rule = ok ? AcceptanceRule(flags) : 0;
          // A check problem's members met every check the run made only when a rule holds.
          if (!design && m.RunDesign) parts.membersChecked = rule != 0;
          // A structure accepted in the pass that the first preparation made has no drawing
          // data yet (the preparation removed an earlier run's): they are written from the
          // accepted sections. Data that could not be written are removed, so that no drawing is
          // made from older ones.
          if (rule && hooks.writeFrameDrawing && !Exists(File(".khu"))) {
            try {
              hooks.writeFrameDrawing(*model, Path());
            } catch (...) {
              LogCaughtException("writing the frame drawing data");
              Log(1, kLogFrameDrawingError);
              RemoveFile(File(".khu"));
            }
          }
          // A check whose members fail names its displacements as well.
          if (ok && !rule && !design && m.RunDesign) LogDisplacements();
          model.reset();
          if (!ok) break;
          // A design that no longer progresses ends here: more passes would repeat this one.
          if (!rule && design && lastPassDesigned && pass < m.IterationCount &&
              DesignStandsStill())
            break;
          if (rule) {
            Log(3, RunLogBlankLine());
            Log(3, AcceptanceLine(rule));
            // An accepted structure is never shown without the checks it did not get.
            if (const std::string unchecked = UncheckedStabilityLine(); !unchecked.empty())
              Log(3, unchecked);
            LogDisplacements();
            m.AnalysisPassed = 1;
            acceptedNow = true;
            break;
          }
        }
      }
    }
    model.reset();
    UnloadModule(kDesignCheckLibrary);
    DeleteRunFiles(Scope(), true, false);
    if (!design && ok && passes) {
      m.AnalysisPassed = 1;
      acceptedNow = true;
    }
    analysisOk = ok;
    if (!ok && refusal == RunRefusal::None) Failed(RunStep::Analysis);
    EndAnalysisLines(ok);
    return true;
  }

  // Removes the file that a step makes, left by an earlier run, before the step does anything
  // else: a step that fails on the way never leaves old results beside the model. False, with the
  // reason in the diagnostic log, when the file stays.
  bool RemoveOldResults(const char* ext) const {
    const std::string old = File(ext);
    const std::string reason = RemoveFile(old);
    if (reason.empty()) return true;
    LogDiagnostic("cannot remove " + old + ": " + reason);
    return false;
  }

  void ConnectionStep() {
    TModel& m = Model();
    if (!m.RunConnections || !m.AnalysisPassed) return;
    Checkpoint();
    Log(3, kLogConnectionsHeading);
    Log(1, kLogReadingConnectionScheme);
    bool ok = false;
    if (!RemoveOldResults(".con")) {
      Log(1, kLogConnectionSchemeError);
    } else if (!Exists(File(".th")) || !Exists(File(".tdt"))) {
      Log(1, kLogConnectionDataMissing);
    } else if (!HandOver()) {
      Log(1, kLogConnectionSchemeError);
    } else {
      Library lib(kConnectionLibrary);
      lib.AttachHost(WorkDir());
      try {
        try {
          NormalizeSectionSizeFile(File(".tdt"));
        } catch (const TextFileError& e) {
          Log(3, std::string(" + ") + e.what());  // names the file and the line
          throw;
        }
        const auto gan = lib.Entry<conn::StepFn>(conn::kAssignFiles);
        const auto doc = lib.Entry<conn::ReadFn>(conn::kRead);
        const auto suly = lib.Entry<conn::StepFn>(conn::kPrepare);
        const auto tinh = lib.Entry<conn::StepFn>(conn::kCalculate);
        if (gan && doc && suly && tinh) {
          gan();
          ok = doc() != 0;
          if (ok) {
            suly();
            Log(1, kLogCalculatingConnections);
            tinh();
            parts.jointsFailed = LogFailedConnections(BaseNameOf(Path()));
          } else {
            Log(1, kLogConnectionSchemeError);
          }
        }
      } catch (...) {
        LogCaughtException("the connection library");
        ok = false;
      }
      lib.Unload();
    }
    parts.jointsComputed = ok;
    if (!ok) Failed(RunStep::Connections);
    StopPointForTests("connections");
    if (ok) {
      m.ModelLocked = 1;
      Log(3, RunLogBlankLine());
      Log(3, kLogConnectionsDone);
    } else {
      LogStopped();
      Log(3, RunLogBlankLine());
      Log(3, kLogConnectionsError);
    }
    Log(3, RunLogRuledLine());
  }

  bool DrawingSteps() {
    TModel& m = Model();
    Log(3, kLogDrawingHeading);
    Log(1, kLogPreparingConnectionDrawing);
    if (!RemoveOldResults(".lke") || !HandOver()) {
      Log(1, kLogConnectionDrawingSchemeError);
      return false;
    }
    {
      Library converter(kConversionLibrary);
      converter.AttachHost(WorkDir());
      const auto gan = converter.Entry<conv::StepFn>(conv::kAssignFiles);
      const auto doc = converter.Entry<conv::ResultFn>(conv::kRead);
      const auto chuyen = converter.Entry<conv::ResultFn>(conv::kConvert);
      bool ok = false;
      try {
        if (gan && doc) {
          gan();
          ok = doc() != 0;
        }
      } catch (...) {
        LogCaughtException("reading the connection scheme for the drawing");
        ok = false;
      }
      if (!ok) {
        converter.Unload();
        Log(1, kLogConnectionDrawingSchemeError);
        return false;
      }
      Log(1, kLogConnectionDrawingSchemeRead);
      Checkpoint();
      try {
        ok = chuyen && chuyen() != 0;
      } catch (...) {
        LogCaughtException("converting the connection drawing data");
        ok = false;
      }
      converter.Unload();
      if (!ok) {
        Log(1, kLogConnectionDrawingConvertError);
        return false;
      }
      Log(1, kLogConnectionDrawingConverted);
    }
    if (!Exists(File(".khu")) || !Exists(File(".lke"))) {
      Log(3, kLogDrawingDataMissing);
      return false;
    }
    // The sheet shows the sections the check accepted, or none.
    {
      std::string khu, tdt;
      if (ReadFileBytes(File(".khu"), khu) && ReadFileBytes(File(".tdt"), tdt)) {
        // Each rafter drawn at the depths its bars were designed at.
        if (const std::string drawn = DrawnAtDesignedDepths(Model(), khu, tdt); drawn != khu) {
          if (!WriteScratchFile(File(".khu"), drawn).empty()) {
            Log(3, kLogDrawingDataMissing);
            return false;
          }
          khu = drawn;
        }
        if (const int member = MemberDrawnOtherwise(Model(), khu, tdt); member > 0) {
          Log(3, FormatTextOf(kTextDrawnOtherwise, {std::to_string(member)}));
          return false;
        }
      }
    }
    Checkpoint();
    Library drawing(kDrawingLibrary);
    drawing.AttachHost(WorkDir());
    const auto read = drawing.Entry<dwg::ReadFn>(dwg::kRead);
    const auto draw = drawing.Entry<dwg::DrawFn>(dwg::kDraw);
    bool ok = false;
    try {
      ok = read && read() != 0;
    } catch (...) {
      LogCaughtException("reading the drawing data");
      ok = false;
    }
    if (!ok) {
      Log(1, kLogDrawingDataError);
      return false;
    }
    Log(1, kLogDrawingDataRead);
    try {
      if (!draw || !hooks.drawing) throw std::runtime_error("no drawing");
      draw(hooks.drawing->Control());
    } catch (...) {
      LogCaughtException("the drawing library");
      Log(1, kLogDrawingOutputError);
      return false;
    }
    Log(1, kLogDrawingOutput);
    if (hooks.drawing->SaveAs(File(".dxf")) >= 1) {
      m.ModelLocked = 1;
      Log(1, kLogDrawingSaved);
      drawing.Unload();
      return true;
    }
    Log(1, kLogDrawingSaveError);
    return false;
  }

  void DrawingStep() {
    const TModel& m = Model();
    if (!m.RunDrawings || !m.AnalysisPassed) return;
    Checkpoint();
    const bool ok = DrawingSteps();
    parts.drawingSaved = ok;
    if (!ok) Failed(RunStep::Drawing);
    StopPointForTests("drawing");
    Log(3, RunLogBlankLine());
    Log(3, ok ? kLogDrawingDone
              : kLogDrawingFailed);
    Log(3, RunLogRuledLine());
  }
};

RunDriver::RunDriver(RunHooks hooks) : state_(std::make_unique<State>()) {
  state_->hooks = std::move(hooks);
}

RunDriver::~RunDriver() = default;

bool RunDriver::AnyRunning() { return gRunning.load(); }

void RunDriver::EndRun(bool modelSaved) {
  State& s = *state_;
  // The set of files beside the model changes here, in one step: to the run's own, or back to
  // the earlier run's when the model was not saved.
  // The run's folder goes first: a run killed from here on is the journal's to complete.
  s.work.reset();
  if (!modelSaved) {
    if (const std::string why = s.earlier.PutBack(); !why.empty()) ShowMessageBox(why);
    // The model in memory reads as the model file put back does.
    if ((s.stepFailed || s.refusal != RunRefusal::None) && s.before) Model() = *s.before;
  }
  s.earlier.Drop();
  s.before.reset();
}

bool RunDriver::StepFailed() const { return state_->stepFailed; }

void RunDriver::RequestCancel() { state_->cancel = true; }
bool RunDriver::CancelRequested() const { return state_->cancel.load(); }
const RunResultFlags& RunDriver::Flags() const { return state_->flags; }
bool RunDriver::AnalysisSucceeded() const { return state_->analysisOk; }
bool RunDriver::EndedAccepted() const { return state_->endedAccepted; }
RunRefusal RunDriver::Refusal() const { return state_->refusal; }
const std::string& RunDriver::RefusalReason() const { return state_->refusalReason; }
RunStep RunDriver::FailedStep() const { return state_->failedStep; }
const std::string& RunDriver::NotStartedReason() const { return state_->notStarted; }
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
  // The files the run makes beside the model are its own: a co-worker's run of the same model
  // replaces them, and they take the model's group and permission bits.
  const RunFilesBesideModel runFiles(Model().DataFileName);
  State& s = *state_;
  s.cancel = false;
  s.flags = {};
  s.analysisOk = false;
  s.endedAccepted = false;
  s.acceptedNow = false;
  s.refusal = RunRefusal::None;
  s.refusalReason.clear();
  s.failedStep = RunStep::None;
  s.notStarted.clear();
  s.parts = {};
  s.handedOver = false;
  s.stepFailed = false;
  s.earlier.Drop();
  s.before.reset();
  s.work.reset();
  // A run of this model that was killed before its end is rolled back (or completed) first.
  const std::string recovered = RecoverInterruptedRun(Model().DataFileName);
  s.standingSolverFiles = StandingSolverFiles(Model().BaseName);
  s.work = std::make_unique<RunWorkFolder>();
  // Without its own folder the run would write its work files elsewhere (the current folder):
  // it is not started.
  if (s.work->Path().empty()) {
    s.notStarted = s.work->Error().empty() ? std::string("the run's work folder cannot be made")
                                           : s.work->Error();
    s.work.reset();
    return RunOutcome::NotStarted;
  }
  {
    // The user's steel tables beside the model, where there are any, are the ones the design
    // reads; the tables the library writes stay in the run's folder.
    for (const char* table : {"theptam.dat", "ldfilt.dat"}) {
      std::error_code ec;
      std::filesystem::copy_file(JoinPath(DirOf(Model().DataFileName), table),
                                 JoinPath(s.work->Path(), table), ec);
    }
  }
  // What the earlier run left beside the model (and the model file), before this run replaces
  // any of it: the scratch files of fixed names an earlier version of the program left there too.
  std::vector<std::string> fixedNames = {kNoilucFile};
  for (int n = 1; n <= Model().LoadCaseCount; ++n)
    fixedNames.push_back(kChuyenviFile + std::to_string(n));
  // A run whose earlier files could not be kept could neither be cancelled nor fail without
  // mixing two runs' files: it is not started, and its folder goes.
  s.notStarted = s.earlier.Keep(Model().DataFileName, fixedNames, s.WorkDir());
  if (!s.notStarted.empty()) {
    s.work.reset();
    return RunOutcome::NotStarted;
  }
  StopPointForTests("kept");
  // The model as it was, given back when the run is cancelled half way or fails a step.
  s.before = Model();
  ResetRunLog();
  RunOutcome outcome = RunOutcome::Finished;
  try {
    LogRunBanner();
    Log(3, RunLogRuledLine());
    Log(3, "");
    if (!recovered.empty()) Log(3, " + " + recovered);
    Log(1, kLogCheckingModel);
    s.Checkpoint();
    // The run ends at its first failed step.
    if (s.Analysis() && !s.stepFailed) {
      s.ConnectionStep();
      if (!s.stepFailed) s.DrawingStep();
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
    Model() = *s.before;
    s.before.reset();
    if (const std::string why = s.earlier.PutBack(); !why.empty()) LogDiagnostic(why);
    Log(3, RunLogBlankLine());
    Log(3, RunCancelledLine());
    Log(3, RunLogRuledLine());
  }
  return outcome;
}

}  // namespace vek
