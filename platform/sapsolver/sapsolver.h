// One analysis call: ".S2K" in, ".OUT" and ".LOG" out.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sapsolver {

// What the analysis of one input text gives: the ".OUT" text on success, and the log lines
// (units, counts, notes, checks; on failure the error line "ERROR line <n>: ..." last).
struct SolveOutcome {
  bool ok = false;
  std::string out;
  std::vector<std::string> log;
};

// The whole input file in one read (its size asked first); false when it cannot be read. A
// folder is no input.
bool ReadInput(const std::string& path, std::string& bytes);

// Reads, checks, analyses and formats an input text, without touching any file.
SolveOutcome SolveText(std::string_view s2k);

// The whole call on files: `path` must end in ".S2K" (any letter case). Creates the ".LOG" anew,
// removes a stale ".OUT" and ".$OG", analyses and writes the ".OUT" whole through the program's
// writer (common/platform/scratchfiles.h: a temporary file beside it, renamed into place).
// True only when the whole ".OUT" was written. Throws nothing but out-of-memory.
bool AnalyzeFile(const char* path);

}  // namespace sapsolver
