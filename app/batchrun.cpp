#include "app/batchrun.h"

#include <iostream>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/modellock.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "common/userfiles.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/rundriver.h"

namespace vek {
namespace {

class StandardOutputRunLog : public RunLogSink {
 public:
  void AddLine(const std::string& line) override { std::cout << line << '\n' << std::flush; }
};

}  // namespace

int RunModelWithoutWindow(const std::string& path, int passes) {
  // The messages in the language of "Vek.ini", as the main window shows them.
  const auto language = ReadVekIniLanguage(ConfigFileToRead(kVekIni));
  LoadLanguageTable(language && LanguageOfIniValue(*language) == kLanguageEnglish
                        ? kTableEnglish
                        : kTableVietnamese);
  ModelLock lock;
  if (ModelLockHolder holder; !lock.Take(path, &holder)) {
    ShowMessageBox(ModelHeldText(path, holder));
    return 2;
  }
  if (!OpenModelFile(path)) return 2;
  if (passes >= 1) {
    Model().RunFromScratch = 1;
    Model().IterationCount = passes;
  }
  StandardOutputRunLog log;
  InstallRunLogSink(&log);
  bool accepted = false;
  {
    RunDriver run;
    accepted = run.Run() == RunOutcome::Finished && run.EndedAccepted();
  }
  InstallRunLogSink(nullptr);
  // The mark saved and the exit status tell what this run found, never what an earlier one did.
  if (!accepted) Model().AnalysisPassed = 0;
  if (!WriteModelFile(path)) return 2;
  return accepted ? 0 : 1;
}

}  // namespace vek
