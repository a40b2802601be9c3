#include "run/connectionstep.h"

#include <exception>
#include <string>
#include <vector>

#include "abi/veklketdll.h"
#include "common/companion.h"
#include "common/jointfailure.h"
#include "common/diagnostics.h"
#include "common/fieldranges.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/platform/termination.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/connectioninput.h"
#include "model/globalmodel.h"
#include "model/membersizes.h"
#include "model/modelfile.h"
#include "model/structurecodes.h"
#include "run/runlibrary.h"
#include "run/readiness.h"
#include "run/runloglines.h"
#include "run/runtexts.h"

namespace vek {

namespace {

namespace conn = abi::veklketdll;

// A joint the calculation did not pass, as it told it (VekJointVerdict).
struct FailedJoint {
  int node = 0, code = 0, status = 0;
  std::string factor;
  JointFailure why;  // the check that governs (status 1), or why it is not computed (status 2)
};

FailedJoint FailedJointOf(const VekJointVerdict& v) {
  FailedJoint j;
  j.node = v.node;
  j.code = v.code;
  j.status = v.status;
  j.factor = v.factor ? v.factor : "";
  // A part or cause outside the lists names none.
  if (v.part >= 0 && v.part <= static_cast<int>(JointPart::ColumnWeb))
    j.why.part = static_cast<JointPart>(v.part);
  if (v.cause >= 0 && v.cause <= static_cast<int>(JointCause::BracketEccentricity))
    j.why.cause = static_cast<JointCause>(v.cause);
  for (int i = 0; i < v.valueCount && v.values; ++i)
    j.why.values.emplace_back(v.values[i] ? v.values[i] : "");
  return j;
}

// A failed joint's line of the run log and its verdicts.
constexpr IdText kTextFailedJoint{3191, " + Nút %1, kiểu %2: %3"};
constexpr IdText kTextNotSatisfied{3192, "KHÔNG ĐẠT k=%1"};
constexpr IdText kTextNotSatisfiedBy{3194, "KHÔNG ĐẠT"};  // (no k: what fails follows)
constexpr IdText kTextNotComputed{18662, "CHƯA TÍNH"};

// The failure said after a verdict: " (weld of the member: 9 mm cap of an 8 mm web)"; nothing
// where it names none.
std::string Governing(const JointFailure& why) {
  return why.Empty() ? std::string() : " (" + ExpandTaggedParts(why.Tagged()) + ")";
}

// The nodes of the frame that want a joint and have none: %1 the nodes.
constexpr IdText kTextNodesWithoutJointType{
    3330, " + Nút chưa có kiểu liên kết, không tính liên kết tại đó: %1"};

std::string NodeList(const std::vector<int>& nodes) {
  std::string list;
  for (int n : nodes) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

// The joints that did not pass, one log line each by node and type, in the user's language:
// "not satisfied k=..." (status 1; without k where the library gives none, a joint failing a rule
// of its own at k 1 or less) or "not computed" (status 2), with the check that governs or
// the reason (a member's in brackets even where it names none). Returns how many they are.
int LogFailedJoints(const std::vector<FailedJoint>& joints) {
  int failed = 0;
  for (const FailedJoint& j : joints) {
    std::string verdict;
    if (j.status == 1)
      verdict = (j.factor.empty() ? TextOf(kTextNotSatisfiedBy)
                                  : FormatTextOf(kTextNotSatisfied, {j.factor})) +
                Governing(j.why);
    else if (j.status == 2 && j.code >= 22)  // a column base
      verdict = TextOf(kTextNotComputed) + Governing(j.why);
    else if (j.status == 2)
      verdict = TextOf(kTextNotComputed) + " (" + ExpandTaggedParts(j.why.Tagged()) + ")";
    if (verdict.empty()) continue;
    Log(1, FormatTextOf(kTextFailedJoint,
                        {std::to_string(j.node), std::to_string(j.code), verdict}));
    ++failed;
  }
  return failed;
}

// A column base without the concrete strength its design needs: %1 the model file, %2 the line
// that gives its type (3248 where none does), %3 the node, %4 the type, %5 the strength.
constexpr IdText kTextBaseWithoutStrength{
    3247, " + %1, dòng %2: chân cột tại nút %3 (kiểu %4) chưa có cường độ bê tông RNBT=%5; hãy cho "
          "cường độ trên dòng đó (\"LKCOT=%4 RNBT=...\")."};
constexpr IdText kTextBaseWithoutStrengthNoLine{
    3248, " + %1: chân cột tại nút %3 (kiểu %4) chưa có cường độ bê tông RNBT=%5; hãy cho cường "
          "độ trong mục KIEULK (\"LKCOT=%4 RNBT=...\")."};

// Every column base has a concrete strength the joints' design takes; a base without one is
// named by its node and by the line of the model file that gives its type (the connection input
// the library would refuse it in is the run's own file, which the user never sees). False, with
// a line for each, when any has none.
bool BasesHaveConcrete(const TModel& m) {
  bool ok = true;
  for (const TGraphPoint& n : m.Nodes) {
    if (n.ConnectionType < kFirstColumnBase || n.ConnectionType > kLastColumnBase) continue;
    if (InFieldRange(n.RNBT, ranges::kConcreteStrength)) continue;
    const int line = ConnectionTypeLineOfNode(m.DataFileName, n.Number);
    Log(1, FormatTextOf(line > 0 ? kTextBaseWithoutStrength : kTextBaseWithoutStrengthNoLine,
                        {m.DataFileName, std::to_string(line), std::to_string(n.Number),
                         std::to_string(n.ConnectionType), FormatRealTrimmed(n.RNBT)}));
    ok = false;
  }
  return ok;
}

// What the connection library needs before it is loaded: no ".con" of an earlier run, the
// analysis's ".th" and ".tdt", the hand-over file. False, with the line that says which, when
// any is missing.
bool ConnectionInputReady(RunState& run) {
  if (!run.RemoveOldResults(".con")) {
    Log(1, TextOf(kLogConnectionSchemeError));
    return false;
  }
  if (!Exists(run.File(".th")) || !Exists(run.File(".tdt"))) {
    Log(1, kLogConnectionDataMissing);
    return false;
  }
  if (!run.HandOver()) {
    Log(1, TextOf(kLogConnectionSchemeError));
    return false;
  }
  return true;
}

// The library's calls on the member sizes made ready for it: assign the files, read the scheme,
// prepare and calculate, then the joints it told failed. False when an entry is missing, the
// scheme does not read (with its line) or a call throws (the member size file that does not read
// names its line).
bool CalculateJoints(RunState& run, RunLibrary& lib, const std::vector<FailedJoint>& failedJoints) {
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
    if (!gan || !doc || !suly || !tinh) return false;
    gan();
    if (doc() == 0) {
      Log(1, TextOf(kLogConnectionSchemeError));
      return false;
    }
    suly();
    Log(1, kLogCalculatingConnections);
    tinh();
    run.parts.jointsFailed = LogFailedJoints(failedJoints);
    return true;
  } catch (...) {
    LogCaughtException("the connection library");
    return false;
  }
}

// The connection library over the run's files, unloaded after its calls.
bool ComputeJoints(RunState& run) {
  RunLibrary lib(kConnectionLibrary);
  lib.AttachHost(run.WorkDir());
  std::vector<FailedJoint> failedJoints;
  lib.TakeJointVerdicts([&failedJoints](const VekJointVerdict& v) {
    failedJoints.push_back(FailedJointOf(v));
  });
  const bool ok = CalculateJoints(run, lib, failedJoints);
  lib.Unload();
  return ok;
}

}  // namespace

void RunConnectionStep(RunState& run, TModel& m) {
  if (!m.RunConnections || !m.AnalysisPassed) return;
  run.Checkpoint();
  Log(3, kLogConnectionsHeading);
  // A node the frame wants a joint at and the model gives no type is said first: the step
  // computes no joint there, and the run does not end as if it had.
  run.parts.nodesWithoutJointType = NodesWithoutJointType(m);
  if (!run.parts.nodesWithoutJointType.empty())
    Log(3, FormatTextOf(kTextNodesWithoutJointType, {NodeList(run.parts.nodesWithoutJointType)}));
  Log(1, kLogReadingConnectionScheme);
  // A file of the run refused to a reader (another stands at its name) fails the step.
  const bool ok = BasesHaveConcrete(m) && ConnectionInputReady(run) && ComputeJoints(run) &&
                  FirstRefusedRead().empty();
  run.parts.jointsComputed = ok;
  if (!ok) run.Failed(RunStep::Connections);
  StopPointForTests("connections");
  if (ok) {
    m.ModelLocked = 1;
    Log(3, RunLogBlankLine());
    Log(3, kLogConnectionsDone);
  } else {
    run.LogStopped(m);
    Log(3, RunLogBlankLine());
    Log(3, kLogConnectionsError);
  }
  Log(3, RunLogRuledLine());
}

}  // namespace vek
