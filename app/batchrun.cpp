#include "app/batchrun.h"

#include <iostream>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/modellock.h"
#include "common/realformat.h"
#include "common/platform/runsave.h"
#include "common/platform/termination.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "common/userfiles.h"
#include "common/vekini.h"
#include "model/cranebeamcall.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/rundriver.h"

namespace vek {
namespace {

class StandardOutputRunLog : public RunLogSink {
 public:
  void AddLine(const std::string& line) override { std::cout << line << '\n' << std::flush; }
};

// The crane runway beams the model asks for that are not sized, by bar and crane ("" when all are).
std::string UnsizedCraneBeams(const TModel& m) {
  std::string list;
  for (const KieuDCT& beam : m.CraneBeams) {
    if (beam.Computed == kCraneBeamSized) continue;
    if (!list.empty()) list += ", ";
    list += "bar " + std::to_string(beam.BarNumber);
    if (beam.CraneIndex >= 0 && static_cast<std::size_t>(beam.CraneIndex) < m.Cranes.size())
      list += " (crane \"" + m.Cranes[static_cast<std::size_t>(beam.CraneIndex)].Name + "\")";
    else
      list += " (crane " + std::to_string(beam.CraneIndex) + ", not in the model)";
  }
  return list;
}

// The checks a check problem's members fail among those its options asked for.
std::string FailedChecks(const RunResultFlags& f, const TModel& m) {
  std::string list;
  const auto add = [&list](bool failed, const char* name) {
    if (!failed) return;
    if (!list.empty()) list += ", ";
    list += name;
  };
  add(!f.capacity, "capacity");
  add(m.CheckOverallStability && !f.overall, "overall stability (ODTT)");
  add(m.CheckLocalStability && !f.local, "local stability (ODCB)");
  add(DisplacementLimitApplies(true) && !f.horizontal, "horizontal displacement (DX)");
  add(DisplacementLimitApplies(false) && !f.vertical, "vertical displacement (DY)");
  return list.empty() ? std::string("no acceptance rule holds") : "they fail " + list;
}

std::string NumberList(const std::vector<int>& numbers) {
  std::string list;
  for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
  return list;
}

// Why the passes of a completed analysis ended without acceptance: the design stopped where its
// sections no longer progressed, or the passes ran out; and the members still failing.
std::string UnacceptedDesign(const RunParts& parts, int passes) {
  std::string why;
  if (parts.designStopped) {
    why = "the design stopped after pass " + std::to_string(passes) +
          ": no section changed by more than 1 mm in its last passes";
    if (!parts.creepingMembers.empty())
      why += " (members still changing: " + NumberList(parts.creepingMembers) + ")";
  } else {
    why = "no acceptance rule holds after pass " + std::to_string(passes);
  }
  if (!parts.failingMembers.empty()) {
    why += "; members still failing: ";
    for (std::size_t i = 0; i < parts.failingMembers.size(); ++i) {
      why += (i ? ", " : "") + std::to_string(parts.failingMembers[i]);
      if (i < parts.failingRatios.size() && parts.failingRatios[i] > 0)
        why += " (k=" + FormatFixed(2, parts.failingRatios[i]) + ")";
    }
  }
  return why;
}

}  // namespace

RunVerdict VerdictOfRun(const RunDriver& run, RunOutcome outcome) {
  const TModel& m = Model();
  const RunParts& parts = run.Parts();
  const bool finished = outcome == RunOutcome::Finished;
  const std::string who = m.DataFileName + ": ";
  RunVerdict v;
  const auto failed = [&v](int status, std::string line) {
    if (v.status == kRunExitPassed) v.status = status;
    v.lines.push_back(std::move(line));
  };
  // A frame designed without the crane loads its model asks for is never passed.
  if (const std::string beams = UnsizedCraneBeams(m); !beams.empty())
    failed(kRunExitCraneBeams, who + "crane beams not computed: " + beams);
  if (!finished)
    failed(kRunExitMembers, who + "members not accepted: the run ended before its end");
  else if (!run.EndedAccepted())
    failed(kRunExitMembers,
           who + "members not accepted: " +
               (!run.AnalysisSucceeded()
                    ? std::string("the analysis failed or was not run (see the run log)")
                    : UnacceptedDesign(parts, m.RunCount)));
  else if (!parts.membersChecked)
    failed(kRunExitMembers, who + "members not accepted: " + FailedChecks(run.Flags(), m));
  if (m.RunConnections) {
    if (!finished || !m.AnalysisPassed)
      failed(kRunExitJoints, who + "joints not computed: no accepted analysis");
    else if (!parts.jointsComputed)
      failed(kRunExitJoints,
             who + "joints not computed: the connection step failed (see the run log)");
    else if (parts.jointsFailed < 0)
      failed(kRunExitJoints, who + "joints not computed: the connection results do not read");
    else if (parts.jointsFailed > 0)
      failed(kRunExitJoints, who + std::to_string(parts.jointsFailed) +
                                 " joints fail or were not computed (see the run log)");
  }
  if (m.RunDrawings && (!finished || !parts.drawingSaved))
    failed(kRunExitDrawing, who + "drawing not made: " +
                                (finished && m.AnalysisPassed
                                     ? std::string("the drawing step failed (see the run log)")
                                     : std::string("no accepted analysis")));
  return v;
}

int RunModelWithoutWindow(const std::string& path, int passes) {
  // The messages in the language of "Vek.ini", as the main window shows them.
  const auto language = ReadVekIniLanguage(ConfigFileToRead(kVekIni));
  LoadLanguageTable(language && LanguageOfIniValue(*language) == kLanguageEnglish
                        ? kTableEnglish
                        : kTableVietnamese);
  ModelLock lock;
  if (ModelLockHolder holder; !lock.Take(path, &holder)) {
    ShowMessageBox(ModelHeldText(path, holder));
    return kRunExitFiles;
  }
  // A run of the model killed before its end is rolled back (or completed) before anything else.
  if (const std::string line = RecoverInterruptedRun(path); !line.empty()) std::cerr << line << '\n';
  // A run that could not save the model would leave its results beside a model that says
  // otherwise: nothing is run.
  if (const std::string why = WhyRunCannotSave(path); !why.empty()) {
    ShowMessageBox(why + "; the run was not started");
    return kRunExitFiles;
  }
  if (!OpenModelFile(path)) return kRunExitFiles;
  if (passes >= 1) {
    Model().RunFromScratch = 1;
    Model().IterationCount = passes;
  }
  StandardOutputRunLog log;
  InstallRunLogSink(&log);
  RunDriver run;
  const RunOutcome outcome = run.Run();
  if (outcome == RunOutcome::NotStarted) {
    InstallRunLogSink(nullptr);
    std::cerr << path << ": " << run.NotStartedReason() << "; the run was not started\n";
    return kRunExitFiles;
  }
  const bool accepted = outcome == RunOutcome::Finished && run.EndedAccepted();
  const RunVerdict verdict = VerdictOfRun(run, outcome);
  InstallRunLogSink(nullptr);
  // The mark saved and the exit status tell what this run found, never what an earlier one did.
  if (!accepted) Model().AnalysisPassed = 0;
  // A run a step of which failed leaves the earlier run's files and model as they were; a model
  // that cannot be saved keeps the earlier run's files beside it.
  const bool failed = run.StepFailed();
  const bool saved = !failed && WriteModelFile(path);
  StopPointForTests("saved");
  run.EndRun(saved);
  StopPointForTests("ended");
  if (!failed && !saved) return kRunExitFiles;
  for (const std::string& line : verdict.lines) std::cerr << line << '\n';
  if (failed) std::cerr << path << ": the earlier run's files and model are kept as they were\n";
  return verdict.status;
}

}  // namespace vek
