// The main window's command bars: every shown item against the list of the bars (order, parent,
// key, both languages), the dialog of every model-editing command, the enabling of the loads
// submenu, the direct commands and the keys of the menu bars.
#include <QClipboard>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <typeindex>
#include <vector>

#include "common/ui/frmedittext.h"
#include "input/inputcommands.h"
#include "input/mnbient.h"
#include "input/mnchangetietdien.h"
#include "input/mnchiapt.h"
#include "input/mnchuyenvichophep.h"
#include "input/mncopypt.h"
#include "input/mncsngam.h"
#include "input/mndkbnut.h"
#include "input/mndnkt1.h"
#include "input/mndntk1.h"
#include "input/mndnvl.h"
#include "input/mnheluoi.h"
#include "input/mnlkcot.h"
#include "input/mnlkdh.h"
#include "input/mnlkthanh.h"
#include "input/mnmcthanh.h"
#include "input/mnmovepoi.h"
#include "input/mntrucdp.h"
#include "input/mntruckt.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "input/mntvkc.h"
#include "loads/frm_dncautruc.h"
#include "loads/frm_tudongtruyentaicautruc.h"
#include "loads/loadcommands.h"
#include "loads/mncvnut.h"
#include "loads/mndngio.h"
#include "loads/mnslnhomtai.h"
#include "loads/mnsltentai.h"
#include "loads/mnsltohop.h"
#include "loads/mnthtai.h"
#include "loads/mnttbt.h"
#include "loads/mnttgio.h"
#include "loads/mnttht.h"
#include "loads/mnttmai.h"
#include "loads/mnttnut.h"
#include "loads/mnttpb.h"
#include "loads/mntttt.h"
#include "model/structurecodes.h"
#include "tests/app/apptest.h"
#include "tests/support/modelbuilders.h"
#include "view/mndim.h"
#include "view/viewcommands.h"

namespace vek::apptest {
namespace {

// One item as the bars show it: its bar, the name of the menu or bar it sits in (the bar's own
// name at top level), its object name, its shortcut in portable text (empty when it has none) and
// its shown text, which is the tooltip for toolbar and tool-window buttons.
struct BarItem {
  std::string bar, parent, name, key, text;
};

// Walks the actions depth first and writes each submenu's row just before its children, so the
// output is in pre-order, which is the order the golden list keeps. Separators, hidden actions and
// recent-file items are left out; a hidden submenu takes everything under it along, since the
// recursion only happens past the checks.
void CollectMenu(const std::string& bar, const std::string& parent, const QList<QAction*>& actions,
                 std::vector<BarItem>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (a->objectName().startsWith("TBMRUListItem")) continue;  // the recent files
    QMenu* sub = a->menu();
    // A submenu item is named by its menu's object name, not the action's, and that same name
    // becomes the parent of its children.
    const std::string name = (sub ? sub->objectName() : a->objectName()).toStdString();
    // PortableText renders the key in the same form on every platform, for example "Ctrl+N", so
    // the golden list can hold it as plain text.
    out.push_back({bar, parent, name, a->shortcut().toString(QKeySequence::PortableText).toStdString(),
                   a->text().toStdString()});
    if (sub) CollectMenu(bar, name, sub->actions(), out);
  }
}

// Every item the bars show, in bar order (the toolbar's buttons of both modes).
std::vector<BarItem> ShownItems(TMainForm& f) {
  std::vector<BarItem> out;
  // The order matters because the rows are compared by index: the two menu-bar toolbars first,
  // then the command toolbar, then the tool window.
  CollectMenu("TBToolbar1", "TBToolbar1", f.TBToolbar1->actions(), out);
  CollectMenu("TBToolbar3", "TBToolbar3", f.TBToolbar3->actions(), out);
  // These buttons are skipped by name whatever their state. Unnamed actions are skipped too.
  // Visibility is not checked on this bar, so both modes' buttons count.
  const QStringList neverShown = {"BtZoomRotate", "BtZoom3D", "BtZoomXY", "BtZoomXZ",
                                  "BtZoomYZ",     "BtZoomUp", "BtZoomDown"};
  for (QAction* a : f.TBToolbar2->actions()) {
    if (a->isSeparator() || a->objectName().isEmpty() || neverShown.contains(a->objectName()))
      continue;
    out.push_back({"TBToolbar2", "TBToolbar2", a->objectName().toStdString(), "",
                   a->toolTip().toStdString()});
  }
  // The buttons are taken in the layout's item order, which is the order they were added, not row
  // by row. Items that are not tool buttons are skipped.
  auto* grid = qobject_cast<QGridLayout*>(f.Tw97->widget()->layout());
  for (int i = 0; i < grid->count(); ++i)
    if (auto* b = qobject_cast<QToolButton*>(grid->itemAt(i)->widget()))
      out.push_back({"Tw97", "Tw97", b->objectName().toStdString(), "", b->toolTip().toStdString()});
  return out;
}

// One row of the golden list: where the item sits, its key, and its expected text in Vietnamese
// and in English.
struct GoldenRow {
  std::string bar, parent, name, key, vi, en;
};

// Reads the tab-separated fixture; blank lines and lines starting with '#' are skipped. A missing
// file gives no rows, which the caller's size check turns into a failure.
std::vector<GoldenRow> ReadGolden() {
  std::ifstream in(std::string(VEK_FIXTURES_DIR) + "/app/commandbars.txt");
  std::vector<GoldenRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream s(line);
    // Empty cells between tabs are kept, so "MnX\tTB\tMnX\t\tviet" yields five cells with an empty
    // key.
    for (std::string c; std::getline(s, c, '\t');) cells.push_back(c);
    // Pads short rows with empty cells and drops any beyond six, so every row has all six fields;
    // the example above gets an empty English text.
    cells.resize(6);
    rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
  }
  return rows;
}

// The fixture adds a start on an opened shipped example with a known selection and load case.
class CommandBars : public AppTest {
 protected:
  // portal-24m.vef open, node 1 and bar 1 selected, case 1 current.
  TMainForm& OpenPortal() {
    TMainForm& f = Start();
    // Opens a copy in the test folder, so the shipped example is never written.
    EXPECT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
    TModel& m = Model();
    // Only the first node and the first bar are marked here; the others keep what loading gave
    // them.
    m.Nodes.front().Selected = 1;
    m.Bars.front().Selected = 1;
    m.CurrentLoadCase = 1;
    return f;
  }
};

TEST_F(CommandBars, ShownItemsFollowTheListInBothLanguages) {
  const std::vector<GoldenRow> golden = ReadGolden();
  ASSERT_GT(golden.size(), 200u);
  // Vietnamese at start, English after "Anh", Vietnamese after "Việt Nam", English at start.
  for (const char* language : {"", "MnAnh", "MnVietNam", "ANH"}) {
    const std::string how = language;
    // Before the "ANH" restart, Vek.ini in the program folder is written to ask for English at
    // start. The translation map is freed before each restart so nothing from the previous pass
    // carries over.
    if (how.empty() || how == "ANH") {
      if (how == "ANH") WriteBytes(dir / "Vek.ini", "[MAUSAC]\r\nNGONNGU=ANH\r\n");
      form.reset();
      FreeTranslationMap();
      Start();
    } else {
      form->Item(language)->trigger();
    }
    const bool english = how == "MnAnh" || how == "ANH";
    const std::vector<BarItem> shown = ShownItems(*form);
    // Counts must match first, or the index-wise comparison below would read past the end of the
    // shown list.
    ASSERT_EQ(shown.size(), golden.size()) << how;
    for (std::size_t i = 0; i < golden.size(); ++i) {
      const GoldenRow& g = golden[i];
      const BarItem& s = shown[i];
      SCOPED_TRACE(g.name + " " + how);
      EXPECT_EQ(s.bar, g.bar);
      EXPECT_EQ(s.parent, g.parent);
      EXPECT_EQ(s.name, g.name);
      EXPECT_EQ(s.key, g.key);
      EXPECT_FALSE(s.text.empty());
      EXPECT_EQ(s.text, english ? g.en : g.vi);
      // Every item reads English; only product and code names read the same in both languages.
      const bool sameInBoth = g.name == "mnImportVEK" || g.name == "MnImportDWG" ||
                              g.name == "MnTCVN" || g.name == "MnTCVN5575" ||
                              g.name == "MnTCVNKtra";
      // The check runs both ways: the five named items must read identically in English and
      // Vietnamese, and every other item must differ.
      if (english) {
        EXPECT_EQ(s.text == g.vi, sameInBoth);
      }
    }
  }
}

TEST_F(CommandBars, ButtonsShowTheirHints) {
  TMainForm& f = Start();
  EXPECT_EQ(f.Item("BtTinhToan")->toolTip().toStdString(), "Chạy chương trình");
  EXPECT_EQ(f.findChild<QToolButton*>("SBt14")->toolTip().toStdString(), "Tổ hợp tải trọng");
  EXPECT_EQ(f.findChild<QToolButton*>("TB_ChonTD")->toolTip().toStdString(),
            "Chia phần tử theo đường tiết diện");
  // Items without an action stay disabled whatever the window's refresh does.
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  Model().Bars.front().Selected = 1;
  // With a bar selected, the refresh turns on SBt[5] but leaves SBt[6], SBt[15] and the two menu
  // items off.
  f.KiemtraTool97();
  EXPECT_TRUE(f.SBt[5]->isEnabled());
  EXPECT_FALSE(f.SBt[6]->isEnabled());
  EXPECT_FALSE(f.SBt[15]->isEnabled());
  EXPECT_FALSE(f.Item("Cas2")->isEnabled());
  EXPECT_FALSE(f.Item("Theotitdin1")->isEnabled());
}

// One model-editing command: its item, the exact class of the dialog it must open, the text id
// expected on the status bar while that dialog is up, and whether the dialog recounts the
// combination cases.
struct DialogCase {
  const char* item;
  std::type_index dialog;
  int status;  // 0: no status text
  bool countsCases;
};

TEST_F(CommandBars, EachDialogCommandOpensItsDialogAndCancelKeepsTheModel) {
  TMainForm& f = OpenPortal();
  const DialogCase cases[] = {
      {"MnThuvienKC", typeid(TfrmTVKC), 1231, false},
      {"MnHeluoi", typeid(TfrmHeluoi), 1232, false},
      {"MnCopyThanh", typeid(TfrmCopyPT), 1235, false},
      {"MnChiaThanh1", typeid(TFrmChiaPT), 1236, false},
      {"MnMoveNut", typeid(TfrmMoveNut), 1238, false},
      {"MnCSngam", typeid(TfrmCSngam), 1240, false},
      {"MnDNVLieu", typeid(TfrmDnVL), 1241, false},
      {"MnVLthanh", typeid(TfrmDnVL), 1242, false},
      {"MnBienNutC", typeid(TfrmDKBNut), 1250, false},
      {"MnBienNutDH", typeid(TfrmLKDH), 1250, false},
      {"MnGPLK", typeid(TfrmDKBThanh), 1253, false},
      {"MnTrucDP", typeid(TfrmTrucDP), 1252, false},
      {"MnMCThanh", typeid(TfrmMCThanh), 1254, false},
      {"MnChangeTD", typeid(TfrmChangeTD), 1254, false},
      {"MnChuyenViChoPhep", typeid(TFrmChuyenViChoPhep), 0, false},
      {"MnTruonghoptai", typeid(TfrmTHTai), 1255, false},
      {"MnDNTaiGio", typeid(TfrmDNGio), 1256, false},
      {"MnDncauTruc", typeid(TFrmDnCauTruc), 0, false},
      {"MnTTTLBT", typeid(TfrmTTBT), 1258, false},
      {"MnTTTT", typeid(TfrmTTTT), 1259, false},
      {"MnTTPBD", typeid(TfrmTTPB), 1260, false},
      {"MnTTHT", typeid(TfrmTTHT), 1261, false},
      {"MnTTNut_Luc", typeid(TfrmTTNut), 1263, false},
      {"MnTTNut_CV", typeid(TfrmCVNut), 1264, false},
      {"MnTTGio", typeid(TfrmTTGio), 1262, false},
      {"MnGanCauTruc", typeid(TFrmTuDongTruyenTaiCauTruc), 0, false},
      {"MnTTrongSanTuong", typeid(TfrmTTMai), 0, false},
      {"MnTenTHT", typeid(TfrmSlTentai), 1268, true},
      {"MnNhomTHT", typeid(TfrmSlNhomtai), 1269, true},
      {"MnNhapTHT", typeid(TfrmSlTohop), 1270, true},
      {"MnDnTKThep", typeid(TfrmDnTK1), 1274, false},
      {"MnTKThanh1", typeid(TfrmDnTK1), 1272, false},
      {"MnDinhNghiaKiemtra", typeid(TfrmDnKT1), 1274, false},
      {"MnGanTsKtra", typeid(TfrmDnKT1), 1272, false},
      {"MnLkCot", typeid(TfrmLKCot), 0, false},
      {"MnLkThanh", typeid(TfrmLKThanh), 0, false},
      {"MnTsoDuongHan", typeid(TfrmTSHan), 0, false},
      {"MnTsoBuLong", typeid(TfrmTSBulong), 0, false},
      {"MnTsoBuLongNeo", typeid(TfrmTSBLNeo), 0, false},
      {"MnTrucKientruc", typeid(TfrmTrucKT), 1278, false},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.item);
    TModel before = Model();
    bool seen = false;
    std::string status;
    // Armed before the trigger, because the trigger blocks in the dialog until the dialog is
    // closed. typeid of the dereferenced dialog gives its most-derived class, so a base or sibling
    // dialog does not pass. The status bar is read while the dialog is still open.
    OnNextModal([&](QDialog* d) {
      seen = std::type_index(typeid(*d)) == c.dialog;
      status = f.StatusBar->text().toStdString();
      d->reject();
    });
    QAction* a = f.Item(c.item);
    ASSERT_NE(a, nullptr);
    // An assertion here stops the whole test at the first missing or disabled item rather than
    // triggering nothing.
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(seen);
    if (c.status) {
      EXPECT_EQ(status, GetText(c.status));
    }
    TModel after = Model();
    // Cancel leaves the model unmodified; the combination dialogs count the cases they work with
    // when they open.
    EXPECT_EQ(after.Modified, before.Modified);
    // Only the combination dialogs may change the case count, so only they have it ignored.
    if (c.countsCases) after.CombinationCaseCount = before.CombinationCaseCount;
    // The working copies that the list dialogs fill are not the model's content.
    after.MaterialsWork = before.MaterialsWork;
    after.DesignDefsWork = before.DesignDefsWork;
    after.CheckDefsWork = before.CheckDefsWork;
    after.ArchAxesWork = before.ArchAxesWork;
    after.LoadCaseList = before.LoadCaseList;
    after.LoadCaseListCount = before.LoadCaseListCount;
    after.LoadCaseDefList = before.LoadCaseDefList;
    // Every remaining field must match the snapshot.
    EXPECT_TRUE(after == before);
    // Restores the snapshot so each command starts from the same model, even if a dialog changed
    // something on cancel.
    Model() = before;
  }
}

TEST_F(CommandBars, TheLoadGroupItemOpensItsDialogAndItsOkChecksIt) {
  TMainForm& f = OpenPortal();
  // Called before the item's state is read, so its visibility and enabled state are set from the
  // model.
  MnTohopClick();
  QAction* groups = f.Item("MnNhomTHT");
  ASSERT_TRUE(groups->isVisible());
  ASSERT_TRUE(groups->isEnabled());
  // Accepting sets the combination mode to load groups, and only the group item of the three stays
  // checked.
  OnNextModal([](QDialog* d) { d->accept(); });
  groups->trigger();
  EXPECT_EQ(Model().CombinationMode, kCombinationLoadGroups);
  EXPECT_TRUE(groups->isChecked());
  EXPECT_FALSE(f.Item("MnTenTHT")->isChecked());
  EXPECT_FALSE(f.Item("MnNhapTHT")->isChecked());
}

TEST_F(CommandBars, LoadsSubmenuFollowsSelectionCaseCranesAndWind) {
  TMainForm& f = OpenPortal();
  TModel& m = Model();
  // Inputs: the current case, whether the first node and first bar are selected, whether that bar
  // gets the crane-runway code, whether cranes exist, and the wind zone. The last six flags are
  // the expected enabled states.
  struct State {
    int currentCase;
    bool node, bar, craneBar, cranes;
    const char* windZone;
    bool nodeLoads, barLoads, wind, craneTransfer, floor, transfer;
  };
  // Read down the table: with case 0 all six are off; with case 1 the last item is always on; wind
  // needs a selected bar and a zone; a crane-runway bar turns off bar loads, wind and floor, and
  // turns the crane item on only when cranes exist.
  const State states[] = {
      {0, true, true, false, true, "II,B", false, false, false, false, false, false},
      {1, true, true, false, false, "", true, true, false, false, true, true},
      {1, false, true, false, false, "II,B", false, true, true, false, true, true},
      {1, true, false, false, false, "II,B", true, false, false, false, false, true},
      {1, false, true, true, true, "II,B", false, false, false, true, false, true},
      {1, false, true, true, false, "II,B", false, false, false, false, false, true},
  };
  const TModel opened = m;
  for (const State& s : states) {
    SCOPED_TRACE(testing::Message() << "case " << s.currentCase << " crane bar " << s.craneBar);
    // Each state starts from the opened model, so the changes of one row never reach the next.
    m = opened;
    for (auto& n : m.Nodes) n.Selected = 0;
    for (auto& b : m.Bars) b.Selected = 0;
    m.CurrentLoadCase = s.currentCase;
    m.Nodes.front().Selected = s.node;
    m.Bars.front().Selected = s.bar;
    if (s.craneBar) m.Bars.front().StartCode = std::string(kCraneRunwayBar);
    if (!s.cranes) m.Cranes.clear();
    else if (m.Cranes.empty()) m.Cranes.push_back(TCauTruc{});
    m.WindZone = s.windZone;
    MnTaitrongClick();
    EXPECT_EQ(f.Item("MnTTNut")->isEnabled(), s.nodeLoads);
    EXPECT_EQ(f.Item("MnTTThanh")->isEnabled(), s.barLoads);
    EXPECT_EQ(f.Item("MnTTGio")->isEnabled(), s.wind);
    EXPECT_EQ(f.Item("MnGanCauTruc")->isEnabled(), s.craneTransfer);
    EXPECT_EQ(f.Item("MnTTrongSanTuong")->isEnabled(), s.floor);
    EXPECT_EQ(f.Item("MnTudongdonTai")->isEnabled(), s.transfer);
  }
  // The other submenus: the selection and the load cases.
  m = opened;
  for (auto& n : m.Nodes) n.Selected = 0;
  for (auto& b : m.Bars) b.Selected = 0;
  // With nothing selected the copy, move, boundary and crane-bar items are off. With one bar
  // selected, copy and crane-bar turn on, but move stays off because no node is selected.
  MnSodoClick();
  MnDKBienClick();
  MnPTdacbietClick();
  EXPECT_FALSE(f.Item("MnCopyThanh")->isEnabled());
  EXPECT_FALSE(f.Item("MnMoveNut")->isEnabled());
  EXPECT_FALSE(f.Item("MnBienNutC")->isEnabled());
  EXPECT_FALSE(f.Item("MnThanhDamCauTruc")->isEnabled());
  m.Bars.front().Selected = 1;
  MnSodoClick();
  MnPTdacbietClick();
  EXPECT_TRUE(f.Item("MnCopyThanh")->isEnabled());
  EXPECT_FALSE(f.Item("MnMoveNut")->isEnabled());
  EXPECT_TRUE(f.Item("MnThanhDamCauTruc")->isEnabled());
  // With no load cases, the combination items are off.
  m.LoadCaseCount = 0;
  MnTohopClick();
  EXPECT_FALSE(f.Item("MnTenTHT")->isEnabled());
  EXPECT_FALSE(f.Item("MnNhomTHT")->isEnabled());
  // The lock disables the editing menus, so that their keys do nothing either.
  m.ModelLocked = 0;
  f.BtKhoaClick();
  EXPECT_FALSE(f.Item("MnTaitrong")->isEnabled());
  EXPECT_FALSE(f.Item("MnSodo")->isEnabled());
}

TEST_F(CommandBars, DirectCommandsOnTheSelectedBars) {
  Start();
  using testsupport::AddBar;
  using testsupport::AddNode;
  TModel& m = Model();
  AddNode(1, 12, 0, 5);
  AddNode(2, 0, 0, 5);
  AddNode(3, 4, 0, 0);
  AddNode(4, 4, 0, 6);
  // Bar 1 runs from X 12 to X 0, so the command swaps its ends to make the start the smaller X.
  // Bar 2 has equal X at both ends and keeps its order.
  AddBar(1, 1, 2).Selected = 1;  // from X 12 to X 0
  AddBar(2, 3, 4).Selected = 1;  // equal X
  MnThanhDamCauTrucClick();
  EXPECT_EQ(m.Bars[0].StartNode, 2);
  EXPECT_EQ(m.Bars[0].EndNode, 1);
  EXPECT_EQ(m.Bars[1].StartNode, 3);
  EXPECT_EQ(m.Bars[1].EndNode, 4);
  EXPECT_EQ(m.Bars[0].StartCode, kCraneRunwayBar);
  // The command also clears the selection of the bars it changed and marks the model modified.
  EXPECT_EQ(m.Bars[0].Selected, 0);
  EXPECT_EQ(m.Modified, 1);

  // A special bar with a released code, a non-default shape and rigid zones; the clear command
  // returns all of these to their plain values.
  m.Bars[1].StartCode = "110110";
  m.Bars[1].Shape = 7;
  m.Bars[1].RigidZones = {0.2, 0.3, 0.5};
  m.Bars[1].Selected = 1;
  MnXoaThanhDBClick();
  EXPECT_EQ(m.Bars[1].StartCode, "111111");
  EXPECT_EQ(m.Bars[1].EndCode, "111111");
  EXPECT_EQ(m.Bars[1].Shape, 2);
  EXPECT_EQ(m.Bars[1].RigidZones, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(CommandBars, MergingNeedsTwoCollinearBars) {
  Start();
  using testsupport::AddBar;
  using testsupport::AddNode;
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 3, 0, 0);
  AddNode(3, 6, 0, 0);
  AddBar(1, 1, 2).Selected = 1;
  AddBar(2, 2, 3);
  // With one bar selected nothing merges. With both bars selected, sharing node 2 on one line
  // along X, they become one bar from node 1 to node 3.
  MnGopPTClick();
  EXPECT_EQ(m.Bars.size(), 2u);
  m.Bars[1].Selected = 1;
  MnGopPTClick();
  ASSERT_EQ(m.Bars.size(), 1u);
  EXPECT_EQ(m.Bars[0].StartNode, 1);
  EXPECT_EQ(m.Bars[0].EndNode, 3);
}

TEST_F(CommandBars, SwitchingTheProblemAsksBeforeDroppingDefinitions) {
  TMainForm& f = Start();
  TModel& m = Model();
  // Each way the definitions of the kind left behind go, after the question that names them.
  struct Switch {
    std::uint8_t designBefore;
    void (*command)();
    const char* item;
    int question;
  } switches[] = {{1, &MnBaiToanKTraClick, "MnBaiToanKTra", 1297},
                  {0, &MnBaiToanTKeClick, "MnBaiToanTKe", 1296}};
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.item);
    m.IsDesignProblem = s.designBefore;
    m.DesignDefs.clear();
    m.CheckDefs.clear();
    if (s.designBefore) m.DesignDefs.push_back(TTKeThep{});
    else m.CheckDefs.push_back(TKTraThep{});
    // Counts the definitions of the kind being left, which are the ones the switch drops.
    const auto defs = [&] { return s.designBefore ? m.DesignDefs.size() : m.CheckDefs.size(); };
    m.Modified = 0;
    sink->questions.clear();
    // Refusing the question leaves the kind, the definitions and the modified flag as they were.
    sink->answers = {false};
    s.command();
    EXPECT_EQ(sink->questions, std::vector<std::string>{GetText(s.question)});
    EXPECT_EQ(m.IsDesignProblem, s.designBefore);
    EXPECT_EQ(defs(), 1u);
    EXPECT_EQ(m.Modified, 0);
    // Accepting flips the kind, drops the definitions, marks the model modified and checks the
    // item.
    sink->answers = {true};
    s.command();
    EXPECT_EQ(m.IsDesignProblem, 1 - s.designBefore);
    EXPECT_EQ(defs(), 0u);
    EXPECT_EQ(m.Modified, 1);
    EXPECT_TRUE(f.Item(s.item)->isChecked());
  }
}

// The marks of the design code and of the problem kind, chosen from the menu as the user does:
// choosing the item already chosen, or refusing the question of a switch, leaves the marks on
// what the model has.
TEST_F(CommandBars, ChoiceMarksFollowTheModel) {
  TMainForm& f = Start();
  TModel& m = Model();
  // One character per item in the given order, "1" when checked, so "10" means only the first is
  // marked.
  const auto marks = [&f](std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names) out += f.Item(name)->isChecked() ? "1" : "0";
    return out;
  };
  const std::initializer_list<const char*> codes{"MnTCVN5575", "MnTCVNKtra"};
  m.SteelCode = kSteelCodeTcvn5575;
  MnTieuchuanThepClick();
  // With the model already on that code, choosing either item leaves both marked and the model
  // unmodified.
  for (const char* item : codes) {
    SCOPED_TRACE(item);
    m.Modified = 0;
    f.Item(item)->trigger();
    EXPECT_EQ(marks(codes), "11");
    EXPECT_EQ(m.SteelCode, kSteelCodeTcvn5575);
    EXPECT_EQ(m.Modified, 0);
  }
  const std::initializer_list<const char*> problems{"MnBaiToanTKe", "MnBaiToanKTra"};
  // A choice of the kind the model already has asks nothing, so its answer list is empty. A
  // refused switch keeps the kind, an accepted one changes it, and the marks must show the kind
  // the model ends with.
  struct Case {
    std::uint8_t design;
    const char* item;
    std::vector<bool> answers;  // to the question of the definitions that a switch drops
    std::uint8_t designAfter;
  } cases[] = {{1, "MnBaiToanTKe", {}, 1},        {0, "MnBaiToanKTra", {}, 0},
               {1, "MnBaiToanKTra", {false}, 1},  {0, "MnBaiToanTKe", {false}, 0},
               {1, "MnBaiToanKTra", {true}, 0},   {0, "MnBaiToanTKe", {true}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " from " + (c.design ? "design" : "check"));
    m.IsDesignProblem = c.design;
    m.DesignDefs.clear();
    m.CheckDefs.clear();
    if (c.design) m.DesignDefs.push_back(TTKeThep{});
    else m.CheckDefs.push_back(TKTraThep{});
    // Run before each choice, so the marks start from the model's current kind.
    TBSubmenuItem4Click();
    sink->answers = c.answers;
    f.Item(c.item)->trigger();
    EXPECT_EQ(m.IsDesignProblem, c.designAfter);
    EXPECT_EQ(marks(problems), c.designAfter ? "10" : "01");
  }
}

TEST_F(CommandBars, KeysRunTheEnabledItemOfTheShownBar) {
  TMainForm& f = OpenPortal();
  TModel& m = Model();
  auto clearSelection = [&m] {
    for (auto& n : m.Nodes) n.Selected = 0;
    for (auto& b : m.Bars) b.Selected = 0;
  };
  auto allNodes = [&m] {
    for (const auto& n : m.Nodes)
      if (!n.Selected) return false;
    return true;
  };
  auto noNodes = [&m] {
    for (const auto& n : m.Nodes)
      if (n.Selected) return false;
    return true;
  };
  // Exactly one of the two bars is shown: the first for the model, the third for the results.
  auto showBar = [&f](bool results) {
    f.TBToolbar1->setVisible(!results);
    f.TBToolbar3->setVisible(results);
  };
  // Each key as the user presses it on the main window; the titles of the dialogs it opened.
  auto press = [&f](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    ModalDialogs dialogs;
    f.activateWindow();
    QTest::keyClick(&f, key, modifiers);
    QApplication::processEvents();
    return dialogs.Titles;
  };
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results ? "results bar" : "model bar");
    showBar(results);
    clearSelection();
    // In both bars Ctrl+N selects every node; after clearing, Ctrl+C must leave the selection
    // empty, and Ctrl+P must bring back the all-nodes selection.
    press(Qt::Key_N);
    EXPECT_TRUE(allNodes());
    clearSelection();
    // The previous selection again: Ctrl+P in both bars; Ctrl+C, the copy key, does nothing.
    press(Qt::Key_C);
    EXPECT_TRUE(noNodes());
    press(Qt::Key_P);
    EXPECT_TRUE(allNodes());
  }
  // Ctrl+D opens the measure dialog.
  showBar(false);
  bool measure = false;
  // Uses OnNextModal rather than press because the dialog's class is checked, not only its title.
  OnNextModal([&](QDialog* d) {
    measure = typeid(*d) == typeid(TfrmDim);
    d->reject();
  });
  f.activateWindow();
  QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(measure);
  // F5 picks the result case in the results mode only.
  EXPECT_TRUE(press(Qt::Key_F5, Qt::NoModifier).empty());
  showBar(true);
  EXPECT_EQ(press(Qt::Key_F5, Qt::NoModifier), std::vector<std::string>{GetText(1287)});

  // An editor window keeps its own keys: Ctrl+C copies its text and Ctrl+N starts a new text,
  // and neither touches the selection of the main window, whose bars have Ctrl+N.
  clearSelection();
  f.MnSuatepClick();
  TFrmEditText* editor = FrmEditText.data();
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  // Waits until the editor is the active window, so the key clicks below go to it and not to the
  // main window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  const QString text = editor->Editor->toPlainText();
  ASSERT_FALSE(text.isEmpty());
  editor->Editor->selectAll();
  // The clipboard is cleared first, so equal text afterwards proves the editor's own copy ran.
  QApplication::clipboard()->clear();
  QTest::keyClick(editor->Editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  QTest::keyClick(editor->Editor, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(editor->Editor->toPlainText().isEmpty());
  // Ctrl+N emptied the editor's text but must not have selected the main window's nodes.
  EXPECT_TRUE(noNodes());
  editor->close();
}

}  // namespace
}  // namespace vek::apptest

namespace vek::apptest {
namespace {

// Every enabled item of the model menu bar, the command toolbar and the editing tool window, run
// on the example with a node and a bar selected (every dialog that comes up is cancelled): each
// either opens a dialog or acts, and none fails.
TEST_F(CommandBars, EveryEnabledItemRunsOnTheExample) {
  TMainForm& f = OpenPortal();
  const TModel opened = Model();
  // Lives for the whole test, so every dialog any item opens is cancelled and its title counted.
  ModalDialogs dialogs;
  // Leaving the program, the text editor and the run are tested with their commands.
  const QStringList skipped = {"FileExitItem", "TBItem34", "MnSuatep", "BtSuaTep", "MnTinh",
                               "BtTinhToan",   "MnKQNoiluc", "MnKQBanve"};
  // The items are the leaves of the submenus on the first toolbar (submenu actions themselves are
  // not run), the named actions of the command toolbar, and the tool window's buttons that are not
  // hidden themselves.
  std::vector<QObject*> items;
  std::function<void(QMenu*)> walk = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (a->menu()) walk(a->menu());
      else items.push_back(a);
    }
  };
  for (QAction* a : f.TBToolbar1->actions())
    if (a->menu() && a->isVisible()) walk(a->menu());
  for (QAction* a : f.TBToolbar2->actions())
    if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty()) items.push_back(a);
  for (QToolButton* b : f.Tw97->findChildren<QToolButton*>())
    if (!b->isHidden()) items.push_back(b);
  int ran = 0;
  for (QObject* item : items) {
    if (skipped.contains(item->objectName()) || item->objectName().startsWith("TBMRUListItem"))
      continue;
    SCOPED_TRACE(item->objectName().toStdString());
    // Every item runs on a fresh copy of the opened model, with any pending mouse mode cleared, so
    // no item sees what an earlier one left.
    Model() = opened;
    ClearMousecontrol();
    if (auto* a = qobject_cast<QAction*>(item)) {
      // Disabled items are skipped and do not count toward the number run.
      if (!a->isEnabled()) continue;
      a->trigger();
    } else if (auto* b = qobject_cast<QToolButton*>(item)) {
      if (!b->isEnabled()) continue;
      b->click();
    }
    QApplication::processEvents();
    ++ran;
  }
  // The lower bounds make sure the walk actually reached the bars, with many items run and many
  // dialogs opened.
  EXPECT_GT(ran, 90);
  EXPECT_GT(dialogs.Titles.size(), 40u);
}

}  // namespace
}  // namespace vek::apptest
