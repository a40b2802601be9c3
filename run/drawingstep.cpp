#include "run/drawingstep.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "abi/vekdwg.h"
#include "abi/vekslvlkdll.h"
#include "common/diagnostics.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/termination.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "run/drawnsections.h"
#include "run/runlibrary.h"
#include "run/runloglines.h"
#include "run/runtexts.h"

namespace vek {

namespace {

namespace conv = abi::vekslvlkdll;
namespace dwg = abi::vekdwg;

// A drawing refused for drawing data of other sections than the check accepted: %1 the member.
constexpr IdText kTextDrawnOtherwise{
    3283,
    " + Số liệu vẽ khung (.khu) của phần tử %1 khác tiết diện đã kiểm tra (.tdt): không xuất bản "
    "vẽ."};

// The conversion library makes the connection drawing data ".lke" from ".con" (an earlier run's
// ".lke" removed first). False, with the line that says which part failed.
bool ConvertConnectionDrawing(RunState& run) {
  Log(1, kLogPreparingConnectionDrawing);
  if (!run.RemoveOldResults(".lke") || !run.HandOver()) {
    Log(1, kLogConnectionDrawingSchemeError);
    return false;
  }
  RunLibrary converter(kConversionLibrary);
  converter.AttachHost(run.WorkDir());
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
  run.Checkpoint();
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
  return true;
}

// The frame drawing data beside the model as the sheet is to show them: each rafter drawn at the
// depths its bars were designed at (".khu" written again where that changes it), and the sections
// the check accepted (".tdt") or none. False, with its line, when the data are missing, cannot be
// written, or draw a member otherwise than it was checked.
bool DrawingDataOfCheckedSections(RunState& run, const TModel& m) {
  for (const char* ext : {".khu", ".lke"}) {
    if (Exists(run.File(ext))) continue;
    LogDiagnostic("the drawing data " + run.File(ext) + " are not there");
    Log(3, kLogDrawingDataMissing);
    return false;
  }
  std::string khu, tdt;
  if (!ReadFileBytes(run.File(".khu"), khu) || !ReadFileBytes(run.File(".tdt"), tdt)) return true;
  if (const std::string drawn = DrawnAtDesignedDepths(m, khu, tdt); drawn != khu) {
    if (const std::string why = WriteScratchFile(run.File(".khu"), drawn); !why.empty()) {
      // The file and the system's reason.
      LogDiagnostic(why);
      Log(3, kLogDrawingDataMissing);
      return false;
    }
    khu = drawn;
  }
  if (const int member = MemberDrawnOtherwise(m, khu, tdt); member > 0) {
    Log(3, FormatTextOf(kTextDrawnOtherwise, {std::to_string(member)}));
    return false;
  }
  return true;
}

// The drawing library reads the run's drawing data and draws into the run's drawing control,
// which is saved beside the model as ".dxf". False, with the line of the part that failed.
bool DrawAndSave(RunState& run) {
  RunLibrary drawing(kDrawingLibrary);
  drawing.AttachHost(run.WorkDir());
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
    if (!draw || !run.hooks.drawing) throw std::runtime_error("no drawing");
    draw(run.hooks.drawing->Control());
  } catch (...) {
    LogCaughtException("the drawing library");
    Log(1, kLogDrawingOutputError);
    return false;
  }
  Log(1, kLogDrawingOutput);
  if (run.hooks.drawing->SaveAs(run.File(".dxf")) < 1) {
    Log(1, kLogDrawingSaveError);
    return false;
  }
  Log(1, kLogDrawingSaved);
  drawing.Unload();
  return true;
}

bool DrawingStages(RunState& run, TModel& m) {
  Log(3, kLogDrawingHeading);
  if (!ConvertConnectionDrawing(run) || !DrawingDataOfCheckedSections(run, m)) return false;
  run.Checkpoint();
  if (!DrawAndSave(run)) return false;
  m.ModelLocked = 1;
  return true;
}

}  // namespace

void RunDrawingStep(RunState& run, TModel& m) {
  if (!m.RunDrawings || !m.AnalysisPassed) return;
  run.Checkpoint();
  // A file of the run refused to a reader (another stands at its name) fails the step.
  const bool ok = DrawingStages(run, m) && FirstRefusedRead().empty();
  run.parts.drawingSaved = ok;
  if (!ok) run.Failed(RunStep::Drawing);
  StopPointForTests("drawing");
  Log(3, RunLogBlankLine());
  Log(3, ok ? kLogDrawingDone
            : kLogDrawingFailed);
  Log(3, RunLogRuledLine());
}

}  // namespace vek
