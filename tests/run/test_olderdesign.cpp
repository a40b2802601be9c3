// Which joint and drawing files of an earlier run a run leaves, by its options and what its
// analysis found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/texts.h"
#include "model/globalmodel.h"
#include "run/olderdesign.h"
#include "tests/support/bytes.h"
#include "tests/support/runlog.h"
#include "tests/support/scratch.h"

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

// The files go beside the model the removal is given, whatever the program holds; a folder of a
// file's name is the user's and stays.
TEST(OlderDesign, FilesGoBesideTheModelTheyAreOf) {
  namespace fs = std::filesystem;
  LoadLanguageTable(kTableVietnamese);
  testsupport::ScratchDir dir;
  Model() = TModel{};
  TModel m;
  m.DataFileName = (dir.Path() / "frame.vef").string();
  m.RunCombine = m.IsDesignProblem = m.RunConnections = m.AnalysisPassed = 1;
  m.RunDrawings = 0;  // the joints are made again, the drawing is not
  for (const char* ext : {".con", ".lke", ".dxf"})
    ASSERT_TRUE(testsupport::WriteBytes(Companion(m.DataFileName, ext), "older"));
  fs::create_directory(Companion(m.DataFileName, ".dwg"));
  testsupport::RecordingRunLog log;
  RemoveOlderDesignFiles(m);
  EXPECT_TRUE(fs::exists(Companion(m.DataFileName, ".con")));
  EXPECT_FALSE(fs::exists(Companion(m.DataFileName, ".lke")));
  EXPECT_FALSE(fs::exists(Companion(m.DataFileName, ".dxf")));
  EXPECT_TRUE(fs::is_directory(Companion(m.DataFileName, ".dwg")));
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{FormatText(kTextOlderDesignRemoved, {"frame.lke, frame.dxf"})});
}

}  // namespace
}  // namespace vek
