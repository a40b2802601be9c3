// Golden-file checks: bytes written by the system against a file checked by hand once.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/bytes.h"

namespace vek::testsupport {

// Expects `actual` to be the bytes of the golden file. When they differ, the failure names the
// first line that differs and keeps the actual bytes in a fresh folder under the temporary folder
// (named in the message) to compare by hand.
inline void ExpectMatchesGolden(const std::string& actual, const std::string& goldenPath) {
  const std::string golden = ReadBytes(goldenPath);
  if (actual == golden) return;
  const auto a = Lines(actual), g = Lines(golden);
  std::size_t line = 0;
  while (line < a.size() && line < g.size() && a[line] == g[line]) ++line;
  std::string kept = "(not kept)";
  std::string pattern = (std::filesystem::temp_directory_path() / "vek-actual-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) {
    kept = (std::filesystem::path(pattern) / std::filesystem::path(goldenPath).filename()).string();
    if (!WriteBytes(kept, actual)) kept = "(not kept: cannot write " + kept + ")";
  }
  ADD_FAILURE() << "the bytes differ from the golden file " << goldenPath << " (" << actual.size()
                << " bytes against " << golden.size() << ") from line " << line + 1
                << "\n  golden: " << (line < g.size() ? g[line] : "(end of file)")
                << "\n  actual: " << (line < a.size() ? a[line] : "(end of file)")
                << "\nThe actual bytes are in " << kept;
}

}  // namespace vek::testsupport
