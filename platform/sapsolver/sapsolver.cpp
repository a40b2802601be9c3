#include "platform/sapsolver/sapsolver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/companion.h"
#include "common/textfile.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapoutput.h"
#include "platform/sapsolver/sapreader.h"

namespace sapsolver {
namespace {

constexpr const char* kBanner = "dllSapUtility   LINEAR STATIC ANALYSIS OF FRAMES";

bool EndsWithS2k(const std::string& p) {
  if (p.size() < 4) return false;
  std::string ext = p.substr(p.size() - 4);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext == ".S2K";
}

// Removes a file; a file that does not exist is no fault.
bool RemoveStale(const std::string& path, std::string& why) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  why = "cannot remove the stale file " + path + ": " + std::strerror(errno);
  return false;
}

// Writes the whole text to `tmp`, closes it with its checks and renames it to `target`.
bool WriteWhole(const std::string& tmp, const std::string& target, const std::string& text,
                std::string& why) {
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    why = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (!ok) why = "cannot write " + tmp + ": " + std::strerror(errno);
  if (std::fflush(f) != 0 && ok) {
    ok = false;
    why = "cannot write " + tmp + ": " + std::strerror(errno);
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = "cannot close " + tmp + ": " + std::strerror(errno);
  }
  if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    why = "cannot rename " + tmp + " to " + target + ": " + std::strerror(errno);
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

SolveOutcome SolveText(std::string_view s2k) {
  SolveOutcome r;
  try {
    const Model model = ReadS2k(s2k);
    r.log.push_back("UNITS: LENGTH=" + model.lengthUnit + " FORCE=" + model.forceUnit);
    std::string dofs = "ACTIVE DEGREES OF FREEDOM:";
    for (std::size_t d = 0; d < 6; ++d)
      if (model.active[d]) dofs += std::string(" ") + kDofNames[d];
    r.log.push_back(dofs);
    const Results results = Analyze(model);
    for (std::string& line : SummaryLines(model, results)) r.log.push_back(std::move(line));
    r.out = FormatOut(model, results);
    r.ok = true;
  } catch (const InputError& e) {
    r.log.push_back(e.Line() > 0 ? "ERROR line " + std::to_string(e.Line()) + ": " + e.what()
                                 : std::string("ERROR: ") + e.what());
  } catch (const AnalysisError& e) {
    r.log.push_back(std::string("ERROR: ") + e.what());
  } catch (const std::bad_alloc&) {
    r.log.push_back("ERROR: out of memory");
  } catch (const std::exception& e) {
    r.log.push_back(std::string("ERROR: ") + e.what());
  }
  if (!r.ok) r.out.clear();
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

  // (1) The log is created anew; a log that cannot be written changes nothing else.
  std::FILE* logFile = std::fopen(logPath.c_str(), "wb");
  std::vector<std::string> log = {kBanner, "INPUT: " + input};
  bool ok = false;
  try {
    std::string why;
    // (2) No stale output may survive the call.
    if (!RemoveStale(outPath, why) || !RemoveStale(tmpPath, why)) {
      log.push_back("ERROR: " + why);
    } else {
      // (3)-(4) Read, check and analyse.
      std::string bytes;
      if (!vek::ReadFileBytes(input, bytes)) {
        log.push_back("ERROR: cannot read the input file " + input);
      } else {
        SolveOutcome r = SolveText(bytes);
        bytes.clear();
        bytes.shrink_to_fit();
        for (std::string& line : r.log) log.push_back(std::move(line));
        // (5) The output appears whole or not at all.
        if (r.ok) {
          ok = WriteWhole(tmpPath, outPath, r.out, why);
          if (!ok) log.push_back("ERROR: " + why);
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
  if (!ok) ::unlink(tmpPath.c_str());
  log.push_back(ok ? "RESULT: success" : "RESULT: failure");
  if (logFile) {
    for (const std::string& line : log) {
      std::fwrite(line.data(), 1, line.size(), logFile);
      std::fwrite("\r\n", 1, 2, logFile);
    }
    std::fclose(logFile);
  }
  return ok;
}

}  // namespace sapsolver
