#include "run/connectionstep.h"

#include <exception>
#include <string>

#include "abi/veklketdll.h"
#include "common/companion.h"
#include "common/connresults.h"
#include "common/diagnostics.h"
#include "common/idtext.h"
#include "common/platform/termination.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/connectioninput.h"
#include "model/globalmodel.h"
#include "model/membersizes.h"
#include "run/runlibrary.h"
#include "run/runloglines.h"
#include "run/runtexts.h"

namespace vek {

namespace {

namespace conn = abi::veklketdll;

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

}  // namespace

void RunConnectionStep(RunState& run) {
  TModel& m = Model();
  if (!m.RunConnections || !m.AnalysisPassed) return;
  run.Checkpoint();
  Log(3, kLogConnectionsHeading);
  Log(1, kLogReadingConnectionScheme);
  bool ok = false;
  if (!run.RemoveOldResults(".con")) {
    Log(1, kLogConnectionSchemeError);
  } else if (!Exists(run.File(".th")) || !Exists(run.File(".tdt"))) {
    Log(1, kLogConnectionDataMissing);
  } else if (!run.HandOver()) {
    Log(1, kLogConnectionSchemeError);
  } else {
    RunLibrary lib(kConnectionLibrary);
    lib.AttachHost(run.WorkDir());
    try {
      try {
        NormalizeSectionSizeFile(run.File(".tdt"));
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
          run.parts.jointsFailed = LogFailedConnections(BaseNameOf(run.Path()));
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
  run.parts.jointsComputed = ok;
  if (!ok) run.Failed(RunStep::Connections);
  StopPointForTests("connections");
  if (ok) {
    m.ModelLocked = 1;
    Log(3, RunLogBlankLine());
    Log(3, kLogConnectionsDone);
  } else {
    run.LogStopped();
    Log(3, RunLogBlankLine());
    Log(3, kLogConnectionsError);
  }
  Log(3, RunLogRuledLine());
}

}  // namespace vek
