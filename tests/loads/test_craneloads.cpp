// Crane loads: the crane table dialog, the automatic transfer into six crane cases, the manual
// insert of one crane action, the removal of crane cases and loads, and the crane-column values.
// The crane runway beam sizing is replaced by one whose reactions follow the crane's capacity
// (5 t: Dmax 23500, Dmin 7200, T 950 kG), so the node values can be worked out by hand.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <functional>

#include "common/programdir.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "loadfixture.h"
#include "loads/craneloads.h"
#include "loads/frm_dncautruc.h"
#include "loads/frm_tudongtruyentaicautruc.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"

namespace vek::loadstest {
namespace {

void CapacitySizing(TModel& m) {
  for (KieuDCT& beam : m.CraneBeams) {
    if (beam.Computed != 0) continue;
    const double capacity = m.Cranes[static_cast<std::size_t>(beam.CraneIndex)].SucTruc;
    beam.Dmax = 4700 * capacity;
    beam.Dmin = 1440 * capacity;
    beam.T = 190 * capacity;
    beam.Computed = 1;
  }
}

TCauTruc Crane(const std::string& name, double capacity, double eccentricity) {
  return TCauTruc{name, capacity, eccentricity, 6, "Nhe,TB", "BCT3KP2-G"};
}

// The crane frame in the given units (lengths in metres times `length`): columns 1 (nodes 1-2)
// and 3 (nodes 4-3), column 2 above node 2 (nodes 2-5), crane bar 12 from node 2 (X 0) to node 3
// (X 18) or reversed, of material BCT3KPC61-T (the grade's R, Rc and yield strength); cases
// TINHTAI, HOATTAI1, GIOX=> in combination mode 1; one crane "CT" of 5 t with the eccentricity
// 0.75.
void BuildCraneModel(int force = 10, int length = 1, bool reversed = false) {
  using namespace examplemodels;
  ResetModel();
  TModel& m = Model();
  m.ForceUnitFactor = force;
  m.LengthUnitFactor = length;
  const double l = length;
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 5 * l);
  AddNode(3, 18 * l, 0, 5 * l);
  AddNode(4, 18 * l, 0, 0);
  AddNode(5, 0, 0, 8 * l);
  AddBar(1, 1, 2);
  AddBar(2, 2, 5);
  AddBar(3, 4, 3);
  TGraphLine& crane = reversed ? AddBar(12, 3, 2) : AddBar(12, 2, 3);
  crane.StartCode = "5";
  TVlThanh steel;
  SetMaterial(steel, "BCT3KPC61-T", 2.1e7, 23000, 13000, 23500, 7.85, 0.3, 1e-6);
  m.Materials.push_back(steel);
  for (TGraphLine& b : m.Bars) b.Material = "BCT3KPC61-T";
  for (const char* name : {"TINHTAI", "HOATTAI1", "GIOX=>"}) AddCase(name);
  m.CombinationMode = kCombinationByKind;
  m.CombinationCaseCount = 3;
  m.Cranes.push_back(Crane("CT", 5, 0.75));
  SetCraneBeamSizing(&CapacitySizing);
}

std::size_t NodeAt(int number) { return NodeIndexByNumber(static_cast<std::uint16_t>(number)); }
double NodeLoad(int node, int loadCase, int component) {
  return Model().Nodes[NodeAt(node)].NodeLoads[loadCase].Values[static_cast<std::size_t>(component)];
}

// Runs "Chèn" of the crane load dialog on the selected bars; set adjusts the dialog first.
bool Insert(const std::function<void(TFrmTuDongTruyenTaiCauTruc&)>& set = {}) {
  TFrmTuDongTruyenTaiCauTruc d;
  if (set) set(d);
  d.BitBtChenClick();
  return d.result() == QDialog::Accepted;
}
bool Erase(const std::function<void(TFrmTuDongTruyenTaiCauTruc&)>& set = {}) {
  TFrmTuDongTruyenTaiCauTruc d;
  if (set) set(d);
  d.BitBtXoaClick();
  return d.result() == QDialog::Accepted;
}

struct NodeValue {
  int loadCase, node, component;
  double value;
};

void ExpectNodeValues(const std::vector<NodeValue>& values, double tolerance = 1e-9) {
  for (const NodeValue& v : values)
    EXPECT_NEAR(NodeLoad(v.node, v.loadCase, v.component), v.value, tolerance)
        << "case " << v.loadCase << " node " << v.node << " component " << v.component;
}

// Saves the model into a scratch file and reads it back (ExpectModelFileRoundTrip), and the
// combination data of the cases stand as they stood. The reader gives the texts in capitals.
void ExpectSameAfterSaveAndRead() {
  for (int c = 1; c <= Model().LoadCaseCount; ++c)
    Model().LoadCases[c].Name = UpperAscii(Model().LoadCases[c].Name);
  for (TCauTruc& crane : Model().Cranes) {
    crane.CDLViec = UpperAscii(crane.CDLViec);
    crane.NhomThep = UpperAscii(crane.NhomThep);
  }
  const TModel before = Model();
  ExpectModelFileRoundTrip();
  for (int c = 1; c <= before.CombinationCaseCount; ++c)
    EXPECT_EQ(Model().LoadCaseDefs[c], before.LoadCaseDefs[c]) << "load case " << c;
}

// ---- Automatic transfer ---------------------------------------------------------------------

TEST(CraneTransfer, SixCasesWithTheirNodeValuesInKnAndM) {
  BuildCraneModel();
  SelectBars({12});
  ASSERT_TRUE(Insert());
  const TModel& m = Model();
  ASSERT_EQ(m.LoadCaseCount, 9);
  EXPECT_EQ(m.CurrentLoadCase, 9);
  EXPECT_EQ(m.Modified, 1);
  EXPECT_EQ(m.CombinationCaseCount, 9);
  const char* names[] = {"CAUTRUCDmax", "CAUTRUCDmin", "CAUTRUCT1=>",
                         "CAUTRUCT1<=", "CAUTRUCT2=>", "CAUTRUCT2<="};
  for (int k = 0; k < 6; ++k) {
    const int c = 4 + k;
    EXPECT_EQ(m.LoadCases[c], (TLoadCase{names[k], 12}));
    EXPECT_EQ(m.LoadCaseDefs[c], (TLoadCaseDef{static_cast<TLoadCaseKind>(kCaseCraneDmax + k), 1,
                                               0.9, 0, 0, 12}));
    ASSERT_EQ(LoadsOf(12, c).size(), 1u);
    EXPECT_EQ(LoadsOf(12, c)[0], CraneBarLoad(static_cast<TBarLoadKind>(32 + k), 0));
  }
  ExpectNodeValues({{4, 2, kFZ, -235},  {4, 2, kMY, 176.25}, {4, 3, kFZ, -72}, {4, 3, kMY, -54},
                    {5, 2, kFZ, -72},   {5, 2, kMY, 54},     {5, 3, kFZ, -235}, {5, 3, kMY, -176.25},
                    {6, 2, kFX, 9.5},   {7, 2, kFX, -9.5},   {8, 3, kFX, 9.5},  {9, 3, kFX, -9.5},
                    {6, 3, kFX, 0},     {8, 2, kFX, 0}});
  EXPECT_EQ(m.Nodes[NodeAt(2)].NodeLoads[4].Mark, 1);
  EXPECT_EQ(m.Nodes[NodeAt(3)].NodeLoads[6].Mark, 0);
  EXPECT_EQ(m.Bars[3].Selected, 0);
  ASSERT_EQ(m.CraneBeams.size(), 1u);
  EXPECT_DOUBLE_EQ(m.CraneBeams[0].Span, 18);
  ExpectSameAfterSaveAndRead();
}

TEST(CraneTransfer, MomentsFollowTheLengthUnitAndTheBarsDirection) {
  struct Case {
    int length;
    bool reversed;
    int start, end;
    double startMoment, endMoment;
  };
  for (const Case& c : {Case{100, false, 2, 3, 17625, -5400}, Case{1, true, 3, 2, -176.25, 54}}) {
    BuildCraneModel(10, c.length, c.reversed);
    SelectBars({12});
    ASSERT_TRUE(Insert());
    ExpectNodeValues({{4, c.start, kMY, c.startMoment}, {4, c.end, kMY, c.endMoment},
                      {4, c.start, kFZ, -235}});
    ExpectSameAfterSaveAndRead();
  }
}

TEST(CraneTransfer, RunningTwiceLeavesSixCasesAndOneRecord) {
  BuildCraneModel();
  for (int run = 0; run < 2; ++run) {
    SelectBars({12});
    ASSERT_TRUE(Insert());
  }
  const TModel& m = Model();
  EXPECT_EQ(m.LoadCaseCount, 9);
  EXPECT_EQ(CraneBarCaseCount(m, 12), 6);
  EXPECT_EQ(m.CraneBeams.size(), 1u);
  ExpectNodeValues({{4, 2, kFZ, -235}, {9, 3, kFX, -9.5}});
}

TEST(CraneTransfer, TwoCraneBarsGetTwelveCasesInBarOrder) {
  BuildCraneModel();
  examplemodels::AddNode(6, 18, 0, 8);
  TGraphLine& upper = examplemodels::AddBar(13, 5, 6);
  upper.StartCode = "5";
  upper.Material = "BCT3KPC61-T";
  SelectBars({13, 12});
  ASSERT_TRUE(TransferCraneLoads(0));
  const TModel& m = Model();
  ASSERT_EQ(m.LoadCaseCount, 15);
  for (int c = 4; c <= 15; ++c) {
    const int bar = c <= 9 ? 12 : 13, other = c <= 9 ? 13 : 12;
    EXPECT_EQ(m.LoadCases[c].CraneBar, bar);
    EXPECT_EQ(LoadsOf(bar, c).size(), 1u);
    EXPECT_TRUE(LoadsOf(other, c).empty());
  }
  ExpectNodeValues({{4, 2, kFZ, -235}, {10, 5, kFZ, -235}, {10, 2, kFZ, 0}, {4, 5, kFZ, 0}});
  EXPECT_EQ(m.CraneBeams.size(), 2u);
}

TEST(CraneTransfer, RefusalsBeforeAnythingIsRemoved) {
  UseVietnamese();
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no material", [] { Model().Bars[3].Material.clear(); },
       TextOf(kMsgCraneBarWithoutMaterial) + "12"},
      {"no room",
       [] {
         RemoveCraneBarCases(Model(), 12);
         while (Model().LoadCaseCount < 45) examplemodels::AddCase("TINHTAI");
       },
       GetText(kTextTooManyLoadCases)},
      {"no crane", [] { Model().Cranes.clear(); }, TextOf(kMsgNoCraneChosen)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCraneModel();
    SelectBars({12});
    ASSERT_TRUE(Insert());
    SelectBars({12});
    c.spoil();
    const TModel before = Model();
    RecordingMessageSink sink;
    EXPECT_FALSE(Insert());
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(Model() == before);
  }
}

TEST(CraneTransfer, FiftyCasesAreReachedButNotPassed) {
  BuildCraneModel();
  while (Model().LoadCaseCount < 44) examplemodels::AddCase("TINHTAI");
  SelectBars({12});
  ASSERT_TRUE(Insert());
  EXPECT_EQ(Model().LoadCaseCount, 50);
  SelectBars({12});
  ASSERT_TRUE(Insert());  // its own six cases make room
  EXPECT_EQ(Model().LoadCaseCount, 50);
  EXPECT_EQ(Model().LoadCases[50], (TLoadCase{"CAUTRUCT2<=", 12}));
}

TEST(CraneTransfer, ARecordThatNoLongerFitsItsBarIsMadeAnew) {
  const struct {
    const char* what;
    std::function<void(TModel&)> change;
    double span;
    std::string steel;
  } cases[] = {
      {"span",
       [](TModel& m) {
         m.Nodes[NodeAt(3)].X = 24;
         m.Nodes[NodeAt(4)].X = 24;
       },
       24, "BCT3KPC61-T"},
      {"material",
       [](TModel& m) {
         TVlThanh steel;
         examplemodels::SetMaterial(steel, "BCT3KPC51-T", 2.1e7, 24000, 14000, 24500, 7.85, 0.3,
                                    1e-6);
         m.Materials.push_back(steel);
         m.Bars[3].Material = "BCT3KPC51-T";
       },
       18, "BCT3KPC51-T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCraneModel();
    SelectBars({12});
    ASSERT_TRUE(Insert());
    c.change(Model());
    SelectBars({12});
    ASSERT_TRUE(Insert());
    ASSERT_EQ(Model().CraneBeams.size(), 1u);
    EXPECT_DOUBLE_EQ(Model().CraneBeams[0].Span, c.span);
    EXPECT_EQ(Model().CraneBeams[0].SteelName, c.steel);
  }
}

// ---- Manual insert and erasing ---------------------------------------------------------------

TEST(CraneInsert, OneActionIntoTheCaseChosenInTheList) {
  BuildCraneModel();
  Model().Nodes[NodeAt(2)].NodeLoads[3].Values[kFZ] = -10;
  Model().Nodes[NodeAt(2)].NodeLoads[3].Values[kFX] = 2;
  SelectBars({12});
  ASSERT_TRUE(Insert([](TFrmTuDongTruyenTaiCauTruc& d) {
    EXPECT_EQ(d.TargetCase(), 1);
    d.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(d.TargetCase(), 3);
    d.Ck_TuDong->setChecked(false);
    d.CB_KieuTai->setCurrentIndex(1);
  }));
  ASSERT_EQ(LoadsOf(12, 3).size(), 1u);
  EXPECT_EQ(LoadsOf(12, 3)[0], CraneBarLoad(33, 0));
  EXPECT_EQ(Model().LoadCaseCount, 3);
  EXPECT_EQ(Model().LoadCases[3].Name, "GIOX=>");
  // The crane values replace what the node held in their components.
  ExpectNodeValues({{3, 2, kFZ, -72}, {3, 2, kMY, 54}, {3, 2, kFX, 2}, {3, 3, kFZ, -235}});
  ExpectSameAfterSaveAndRead();
}

TEST(CraneInsert, EraseTakesTheCraneValuesOffAndKeepsTheNodesOwnLoads) {
  BuildCraneModel();
  SelectBars({12});
  ASSERT_TRUE(Insert());
  TNodeValueBlock& block = Model().Nodes[NodeAt(2)].NodeLoads[4];
  block.Values[kFZ] += -1;
  block.Values[kFX] = 3;
  SelectBars({12, 1});
  ASSERT_TRUE(Erase([](TFrmTuDongTruyenTaiCauTruc& d) { d.ComboBox1->setCurrentIndex(3); }));
  EXPECT_TRUE(LoadsOf(12, 4).empty());
  EXPECT_EQ(Model().LoadCaseCount, 9);
  ExpectNodeValues({{4, 2, kFZ, -1}, {4, 2, kFX, 3}, {4, 2, kMY, 0}, {4, 3, kFZ, 0},
                    {4, 3, kMY, 0}, {5, 3, kFZ, -235}});
  EXPECT_EQ(Model().Nodes[NodeAt(3)].NodeLoads[4].Mark, 0);
  ExpectSameAfterSaveAndRead();
}

TEST(CraneInsert, EraseWithCaseRemovalDropsTheBarsCases) {
  BuildCraneModel();
  SelectBars({12});
  ASSERT_TRUE(Insert());
  SelectBars({12});
  ASSERT_TRUE(Erase([](TFrmTuDongTruyenTaiCauTruc& d) { d.Ck_XoaTHTai->setChecked(true); }));
  EXPECT_EQ(Model().LoadCaseCount, 3);
  EXPECT_EQ(Model().CurrentLoadCase, 3);
  EXPECT_EQ(Model().CombinationCaseCount, 3);
  for (int c = 4; c <= 9; ++c) EXPECT_EQ(Model().Nodes[NodeAt(2)].NodeLoads[c], TNodeValueBlock{});
}

TEST(CraneInsert, WithoutACaseInsertAndEraseAreRefused) {
  UseVietnamese();
  BuildCraneModel();
  Model().LoadCaseCount = 0;
  Model().CurrentLoadCase = 0;
  SelectBars({12});
  RecordingMessageSink sink;
  const TModel before = Model();
  EXPECT_FALSE(Insert([](TFrmTuDongTruyenTaiCauTruc& d) { d.Ck_TuDong->setChecked(false); }));
  EXPECT_FALSE(Erase());
  EXPECT_EQ(sink.messages, std::vector<std::string>(2, GetText(kTextNoSuchLoadCase)));
  EXPECT_TRUE(Model() == before);
}

TEST(CraneInsert, ColumnsUnderTheCraneBarGetTheCraneColumnValues) {
  BuildCraneModel();
  SelectBars({12});
  double inertia = 0;
  ASSERT_TRUE(Insert([&](TFrmTuDongTruyenTaiCauTruc& d) {
    EXPECT_FALSE(d.Ed_Kcach->isEnabled());
    d.Ck_CauTrucCoCot->click();
    EXPECT_TRUE(d.Ed_Kcach->isEnabled());
    EXPECT_FALSE(d.Ed_MomenQT->isEnabled());
    d.Ed_Kcach->setText("0.4");
    d.PlateSizeExit();
    inertia = *ParseEditReal(d.Ed_MomenQT->text().toStdString());
  }));
  // 250 x 10 flanges, 480 x 10 web: 0.01 * 0.48^3 / 12 + 2 * (0.25 * 0.01^3 / 12 + 0.0025 * 0.245^2)
  EXPECT_NEAR(inertia, 3.9232667e-4, 1e-10);
  for (int bar : {1, 3}) {
    EXPECT_EQ(Model().Bars[BarIndexByNumber(static_cast<std::uint16_t>(bar))].KCCCT, 0.4);
    EXPECT_NEAR(Model().Bars[BarIndexByNumber(static_cast<std::uint16_t>(bar))].ICCT, inertia,
                1e-12);
  }
  for (int bar : {2, 12}) EXPECT_EQ(Model().Bars[BarIndexByNumber(static_cast<std::uint16_t>(bar))].ICCT, 0);
}

// ---- Crane table -----------------------------------------------------------------------------

TEST(CraneTable, AddAndEditCheckTheNameAndNumbers) {
  BuildCraneModel();
  Model().Cranes.clear();
  // A refused number names its field: the message of the edit fields for `field`.
  using Field = QLineEdit* TFrmDnCauTruc::*;
  struct Step {
    const char* name;
    const char* eccentricity;
    const char* spacing;
    bool edit;
    std::string message;  // empty: accepted, unless a field is refused
    int rows;
    Field field = nullptr;
    bool empty = false;
  };
  const std::vector<Step> steps = {
      {"CTruc1", "0.00", "6.00", false, "", 1},
      {"CTruc1", "0.5", "6", false, TextOf(kMsgCraneNameTaken), 1},
      {"", "0.5", "6", false, TextOf(kMsgNoCraneName), 1},
      // Names the crane row of the model file cannot hold: a blank would split the row, and a
      // character of no code of the file would come back changed.
      {"CT 5T", "0.5", "6", false,
       "Tên cầu trục 'CT 5T' không được có dấu cách: tệp số liệu phân cách các mục bằng dấu "
       "cách.", 1},
      {"CAUTRUC5TANNHAXUONG12", "0.5", "6", false,
       "Tên cầu trục 'CAUTRUC5TANNHAXUONG12' dài quá 20 ký tự.", 1},
      {"CT\xe2\x82\xac", "0.5", "6", false,
       "Tên cầu trục 'CT\xe2\x82\xac': ký tự '\xe2\x82\xac' không viết được bằng bảng mã TCVN3 "
       "của tệp số liệu.", 1},
      {"CT=5", "0.5", "6", false,
       "Tên cầu trục 'CT=5' không được có ký tự '=': tệp số liệu dùng nó để phân cách.", 1},
      {"CTRUC1", "0", "0.000001", false, "", 2},
      // The frame spacing refused naming its field (and its range).
      {"CT3", "0.5", "0", false, "Ngoài khoảng: Bước khung (m) (trên 0 đến 30).", 2},
      // A decimal comma: the hint and the range.
      {"CT3", "0.5", "1,5", false,
       "Sai kiểu dữ liệu nhập: Bước khung (m) '1,5' (số thập phân viết với dấu chấm), trên 0 "
       "đến 30.", 2},
      // The eccentricity refused naming its field and its range.
      {"CT3", "-0.01", "6", false, "Ngoài khoảng: Độ lệch tâm dầm (m) (0 đến 3).", 2},
      {"CT3", "3.01", "6", false, "Ngoài khoảng: Độ lệch tâm dầm (m) (0 đến 3).", 2},
      {"CTruc1", "0.5", "6", true, TextOf(kMsgCraneNameTaken), 2},  // row 2 takes row 1's name
      {"CTRUC1", "0.5", "", true, "", 2, &TFrmDnCauTruc::Ed_BuocKhung, true},
      {"CT2", "0.25", "7.5", true, "", 2}};
  TFrmDnCauTruc d;
  EXPECT_EQ(d.RowCount(), 1);
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.name) + " " + s.eccentricity + " " + s.spacing);
    RecordingMessageSink sink;
    if (s.edit) d.grdDamSelectCell(2);
    d.Ed_TenCauTruc->setText(s.name);
    d.Ed_LechTam->setText(s.eccentricity);
    d.Ed_BuocKhung->setText(s.spacing);
    (s.edit ? d.BtnSua : d.BitBtThem)->click();
    const std::string message = s.field ? RefusalMessage(d.*s.field, s.empty) : s.message;
    EXPECT_EQ(sink.messages, message.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{message});
    EXPECT_EQ(d.RowCount(), s.rows);
  }
  // The refusals name the field with its unit.
  EXPECT_EQ(RefusalMessage(d.Ed_BuocKhung, false), "Sai kiểu dữ liệu: Bước khung (m).");
  EXPECT_EQ(RefusalMessage(d.Ed_LechTam, true), "Bạn chưa vào dữ liệu: Độ lệch tâm dầm (m).");
  EXPECT_EQ(d.Cell(2, 0), "CT2");
  EXPECT_EQ(d.Cell(2, 3), "7.5");
  d.BtnOKClick();
  ASSERT_EQ(Model().Cranes.size(), 2u);
  EXPECT_EQ(Model().Cranes[1], (TCauTruc{"CT2", 5, 0.25, 7.5, "Nhe,TB", "BCT3KP2-G"}));
  EXPECT_EQ(Model().SelectedCrane, 2);
  EXPECT_EQ(Model().Modified, 1);
}

// In English the transfer dialog names the crane actions in English and warns in English; the
// action picked is the same bar-load kind whatever its text.
TEST(CraneTransfer, EnglishDialogNamesActionsAndWarnsInEnglish) {
  BuildCraneModel();
  LanguageCode = kLanguageEnglish;
  SelectBars({12});
  EXPECT_TRUE(Insert([](TFrmTuDongTruyenTaiCauTruc& d) {
    EXPECT_EQ(d.CB_KieuTai->itemText(2), "Lateral T1==>");
    EXPECT_EQ(d.Ck_CauTrucCoCot->text(), "Runway on separate crane columns");
  }));
  Model().Cranes.clear();
  SelectBars({12});
  RecordingMessageSink sink;
  EXPECT_FALSE(Insert());
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Select a crane first."});
}

// In English the crane table and its warnings are English; the duty keeps its stored value.
TEST(CraneTable, EnglishTableSaysItsWarningsInEnglish) {
  BuildCraneModel();
  LanguageCode = kLanguageEnglish;
  RecordingMessageSink sink;
  TFrmDnCauTruc d;
  EXPECT_EQ(d.windowTitle(), "Cranes");
  EXPECT_EQ(d.Label2->text(), "Capacity (t)");
  d.Ed_TenCauTruc->setText("");
  d.BitBtThem->click();
  d.Ed_TenCauTruc->setText(QString::fromStdString(d.Cell(1, 0)));
  d.BitBtThem->click();
  EXPECT_EQ(sink.messages, (std::vector<std::string>{
                               "Enter a crane name.", "Error! A crane of this name exists already."}));
  d.grdDamSelectCell(1);
  d.Cb_CheDoLamViec->setCurrentIndex(0);
  d.BtnSua->click();
  EXPECT_EQ(d.Cell(1, 4), "Light, medium");
  d.BtnOKClick();
  EXPECT_EQ(Model().Cranes[0].CDLViec, "Nhe,TB");
  // A new crane is offered an English name.
  Model().Cranes.clear();
  TFrmDnCauTruc e;
  EXPECT_EQ(e.Ed_TenCauTruc->text().toStdString(), "Crane1");
}

// An eccentricity that would stand the runway beam on a designed column, with no bracket to
// carry it, is refused naming the least value: the columns under the crane bar's nodes 2 and 3
// end 0.45 and 0.40 m deep there, the runway beam is 300 mm wide, so the least is
// 450/2 + 300/2 + 30 = 405 mm. The bar above node 2 and a model not yet designed do not count.
TEST(CraneTable, AnEccentricityThatLeavesNoBracketIsRefused) {
  struct Step {
    bool designed;
    bool english;
    const char* eccentricity;
    std::string message;  // empty: accepted
  };
  const std::vector<Step> steps = {
      {true, false, "0.00",
       "Lỗi! Độ lệch tâm dầm 0.000 m nhỏ hơn 0.405 m: dầm cầu trục đứng trên cột, không có vai "
       "cột đỡ."},
      {true, true, "0.404",
       "Error! The runway beam eccentricity 0.404 m is less than 0.405 m: the crane beam would "
       "stand on the column, with no bracket to carry it."},
      {true, false, "0.405", ""},
      {false, false, "0.00", ""}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.eccentricity) + (s.designed ? " designed" : ""));
    BuildCraneModel();
    TModel& m = Model();
    m.Bars[1].SectionEnds = {TSectionPoint{0, 0.6}, TSectionPoint{3, 0.6}};  // 2-5, above node 2
    if (s.designed) {
      m.Bars[0].SectionEnds = {TSectionPoint{0, 0.3}, TSectionPoint{5, 0.45}};  // 1-2
      m.Bars[2].SectionEnds = {TSectionPoint{0, 0.3}, TSectionPoint{5, 0.4}};   // 4-3
    }
    KieuDCT beam;
    beam.BarNumber = 12;
    beam.Computed = 1;
    beam.FlangeWidth = 300;
    m.CraneBeams.push_back(beam);
    LanguageCode = s.english ? kLanguageEnglish : kLanguageVietnamese;
    RecordingMessageSink sink;
    TFrmDnCauTruc d;
    d.grdDamSelectCell(1);
    d.Ed_LechTam->setText(s.eccentricity);
    d.BtnSua->click();
    EXPECT_EQ(sink.messages, s.message.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{s.message});
    EXPECT_EQ(d.Cell(1, 2), s.message.empty() ? s.eccentricity : "0.75");
  }
}

TEST(CraneTable, PickingARowReadFromAFileFillsTheControls) {
  BuildCraneModel();
  Model().Cranes[0] = TCauTruc{"CT", 12, 0.5, 6, "NANG", "2CGP1-T"};
  TFrmDnCauTruc d;
  d.grdDamSelectCell(1);
  EXPECT_EQ(d.CB_SucTruc->currentText().toStdString(), "5");
  EXPECT_EQ(d.Cb_CheDoLamViec->currentText().toStdString(), "Nặng");
  EXPECT_EQ(UpperAscii(d.Cb_VatLieu->currentText().toStdString()), "2CGP1-T");
  EXPECT_EQ(d.Ed_LechTam->text().toStdString(), "0.5");
}

// The dialog opens on the model's first crane, so that "Sửa" edits the crane it shows and keeps
// the values not retyped; the crane selected for the transfer stays selected.
TEST(CraneTable, OpensOnTheFirstCraneAndEditsIt) {
  BuildCraneModel();
  Model().Cranes[0] = TCauTruc{"CT5T", 5, 0.5, 6, "Nhe,TB", "BCT3KP2-G"};
  Model().Cranes.push_back(Crane("CT2", 10, 0.5));
  Model().SelectedCrane = 2;
  ASSERT_EQ(CraneGridRow(), 0);
  TFrmDnCauTruc d;
  EXPECT_EQ(d.Ed_TenCauTruc->text().toStdString(), "CT5T");
  EXPECT_EQ(d.Ed_LechTam->text().toStdString(), "0.5");
  EXPECT_EQ(d.Ed_BuocKhung->text().toStdString(), "6");
  EXPECT_EQ(d.grdDam->currentRow(), 0);
  d.Ed_TenCauTruc->setText("CT1");
  d.BtnSua->click();
  EXPECT_EQ(d.Cell(1, 0), "CT1");
  EXPECT_EQ(d.Cell(2, 0), "CT2");
  d.BtnOKClick();
  EXPECT_EQ(Model().Cranes[0], (TCauTruc{"CT1", 5, 0.5, 6, "Nhe,TB", "BCT3KP2-G"}));
  EXPECT_EQ(Model().SelectedCrane, 2);
}

// "Sửa" and "Xoá" act on a chosen crane only: none is chosen in an empty table or after a
// deletion, and the grid is left as it was.
TEST(CraneTable, EditAndDeleteNeedAChosenCrane) {
  BuildCraneModel();
  Model().Cranes.push_back(Crane("CT2", 10, 0.5));
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty table" : "after a deletion");
    if (empty) Model().Cranes.clear();
    TFrmDnCauTruc d;
    if (!empty) {
      d.BitBtXoa->click();  // the first crane, chosen on opening
      ASSERT_EQ(d.RowCount(), 1);
      EXPECT_EQ(d.Cell(1, 0), "CT2");
    }
    const int rows = d.RowCount();
    RecordingMessageSink sink;
    d.Ed_TenCauTruc->setText("NEW");
    d.BtnSua->click();
    d.BitBtXoa->click();
    EXPECT_EQ(sink.messages, std::vector<std::string>(2, TextOf(kMsgNoCraneChosenInGrid)));
    EXPECT_EQ(d.RowCount(), rows);
    EXPECT_EQ(d.Cell(1, 0), empty ? "" : "CT2");
  }
}

// Two cranes A (0) and B (1); bar 12 carries B's six cases.
void BuildTwoCraneModel() {
  BuildCraneModel();
  Model().Cranes[0] = Crane("A", 10, 0.5);
  Model().Cranes.push_back(Crane("B", 5, 0.75));
  Model().SelectedCrane = 2;
  SelectBars({12});
  ASSERT_TRUE(Insert([](TFrmTuDongTruyenTaiCauTruc& d) {
    EXPECT_EQ(d.Cb_CauTruc->currentIndex(), 1);
  }));
}

TEST(CraneTable, DeletingAnEarlierCraneMovesTheLoadsAndRecordsOfTheLaterOnes) {
  BuildTwoCraneModel();
  const TModel before = Model();
  RecordingMessageSink sink;
  TFrmDnCauTruc d;
  d.grdDamSelectCell(2);
  d.BitBtXoaClick();  // B carries loads
  EXPECT_EQ(sink.messages, std::vector<std::string>{TextOf(kMsgCraneInUse)});
  EXPECT_EQ(d.RowCount(), 2);
  d.grdDamSelectCell(1);
  d.BitBtXoaClick();
  ASSERT_EQ(d.RowCount(), 1);
  d.BtnOKClick();
  const TModel& m = Model();
  ASSERT_EQ(m.Cranes.size(), 1u);
  EXPECT_EQ(m.Cranes[0].Name, "B");
  EXPECT_EQ(m.SelectedCrane, 1);  // B stays selected: picking A to delete it does not select it
  for (int c = 4; c <= 9; ++c) EXPECT_EQ(CraneIndexOfLoad(LoadsOf(12, c)[0]), 0);
  ASSERT_EQ(m.CraneBeams.size(), 1u);
  EXPECT_EQ(m.CraneBeams[0].CraneIndex, 0);
  for (std::size_t n = 0; n < m.Nodes.size(); ++n)
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(m.Nodes[n].NodeLoads[c], before.Nodes[n].NodeLoads[c]);
  ExpectSameAfterSaveAndRead();
}

TEST(CraneTable, AChangedCraneIsSizedAnewAndItsNodeValuesFollow) {
  BuildTwoCraneModel();
  Model().Nodes[NodeAt(2)].NodeLoads[4].Values[kFZ] += -1;  // the node's own load
  TFrmDnCauTruc d;
  d.grdDamSelectCell(2);
  d.CB_SucTruc->setCurrentIndex(1);  // 10 t
  d.Ed_LechTam->setText("0.5");
  d.BtnSua->click();
  d.BtnOKClick();
  EXPECT_EQ(Model().SelectedCrane, 2);
  ASSERT_EQ(Model().CraneBeams.size(), 1u);
  EXPECT_EQ(Model().CraneBeams[0].Eccentricity, 0.5);
  ExpectNodeValues({{4, 2, kFZ, -471}, {4, 2, kMY, 235}, {4, 3, kFZ, -144}, {6, 2, kFX, 19}});
  ExpectSameAfterSaveAndRead();
}

TEST(CraneTable, A256thCraneIsRefusedAndAnEmptyGridIsCommitted) {
  BuildCraneModel();
  for (int i = 2; i <= kMaxCranes; ++i)
    Model().Cranes.push_back(Crane(std::string(1, 'C').append(std::to_string(i)), 5, 0));
  {
    RecordingMessageSink sink;
    TFrmDnCauTruc d;
    d.Ed_TenCauTruc->setText("NEW");
    d.BitBtThem->click();
    EXPECT_EQ(sink.messages, std::vector<std::string>{TextOf(kMsgTooManyCranes)});
    EXPECT_EQ(d.RowCount(), kMaxCranes);
  }
  Model().Cranes.clear();
  Model().Cranes.push_back(Crane("CT", 5, 0.75));
  TFrmDnCauTruc d;
  d.grdDamSelectCell(1);
  d.BitBtXoaClick();
  EXPECT_EQ(d.RowCount(), 1);
  d.BtnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(Model().Cranes.empty());
}

// ---- The example model, sized by the crane runway beam library ------------------------------

// A crane whose runway beam the library cannot size (a frame spacing of 0.1 mm, the beam's span)
// keeps the dialog open on its row, naming the field and what the sizing said; the model keeps
// its crane. The spacing of the example sizes, and the dialog closes.
TEST(CraneTable, ACraneWhoseBeamCannotBeSizedKeepsTheDialogOpenNamingTheField) {
  testsupport::ScratchDir dir;
  const std::string model = dir.File("portal-24m-crane.vef");
  std::filesystem::copy_file(testsupport::ExampleFile("portal-24m-crane.vef"), model);
  SetProgramDirOverride(VEK_BIN_DIR);
  SetCraneBeamSizing(&ComputeCraneBeams);
  {
    RecordingMessageSink opening;
    ASSERT_TRUE(OpenModelFile(model));
  }
  const TModel before = Model();
  ASSERT_EQ(before.Cranes.size(), 1u);
  for (const char* spacing : {"0.0001", "-0"}) {
    SCOPED_TRACE(spacing);
    RecordingMessageSink sink;
    TFrmDnCauTruc d;
    d.grdDamSelectCell(1);
    d.Ed_BuocKhung->setText(spacing);
    d.BtnSua->click();
    if (std::string(spacing) == "-0") {
      // Refused at once, with the range.
      EXPECT_EQ(sink.messages,
                std::vector<std::string>{"Ngoài khoảng: Bước khung (m) (trên 0 đến 30)."});
      continue;
    }
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();
    d.BtnOKClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].rfind("Không tính được dầm cầu trục của cầu trục CT5T với Bước "
                                     "khung (m) = 0.0001: ",
                                     0),
              0u)
        << sink.messages[0];
    EXPECT_EQ(d.Ed_BuocKhung->text().toStdString(), "0.0001");
    EXPECT_TRUE(Model() == before);
    // The example's own spacing again: sized, and the dialog closes.
    sink.messages.clear();
    d.Ed_BuocKhung->setText("6");
    d.BtnSua->click();
    d.BtnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  }
  SetProgramDirOverride("");
  ResetModel();
}

TEST(CraneTransfer, ExampleModelKeepsSixCasesWithCombinationDataThroughSaveAndRead) {
  testsupport::ScratchDir dir;
  const std::string model = dir.File("portal-24m-crane.vef");
  std::filesystem::copy_file(testsupport::ExampleFile("portal-24m-crane.vef"), model);
  SetProgramDirOverride(VEK_BIN_DIR);
  SetCraneBeamSizing(&ComputeCraneBeams);
  ASSERT_TRUE(OpenModelFile(model));
  ASSERT_EQ(Model().LoadCaseCount, 10);
  SelectBars({7});
  ASSERT_TRUE(Insert());
  const TModel& m = Model();
  ASSERT_EQ(m.LoadCaseCount, 10);
  EXPECT_EQ(CraneBarCaseCount(m, 7), 6);
  EXPECT_EQ(m.CombinationCaseCount, 10);
  for (int c = 5; c <= 10; ++c) {
    EXPECT_EQ(m.LoadCases[c].CraneBar, 7);
    EXPECT_EQ(m.LoadCaseDefs[c].Kind, kCaseCraneDmax + (c - 5));
    EXPECT_EQ(m.LoadCaseDefs[c].CraneBar, 7);
    EXPECT_EQ(m.LoadCaseDefs[c].BasicMain, 1);
  }
  ASSERT_EQ(m.CraneBeams.size(), 1u);
  EXPECT_EQ(m.CraneBeams[0].Computed, kCraneBeamSized);
  EXPECT_LT(NodeLoad(3, 5, kFZ), 0);
  ExpectSameAfterSaveAndRead();
  SetProgramDirOverride("");
}

}  // namespace
}  // namespace vek::loadstest
