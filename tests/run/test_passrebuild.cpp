// The rebuild of a later pass's input from the sections of a ".td": the example portal frame
// prepared once, then rebuilt from a fixture holding welded rafters with a haunch, a welded
// column tapering from 300 to 520 mm and a rolled column.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/buildmodel.h"
#include "run/passprep.h"
#include "run/passrebuild.h"
#include "tests/support/bytes.h"
#include "tests/support/runlog.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

using namespace testsupport;

class Rebuild : public testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirOverride(VEK_BIN_DIR);
    LoadLanguageTable(kTableEnglish);
    root_ = scratch_.Path();
    fs::create_directories(root_ / "model");
    fs::create_directories(root_ / "elsewhere");
    path_ = (root_ / "model" / "portal-24m.vef").string();
    fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / "portal-24m.vef", path_);
    ASSERT_TRUE(OpenModelFile(path_));
    // The fixture's rafters have a haunch: free in depth (the example fixes them at 500 mm, which
    // an element of fixed depth is analysed at).
    for (TTKeThep& d : Model().DesignDefs)
      if (d.Name == "KEO1") d.FIXH = 0;
    std::unique_ptr<TTructure> first;
    BuildAnalysisModel(Model(), first);
    PrepareAnalysisFiles(*first, path_);
    s2k_ = Companion(path_, ".s2k");
    td_ = Companion(path_, ".td");
    PutTd(ReadBytes(FixtureFile("run/portal-24m.td")), true);
    cwd_ = std::make_unique<CurrentFolder>(root_ / "elsewhere");
  }
  void TearDown() override {
    cwd_.reset();
    SetProgramDirOverride("");
  }
  // Writes the ".td", newer than ".S2K" (as the library writes it after reading the pass's
  // input) or older (left by an earlier pass).
  void PutTd(const std::string& bytes, bool newer) {
    WriteBytes(td_, bytes);
    const auto t = fs::last_write_time(s2k_);
    fs::last_write_time(td_, newer ? t + std::chrono::seconds(2) : t - std::chrono::seconds(2));
  }
  // The failed rebuild leaves the bars and the input files as they were.
  void ExpectFailureChangesNothing(const std::string& logPart) {
    const std::vector<TGraphLine> bars = Model().Bars;
    const std::string s2k = ReadBytes(s2k_);
    RecordingRunLog log;
    RecordingMessageSink messages;
    std::unique_ptr<TTructure> t;
    BuildAnalysisModel(Model(), t);
    EXPECT_THROW(RebuildAfterDesign(Model(), *t, path_), RebuildError);
    EXPECT_TRUE(log.HasPart(logPart)) << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_EQ(Model().Bars, bars);
    EXPECT_EQ(ReadBytes(s2k_), s2k);
    EXPECT_FALSE(fs::exists(Companion(path_, ".khu")));
  }
  ScratchDir scratch_;
  std::unique_ptr<CurrentFolder> cwd_;
  fs::path root_;
  std::string path_, s2k_, td_;
};

TEST_F(Rebuild, SectionsOfTheTdReachTheNewSolverInputAndTheBars) {
  const TGraphLine rolledBefore = Model().Bars[3];
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  RebuildAfterDesign(Model(), *t, path_);

  ASSERT_EQ(t->Members.size(), 4u);
  constexpr double kTol = 1e-9;
  // Column of bar 1: straight taper 0.3 -> 0.52 m over 22 elements; plates the largest given.
  const TTotalFrame& c1 = t->Members[0];
  for (std::size_t i = 0; i < 22; ++i) {
    EXPECT_NEAR(static_cast<double>(c1.ChainElements[i].StartSection.Depth), 0.3 + 0.01 * static_cast<double>(i), kTol);
    EXPECT_NEAR(static_cast<double>(c1.ChainElements[i].EndSection.Depth), 0.31 + 0.01 * static_cast<double>(i), kTol);
    EXPECT_NEAR(static_cast<double>(c1.ChainElements[i].EndSection.FlangeWidth), 0.22, kTol);
    EXPECT_NEAR(static_cast<double>(c1.ChainElements[i].EndSection.FlangeThickness), 0.012, kTol);
  }
  // Rafter of bar 2: haunch from 0.7 m at the eave to 0.38 m at 8/22 of its length, then level.
  const TTotalFrame& r2 = t->Members[1];
  for (std::size_t i = 0; i < 22; ++i) {
    const double s = i <= 8 ? 0.7 - 0.04 * static_cast<double>(i) : 0.38;
    const double e = i <= 7 ? 0.66 - 0.04 * static_cast<double>(i) : 0.38;
    EXPECT_NEAR(static_cast<double>(r2.ChainElements[i].StartSection.Depth), s, kTol) << i;
    EXPECT_NEAR(static_cast<double>(r2.ChainElements[i].EndSection.Depth), e, kTol) << i;
  }
  // Rafter of bar 3, from the ridge: level 0.38 m, then up to 0.7 m over its last 8 elements.
  const TTotalFrame& r3 = t->Members[2];
  EXPECT_NEAR(static_cast<double>(r3.ChainElements[13].EndSection.Depth), 0.38, kTol);
  EXPECT_NEAR(static_cast<double>(r3.ChainElements[21].EndSection.Depth), 0.7, kTol);
  // The rolled column has no sizes in the ".td": it keeps the sections of the first preparation.
  const TTotalFrame& c4 = t->Members[3];
  for (const TFrame& e : c4.ChainElements) {
    EXPECT_NEAR(static_cast<double>(e.StartSection.Depth), 0.2, kTol);
    EXPECT_NEAR(static_cast<double>(e.EndSection.WebThickness), 0.006, kTol);
  }
  // The choice flags are cleared once the files are written.
  for (const TTotalFrame& m : t->Members)
    EXPECT_EQ(m.GeomFlagA1 | m.GeomFlagA2 | m.GeomFlagB1 | m.GeomFlagB2, 0);

  const std::string s2k = ReadBytes(s2k_);
  for (const char* section : {"SH=I T=0.3,0.22,0.012,0.008,", "SH=I T=0.52,0.22,0.012,0.008,",
                              "SH=I T=0.7,0.25,0.01,0.006,", "SH=I T=0.38,0.25,0.01,0.006,",
                              "SH=I T=0.2,0.2,0.006,0.006,"})
    EXPECT_NE(s2k.find(section), std::string::npos) << section;

  // Drawing data: two segments per haunched rafter, one per column.
  EXPECT_EQ(ReadBytes(Companion(path_, ".khu")).substr(0, 31), "TEP TIN SO LIEU VE KHUNG\r\n4 2\r\n");
  // The trace beside the model, never in the current folder.
  EXPECT_TRUE(fs::exists(root_ / "model" / kAfterTxt));
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / kAfterTxt));
  const std::string trace = ReadBytes((root_ / "model" / kAfterTxt).string());
  EXPECT_EQ(trace.substr(0, 17), "   2    0.7    0.");
  EXPECT_NE(trace.find("\r\n" + std::string(41, '+') + "\r\n   1    0.3    0.31\r\n"), std::string::npos);

  // The bars keep the designed geometry: the column from 0.3 at its foot to 0.52 at 7.5 m, the
  // rafter with its break point.
  const TGraphLine& bar1 = Model().Bars[0];
  ASSERT_EQ(bar1.SectionEnds.size(), 2u);
  EXPECT_NEAR(static_cast<double>(bar1.SectionEnds[0].Across), 0.3, kTol);
  EXPECT_NEAR(static_cast<double>(bar1.SectionEnds[1].Along), 7.5, kTol);
  EXPECT_NEAR(static_cast<double>(bar1.SectionEnds[1].Across), 0.52, kTol);
  EXPECT_EQ(bar1.SectionPoints.size(), 23u);
  EXPECT_EQ(bar1.SectionPointFlags, std::vector<std::uint8_t>(23, 0));
  const TGraphLine& bar2 = Model().Bars[1];
  ASSERT_EQ(bar2.SectionEnds.size(), 3u);
  EXPECT_NEAR(static_cast<double>(bar2.SectionEnds[0].Across), 0.7, kTol);
  EXPECT_NEAR(static_cast<double>(bar2.SectionEnds[1].Across), 0.38, kTol);
  // Node coordinates are held in single precision.
  EXPECT_NEAR(static_cast<double>(bar2.SectionEnds[1].Along), std::hypot(12.0, 1.2) * 8 / 22, 1e-6);
  EXPECT_EQ(bar2.SectionEnds[2].Along, 1);
  // The rolled column's bar keeps what it had.
  EXPECT_EQ(Model().Bars[3].SectionEnds, rolledBefore.SectionEnds);
  EXPECT_EQ(Model().Bars[3].SectionPoints, rolledBefore.SectionPoints);
}

// The one pass of a check problem is over: its solver and design input stay as it analysed them.
TEST_F(Rebuild, AfterACheckPassTheDrawingDataHaveOneSegmentPerBar) {
  const std::string s2k = ReadBytes(s2k_);
  const std::string tat = ReadBytes(Companion(path_, ".tat"));
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  RebuildAfterCheck(Model(), *t, path_);
  const std::string khu = ReadBytes(Companion(path_, ".khu"));
  EXPECT_EQ(khu.substr(0, 31), "TEP TIN SO LIEU VE KHUNG\r\n2 2\r\n");
  EXPECT_NE(khu.find("\r\nCOT 1 1\r\n"), std::string::npos) << khu;
  EXPECT_EQ(ReadBytes(s2k_), s2k);
  EXPECT_EQ(ReadBytes(Companion(path_, ".tat")), tat);
}

TEST_F(Rebuild, BrokenTdFailsWithoutChangingAnything) {
  const std::string good = ReadBytes(td_);
  // A welded column element without its sizes: the column cannot be re-derived.
  std::string broken = good;
  const auto at = broken.find("  15    ");
  ASSERT_NE(at, std::string::npos);
  broken.erase(at, broken.find("\r\n", broken.find("\r\n", at) + 2) + 2 - at);
  broken.replace(broken.find("COT_TO_HOP   22"), 15, "COT_TO_HOP   21");
  PutTd(broken, true);
  ExpectFailureChangesNothing("Không xác định được tiết diện mới");
  // A size that is no number.
  std::string bad = good;
  bad.replace(bad.find(" 700 "), 5, " 7x0 ");
  PutTd(bad, true);
  ExpectFailureChangesNothing("Không đọc được tệp kết quả tiết diện");
  // No ".td" at all.
  fs::remove(td_);
  ExpectFailureChangesNothing("Không tìm thấy tệp kết quả tiết diện");
}

// A pass that asks for no new sections leaves ".td" as it was, older than the solver input that
// the rebuild from it wrote: the next pass rebuilds from it all the same, to the same input.
TEST_F(Rebuild, TdOlderThanTheSolverInputStillGivesTheSections) {
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  RebuildAfterDesign(Model(), *t, path_);
  const std::string s2k = ReadBytes(s2k_);
  PutTd(ReadBytes(td_), false);
  BuildAnalysisModel(Model(), t);
  RebuildAfterDesign(Model(), *t, path_);
  EXPECT_EQ(ReadBytes(s2k_), s2k);
}

// The run stamps the ".td" it keeps with what identifies its model. A stamped file reads as the
// same sections as it did unstamped (a reader that knows no stamp passes over its block as over
// rolled sections); it is its model's own, not another model's, and no longer its own once cut
// at the end of a block. A file written before files were stamped is neither.
TEST_F(Rebuild, TheStampTiesTheSectionResultsToTheirModel) {
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  const std::string stamp = SectionResultsStamp(*t);
  EXPECT_EQ(SectionResultsOwnerOf(td_, stamp), SectionResultsOwner::Unstamped);
  TTructure plain;
  plain.LengthUnit = t->LengthUnit;
  ReadSectionDesignResults(plain, td_);

  ASSERT_EQ(StampSectionResults(td_, stamp), "");
  const std::string stamped = ReadBytes(td_);
  ASSERT_EQ(StampSectionResults(td_, stamp), "");  // stamped once
  EXPECT_EQ(ReadBytes(td_), stamped);
  EXPECT_EQ(stamped.find("KET QUA THIET KE TIET DIEN\r\nMO_HINH_DINH_HINH   1\r\n" + stamp + " "),
            0u);
  EXPECT_EQ(SectionResultsOwnerOf(td_, stamp), SectionResultsOwner::Own);
  TTructure read;
  read.LengthUnit = t->LengthUnit;
  ReadSectionDesignResults(read, td_);
  EXPECT_EQ(read.DesignedSections, plain.DesignedSections);

  // Another model: a joint moved, or one bar more.
  t->Joints[1].Coords[0] += 1;
  EXPECT_EQ(SectionResultsOwnerOf(td_, SectionResultsStamp(*t)), SectionResultsOwner::Foreign);
  t->Joints[1].Coords[0] -= 1;
  t->Frames.push_back(t->Frames.front());
  EXPECT_EQ(SectionResultsOwnerOf(td_, SectionResultsStamp(*t)), SectionResultsOwner::Foreign);
  t->Frames.pop_back();
  EXPECT_EQ(SectionResultsOwnerOf(td_, SectionResultsStamp(*t)), SectionResultsOwner::Own);
  // Cut after the line that ends its second-last block.
  const std::size_t lastBlock = stamped.find("COT_");
  ASSERT_NE(lastBlock, std::string::npos);
  WriteBytes(td_, stamped.substr(0, lastBlock));
  EXPECT_EQ(SectionResultsOwnerOf(td_, stamp), SectionResultsOwner::Foreign);
}

TEST(SectionResultsFile, LinesCountsAndUnits) {
  EXPECT_EQ(CountFields("  12    450    200      8     10"), 4);
  EXPECT_EQ(CountFields("       450    200      8     10  "), 3);
  EXPECT_EQ(CountFields("12    I30"), 1);
  EXPECT_EQ(CountFields(""), 0);
  ScratchDir dir;
  const std::string file = dir.File("frame.td");
  WriteBytes(file,
             "KET QUA THIET KE TIET DIEN\r\nDAM_DINH_HINH   1\r\n9    I30\r\n"
             "DAM_TO_HOP   1\r\n  12    450    200      8     10\r\n        400    180      6     12\n");
  TTructure t;
  t.LengthUnit = 1;  // centimetres: 450 mm is 45
  ReadSectionDesignResults(t, file);
  fs::remove(file);
  ASSERT_EQ(t.DesignedSections.size(), 2u);
  EXPECT_EQ(t.DesignedSections[0].Element, 12);
  const TFrameSec& s = t.DesignedSections[1];
  EXPECT_EQ(s.Element, 12);
  EXPECT_EQ(s.Tag, "TH");
  EXPECT_DOUBLE_EQ(static_cast<double>(s.Depth), 40);
  EXPECT_DOUBLE_EQ(static_cast<double>(s.FlangeWidth), 18);
  EXPECT_DOUBLE_EQ(static_cast<double>(s.WebThickness), 0.6);
  EXPECT_DOUBLE_EQ(static_cast<double>(s.FlangeThickness), 1.2);
  EXPECT_DOUBLE_EQ(static_cast<double>(t.DesignedSections[0].Depth), 45);
  EXPECT_THROW(ReadSectionDesignResults(t, file), RebuildError);
}

// A ".td" that is empty, cut short (inside a line, or after one so that a block has fewer members
// than its header counts) or has CR-only line ends, a size of 0 and element 0 are refused with
// their line, never read as fewer sections.
TEST(SectionResultsFile, DamagedFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* fixture;
    std::string fault;  // the message without the file's path
  } cases[] = {
      {"td-empty.td", ": the file is empty"},
      {"td-cut-short.td", "line 202 of : the file is cut short: its last line has no line end"},
      {"td-cut-at-a-line.td",
       "line 158 of : COT_TO_HOP gives 22 members, 21 follow (the file is cut short)"},
      {"td-cr-only.td", "line 1 of : a carriage return ends the line without a line feed"},
      {"td-depth-zero.td", "line 3 of : \"0\" is no size above 0"},
      {"td-element-zero.td", "line 3 of : \"0\" is no element number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string path = FixtureFile(std::string("run/") + c.fixture);
    TTructure t;
    t.LengthUnit = 2;
    try {
      ReadSectionDesignResults(t, path);
      ADD_FAILURE() << "read";
    } catch (const RebuildError& e) {
      std::string message = e.what();
      const auto at = message.find(path);
      ASSERT_NE(at, std::string::npos) << message;
      EXPECT_EQ(message.erase(at, path.size()), c.fault);
    }
    EXPECT_TRUE(t.DesignedSections.empty());
  }
  TTructure t;
  t.LengthUnit = 2;
  ReadSectionDesignResults(t, FixtureFile("run/portal-24m.td"));
  EXPECT_EQ(t.DesignedSections.size(), 44u * 3 + 22u * 2);
}

}  // namespace
}  // namespace vek
