#include "common/libraryhost.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/handover.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/runlog.h"

namespace vek {
namespace {

// A library's message in the host's language (a library has no text table of its own).
void HostShowMessage(void*, const char* text) {
  CurrentMessageSink().ShowLibraryMessage(text ? text : "");
}

void HostShowMessageWithButton(void*, const char* text, const char* button) {
  CurrentMessageSink().ShowMessageWithButton(ShownTaggedText(text ? text : ""),
                                             button ? button : "");
}

unsigned char HostAskYesNo(void*, const char* text) {
  return CurrentMessageSink().AskYesNo(text ? text : "") ? 1 : 0;
}

void HostAddRunLogLine(void*, const char* line) { AddFormattedRunLogLine(line ? line : ""); }

void HostAddDiagnostic(void*, const char* line) { LogDiagnostic(line ? line : ""); }

// A file a library makes, told to whoever keeps account of the host's files made (its hook).
int HostFileMade(void*, const char* path, int fd, int stage) {
  if (!path || stage < 0 || stage > 2) return EINVAL;
  return ReportFileMade(path, fd, static_cast<FileMadeStage>(stage));
}

// A file of the run's folder a library reads, asked of the host's account of the files made.
int HostFileRead(void*, const char* path, int fd) { return CheckFileRead(path ? path : "", fd); }

// A file a library begins to make, counted among the host's for the faults of the tests.
int HostWriteFault(void*, const char* path) { return WriteFaultForFile(path ? path : ""); }

// In a library: the host's diagnostic callback as the library's diagnostic sink.
class HostDiagnosticSink : public DiagnosticSink {
 public:
  void Set(const VekHostServices& host) { host_ = host; }
  void AddDiagnostic(const std::string& line) override {
    if (host_.addDiagnostic) host_.addDiagnostic(host_.context, line.c_str());
  }

 private:
  VekHostServices host_{};
};

// In a library: the host's run log callback as the library's run log sink.
class HostRunLogSink : public RunLogSink {
 public:
  void Set(const VekHostServices& host) { host_ = host; }
  void AddLine(const std::string& line) override {
    if (host_.addRunLogLine) host_.addRunLogLine(host_.context, line.c_str());
  }

 private:
  VekHostServices host_{};
};

// In a library: the host's callbacks as the library's message sink.
class HostMessageSink : public MessageSink {
 public:
  void Set(const VekHostServices& host) { host_ = host; }
  void ShowMessage(const std::string& text) override {
    if (host_.showMessage) host_.showMessage(host_.context, text.c_str());
  }
  void ShowMessageWithButton(const std::string& text, const std::string& button) override {
    if (host_.showMessageWithButton)
      host_.showMessageWithButton(host_.context, text.c_str(), button.c_str());
    else
      ShowMessage(text);
  }
  bool AskYesNo(const std::string& text) override {
    return host_.askYesNo && host_.askYesNo(host_.context, text.c_str()) != 0;
  }

 private:
  VekHostServices host_{};
};

HostMessageSink gHostSink;
HostRunLogSink gHostRunLog;
bool gHostRunLogInstalled = false;
HostDiagnosticSink gHostDiagnostics;
bool gHostDiagnosticsInstalled = false;

// In a library: the host's callback for the files made, as the hook of the library's writers.
VekHostServices gHostFiles{};
bool gHostFilesInstalled = false;

int ToHostFileMade(const char* path, int fd, FileMadeStage stage) {
  if (!gHostFiles.fileMade) return 0;
  return gHostFiles.fileMade(gHostFiles.context, path, fd, static_cast<int>(stage));
}

// In a library: the host's count of the files begun, as the library's writers' (WriteFaultHook).
VekHostServices gHostWriteFault{};
bool gHostWriteFaultInstalled = false;

int ToHostWriteFault(const char* path) {
  if (!gHostWriteFault.writeFault) return 0;
  return gHostWriteFault.writeFault(gHostWriteFault.context, path);
}

// In a library: the host's check of the files the library reads (FileReadHook).
VekHostServices gHostFileRead{};
bool gHostFileReadInstalled = false;

int ToHostFileRead(const char* path, int fd) {
  if (!gHostFileRead.fileRead) return 0;
  return gHostFileRead.fileRead(gHostFileRead.context, path, fd);
}

// In a library: the host's callback for the joints it did not pass, and its context.
VekHostServices gHostVerdicts{};

}  // namespace

LibraryAttachment::LibraryAttachment(abi::AttachHostFn attach)
    : LibraryAttachment(attach, ProgramDir()) {}

LibraryAttachment::LibraryAttachment(abi::AttachHostFn attach, std::string programDir)
    : LibraryAttachment(attach, std::move(programDir), "") {}

LibraryAttachment::LibraryAttachment(abi::AttachHostFn attach, std::string programDir,
                                     std::string handOverDir)
    : attach_(attach), programDir_(std::move(programDir)), handOverDir_(std::move(handOverDir)) {
  services_.size = sizeof services_;
  services_.context = this;
  services_.showMessage = &HostShowMessage;
  services_.askYesNo = &HostAskYesNo;
  services_.programDir = programDir_.c_str();
  services_.addRunLogLine = &HostAddRunLogLine;
  services_.handOverDir = handOverDir_.empty() ? nullptr : handOverDir_.c_str();
  services_.addDiagnostic = &HostAddDiagnostic;
  services_.showMessageWithButton = &HostShowMessageWithButton;
  services_.fileMade = &HostFileMade;
  services_.writeFault = &HostWriteFault;
  services_.fileRead = &HostFileRead;
  services_.jointVerdict = &LibraryAttachment::JointVerdict;
  runFolder_ = HeldRunFolder();
  services_.runFolder = runFolder_ >= 0 ? &runFolder_ : nullptr;
  if (attach_) attach_(&services_);
}

LibraryAttachment::~LibraryAttachment() { Detach(); }

void LibraryAttachment::Detach() {
  if (attach_) attach_(nullptr);
  attach_ = nullptr;
}

void LibraryAttachment::TakeJointVerdicts(std::function<void(const VekJointVerdict&)> take) {
  takeVerdict_ = std::move(take);
}

void LibraryAttachment::JointVerdict(void* context, const VekJointVerdict* verdict) {
  const auto* attachment = static_cast<const LibraryAttachment*>(context);
  if (attachment && verdict && attachment->takeVerdict_) attachment->takeVerdict_(*verdict);
}

namespace {

// The files the library writes beside the model of the host's run are the run's own (the model's
// group and permission bits; replaced whoever made them), as the host's are.
std::unique_ptr<RunFilesBesideModel>& RunFilesOfHostRun() {
  static std::unique_ptr<RunFilesBesideModel> files;
  return files;
}

}  // namespace

void TellHostJointVerdict(const VekJointVerdict& verdict) {
  if (gHostVerdicts.jointVerdict) gHostVerdicts.jointVerdict(gHostVerdicts.context, &verdict);
}

void AttachLibraryToHost(const VekHostServices* given) {
  // The fields the host's size covers, the rest null: a host built with an older, shorter struct
  // lends no more than it has.
  VekHostServices lent{};
  if (given) {
    std::memcpy(&lent, given, std::min<std::size_t>(given->size, sizeof lent));
    lent.size = sizeof lent;
  }
  const VekHostServices* host = given ? &lent : nullptr;
  RunFilesOfHostRun().reset();
  gHostVerdicts = host ? *host : VekHostServices{};
  if (gHostFilesInstalled) SetFileMadeHook(nullptr);
  gHostFilesInstalled = false;
  gHostFiles = {};
  if (gHostWriteFaultInstalled) SetWriteFaultHook(nullptr);
  gHostWriteFaultInstalled = false;
  gHostWriteFault = {};
  if (gHostFileReadInstalled) SetFileReadHook(nullptr);
  gHostFileReadInstalled = false;
  gHostFileRead = {};
  if (host && host->handOverDir) {
    std::string model;
    if (ReadHandOver(JoinPath(host->handOverDir, kVekinSys), model) && !model.empty())
      RunFilesOfHostRun() = std::make_unique<RunFilesBesideModel>(model, host->runFolder);
  }
  if (!host) {
    InstallMessageSink(nullptr);
    if (gHostRunLogInstalled) InstallRunLogSink(nullptr);
    gHostRunLogInstalled = false;
    if (gHostDiagnosticsInstalled) InstallDiagnosticSink(nullptr);
    gHostDiagnosticsInstalled = false;
    SetProgramDirOverride("");
    SetHandOverDir("");
    return;
  }
  gHostSink.Set(*host);
  InstallMessageSink(&gHostSink);
  // A library linked into its host (the tests) shares the host's run log already.
  if (host->addRunLogLine && host->addRunLogLine != &HostAddRunLogLine) {
    gHostRunLog.Set(*host);
    InstallRunLogSink(&gHostRunLog);
    gHostRunLogInstalled = true;
  }
  // Likewise its diagnostic log.
  if (host->addDiagnostic && host->addDiagnostic != &HostAddDiagnostic) {
    gHostDiagnostics.Set(*host);
    InstallDiagnosticSink(&gHostDiagnostics);
    gHostDiagnosticsInstalled = true;
  }
  // The files the library makes are told to the host (a library linked into its host tells its
  // host's hook already), before they take their names: the host's run notes them in its journal.
  if (host->fileMade && host->fileMade != &HostFileMade) {
    gHostFiles = *host;
    SetFileMadeHook(&ToHostFileMade);
    gHostFilesInstalled = true;
  }
  // Likewise the files it begins, counted by the host for the faults of the tests.
  if (host->writeFault && host->writeFault != &HostWriteFault) {
    gHostWriteFault = *host;
    SetWriteFaultHook(&ToHostWriteFault);
    gHostWriteFaultInstalled = true;
  }
  // Likewise the files it reads of the run's folder: the host knows which the run made.
  if (host->fileRead && host->fileRead != &HostFileRead) {
    gHostFileRead = *host;
    SetFileReadHook(&ToHostFileRead);
    gHostFileReadInstalled = true;
  }
  SetProgramDirOverride(host->programDir ? host->programDir : "");
  SetHandOverDir(host->handOverDir ? host->handOverDir : "");
}

}  // namespace vek
