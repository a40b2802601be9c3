#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/dxfreader.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/printout.h"
#include "common/ui/symbols.h"
#include "common/vekini.h"
#include "tests/support/bytes.h"
#include "tests/support/dxfaudit.h"
#include "tests/support/examplemodels.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/golden.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"
#include "view/graph3d.h"
#include "view/viewoutput.h"
#include "viewtesting.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;

class ViewOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { Program().ActiveView = 1; }

  // An 800 x 500 view of the XZ plane fitted to the model.
  std::unique_ptr<TGraph3D> PlaneView() {
    auto g = ViewControl(800, 500);
    g->SetTheta(90);
    g->SetPhi(0);
    g->ZoomToFit(20);
    return g;
  }
  static void ExpectViewUnchanged(const TGraph3D& g, float zoomX, float zoomY, ScreenPoint origin) {
    EXPECT_EQ(g.ZoomX(), zoomX);
    EXPECT_EQ(g.ZoomY(), zoomY);
    EXPECT_EQ(g.ScreenOrigin(), origin);
    EXPECT_EQ(Program().OutputTarget, kTargetScreen);
  }
  // An output cut short part way (as on a full disk) over the old file `name`: output() gives its
  // reason, and the folder holds the old file only, as it was.
  void ExpectCutShortKeepsTheOldFile(const std::string& name,
                                     const std::function<std::string()>& output) {
    const std::string old = ReadBytes(dir.File(name));
    std::string error;
    {
      const testsupport::FileSizeLimit limit(256);
      ASSERT_TRUE(limit.Set());
      error = output();
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadBytes(dir.File(name)), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
  }
  // The page size of a PDF (points) from its MediaBox.
  static std::pair<double, double> PdfPageSize(const std::string& bytes) {
    const std::size_t at = bytes.find("/MediaBox");
    if (at == std::string::npos) return {0, 0};
    const std::size_t open = bytes.find('[', at);
    if (open == std::string::npos) return {0, 0};
    std::istringstream in(bytes.substr(open + 1, 80));
    double x0 = -1, y0 = -1, w = 0, h = 0;
    if (!(in >> x0 >> y0 >> w >> h) || x0 != 0 || y0 != 0) return {0, 0};
    return {w, h};
  }

  ScratchDir dir;
};

// The corner of a result view names the quantity, the case (or the envelope) and the unit.
TEST_F(ViewOutputTest, ResultCaptionNamesQuantityCaseAndUnit) {
  LoadLanguageTable(kTableEnglish);
  TModel& m = Model();
  TProgramState& p = Program();
  m.LoadCaseCount = 2;
  m.LoadCases[1].Name = "TINHTAI";
  m.LoadCases[2].Name = "HOATTAI1";
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 100;
  m.CurrentLoadCase = 1;
  m.Display.ShowLoadDiagram = 0;
  EXPECT_EQ(ResultViewCaption(), "");  // the structure alone
  p.ShowForceDiagram = 1;
  p.DiagramKind = 2;
  EXPECT_EQ(ResultViewCaption(), "M3 Bending Moment Force Diagram - Load case 1: TINHTAI (kN.cm)");
  // The envelope of the combinations is named the envelope of its quantity, with no case.
  m.CurrentLoadCase = 3;
  const struct {
    std::uint8_t kind;
    const char* english;
    const char* vietnamese;
  } envelopes[] = {{1, "Q2 Shear Force Envelope (kN)", "Biểu đồ bao lực cắt Q2 (kN)"},
                   {2, "M3 Bending Moment Envelope (kN.cm)", "Biểu đồ bao mô men uốn M3 (kN.cm)"},
                   {3, "Axial Force Envelope (kN)", "Biểu đồ bao lực dọc P (kN)"}};
  for (const auto& e : envelopes) {
    p.DiagramKind = e.kind;
    EXPECT_EQ(ResultViewCaption(), e.english);
    LoadLanguageTable(kTableVietnamese);
    EXPECT_EQ(ResultViewCaption(), e.vietnamese);
    LoadLanguageTable(kTableEnglish);
  }
  for (int id = 3307; id <= 3312; ++id) {
    EXPECT_NE(GetText(id).find("Envelope"), std::string::npos) << id;
    EXPECT_EQ(GetText(id).find("Load case"), std::string::npos) << id;
  }
  p.ShowForceDiagram = 0;
  m.CurrentLoadCase = 2;
  m.ForceUnitFactor = 1;
  m.LengthUnitFactor = 1;
  p.ShowReactions = 1;
  EXPECT_EQ(ResultViewCaption(), "Support Reaction Diagram - Load case 2: HOATTAI1 (T, T.m)");
  p.ShowReactions = 0;
  p.ShowDisplacedShape = 1;
  EXPECT_EQ(ResultViewCaption(), "Joint Displacement Diagram - Load case 2: HOATTAI1 (cm)");
  // The design results name what their labels are and their unit, whatever the model's units.
  p.ShowDisplacedShape = 0;
  p.ShowDesignResults = 1;
  m.ForceUnitFactor = 10;
  EXPECT_EQ(ResultViewCaption(), "Largest normal stress - shear stress of each member (kG/cm2)");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ResultViewCaption(), "Ứng suất pháp - ứng suất tiếp lớn nhất của cấu kiện (kG/cm2)");
  LoadLanguageTable(kTableEnglish);
}

// The corner of a load view names the case and the units of its loads, in either language; a
// view without loads or without a case to show names nothing.
TEST_F(ViewOutputTest, LoadCaptionNamesCaseAndUnit) {
  TModel& m = Model();
  m.LoadCaseCount = 2;
  m.LoadCases[1].Name = "TINHTAI";
  m.LoadCases[2].Name = "HOATTAI1";
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 1;
  m.CurrentLoadCase = 2;
  m.Display.ShowLoadDiagram = 1;
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ResultViewCaption(), "Load Diagram - Load case 2: HOATTAI1 (kN, kN/m)");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ResultViewCaption(), "Sơ đồ tải trọng trường hợp tải 2: HOATTAI1 (kN, kN/m)");
  m.Display.ShowBarLoads = 0;
  EXPECT_EQ(ResultViewCaption(), "Sơ đồ tải trọng trường hợp tải 2: HOATTAI1 (kN, kN/m)");
  m.Display.ShowNodeLoads = 0;
  EXPECT_EQ(ResultViewCaption(), "");  // no loads drawn
  m.Display.ShowBarLoads = 1;
  m.CurrentLoadCase = 0;  // no case chosen, as after leaving the results
  EXPECT_EQ(ResultViewCaption(), "");
  m.CurrentLoadCase = 3;  // beyond the cases
  EXPECT_EQ(ResultViewCaption(), "");
  // A force diagram over the loads names the diagram.
  m.CurrentLoadCase = 1;
  Program().ShowForceDiagram = 1;
  Program().DiagramKind = 3;
  EXPECT_EQ(ResultViewCaption(), "Biểu đồ lực dọc trường hợp tải 1: TINHTAI (kN)");
}

TEST_F(ViewOutputTest, TitlesFollowWhatTheViewShows) {
  LoadLanguageTable(kTableVietnamese);
  TModel& m = Model();
  TProgramState& p = Program();
  m.LoadCaseCount = 4;
  m.CurrentLoadCase = 3;
  m.Display.ShowLoadDiagram = 0;
  EXPECT_EQ(ViewPrintTitle(), "Sơ đồ kết cấu");
  m.Display.ShowLoadDiagram = 1;
  EXPECT_EQ(ViewPrintTitle(), "Sơ đồ tải trọng trường hợp tải 3");
  // Force diagrams by the picker's components: 1 shear, 2 moment, 3 axial; the envelope of the
  // combinations has no case number.
  m.Display.ShowLoadDiagram = 0;
  p.ShowForceDiagram = 1;
  struct Case {
    int kind, loadCase;
    const char* title;
  };
  for (const Case& c : {Case{1, 3, "Biểu đồ lực cắt Q2 trường hợp tải 3"},
                        Case{2, 3, "Biểu đồ mô men uốn M3 trường hợp tải 3"},
                        Case{3, 3, "Biểu đồ lực dọc trường hợp tải 3"},
                        Case{1, 5, "Biểu đồ bao lực cắt Q2"}, Case{2, 5, "Biểu đồ bao mô men uốn M3"},
                        Case{3, 5, "Biểu đồ bao lực dọc P"}, Case{0, 3, ""}, Case{4, 3, ""}}) {
    p.DiagramKind = static_cast<std::uint8_t>(c.kind);
    m.CurrentLoadCase = c.loadCase;
    EXPECT_EQ(ViewPrintTitle(), c.title) << c.kind << " " << c.loadCase;
  }
  p.ShowForceDiagram = 0;
  m.CurrentLoadCase = 2;
  p.ShowReactions = 1;
  EXPECT_EQ(ViewPrintTitle(), "Sơ đồ phản lực trường hợp tải 2");
  p.ShowReactions = 0;
  p.ShowDisplacedShape = 1;
  EXPECT_EQ(ViewPrintTitle(), "Sơ đồ chuyển vị nút trường hợp tải 2");
  p.ShowDisplacedShape = 0;
  p.ShowDesignResults = 1;
  p.DiagramKind = 2;
  EXPECT_EQ(ViewPrintTitle(), "Sơ đồ diện tích thép cột");
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ViewPrintTitle(), "Column Steel Area");
  p.DiagramKind = 1;
  EXPECT_EQ(ViewPrintTitle(), "Beam Steel Area");
}

TEST_F(ViewOutputTest, PrintZoomOfAnA4PageAt600Dpi) {
  EXPECT_EQ(PrintZoom(4960, 800, 3.0), 18);
  EXPECT_EQ(PrintZoom(7016, 500, 3.0), 42);
  EXPECT_EQ(PrintZoom(799, 800, 3.0), 0);
  // The PDF page of a printout: A4 at 600 dots per inch, no margins.
  PrintJob job;
  job.ToPdf = true;
  job.PdfPath = dir.File("page.pdf");
  QRect page;
  const PrintOutcome out = PrintPages(job, [&](QPainter&, const QRect& r, int) {
    page = r;
    return PageEnd::Last;
  });
  ASSERT_TRUE(out.Ok) << out.Error;
  EXPECT_EQ(page.topLeft(), QPoint(0, 0));
  // A4 in whole points: 595 x 842 points, 4958 x 7016 pixels.
  EXPECT_NEAR(page.width(), 4960, 3);
  EXPECT_NEAR(page.height(), 7016, 3);
  EXPECT_EQ(PrintZoom(page.width(), 800, 3.0), 18);
}

TEST_F(ViewOutputTest, PrintWithoutPrinterWritesAPdfBesideTheModel) {
  LoadLanguageTable(kTableVietnamese);
  RecordingShell shell;
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  Model().DataFileName = dir.File("portal-24m.vef");
  Model().CurrentLoadCase = 3;
  auto g = PlaneView();
  const float zx = g->ZoomX(), zy = g->ZoomY();
  const ScreenPoint origin = g->ScreenOrigin();
  const PrintOutcome out = g->PrintView(true);
  ASSERT_TRUE(out.Ok) << out.Error;
  if (const char* keep = std::getenv("VEK_KEEP_PRINTOUT"))
    WriteBytes(keep, ReadBytes(out.File));
  EXPECT_TRUE(out.WentToPdf);
  EXPECT_EQ(out.File, dir.File("portal-24m.pdf"));
  ASSERT_FALSE(shell.statusTexts.empty());
  EXPECT_EQ(shell.statusTexts.back(), dir.File("portal-24m.pdf"));
  ExpectViewUnchanged(*g, zx, zy, origin);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"portal-24m.pdf"});  // no temporary file left
  // The frame is wider than tall: landscape.
  const auto [w, h] = PdfPageSize(ReadBytes(out.File));
  EXPECT_GT(w, h);
  EXPECT_NEAR(w, 842, 1);

  // A square model prints portrait; an empty one prints its frame and title.
  Model() = TModel{};
  Model().DataFileName = dir.File("square.vef");
  testsupport::AddNode(1, 0, 0, 0);
  testsupport::AddNode(2, 4, 0, 4);
  ASSERT_TRUE(g->PrintView(true).Ok);
  const auto [sw, sh] = PdfPageSize(ReadBytes(dir.File("square.pdf")));
  EXPECT_LT(sw, sh);
  Model().Nodes.clear();
  ASSERT_TRUE(g->PrintView(true).Ok);
  ExpectViewUnchanged(*g, zx, zy, origin);
}

TEST_F(ViewOutputTest, PrintThatCannotWriteKeepsTheOldFile) {
  RecordingShell shell;
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  Model().DataFileName = dir.File("missing/portal.vef");
  auto g = PlaneView();
  const float zx = g->ZoomX(), zy = g->ZoomY();
  const ScreenPoint origin = g->ScreenOrigin();
  const PrintOutcome out = g->PrintView(true);
  EXPECT_FALSE(out.Ok);
  EXPECT_FALSE(out.Error.empty());
  EXPECT_EQ(out.File, dir.File("missing/portal.pdf"));
  EXPECT_TRUE(shell.statusTexts.empty());
  ExpectViewUnchanged(*g, zx, zy, origin);
  // A printout cut short part way leaves the old one as it was.
  Model().DataFileName = dir.File("portal.vef");
  WriteBytes(dir.File("portal.pdf"), "old");
  PrintOutcome cut;
  ExpectCutShortKeepsTheOldFile("portal.pdf", [&] {
    cut = g->PrintView(true);
    return cut.Error;
  });
  EXPECT_FALSE(cut.Ok);
  EXPECT_EQ(cut.File, dir.File("portal.pdf"));
  EXPECT_TRUE(shell.statusTexts.empty());
  ExpectViewUnchanged(*g, zx, zy, origin);
}

TEST_F(ViewOutputTest, ExportNames) {
  struct Case {
    const char* chosen;
    int typeIndex;
    const char* name;
  };
  for (const Case& c : {Case{"/d/frame", 0, "/d/frame.bmp"}, Case{"/d/frame", 1, "/d/frame"},
                        Case{"/d/frame.x", 0, "/d/frame.x"},
                        Case{"/d.v/frame", 0, "/d.v/frame.bmp"}})
    EXPECT_EQ(ExportFileName(c.chosen, c.typeIndex, ".bmp"), c.name) << c.chosen;
}

TEST_F(ViewOutputTest, BitmapIsTheViewAsOnScreen) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  Model().CurrentLoadCase = 3;
  auto g = PlaneView();
  const std::string path = dir.File("view.bmp");
  WriteBytes(path, "old");
  ASSERT_EQ(g->SaveViewBitmap(path), "");
  const QImage saved(QString::fromStdString(path), "BMP");
  ASSERT_EQ(saved.size(), QSize(800, 500));
  g->DrawView(nullptr, 1);
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), g->OffscreenBitmap());
  // A file that cannot be written: the reason, no file.
  EXPECT_NE(g->SaveViewBitmap(dir.File("missing/view.bmp")), "");
  EXPECT_FALSE(fs::exists(dir.File("missing")));
  // One cut short part way: the reason, the old file as it was.
  ExpectCutShortKeepsTheOldFile("view.bmp", [&] { return g->SaveViewBitmap(path); });
}

// The DXF of the example portal frame with the wind of case 3.
class PortalDxfTest : public ViewOutputTest {
 protected:
  void SetUp() override {
    ViewOutputTest::SetUp();
    ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
    Model().CurrentLoadCase = 3;
    Program().ShowLoadValues = 1;
    g = PlaneView();
    zx = g->ZoomX();
    zy = g->ZoomY();
    origin = g->ScreenOrigin();
    file = dir.File("portal-24m.dxf");
    ASSERT_EQ(g->SaveViewDxf(file), "");
    bytes = ReadBytes(file);
  }
  std::unique_ptr<TGraph3D> g;
  float zx = 0, zy = 0;
  ScreenPoint origin;
  std::string file, bytes;
};

TEST_F(PortalDxfTest, GoldenFileAndViewUnchanged) {
  testsupport::ExpectMatchesGolden(bytes, VEK_FIXTURES_DIR "/view/portal-24m-case3.dxf");
  ExpectViewUnchanged(*g, zx, zy, origin);
  // An export cut short part way: the reason, the old file and the view as they were.
  ExpectCutShortKeepsTheOldFile("portal-24m.dxf", [&] { return g->SaveViewDxf(file); });
  ExpectViewUnchanged(*g, zx, zy, origin);
}

TEST_F(PortalDxfTest, ReadsBackLayersAndEntities) {
  DxfGroupReader r(bytes);
  DxfGroup gr;
  std::vector<std::string> layers;
  std::map<std::string, int> entities;  // "LINE Bieudo" -> count
  std::vector<std::string> windTexts;
  std::string section, entity, layer, text;
  std::vector<double> firstLine;
  std::vector<double> coords;
  auto finish = [&] {
    if (section == "ENTITIES" && !entity.empty()) {
      ++entities[entity + " " + layer];
      if (entity == "LINE" && firstLine.empty()) firstLine = coords;
      if (entity == "TEXT" && layer == "Giatribieudo") windTexts.push_back(text);
    }
    entity.clear();
    coords.clear();
  };
  bool nextIsSection = false, inLayer = false;
  while (r.Next(gr)) {
    if (gr.code == 0) {
      finish();
      inLayer = gr.value == "LAYER";
      if (section == "ENTITIES" && gr.value != "ENDSEC" && gr.value != "EOF") entity = gr.value;
      nextIsSection = gr.value == "SECTION";
      if (gr.value == "ENDSEC") section.clear();
    } else if (gr.code == 2 && nextIsSection) {
      section = gr.value;
      nextIsSection = false;
    } else if (gr.code == 2 && inLayer) {
      layers.push_back(gr.value);
    } else if (gr.code == 8) {
      layer = gr.value;
    } else if (gr.code == 1) {
      text = gr.value;
    } else if (gr.code == 10 || gr.code == 20 || gr.code == 11 || gr.code == 21) {
      coords.push_back(*DxfRealValue(gr.value));
    }
  }
  EXPECT_EQ(r.Error(), "");
  EXPECT_EQ(layers, (std::vector<std::string>{"0", "Phantuthanh", "Phantusan", "Nut", "Tennut",
                                              "TenThanh", "Tensan", "Bieudo", "Giatribieudo",
                                              "Kichthuoc"}));
  EXPECT_EQ(entities["LINE Phantuthanh"], 4);  // the four bars
  EXPECT_EQ(entities["SOLID Nut"], 5);          // the node squares
  EXPECT_EQ(entities["LINE Nut"], 6);           // two fixed supports
  // Four wind items of two ordinates each (a shaft and two barbs) and an outline, and the axis
  // cross.
  EXPECT_EQ(entities["LINE Bieudo"], 4 * (2 * 3 + 1) + 2);
  EXPECT_EQ(windTexts.size(), 4u * 2 + 2);
  // The left column from its base up, at zoom 200 (1000 pixels a metre here), y up.
  ASSERT_EQ(firstLine.size(), 4u);
  const ScreenPoint base = g->ScreenOrigin();
  EXPECT_EQ(firstLine[0], base.X);
  EXPECT_EQ(firstLine[1], -base.Y);
  EXPECT_EQ(firstLine[2], base.X);
  EXPECT_NEAR(firstLine[3], -base.Y + 1000 * Model().Nodes[1].Z, 1);
}

// Where python3-ezdxf is installed, its audit of the export finds no error.
TEST_F(PortalDxfTest, OutsideAuditFindsNoError) {
  const testsupport::DxfAudit audit = testsupport::AuditDxf(file, dir.Path().string());
  if (!audit.available) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_TRUE(audit.clean) << audit.report;
  EXPECT_NE(audit.report.find("dxfversion AC1009"), std::string::npos) << audit.report;
}

}  // namespace
}  // namespace vek
