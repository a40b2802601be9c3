#include "platform/sapsolver/sapsolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapoutput.h"
#include "platform/sapsolver/sapreader.h"

namespace sapsolver {
namespace {

constexpr const char* kBanner = "dllSapUtility   LINEAR STATIC ANALYSIS OF FRAMES";

struct Analysed {
  Model model;
  Results results;
};

// Reads, checks and analyses; the log gets the units, counts, notes and checks, or the error.
std::optional<Analysed> ReadAndAnalyze(std::string_view s2k, std::vector<std::string>& log) {
  try {
    Analysed a{ReadS2k(s2k), {}};
    log.push_back("UNITS: LENGTH=" + a.model.lengthUnit + " FORCE=" + a.model.forceUnit);
    std::string dofs = "ACTIVE DEGREES OF FREEDOM:";
    for (std::size_t d = 0; d < 6; ++d)
      if (a.model.active[d]) dofs += std::string(" ") + kDofNames[d];
    log.push_back(dofs);
    a.results = Analyze(a.model);
    for (std::string& line : SummaryLines(a.model, a.results)) log.push_back(std::move(line));
    return a;
  } catch (const InputError& e) {
    log.push_back(e.Line() > 0 ? "ERROR line " + std::to_string(e.Line()) + ": " + e.what()
                               : std::string("ERROR: ") + e.what());
  } catch (const AnalysisError& e) {
    log.push_back(std::string("ERROR: ") + e.what());
  } catch (const std::bad_alloc&) {
    log.push_back("ERROR: out of memory");
  } catch (const std::exception& e) {
    log.push_back(std::string("ERROR: ") + e.what());
  }
  return std::nullopt;
}

bool EndsWithS2k(const std::string& p) {
  if (p.size() < 4) return false;
  std::string ext = p.substr(p.size() - 4);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext == ".S2K";
}

// Removes a file; a file that does not exist is no fault.
bool RemoveStale(const std::string& path, std::string& why) {
  const std::string reason = vek::RemoveFile(path);
  if (reason.empty()) return true;
  why = "cannot remove the stale file " + path + ": " + reason;
  return false;
}

// Writes the output whole to `target` through the program's writer: into a new temporary file
// beside it (made exclusively, never through a link), noted by a run's journal before it takes the
// name, and renamed into place; a failure leaves no part of it and the old file as it was.
bool WriteWhole(const std::string& target, const Analysed& a, std::string& why) {
  vek::ScratchFileStream out(target);
  WriteOut(a.model, a.results, [&](std::string_view piece) { out.Append(piece); });
  why = out.Commit();
  return why.empty();
}

}  // namespace

bool ReadInput(const std::string& path, std::string& bytes) {
  // Opened in the folder a run holds (a folder is no input).
  const int fd = vek::OpenToRead(path);
  if (fd < 0) return false;
  struct stat st {};
  std::FILE* f = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
  if (!f) {
    ::close(fd);
    return false;
  }
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    bytes.resize(got);
    // A file that grew since its size was asked is read to its end.
    char buf[65536];
    for (std::size_t more; got == static_cast<std::size_t>(size) &&
                           (more = std::fread(buf, 1, sizeof buf, f)) > 0;)
      bytes.append(buf, more);
    ok = !std::ferror(f);
  }
  std::fclose(f);
  return ok;
}

SolveOutcome SolveText(std::string_view s2k) {
  SolveOutcome r;
  try {
    std::optional<Analysed> a = ReadAndAnalyze(s2k, r.log);
    if (a) {
      r.out = FormatOut(a->model, a->results);
      r.ok = true;
    }
  } catch (const std::bad_alloc&) {
    r.out.clear();
    r.ok = false;
    r.log.push_back("ERROR: out of memory");
  }
  return r;
}

bool AnalyzeFile(const char* path) {
  if (!path) return false;
  const std::string input(path);
  if (!EndsWithS2k(input)) return false;
  const std::string base = input.substr(0, input.size() - 4);
  const std::string outPath = vek::CompanionOfBase(base, ".OUT");
  const std::string tmpPath = vek::CompanionOfBase(base, ".$OG");
  const std::string logPath = vek::CompanionOfBase(base, ".LOG");

  // (1) The log is created anew: made under another name and renamed over the old one (a
  // co-worker's earlier log may be replaced but not written), known to a run's journal before it
  // takes its name. A log that cannot be written fails the call, as any file of it does.
  const int logFd = vek::CreateFileAnew(logPath);
  int logError = logFd >= 0 ? 0 : errno;
  std::FILE* logFile = logFd >= 0 ? ::fdopen(logFd, "wb") : nullptr;
  if (logFd >= 0 && !logFile) {
    logError = errno;
    ::close(logFd);
  }
  std::vector<std::string> log = {kBanner, "INPUT: " + input};
  // The failures of a file (not of the model): the host hears of them with the system's reason,
  // as of a file any step cannot write.
  std::vector<std::string> fileErrors;
  bool ok = false;
  try {
    std::string why;
    // (2) No stale output may survive the call.
    if (!RemoveStale(outPath, why) || !RemoveStale(tmpPath, why)) {
      log.push_back("ERROR: " + why);
      fileErrors.push_back(why);
    } else {
      // (3)-(4) Read, check and analyse.
      std::string bytes;
      if (!ReadInput(input, bytes)) {
        log.push_back("ERROR: cannot read the input file " + input);
        fileErrors.push_back("cannot read the input file " + input);
      } else {
        const std::optional<Analysed> a = ReadAndAnalyze(bytes, log);
        bytes.clear();
        bytes.shrink_to_fit();
        // (5) The output appears whole or not at all.
        if (a) {
          ok = WriteWhole(outPath, *a, why);
          if (!ok) {
            log.push_back("ERROR: " + why);
            fileErrors.push_back(why);
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    log.push_back("ERROR: out of memory");
  } catch (const std::exception& e) {
    ok = false;
    log.push_back(std::string("ERROR: ") + e.what());
  }
  log.push_back(ok ? "RESULT: success" : "RESULT: failure");
  if (logFile) {
    for (const std::string& line : log) {
      // (A full disk as the tests make one: VEK_NO_SPACE_FOR.)
      if (logError == 0 && vek::NoSpaceFor(logPath)) logError = ENOSPC;
      if ((std::fwrite(line.data(), 1, line.size(), logFile) != line.size() ||
           std::fwrite("\r\n", 1, 2, logFile) != 2) &&
          logError == 0)
        logError = errno;
    }
    if (std::fflush(logFile) != 0 && logError == 0) logError = errno;
    if (std::fclose(logFile) != 0 && logError == 0) logError = errno;
  }
  // A log that cannot be written (a full disk, a folder that takes no file) fails the call, and
  // the output goes with it (a failed call leaves none); its errors still reach the host through
  // its diagnostic lines, which a run shows in its log and names the file by.
  if (logError != 0) {
    ok = false;
    vek::RemoveFile(outPath);
    vek::LogDiagnostic("the frame solver cannot write its log " + logPath + ": " +
                       std::strerror(logError));
    for (const std::string& line : log)
      if (line.rfind("ERROR", 0) == 0) vek::LogDiagnostic(line);
  } else {
    for (const std::string& why : fileErrors) vek::LogDiagnostic("the frame solver: " + why);
  }
  return ok;
}

}  // namespace sapsolver
