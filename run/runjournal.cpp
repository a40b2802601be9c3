#include "run/runjournal.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/platform/process.h"

namespace vek {
namespace {

// The text of what the journal says.
std::int32_t TextOf(JournalSay what) {
  switch (what) {
    case JournalSay::LeftOver: return kTextJournalLeftOver;
    case JournalSay::CannotMake: return kTextJournalCannotMake;
    case JournalSay::CannotKeepFile: return kTextCannotKeepFile;
    case JournalSay::NamesTooLong: return kTextJournalNamesTooLong;
    case JournalSay::NameWithLineEnd: return kTextNameWithLineEnd;
    case JournalSay::CannotWrite: return kTextCannotWriteJournal;
    case JournalSay::CannotPutBack: return kTextCannotPutBack;
    case JournalSay::FoundInterrupted: return kTextFoundInterruptedRun;
    case JournalSay::EarlierRestored: return kTextEarlierRestored;
    case JournalSay::FinishedCompleted: return kTextFinishedCompleted;
    case JournalSay::EarlierKept: return kTextEarlierKept;
    case JournalSay::CannotRemove: return kTextCannotRemoveJournal;
    case JournalSay::DoesNotRead: return kTextJournalDoesNotRead;
    case JournalSay::CannotRestore: return kTextCannotRestore;
    case JournalSay::ChangedAfter: return kTextChangedAfterRun;
    case JournalSay::WorkFolderLeftAlone: return kTextWorkFolderLeftAlone;
    case JournalSay::NamesLeftAlone: return kTextNamesLeftAlone;
    case JournalSay::NotAFile: return kTextRunFileNotAFile;
    case JournalSay::NotTrusted: return kTextJournalNotTrusted;
    case JournalSay::RemoveToFree: return kTextRemoveToRunAgain;
    case JournalSay::PutBackBut: return kTextPutBackBut;
    case JournalSay::CannotLetGo: return kTextCannotLetGo;
    case JournalSay::NotAPlainFile: return kTextRunFileNotAPlainFile;
    case JournalSay::LinkAtJournal: return kTextJournalIsALink;
  }
  return 0;
}

// What the journal says as the text of its id, said where it is shown (a table without the text
// says its number and the arguments: a reason of a failure is never taken for none).
Said SaidOf(JournalSay what, std::vector<Said> args) {
  return Said::Text(TextOf(what), std::move(args));
}

// The names of files a run kept beside the model other than its run files: the scratch files of
// fixed names an earlier version of the program left there ("Noiluc.tem", "chuyenvi.cN").
bool IsFixedScratchName(std::string_view name) {
  if (name == kNoilucFile) return true;
  const std::string_view chuyenvi = kChuyenviFile;
  if (name.size() <= chuyenvi.size() || name.substr(0, chuyenvi.size()) != chuyenvi) return false;
  return name.find_first_not_of("0123456789", chuyenvi.size()) == std::string_view::npos;
}

const JournalRules kRunJournalRules = {&IsRunFileOf, &IsFixedScratchName, &SaidOf, kRunFolderPrefix};

}  // namespace

const JournalRules& RunJournalRules() { return kRunJournalRules; }

EarlierRunFiles::~EarlierRunFiles() { PutBack(); }

Said EarlierRunFiles::Keep(const std::string& modelPath, const std::vector<std::string>& alsoNamed,
                           const std::string& workFolder) {
  Said why = files_.Keep(modelPath, RunJournalRules(), alsoNamed, workFolder);
  // Every file made while the files are kept is noted in the journal before it takes its name
  // (one beside another model is passed over there).
  if (files_.Kept()) SetFileMadeHook(&NoteFileMade);
  return why;
}

Said EarlierRunFiles::PutBack() {
  const bool kept = files_.Kept();
  Said why = files_.PutBack();
  // (A keeping of this process that let these go, keeping files of its own, keeps the hook.)
  if (kept) SetFileMadeHook(nullptr);
  return why;
}

Said EarlierRunFiles::Drop() {
  const bool kept = files_.Kept();
  Said why = files_.Drop();
  if (kept) SetFileMadeHook(nullptr);
  return why;
}

Said RecoverInterruptedRun(const std::string& modelPath) {
  return RecoverKeptFileSet(modelPath, RunJournalRules());
}

}  // namespace vek
