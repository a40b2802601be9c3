#include "platform/connection/connlibrary.h"

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "common/companion.h"
#include "common/globalstate.h"
#include "abi/veklketdll.h"
#include "common/idtext.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "platform/connection/conncalc.h"

namespace vek::connection {
namespace {

struct LibraryState {
  std::string base;
  std::string error;  // kept by AssignFiles for ReadScheme
  std::optional<FrameInput> frame;
  std::map<int, MemberData> members;
  std::vector<Job> jobs;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

const bool kRegistered = RegisterStateReset([] { State() = LibraryState{}; });

std::string ReadWhole(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) throw ConnectionError("cannot read " + path);
  return bytes;
}

// The name of an input file as its messages give it.
std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Tells the host each joint not passed, as a value, in the order of ".con" (the bases first).
void TellFailedJoints(const std::vector<Record>& records) {
  for (const bool bases : {true, false}) {
    for (const Record& r : records) {
      if (r.Status == 0 || r.IsBase() != bases) continue;
      const JointFailure& why = r.Status == 2 ? r.Reason : r.Governing;
      // (A joint not satisfied at k 1 or less gives none: the host then says what fails.)
      const std::string factor = VerdictFactorText(r);
      std::vector<const char*> values;
      for (const std::string& v : why.values) values.push_back(v.c_str());
      const VekJointVerdict verdict{r.Node,
                                    r.Code,
                                    r.Status,
                                    factor.c_str(),
                                    static_cast<int>(why.part),
                                    static_cast<int>(why.cause),
                                    static_cast<int>(values.size()),
                                    values.data()};
      TellHostJointVerdict(verdict);
    }
  }
}

// An input that does not read: its message, said by the host in the user's language, and the same
// text in the run log in Vietnamese (the library's own texts).
void Report(const std::exception& e) {
  ShowMessageBox(e.what());
  AddRunReportLine(3, " + " + ExpandTaggedParts(e.what()));
}

}  // namespace

const std::string& BaseName() { return State().base; }

void AssignFiles() {
  (void)kRegistered;
  LibraryState& s = State();
  s = LibraryState{};
  try {
    s.base = HandedOverBase(".con");
  } catch (const std::exception& e) {
    s.error = e.what();
  }
}

bool ReadScheme() {
  LibraryState& s = State();
  try {
    if (!s.error.empty()) throw ConnectionError(s.error);
    const std::string path = CompanionOfBase(s.base, ".vel");
    s.frame = ParseFrameInput(ReadWhole(path), NameOf(path));
    return true;
  } catch (const std::exception& e) {
    s.frame.reset();
    Report(e);
    return false;
  }
}

void Prepare() {
  LibraryState& s = State();
  if (!s.frame) throw ConnectionError("the connection scheme was not read");
  s.members.clear();
  try {
    const std::string sizes = CompanionOfBase(s.base, ".tdt");
    const std::string forces = CompanionOfBase(s.base, ".th");
    ReadMemberSizes(ReadWhole(sizes), s.members, NameOf(sizes));
    ReadMemberForces(ReadWhole(forces), s.members, NameOf(forces));
  } catch (const ConnectionError& e) {
    s.members.clear();
    Report(e);
    throw;
  }
  s.jobs = PlanJobs(*s.frame);
}

void Calculate() {
  LibraryState& s = State();
  if (!s.frame) throw ConnectionError("the connection scheme was not read");
  std::vector<Record> records;
  for (const Job& job : s.jobs) records.push_back(Compute(*s.frame, s.members, job));
  const TReadDataConjunction results = ResultsOf(*s.frame, records, s.base);
  const std::string path = CompanionOfBase(s.base, ".con");
  const std::string reason = WriteFileAtomically(path, ConnectionResultsBytes(results));
  if (!reason.empty()) throw ConnectionError("cannot write " + path + ": " + reason);
  TellFailedJoints(records);
  const std::string failed = FailedNodes(records);
  if (!failed.empty()) ShowMessageBox(kFailedNodesMessage + failed);
}

}  // namespace vek::connection
