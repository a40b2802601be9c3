// The result queries of the results mode: the node displacement and reaction grid, the bar force
// report, the force diagram of one bar, the design and weight grids, the bar information and the
// crane runway beam list, over hand-made result files; and their printing without a printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "tests/support/bytes.h"
#include "tests/support/dialoglayout.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"
#include "view/frm_showdct.h"
#include "view/mninfomation.h"
#include "view/mnquerycv.h"
#include "view/mnquerythanh1.h"
#include "view/mnquerythanh_nl.h"
#include "view/mnquerythanh_tkt.h"
#include "view/resultdata.h"
#include "view/resultgrid.h"
#include "view/viewstate.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::AddBar;
using testsupport::AddNode;

// A printout (PDF) kept in the build folder, to be looked at; true when it has one page.
bool KeepOnePagePdf(const std::string& pdf, const std::string& name) {
  const std::string bytes = testsupport::ReadBytes(pdf);
  const fs::path folder = fs::path(VEK_BIN_DIR).parent_path() / "result-queries";
  fs::create_directories(folder);
  std::error_code ec;
  fs::copy_file(pdf, folder / (name + ".pdf"), fs::copy_options::overwrite_existing, ec);
  return bytes.rfind("%PDF-", 0) == 0 && bytes.find("/Count 1\n") != std::string::npos;
}

std::vector<std::string> Column(const QTableWidget* grid, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < grid->rowCount(); ++r) out.push_back(GridCell(grid, r, column));
  return out;
}

class ResultQueries : public testing::Test {
 protected:
  void SetUp() override {
    Model() = TModel{};
    Program() = TProgramState{};
    ResetViewState();
    LanguageCode = 1;
    LoadLanguageTable(kTableVietnamese);
    SetProgramDirOverride(dir.Path().string());
    SetPrintToPdfOnly(true);
    TModel& m = Model();
    m.DataFileName = (dir.Path() / "frame.vef").string();
    m.BaseName = (dir.Path() / "frame").string();
    Program().ActiveView = 1;
  }
  void TearDown() override {
    SetPrintToPdfOnly(false);
    SetProgramDirOverride("");
    Model() = TModel{};
  }
  // A node visible in view 1, selected or not.
  static TGraphPoint& Node(std::uint16_t number, double x, double z, bool selected) {
    TGraphPoint& n = AddNode(number, x, 0, z);
    n.Visible1 = 1;
    n.Selected = selected ? 1 : 0;
    return n;
  }
  static TGraphLine& Bar(std::uint16_t number, std::uint16_t a, std::uint16_t b, bool selected) {
    TGraphLine& l = AddBar(number, a, b);
    l.Visible1 = 1;
    l.Selected = selected ? 1 : 0;
    return l;
  }
  template <class T>
  void WriteRecords(const std::string& extension, const std::vector<T>& records) {
    rec::RecordFileWriter<T> w;
    for (const T& r : records) w.Add(r);
    w.Commit(CompanionOfBase(Model().BaseName, extension));
  }
  // A design result record of `stations` stations 100 apart.
  static rec::TDesignResultRec& Member(std::int16_t number, int stations) {
    rec::TDesignResultRec& r = Model().DesignResults.emplace_back();
    r.MemberNumber = number;
    r.StationCount = static_cast<std::int16_t>(stations);
    for (int s = 1; s <= stations; ++s) r.StationCoord(s) = static_cast<float>(100 * (s - 1));
    return r;
  }

  testsupport::ScratchDir dir;
  RecordingMessageSink sink;
};

rec::TNodeResultRec NodeRecord(std::uint16_t number, double ux, double uz, double ry) {
  rec::TNodeResultRec r;
  r.Number = number;
  r.Values[0] = ux;
  r.Values[2] = uz;
  r.Values[4] = ry;
  return r;
}

TEST_F(ResultQueries, NodeGridListsQueriedNodesInFileOrder) {
  Node(1, 0, 0, true);
  Node(2, 6, 0, false);
  Node(3, 12, 0, true).Visible1 = 0;  // selected but hidden in the active view
  Node(4, 18, 0, true);
  Node(5, 24, 0, false);
  TModel& m = Model();
  m.LoadCaseCount = 3;
  m.CurrentLoadCase = 2;
  // File order 4, 9 (not in the model), 2, 3, 1, 5.
  WriteRecords<rec::TNodeResultRec>(".c2", {NodeRecord(4, 1.234, -2, 0.0012), NodeRecord(9, 1, 1, 1),
                                            NodeRecord(2, 0.5, 0.25, 0), NodeRecord(3, 7, 7, 7),
                                            NodeRecord(1, 0, -0.25, 0), NodeRecord(5, 3, 3, 3)});
  ViewState().PickedNumber = 2;  // a double click on the unselected node 2
  TfrmQueryCV form;
  form.InCTNut(kQueryDisplacements);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(Column(form.grdChiTietNut, 0), (std::vector<std::string>{"4", "2", "1"}));
  EXPECT_EQ(Column(form.grdChiTietNut, 1), (std::vector<std::string>{"2", "2", "2"}));
  EXPECT_EQ(Column(form.grdChiTietNut, 2), (std::vector<std::string>{"1.23", "0.50", "0.00"}));
  EXPECT_EQ(Column(form.grdChiTietNut, 3), (std::vector<std::string>{"-2.00", "0.25", "-0.25"}));
  EXPECT_EQ(form.grdChiTietNut->horizontalHeaderItem(2)->text().toStdString(), "UX");
  EXPECT_EQ(form.windowTitle().toStdString(), GetText(11003) + "2 (CM-RADIAN)");

  // From the menu (no picked node) only the selected visible ones.
  ViewState().PickedNumber = 0;
  form.InCTNut(kQueryDisplacements);
  EXPECT_EQ(Column(form.grdChiTietNut, 0), (std::vector<std::string>{"4", "1"}));
}

TEST_F(ResultQueries, NodeGridMissingBrokenAndReactionTitles) {
  Node(1, 0, 0, true);
  TModel& m = Model();
  m.LoadCaseCount = 3;
  m.CurrentLoadCase = 3;
  {
    TfrmQueryCV form;
    form.InCTNut(kQueryDisplacements);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], GetText(11004) + "3");
    EXPECT_EQ(form.grdChiTietNut->rowCount(), 0);
  }
  // A file that is not whole records: a message, nothing listed.
  testsupport::WriteBytes(CompanionOfBase(m.BaseName, ".pl3"), std::string(57, '\0'));
  {
    TfrmQueryCV form;
    form.InCTNut(kQueryReactions);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_NE(sink.messages[1].find("frame.pl3"), std::string::npos);
    EXPECT_EQ(form.grdChiTietNut->rowCount(), 0);
    EXPECT_EQ(form.grdChiTietNut->horizontalHeaderItem(4)->text().toStdString(), "MY");
  }
  // The reaction title names the model's units; tonnes and metres by their text.
  WriteRecords<rec::TNodeResultRec>(".pl3", {NodeRecord(1, 12.5, 3, -4)});
  struct Units {
    int force, length;
    std::string tail;
  };
  for (const Units& u : {Units{10, 100, " KN-Cm"}, Units{1, 1, GetText(11006)},
                         Units{1000, 1000, " KG-Mm"}}) {
    m.ForceUnitFactor = u.force;
    m.LengthUnitFactor = u.length;
    TfrmQueryCV form;
    form.InCTNut(kQueryReactions);
    EXPECT_EQ(form.windowTitle().toStdString(), GetText(11005) + "3" + u.tail);
    EXPECT_EQ(Column(form.grdChiTietNut, 2), (std::vector<std::string>{"12.50"}));
  }
  EXPECT_EQ(GetText(11006), " Tấn-Mét");
}

TEST_F(ResultQueries, ForceReportShowsFirstMiddleAndLastStationAsStored) {
  TModel& m = Model();
  for (std::uint16_t n = 1; n <= 4; ++n) Node(n, 6.0 * n, 0, false);
  Bar(1, 1, 2, true);
  Bar(2, 2, 3, true);
  Bar(3, 3, 4, false);
  Bar(4, 1, 4, false);
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 100;
  m.LoadCaseCount = 2;
  m.CurrentLoadCase = 2;
  Member(1, 2);
  Member(2, 5).Force(3, 2, 1) = 12.5f;
  Member(9, 2);                        // a bar the model lacks
  Member(3, 23).Force(23, 2, 2) = -1500.25f;
  Member(4, 23);                       // neither selected nor picked
  ViewState().PickedNumber = 3;        // double click on bar 3
  {
    // In English the report takes its English title (text 11200).
    LanguageCode = kLanguageEnglish;
    LoadLanguageTable(kTableEnglish);
    TfrmQueryThanh_NL english;
    EXPECT_EQ(english.windowTitle().toStdString(), "Frame Forces Report - Load case 2");
    LanguageCode = kLanguageVietnamese;
    LoadLanguageTable(kTableVietnamese);
  }
  TfrmQueryThanh_NL form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Chi tiết nội lực tr.hợp tải 2");
  EXPECT_EQ(Column(form.grdChiTietTK, 0),
            (std::vector<std::string>{"1", "", "2", "", "", "3", "", ""}));
  EXPECT_EQ(Column(form.grdChiTietTK, 1),
            (std::vector<std::string>{"0.00", "100.00", "0.00", "200.00", "400.00", "0.00",
                                      "1100.00", "2200.00"}));
  EXPECT_EQ(GridCell(form.grdChiTietTK, 3, 3), "12.50");       // Q of member 2, station 3
  EXPECT_EQ(GridCell(form.grdChiTietTK, 7, 2), "-1500.25");    // M of member 3, station 23
  EXPECT_EQ(form.grdChiTietTK->item(0, 0)->background().color(), ResultRowColour());
  EXPECT_NE(form.grdChiTietTK->item(1, 0)->background().color(), ResultRowColour());

  // A case outside the model's cases or beyond the 30 of a record lists nothing.
  for (int c : {0, 3, 31}) {
    m.LoadCaseCount = c == 31 ? 40 : 2;
    m.CurrentLoadCase = c;
    form.FillGrid();
    EXPECT_EQ(form.grdChiTietTK->rowCount(), 0) << c;
  }
}

// A bar of 600 cm from node 1 to node 2 with the force record of one case.
class OneBarDiagram : public ResultQueries {
 protected:
  void SetUp() override {
    ResultQueries::SetUp();
    TModel& m = Model();
    m.LengthUnitFactor = 100;
    m.ForceUnitFactor = 10;
    Node(1, 0, 0, false);
    Node(2, 600, 0, false);
    Bar(7, 1, 2, false);
    m.LoadCaseCount = 1;
    m.CurrentLoadCase = 1;
    Program().DiagramKind = 1;
    ViewState().PickedNumber = 7;
  }
  void WriteForces(const std::vector<double>& x, const std::vector<double>& q) {
    rec::TBarForceRec r;
    r.Header.MemberNumber = 7;
    r.Header.StationCount = static_cast<std::uint8_t>(x.size());
    for (std::size_t s = 0; s < x.size(); ++s) {
      r.StationX[s] = x[s];
      r.Component(1, static_cast<int>(s + 1)) = q[s];
    }
    WriteRecords<rec::TBarForceRec>(".n1", {r});
  }
};

TEST_F(OneBarDiagram, ScaleListAndCursor) {
  WriteForces({0, 300, 600}, {10, 2.5, -12.5});
  TfrmQueryThanh1 form;
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_DOUBLE_EQ(form.ScaleX(), 223.0 / 600.0);
  EXPECT_EQ(form.ListLines(), (std::vector<std::string>{"  0.00      10.000", "300.00       2.500",
                                                        "600.00     -12.500"}));
  ASSERT_EQ(form.ListBox1->count(), 3);
  // Positive values below the axis: sy = (171 - 60) / 2 / 12.5.
  const double sy = 111.0 / 2 / 12.5;
  ASSERT_EQ(form.StationPoints().size(), 3u);
  EXPECT_EQ(form.StationPoints()[0], QPoint(30, 85 + static_cast<int>(std::lround(10 * sy))));
  EXPECT_EQ(form.StationPoints()[1], QPoint(30 + 112, 85 + static_cast<int>(std::lround(2.5 * sy))));
  EXPECT_EQ(form.StationPoints()[2], QPoint(253, 85 - static_cast<int>(std::lround(12.5 * sy))));
  // The axis is drawn in red between the node numbers.
  EXPECT_EQ(form.Picture().pixelColor(150, 85), QColor(255, 0, 0));
  EXPECT_EQ(form.windowTitle().toStdString(), GetText(11606) + "1" + GetText(11617) + "7");

  EXPECT_EQ(form.CursorStation(), 0);
  form.PaintBoxMouseMove(3);  // left of the margin: the first station, even far from it
  EXPECT_EQ(form.CursorStation(), 1);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  form.PaintBoxMouseMove(280);  // right of width - margin: the last
  EXPECT_EQ(form.CursorStation(), 3);
  form.PaintBoxMouseMove(100);  // no station within 5 pixels: the cursor stays
  EXPECT_EQ(form.CursorStation(), 3);
  form.PaintBoxMouseMove(146);  // within 5 pixels of station 2 at x 142
  EXPECT_EQ(form.CursorStation(), 2);
  form.ListBox1Click(0);
  EXPECT_EQ(form.CursorStation(), 1);
  // The printout leaves the screen's stations as they were.
  form.btIn->click();
  EXPECT_TRUE(KeepOnePagePdf(Model().BaseName + ".pdf", "frmQueryThanh1"));
  EXPECT_EQ(form.StationPoints()[2], QPoint(253, 85 - static_cast<int>(std::lround(12.5 * sy))));
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(OneBarDiagram, MissingFileAndBarAndZeroEnvelope) {
  {
    TfrmQueryThanh1 form;
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], GetText(11602) + "1");
    EXPECT_TRUE(form.ListLines().empty());
  }
  // A file that is not whole records: a message naming it, nothing drawn.
  testsupport::WriteBytes(CompanionOfBase(Model().BaseName, ".n1"), std::string(57, '\0'));
  {
    TfrmQueryThanh1 form;
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].rfind(GetText(kMsgBrokenResultFile), 0), 0u);
    EXPECT_NE(sink.messages[1].find("frame.n1"), std::string::npos);
    EXPECT_TRUE(form.ListLines().empty());
    EXPECT_TRUE(form.StationPoints().empty());
  }
  // The bar is not in the file: nothing drawn.
  WriteForces({0, 600}, {1, 1});
  ViewState().PickedNumber = 8;
  {
    TfrmQueryThanh1 form;
    EXPECT_EQ(sink.messages.size(), 2u);
    EXPECT_TRUE(form.StationPoints().empty());
    EXPECT_EQ(form.ScaleX(), 0);
  }
  // An envelope of zeros draws only the node numbers.
  ViewState().PickedNumber = 7;
  WriteRecords<rec::TBarEnvelopeRec>(".n2", {});
  rec::TForceDiagramRec d;
  d.Header.MemberNumber = 7;
  d.Header.StationCount = 2;
  d.StationX[1] = 600;
  d.A.Count = 2;
  d.A.Entries[1] = {600, 0};
  rec::RecordFileWriter<rec::TForceDiagramRec> w;
  w.Add(d);
  w.Commit(ProgramFile(kNoilucFile));
  Model().CurrentLoadCase = 2;
  TfrmQueryThanh1 form;
  EXPECT_EQ(sink.messages.size(), 2u);
  EXPECT_TRUE(form.ListLines().empty());
  EXPECT_TRUE(form.StationPoints().empty());
  EXPECT_EQ(form.windowTitle().toStdString(), GetText(11612) + GetText(11617) + "7");
  int red = 0, lit = 0;
  for (int y = 0; y < form.Picture().height(); ++y)
    for (int x = 0; x < form.Picture().width(); ++x) {
      const QColor c = form.Picture().pixelColor(x, y);
      red += c == QColor(255, 0, 0) ? 1 : 0;
      lit += c != QColor(Qt::black) ? 1 : 0;
    }
  EXPECT_EQ(red, 0);
  EXPECT_GT(lit, 0);  // the node numbers
}

TEST_F(OneBarDiagram, EnvelopeListsBothCurves) {
  WriteRecords<rec::TBarEnvelopeRec>(".n2", {});
  rec::TForceDiagramRec d;
  d.Header.MemberNumber = 7;
  d.Header.StationCount = 3;
  d.StationX[1] = 300;
  d.StationX[2] = 600;
  d.A.Count = 2;
  d.A.Entries[0] = {0, 4};
  d.A.Entries[1] = {300, 1};
  d.B.Count = 2;
  d.B.Entries[0] = {300, -3};
  d.B.Entries[1] = {600, -8};
  rec::RecordFileWriter<rec::TForceDiagramRec> w;
  w.Add(d);
  w.Commit(ProgramFile(kNoilucFile));
  Model().CurrentLoadCase = 2;
  TfrmQueryThanh1 form;
  EXPECT_EQ(form.ListLines(), (std::vector<std::string>{"  0.00   4.00       ", "300.00   1.00  -3.00",
                                                        "600.00         -8.00"}));
  // sy = (171 - 15) / 8 / 2; station 2 takes the larger magnitude, -3.
  const double sy = 156.0 / 8 / 2;
  ASSERT_EQ(form.StationPoints().size(), 3u);
  EXPECT_EQ(form.StationPoints()[1].y(), 85 - static_cast<int>(std::lround(3 * sy)));
}

// Design results at station 1 of a one-station... three-station member with the given values.
TEST_F(ResultQueries, DesignGridStressesVerdictsAndForces) {
  TModel& m = Model();
  Node(1, 0, 0, false);
  Node(2, 0, 6, false);
  Bar(1, 1, 2, true);
  Bar(2, 1, 2, false);
  Member(9, 3);  // a bar the model lacks
  rec::TDesignResultRec& r = Member(1, 3);
  r.MemberKind = rec::kMemberColumn;
  rec::PositionRec& p = r.Station(1);
  p.h = 0.4f, p.b = 0.2f, p.tf = 0.01f, p.tw = 0.006f;
  p.R = 21000, p.Rc = 12000;
  r.ValueA[0] = 21000;
  r.ValueB[0] = -6000;
  r.ValueAForces[0][1] = 12.5f;  // M
  r.ValueAForces[0][2] = 40;     // N
  r.ValueBForces[0][0] = 3.25f;  // Q
  TFrmQuuerryThanh_TKT form;
  ASSERT_EQ(form.grdChiTietTK->rowCount(), 4);  // stations 1, 2, 3 and the largest stresses
  auto cell = [&](int row, int column) { return GridCell(form.grdChiTietTK, row, column); };
  // The headings carry their units: the model's for the station and the forces.
  auto heading = [&](int column) {
    return form.grdChiTietTK->horizontalHeaderItem(column)->text().toStdString();
  };
  EXPECT_EQ(heading(1), "M.cắt (m)");
  EXPECT_EQ(heading(2), "Tiết diện (mm)");
  EXPECT_EQ(heading(3), "ứ.s.pháp (kG/cm2)");
  EXPECT_EQ(heading(4), "ứ.s tiếp (kG/cm2)");
  EXPECT_EQ(heading(9), "M (T.m)");
  EXPECT_EQ(heading(10), "Q (T)");
  EXPECT_EQ(heading(11), "N (T)");
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 2), "ITH400x200x10x6");
  EXPECT_EQ(cell(0, 3), "2100");
  EXPECT_EQ(cell(0, 4), "-600");
  EXPECT_EQ(cell(0, 5), "1.00");
  EXPECT_EQ(cell(0, 6), "-0.50");
  EXPECT_EQ(cell(0, 9), "12.50");
  EXPECT_EQ(cell(0, 10), "3.25");
  EXPECT_EQ(cell(0, 11), "40.00");
  EXPECT_EQ(cell(3, 2), "ứng suất lớn nhất");
  EXPECT_EQ(cell(3, 3), "2100.00");
  EXPECT_EQ(cell(3, 4), "600.00");
  // The verdicts from the marks, one at a time: overall stability, then web and flange.
  struct Marks {
    std::uint8_t overall, web, flange, strength, local;
    const char* tt;
    const char* cb;
  };
  for (const Marks& k : {Marks{1, 1, 1, 0, 0, "Đạt", "Đạt"},
                         Marks{0, 1, 1, 1, 1, "Không", "Đạt"},
                         Marks{1, 0, 1, 1, 1, "Đạt", "Không"},
                         Marks{1, 1, 0, 1, 1, "Đạt", "Không"}}) {
    p.OverallMark = k.overall, p.WebMark = k.web, p.FlangeMark = k.flange;
    p.StrengthMark = k.strength, p.LocalMark = k.local;
    form.FillGrid();
    EXPECT_EQ(cell(0, 7), k.tt);
    EXPECT_EQ(cell(0, 8), k.cb);
  }
  // In kilonewtons and centimetres a stored 2.1 is 210 kG/cm2; M, Q and N stay as stored.
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 100;
  r.ValueA[0] = 2.1f;
  p.h = 40, p.b = 20, p.tf = 1, p.tw = 0.6f;
  form.FillGrid();
  EXPECT_EQ(cell(0, 3), "210");
  EXPECT_EQ(cell(0, 2), "ITH400x200x10x6");
  EXPECT_EQ(cell(0, 9), "12.50");
  EXPECT_EQ(cell(0, 10), "3.25");
  EXPECT_EQ(cell(0, 11), "40.00");
  // A rafter shows N as a column does (its thrust enters its check).
  r.MemberKind = rec::kMemberBeam;
  form.FillGrid();
  EXPECT_EQ(cell(0, 11), "40.00");
  // Nothing chosen: only the row of the largest stresses, zeros.
  m.Bars[0].Selected = 0;
  form.FillGrid();
  ASSERT_EQ(form.grdChiTietTK->rowCount(), 1);
  EXPECT_EQ(cell(0, 3), "0.00");
  EXPECT_EQ(cell(0, 4), "0.00");
}

TEST_F(ResultQueries, StressFactorOfEveryUnit) {
  TModel& m = Model();
  struct Units {
    int force, length;
    double factor;
  };
  // kG/cm2 from the model's force per length squared (1 T = 10 KN = 1000 KG).
  for (const Units& u : {Units{1, 1, 0.1}, Units{10, 100, 100}, Units{1000, 100, 1},
                         Units{10000, 1000, 10}, Units{100000, 1000, 1}, Units{1, 1000, 1e5}}) {
    m.ForceUnitFactor = u.force;
    m.LengthUnitFactor = u.length;
    EXPECT_DOUBLE_EQ(StressFactor(m), u.factor) << u.force << " " << u.length;
  }
}

TEST_F(ResultQueries, WeightGridSumsBeamsAndColumns) {
  Node(1, 0, 0, false);
  Node(2, 0, 6, false);
  Bar(1, 1, 2, true);
  Bar(2, 1, 2, true);
  Bar(3, 1, 2, false);
  for (std::int16_t n : {1, 2, 3}) {
    rec::TDesignResultRec& r = Member(n, 2);
    r.MemberKind = rec::kMemberColumn;
    r.Weight = 0.25f * static_cast<float>(n);
    r.ValueA[1] = -3000.0f * static_cast<float>(n);
    r.ValueB[0] = 1000;
  }
  TFrmQuuerryThanh_TrongLuong form;
  auto row = [&](int r) {
    std::vector<std::string> out;
    for (int c = 0; c < 4; ++c) out.push_back(GridCell(form.grdChiTietTK, r, c));
    return out;
  };
  ASSERT_EQ(form.grdChiTietTK->rowCount(), 3);
  EXPECT_EQ(row(0), (std::vector<std::string>{"Dầm ", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(row(1), (std::vector<std::string>{"Cột ", "0.75", "600.00", "100.00"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"Tổng ", "0.75", "600.00", "100.00"}));
  Model().DesignResults.clear();
  form.FillGrid();
  EXPECT_EQ(form.grdChiTietTK->rowCount(), 0);
}

TEST_F(ResultQueries, CraneBeamsInTheModelsForceUnit) {
  TModel& m = Model();
  for (std::uint16_t bar : {4, 9, 12}) {
    KieuDCT& c = m.CraneBeams.emplace_back();
    c.BarNumber = bar;
    c.SteelName = "CCT34";
    c.Dmax = 25000, c.Dmin = 7500, c.T = 1250;
    c.Eccentricity = 0.75L;
    c.WebHeight = 600, c.FlangeWidth = 250, c.WebThickness = 8, c.FlangeThickness = 12;
  }
  ViewState().PickedNumber = 9;
  for (auto [force, dmax, t] : {std::tuple{10, "250", "12.5"}, std::tuple{1, "25", "1.25"}}) {
    m.ForceUnitFactor = force;
    TfrmshowDCT form;
    ASSERT_EQ(form.grdDam->rowCount(), 3);
    std::vector<std::string> first;
    for (int c = 0; c < 10; ++c) first.push_back(GridCell(form.grdDam, 0, c));
    EXPECT_EQ(first, (std::vector<std::string>{"9", "CCT34", dmax, force == 10 ? "75" : "7.5", t,
                                               "0.75", "600", "250", "8", "12"}));
    EXPECT_EQ(GridCell(form.grdDam, 1, 0), "");
    EXPECT_EQ(GridCell(form.grdDam, 2, 0), "");
    // The lateral girder the sizing counted on: plate 0.8 cm; width 100 - 3.0 - 25/2 + 6 =
    // 90.5 cm; edge member 30.6 cm2 with its axis 100 cm from the beam axis.
    EXPECT_FALSE(form.lbDamHam->isHidden());
    EXPECT_EQ(form.lbDamHam->text().toStdString(), LateralGirderText(250));
  }
  for (const auto& [table, text] :
       {std::pair{kTableEnglish, "Lateral girder counted with the top flange against the lateral "
                                 "crane force: plate 8 mm thick, about 905 mm wide; edge member "
                                 "30.6 cm² at 1000 mm from the beam axis. The check of the beam "
                                 "counts on it."},
        std::pair{kTableVietnamese, "Dầm hãm tính cùng cánh trên chịu lực hãm ngang của cầu "
                                    "trục: tấm dày 8 mm, rộng khoảng 905 mm; thanh biên 30.6 cm² "
                                    "cách trục dầm 1000 mm. Kiểm tra dầm đã kể đến dầm hãm này."}}) {
    LoadLanguageTable(table);
    EXPECT_EQ(LateralGirderText(250), text);
  }
  LoadLanguageTable(kTableVietnamese);
  // A picked bar without a sized beam shows no girder.
  m.CraneBeams[1].FlangeWidth = 0;
  TfrmshowDCT unsized;
  EXPECT_TRUE(unsized.lbDamHam->isHidden());
}

TEST_F(ResultQueries, BarInformation) {
  Node(1, 0, 0, false);
  Node(2, 6, 0, false).Z = 2.5f;
  Bar(5, 1, 2, false);
  ViewState().PickedNumber = 5;
  TfrmInformation form;
  EXPECT_EQ(form.windowTitle().toStdString(), GetText(9200) + "5");
  EXPECT_EQ(form.lbNutDau->text().toStdString(), "1");
  EXPECT_EQ(form.lbX2->text().toStdString(), "   6.000");
  EXPECT_EQ(form.lbZ2->text().toStdString(), "   2.500");
  EXPECT_EQ(form.lbChieuDai->text().toStdString(), " 6.500");
  EXPECT_EQ(InformationCoordinate(-12.3456), " -12.346");
}

TEST_F(ResultQueries, PrintingWithoutAPrinterWritesAOnePagePdf) {
  Node(1, 0, 0, true);
  TModel& m = Model();
  m.LoadCaseCount = 1;
  m.CurrentLoadCase = 1;
  WriteRecords<rec::TNodeResultRec>(".c1", {NodeRecord(1, 1, 2, 3)});
  TfrmQueryCV form;
  form.InCTNut(kQueryDisplacements);
  form.btIn->click();
  const std::string pdf = m.BaseName + ".pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_TRUE(KeepOnePagePdf(pdf, "frmQueryCV"));
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ResultQueries, FormsShowTheirWholeTextsInBothLanguages) {
  Node(1, 0, 0, false);
  Node(2, 6, 0, false);
  Bar(1, 1, 2, false);
  ViewState().PickedNumber = 1;
  const QString folder =
      QString::fromStdString((fs::path(VEK_BIN_DIR).parent_path() / "result-queries").string());
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    LoadLanguageTable(language == kLanguageEnglish ? kTableEnglish : kTableVietnamese);
    std::vector<std::unique_ptr<QDialog>> forms;
    forms.push_back(std::make_unique<TfrmQueryCV>());
    forms.push_back(std::make_unique<TfrmQueryThanh_NL>());
    forms.push_back(std::make_unique<TfrmQueryThanh1>());
    forms.push_back(std::make_unique<TFrmQuuerryThanh_TKT>());
    forms.push_back(std::make_unique<TFrmQuuerryThanh_TrongLuong>());
    forms.push_back(std::make_unique<TfrmInformation>());
    forms.push_back(std::make_unique<TfrmshowDCT>());
    for (auto& f : forms) testsupport::CheckDialogLayout(*f, folder);
  }
}

}  // namespace
}  // namespace vek
