/*
 * A single static ConvertState is shared by three steps that the run calls in order: AssignFiles,
 * ReadResults, then Convert. Each step is gated by the one before it. An error kept by AssignFiles
 * makes ReadResults fail. The read flag, set only after the results have loaded without an
 * exception, makes Convert act.
 */
#include "platform/connconvert/convertlibrary.h"

#include <string>

#include "common/companion.h"
#include "common/connresults.h"
#include "common/diagnostics.h"
#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/textfile.h"
#include "platform/connconvert/connconvert.h"

namespace vek::connconvert {
namespace {

struct ConvertState {
  std::string base;
  std::string error;
  bool read = false;
  TReadDataConjunction results;
};

ConvertState& State() {
  static ConvertState state;
  return state;
}

// Registers a reset that puts the shared state back to a fresh ConvertState.
const bool kRegistered = RegisterStateReset([] { State() = ConvertState{}; });

}  // namespace

void AssignFiles() {
  (void)kRegistered;
  ConvertState& s = State();
  // Clearing the state first drops the read flag, so a failure here leaves Convert refusing until
  // results are read again.
  s = ConvertState{};
  try {
    s.base = HandedOverBase(".lke");
  } catch (const std::exception& e) {
    s.error = e.what();
  }
}

bool ReadResults() {
  ConvertState& s = State();
  if (!s.error.empty()) {
    LogDiagnostic(s.error);
    return false;
  }
  s.results = TReadDataConjunction{};
  try {
    LoadConnectionResults(s.results, s.base);
    // Absent results still count as a success: Convert then writes an ".lke" with no records.
    if (!s.results.Present) ShowMessageBox(kNoResultsMessage);
  } catch (...) {
    LogCaughtException("reading the connection results " + CompanionOfBase(s.base, ".con"));
    return false;
  }
  s.read = true;
  return true;
}

bool Convert() {
  ConvertState& s = State();
  if (!s.read) return false;
  std::vector<std::string> leftOut;
  const std::string bytes = LkeBytes(s.results, leftOut);
  // An empty reason means the file was written; the left-out list is shown only after that.
  const std::string reason = WriteFileAtomically(CompanionOfBase(s.base, ".lke"), bytes);
  if (!reason.empty()) {
    LogDiagnostic("cannot write " + CompanionOfBase(s.base, ".lke") + ": " + reason);
    return false;
  }
  if (!leftOut.empty()) {
    std::string list;
    for (const std::string& item : leftOut) list += (list.empty() ? "" : ", ") + item;
    ShowMessageBox(kLeftOutMessage + list);
  }
  return true;
}

}  // namespace vek::connconvert
