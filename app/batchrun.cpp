#include "app/batchrun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/modellock.h"
#include "common/realformat.h"
#include "common/platform/files.h"
#include "common/platform/runsave.h"
#include "common/platform/termination.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "common/userfiles.h"
#include "common/vekini.h"
#include "model/cranebeamcall.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/designprogress.h"
#include "run/readiness.h"
#include "run/runjournal.h"
#include "run/rundriver.h"

namespace vek {
namespace {

class StandardOutputRunLog : public RunLogSink {
 public:
  void AddLine(const std::string& line) override { std::cout << line << '\n' << std::flush; }
};

// The text of `say` in English, with the run's table (`runTable`) loaded again afterwards.
template <class Making>
std::string InEnglish(std::uint8_t runTable, Making say) {
  LoadLanguageTable(kTableEnglish);
  std::string text = say();
  LoadLanguageTable(runTable);
  return text;
}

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

// The largest displacements beyond the model's limits, as the run log names them ("" when none
// is): "; largest horizontal displacement: node 53, combination 1,3: 8.09 cm > DX = 5.00 cm".
std::string DisplacementsBeyondLimits(const RunParts& parts) {
  std::string text;
  const auto add = [&text, &parts](bool horizontal, const VekDisplacementRecord& r) {
    if (!DisplacementLimitApplies(horizontal) || r.node <= 0 || !(r.limit > 0) ||
        !(std::fabs(r.value) > r.limit))
      return;
    const std::string combination(r.combination, ::strnlen(r.combination, sizeof r.combination));
    text += std::string("; largest ") + (horizontal ? "horizontal" : "vertical") +
            " displacement: " +
            PlaceInEnglish(horizontal ? parts.largestHorizontalAt : parts.largestVerticalAt,
                           r.node, Model().LengthUnitFactor) +
            ", combination " + combination +
            ": " + FormatFixed(2, r.value) + " cm > " + (horizontal ? "DX" : "DY") + " = " +
            FormatFixed(2, r.limit) + " cm";
  };
  add(true, parts.largestHorizontal);
  add(false, parts.largestVertical);
  return text;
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

// The members the last pass's check failed, with their ratios and checks.
std::string FailingMembersOf(const RunParts& parts) {
  std::vector<FailingMember> failing;
  for (std::size_t i = 0; i < parts.failingMembers.size(); ++i)
    failing.push_back({parts.failingMembers[i],
                       i < parts.failingRatios.size() ? parts.failingRatios[i] : 0.0,
                       i < parts.failingChecks.size() ? parts.failingChecks[i] : 0});
  return FailingMemberList(failing);
}

// Why the passes of a completed analysis ended without acceptance: the design stopped where its
// sections no longer progressed, or the passes ran out; and the members still failing.
std::string UnacceptedDesign(const RunParts& parts, int passes) {
  std::string why;
  // (A run that goes on from the model's earlier passes numbers its passes on from them.)
  const std::string pass =
      std::to_string(passes) + (parts.passesRun > 0 && parts.passesRun != passes
                                    ? " (" + std::to_string(parts.passesRun) + " in this run)"
                                    : std::string());
  if (parts.designStopped) {
    why = "the design stopped after pass " + pass +
          ": no section changed by more than 1 mm in its last passes";
    if (!parts.creepingMembers.empty())
      why += " (members still changing: " + NumberList(parts.creepingMembers) + ")";
  } else {
    why = "no acceptance rule holds after pass " + pass;
  }
  why += DisplacementsBeyondLimits(parts);
  if (!parts.changedSections.empty())
    why += "; the last pass checked members " + NumberList(parts.changedSections) +
           " at other sections than it analysed (sizes fixed by their design types, or column "
           "flanges narrowed, given back or paired with their mirror images): a further pass "
           "analyses them";
  if (!parts.failingMembers.empty()) why += "; members still failing: " + FailingMembersOf(parts);
  return why;
}

// Why the run was refused, in the table now loaded: the readiness checks said again (to no run
// log), naming the bar, material or definition where one fails a check; the library's numbers
// said in it.
std::string RefusalInTable(const RunDriver& run) {
  std::string why;
  if (run.Refusal() == RunRefusal::Readiness || run.Refusal() == RunRefusal::CraneBeams)
    LogReadinessChecks(nullptr, &why);
  if (why.empty()) why = run.RefusalReasonSaid();
  return why.empty() ? std::string("see the run log") : why;
}

}  // namespace

StandardErrorMessages::StandardErrorMessages(std::string model, std::uint8_t runTable)
    : model_(std::move(model)), runTable_(runTable), previous_(&CurrentMessageSink()),
      previousDiagnostics_(InstalledDiagnosticSink()) {
  InstallMessageSink(this);
  InstallDiagnosticSink(this);
}

StandardErrorMessages::~StandardErrorMessages() {
  InstallDiagnosticSink(previousDiagnostics_);
  InstallMessageSink(previous_);
}

void StandardErrorMessages::ShowMessage(const std::string& text) { Write(text); }

bool StandardErrorMessages::AskYesNo(const std::string& text) {
  Write(text + " [No]");
  return false;
}

void StandardErrorMessages::ShowSaid(const Said& said) {
  Write(InEnglish(runTable_, [&said] { return Say(said); }));
}

void StandardErrorMessages::AddDiagnostic(const std::string& line) { Write(line); }

void StandardErrorMessages::AddSaidDiagnostic(const Said& line) {
  Write(InEnglish(runTable_, [&line] { return Say(line); }));
}

void StandardErrorMessages::ShowLibraryMessage(const std::string& tagged) {
  Write(InEnglish(runTable_, [&tagged] { return ShownTaggedText(tagged); }));
}

void StandardErrorMessages::Write(const std::string& text) const {
  std::size_t from = 0;
  do {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string line = text.substr(from, end - from);
    if (line.rfind(model_ + ":", 0) == 0)
      std::cerr << line << '\n';
    else
      std::cerr << model_ << ": " << line << '\n';
    from = end + 1;
  } while (from < text.size());
  std::cerr << std::flush;
}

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
  // A refused run ran no step: one line says why (the crane beams' line above, or this one).
  if (finished && run.Refusal() != RunRefusal::None) {
    if (run.Refusal() != RunRefusal::CraneBeams || v.lines.empty())
      failed(kRunExitMembers, who + "run refused, nothing written: " + RefusalInTable(run));
    return v;
  }
  // Only a step that ran is said to have failed; the steps after it were not run.
  const RunStep stopped = finished ? run.FailedStep() : RunStep::None;
  if (!finished)
    failed(kRunExitMembers, who + "members not accepted: the run ended before its end");
  else if (stopped == RunStep::Analysis)
    failed(kRunExitMembers, who + "members not accepted: the analysis failed (see the run log)");
  else if (!run.EndedAccepted())
    failed(kRunExitMembers,
           who + "members not accepted: " +
               (!run.AnalysisSucceeded() ? std::string("no accepted analysis to go on from")
                                         : UnacceptedDesign(parts, m.RunCount)));
  else if (!parts.membersChecked)
    failed(kRunExitMembers,
           who + "members not accepted: " + FailedChecks(run.Flags(), m) +
               (parts.failingMembers.empty() ? std::string()
                                             : "; members failing: " + FailingMembersOf(parts)) +
               DisplacementsBeyondLimits(parts));
  if (m.RunConnections) {
    if (stopped == RunStep::Analysis)
      failed(kRunExitJoints, who + "joints not computed: the run stopped at the failed analysis");
    else if (!finished || !m.AnalysisPassed)
      failed(kRunExitJoints, who + "joints not computed: no accepted analysis");
    else if (!parts.jointsComputed)
      failed(kRunExitJoints,
             who + "joints not computed: the connection step failed (see the run log)");
    else if (parts.jointsFailed > 0)
      failed(kRunExitJoints, who + std::to_string(parts.jointsFailed) +
                                 " joints fail or were not computed (see the run log)");
    if (finished && stopped != RunStep::Analysis && m.AnalysisPassed &&
        !parts.nodesWithoutJointType.empty())
      failed(kRunExitJoints, who + "joints not computed at nodes without a joint type: " +
                                 NumberList(parts.nodesWithoutJointType));
  }
  if (m.RunDrawings && (!finished || !parts.drawingSaved)) {
    std::string why = "no accepted analysis";
    if (stopped == RunStep::Analysis)
      why = "the run stopped at the failed analysis";
    else if (stopped == RunStep::Connections)
      why = "the run stopped at the failed connection step";
    else if (finished && m.AnalysisPassed)
      why = "the drawing step failed (see the run log)";
    failed(kRunExitDrawing, who + "drawing not made: " + why);
  }
  return v;
}

int RunModelWithoutWindow(const std::string& givenPath, int passes) {
  // Until the model is open, what is said goes to standard error, in English like every line
  // there; the run's messages are in the language of "Vek.ini", as the main window shows them.
  LoadLanguageTable(kTableEnglish);
  // A link another user put in place of the model is not followed: nothing is written.
  if (const std::string why = WhyModelLinkIsNotFollowed(givenPath); !why.empty()) {
    ShowMessageBox(why + "; the run was not started");
    return kRunExitFiles;
  }
  // A link of another user's that is followed (its folder's owner made it) is said: the run's
  // files go where it leads.
  if (const std::string note = NoteModelLink(givenPath); !note.empty())
    std::cerr << note << '\n';
  // The model the path leads to (links followed): its lock, its journal and its run's files are
  // beside it, whichever name it is run by.
  const std::string path = ResolvedModelPath(givenPath);
  // The model's folder, resolved once here and held to the end: its lock, its journal, the run's
  // files and the model's save are made in the folder held, whatever is renamed meanwhile.
  const RunFilesBesideModel folder(path);
  if (!folder.Refusal().empty()) {
    ShowMessageBox(path + ": " + folder.Refusal() + "; the run was not started");
    return kRunExitFiles;
  }
  ModelLock lock;
  ModelLockHolder holder;
  if (!lock.Take(path, &holder, true)) {
    ShowMessageBox(ModelHeldText(path, holder));
    return kRunExitFiles;
  }
  // A run goes on only with the model's lock: one that cannot be made (a full disk) stops it
  // before it writes anything, saying why (the reason the model cannot be saved, where there is
  // one: a read-only share, a folder this user may not write in).
  if (!holder.noLock.empty()) {
    const std::string why = WhyRunCannotSave(path);
    ShowMessageBox((why.empty() ? path + ": cannot make its lock " + ModelLockFile(path) + ": " +
                                      holder.noLock
                                : why) +
                   "; the run was not started");
    return kRunExitFiles;
  }
  // A run of the model killed before its end is rolled back (or completed) before anything else.
  if (const Said line = RecoverInterruptedRun(path); !line.Empty()) std::cerr << Say(line) << '\n';
  // A run that could not save the model would leave its results beside a model that says
  // otherwise: nothing is run.
  if (const std::string why = WhyRunCannotSave(path); !why.empty()) {
    ShowMessageBox(why + "; the run was not started");
    return kRunExitFiles;
  }
  {
    // What the read says (a refusal, a crane runway beam it cannot size) names the model too.
    const StandardErrorMessages reading(path, kTableEnglish);
    if (!OpenModelFile(path)) return kRunExitFiles;
  }
  const auto language = ReadVekIniLanguage(ConfigFileToRead(kVekIni));
  const std::uint8_t runTable = language && LanguageOfIniValue(*language) == kLanguageEnglish
                                    ? kTableEnglish
                                    : kTableVietnamese;
  LoadLanguageTable(runTable);
  // From here on every line on standard error names the model, in English.
  StandardErrorMessages messages(Model().DataFileName, runTable);
  // A number of passes is for this run only: the model is saved with its own run options.
  const std::uint8_t ownFromScratch = Model().RunFromScratch;
  const int ownPasses = Model().IterationCount;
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
    std::cerr << path << ": " << InEnglish(runTable, [&run] { return Say(run.NotStartedReason()); })
              << "; the run was not started\n";
    return kRunExitFiles;
  }
  const bool accepted = outcome == RunOutcome::Finished && run.EndedAccepted();
  // The run log has ended: what is said from here on (the verdict, a model that cannot be saved,
  // files that cannot be put back) is said in English.
  InstallRunLogSink(nullptr);
  LoadLanguageTable(kTableEnglish);
  const RunVerdict verdict = VerdictOfRun(run, outcome);
  // The mark saved and the exit status tell what this run found, never what an earlier one did.
  if (!accepted) Model().AnalysisPassed = 0;
  Model().RunFromScratch = ownFromScratch;
  Model().IterationCount = ownPasses;
  // A run a step of which failed leaves the earlier run's files and model as they were, and a
  // refused run changes nothing; a model that cannot be saved keeps the earlier run's files
  // beside it.
  const bool failed = run.StepFailed();
  const bool refused = run.Refusal() != RunRefusal::None;
  const bool saved = !failed && !refused && WriteModelFile(path);
  StopPointForTests("saved");
  const RunFilesLeft left = run.EndRun(saved);
  StopPointForTests("ended");
  // Said only of files that were put back (the reason they could not be was said above), and not
  // of a refused run, which changed nothing.
  const auto keptAsTheyWere = [&] {
    if (!refused && left == RunFilesLeft::Earlier)
      std::cerr << path << ": the earlier run's files and model are kept as they were\n";
  };
  if (!failed && !refused && !saved) {
    keptAsTheyWere();
    return kRunExitFiles;
  }
  for (const std::string& line : verdict.lines) std::cerr << line << '\n';
  keptAsTheyWere();
  // A run whose files were not let go is no run whose files stand, whatever its verdict.
  if (saved && left != RunFilesLeft::Run) return kRunExitFiles;
  return verdict.status;
}

}  // namespace vek
