#include "common/diagnostics.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/libraryhost.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/runlog.h"
#include "common/textfile.h"
#include "tests/support/bytes.h"
#include "tests/support/runlog.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

struct Recorder : DiagnosticSink {
  std::vector<std::string> lines;
  void AddDiagnostic(const std::string& line) override { lines.push_back(line); }
};

// What a guarded step caught reaches the log with its text, whatever was thrown.
TEST(Diagnostics, CaughtExceptionsAreLoggedWithTheirText) {
  Recorder r;
  InstallDiagnosticSink(&r);
  try {
    throw std::runtime_error("cannot write x.khu");
  } catch (...) {
    LogCaughtException("frame drawing");
  }
  try {
    throw 42;
  } catch (...) {
    LogCaughtException("solver");
  }
  InstallDiagnosticSink(nullptr);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"frame drawing: cannot write x.khu",
                                                "solver: unknown exception"}));
  EXPECT_EQ(CurrentExceptionText(), "");  // outside a catch block
}

// While a run is under way its log carries every diagnostic line (the system's reason for a file
// it could not write), which still reaches the installed sink; a library's lines reach its host's
// diagnostic log while the host lends it its services.
TEST(Diagnostics, ReachTheRunLogDuringARunAndTheHostFromALibrary) {
  Recorder r;
  InstallDiagnosticSink(&r);
  testsupport::RecordingRunLog log;
  {
    const RunLogDiagnostics during;
    LogDiagnostic("cannot write /w/frame.tt: No space left on device");
  }
  LogDiagnostic("after the run");
  EXPECT_EQ(log.lines, std::vector<std::string>{"   cannot write /w/frame.tt: No space left on device"});
  EXPECT_EQ(r.lines, (std::vector<std::string>{"cannot write /w/frame.tt: No space left on device",
                                                "after the run"}));

  static std::vector<std::string> host;
  host.clear();
  VekHostServices services{};
  services.size = sizeof services;
  services.addDiagnostic = [](void*, const char* line) { host.emplace_back(line); };
  AttachLibraryToHost(&services);
  LogDiagnostic("cannot write /w/frame.lke: Permission denied");
  AttachLibraryToHost(nullptr);
  LogDiagnostic("detached");
  InstallDiagnosticSink(nullptr);
  EXPECT_EQ(host, std::vector<std::string>{"cannot write /w/frame.lke: Permission denied"});
  EXPECT_EQ(r.lines.back(), "after the run");  // the library's own sink took its lines
}

// The files a library makes reach the host's account of the files made (a run's journal) before
// they take their names and again at their names, as the host's own do: the library's writers
// tell its attach's callback, the host's callback tells the host's hook. Detached, nothing.
TEST(Diagnostics, TheFilesALibraryMakesAreToldToTheHost) {
  testsupport::ScratchDir scratch;
  const std::string file = (scratch.Path() / "frame.td").string();
  static std::vector<std::pair<std::string, int>> told;
  told.clear();
  VekHostServices services{};
  services.size = sizeof services;
  services.fileMade = [](void*, const char* path, int, int stage) {
    told.emplace_back(path, stage);
    return 0;
  };
  AttachLibraryToHost(&services);
  ASSERT_EQ(WriteScratchFile(file, "td"), "");
  AttachLibraryToHost(nullptr);
  ASSERT_EQ(WriteScratchFile(file, "again"), "");
  const std::vector<std::pair<std::string, int>> expected = {{file, 1}, {file, 2}};
  EXPECT_EQ(told, expected);
  // A host that cannot keep account of a file (its journal on a full disk) fails the library's
  // write: the file keeps its old bytes and no temporary file stays.
  services.fileMade = [](void*, const char*, int, int) { return ENOSPC; };
  AttachLibraryToHost(&services);
  const std::string why = WriteScratchFile(file, "unnoted");
  AttachLibraryToHost(nullptr);
  EXPECT_NE(why.find(std::strerror(ENOSPC)), std::string::npos) << why;
  EXPECT_EQ(testsupport::ReadBytes(file), "again");
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
    EXPECT_EQ(entry.path().filename(), "frame.td");

  // The host side: what the library tells reaches the hook the host's keeper installed.
  static std::vector<std::pair<std::string, FileMadeStage>> hooked;
  hooked.clear();
  SetFileMadeHook([](const char* path, int, FileMadeStage stage) {
    hooked.emplace_back(path, stage);
    return stage == FileMadeStage::Written ? EDQUOT : 0;
  });
  const VekHostServices* lent = nullptr;
  static const VekHostServices** gLent = &lent;
  {
    const LibraryAttachment attached([](const VekHostServices* host) {
      if (host) *gLent = host;
    });
    ASSERT_NE(lent, nullptr);
    ASSERT_NE(lent->fileMade, nullptr);
    EXPECT_EQ(lent->fileMade(lent->context, file.c_str(), -1, 0), 0);
    EXPECT_EQ(lent->fileMade(lent->context, file.c_str(), -1, 1), EDQUOT);
  }
  SetFileMadeHook(nullptr);
  const std::vector<std::pair<std::string, FileMadeStage>> expectedHooked = {
      {file, FileMadeStage::Opened}, {file, FileMadeStage::Written}};
  EXPECT_EQ(hooked, expectedHooked);
}

// A file a run made in the folder it holds is read back only as it made it: another file renamed
// over it, a link put at its name (to a file of the user's elsewhere) or its bytes changed in
// place fail the read, and the diagnostic log names the file, what took its place and whose it
// is. The run's own rename takes its record along, and a file the run did not make (the model) is
// read as it stands. A library's read is asked of the host's account.
TEST(Diagnostics, ARunReadsBackOnlyTheFilesItMadeAsItMadeThem) {
  namespace fs = std::filesystem;
  testsupport::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "team";
  fs::create_directories(dir);
  const auto file = [&dir](const char* name) { return (dir / name).string(); };
  testsupport::WriteBytes(file("m.vef"), "model");
  testsupport::WriteBytes((scratch.Path() / "private.vel").string(), "private");
  Recorder r;
  InstallDiagnosticSink(&r);
  std::string bytes;
  {
    const RunFilesBesideModel run(file("m.vef"));
    ASSERT_EQ(run.Refusal(), "");
    EXPECT_TRUE(ReadFileBytes(file("m.vef"), bytes));
    for (const char* name : {"m.vel", "m.td", "m.S2K", "m.tdt"})
      ASSERT_EQ(WriteScratchFile(file(name), name), "");
    EXPECT_TRUE(ReadFileBytes(file("m.vel"), bytes));
    EXPECT_EQ(bytes, "m.vel");
    // Another model's file renamed over it.
    testsupport::WriteBytes(file("other"), "another model's");
    fs::rename(file("other"), file("m.vel"));
    EXPECT_FALSE(ReadFileBytes(file("m.vel"), bytes));
    EXPECT_EQ(errno, ESTALE);
    // A link to a file of the user's elsewhere: not followed.
    fs::remove(file("m.td"));
    fs::create_symlink(scratch.Path() / "private.vel", file("m.td"));
    EXPECT_FALSE(ReadFileBytes(file("m.td"), bytes));
    // Its bytes changed where it stands.
    testsupport::WriteBytes(file("m.S2K"), "changed, and longer");
    EXPECT_FALSE(ReadFileBytes(file("m.S2K"), bytes));
    // The run's own rename: the file it made, by its new name.
    EXPECT_EQ(ReplaceFile(file("m.tdt"), file("m.tdk")), "");
    EXPECT_TRUE(ReadFileBytes(file("m.tdk"), bytes));
    EXPECT_EQ(bytes, "m.tdt");
    // A library asks its host, which keeps the account.
    static int asked = 0;
    VekHostServices services{};
    services.size = sizeof services;
    services.fileRead = [](void*, const char*, int) { return ++asked, ESTALE; };
    AttachLibraryToHost(&services);
    EXPECT_FALSE(ReadFileBytes(file("m.tdk"), bytes));
    AttachLibraryToHost(nullptr);
    EXPECT_EQ(asked, 1);
  }
  // The run over, its files are anyone's again.
  EXPECT_TRUE(ReadFileBytes(file("m.vel"), bytes));
  EXPECT_EQ(bytes, "another model's");
  InstallDiagnosticSink(nullptr);
  const passwd* pw = ::getpwuid(::geteuid());
  const std::string me = pw ? pw->pw_name : "user " + std::to_string(::geteuid());
  ASSERT_EQ(r.lines.size(), 3u) << ::testing::PrintToString(r.lines);
  EXPECT_EQ(r.lines[0], "cannot read " + file("m.vel") +
                            ": it is no longer the file this run made: a file of " + me +
                            "'s took its place");
  EXPECT_EQ(r.lines[1], "cannot read " + file("m.td") +
                            ": it is no longer the file this run made: a link of " + me +
                            "'s to " + (scratch.Path() / "private.vel").string() +
                            " took its place");
  EXPECT_EQ(r.lines[2], "cannot read " + file("m.S2K") +
                            ": the file this run made was changed since (it belongs to " + me + ")");
}

// A host built with an older header lends a shorter struct: the library uses only the fields its
// size covers and takes the rest as lent by none (here the count of the files begun, which a host of
// that struct does not have), so it neither reads past the
// host's struct nor calls what is there. The struct a host lends has its own size.
TEST(Diagnostics, ALibraryUsesOnlyTheServicesTheHostsSizeCovers) {
  testsupport::ScratchDir scratch;
  const std::string file = (scratch.Path() / "frame.td").string();
  static int told = 0;
  told = 0;
  VekHostServices services{};
  services.size = sizeof services;
  services.fileMade = [](void*, const char*, int, int) { return ++told, 0; };
  services.writeFault = [](void*, const char*) {
    ADD_FAILURE() << "a field past the host's size called";
    return ENOSPC;
  };
  // As the older host was built: the struct up to its file made hook, the joints and the folder.
  const std::size_t older = offsetof(VekHostServices, writeFault);
  services.size = older;
  const auto shorter = std::make_unique<unsigned char[]>(older);
  std::memcpy(shorter.get(), &services, older);
  for (const VekHostServices* host :
       {static_cast<const VekHostServices*>(&services), reinterpret_cast<const VekHostServices*>(shorter.get())}) {
    told = 0;
    AttachLibraryToHost(host);
    EXPECT_EQ(WriteScratchFile(file, "td"), "");
    AttachLibraryToHost(nullptr);
    EXPECT_EQ(told, 2);  // its bytes final, and at its name
  }
  // A size that covers no field lends nothing.
  services.size = 0;
  told = 0;
  AttachLibraryToHost(&services);
  EXPECT_EQ(WriteScratchFile(file, "td"), "");
  AttachLibraryToHost(nullptr);
  EXPECT_EQ(told, 0);

  const VekHostServices* lent = nullptr;
  static const VekHostServices** gLent = &lent;
  const LibraryAttachment attached([](const VekHostServices* host) {
    if (host) *gLent = host;
  });
  ASSERT_NE(lent, nullptr);
  EXPECT_EQ(lent->size, sizeof(VekHostServices));
  EXPECT_TRUE(VEK_HOST_HAS(lent, fileRead));
  EXPECT_FALSE(VEK_HOST_HAS(reinterpret_cast<const VekHostServices*>(shorter.get()), writeFault));
}

}  // namespace
}  // namespace vek
