// Which joint and drawing files of an earlier run a run leaves, by its options and what its
// analysis found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/globalmodel.h"
#include "run/olderdesign.h"

namespace vek {
namespace {

TEST(OlderDesign, FilesARunDoesNotMakeAgainGoOnlyWithANewDesign) {
  struct Case {
    const char* what;
    std::uint8_t combine, scratch, design, connections, drawings, accepted;
    std::vector<std::string> older;
  };
  const std::vector<std::string> all = {".con", ".lke", ".dxf", ".dwg"};
  const Case cases[] = {
      {"analysed, joints and drawing made", 1, 0, 1, 1, 1, 1, {".dwg"}},
      {"analysed, neither asked for", 1, 0, 1, 0, 0, 1, all},
      {"analysed, no drawing", 1, 0, 1, 1, 0, 1, {".lke", ".dxf", ".dwg"}},
      {"analysed, no joints", 1, 0, 1, 0, 1, 1, {".con", ".dwg"}},
      {"analysed, not accepted", 1, 0, 1, 1, 1, 0, all},
      {"a check analysed, not accepted", 1, 1, 0, 1, 1, 0, all},
      // Connections or drawings only, on the earlier analysis: nothing designed anew.
      {"connections only", 0, 0, 1, 1, 0, 1, {}},
      {"drawing only", 0, 0, 1, 0, 1, 1, {}},
      {"a check's connections only (always from scratch)", 0, 1, 0, 1, 0, 1, {}},
      // A design from scratch has removed its earlier results: its analysis is gone.
      {"connections only from scratch", 0, 1, 1, 1, 0, 0, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TModel m;
    m.RunCombine = c.combine;
    m.RunFromScratch = c.scratch;
    m.IsDesignProblem = c.design;
    m.RunConnections = c.connections;
    m.RunDrawings = c.drawings;
    m.AnalysisPassed = c.accepted;
    EXPECT_EQ(OlderDesignFileExtensions(m), c.older);
  }
}

}  // namespace
}  // namespace vek
