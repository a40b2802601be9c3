// The lock, the run from the menu, the results mode and its commands in the main window.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <sstream>

#include "run/ui/drawingviewer.h"
#include "app/helpwindow.h"
#include "apptest.h"
#include "common/companion.h"
#include "common/realformat.h"
#include "common/resultrecords.h"
#include "common/ui/dtopen.h"
#include "common/ui/frmedittext.h"
#include "common/ui/mnpatai.h"
#include "common/ui/printout.h"
#include "common/ui/symbols.h"
#include "loads/loadcases.h"
#include "loads/loadcommands.h"
#include "loads/mnttgio.h"
#include "model/modelupkeep.h"
#include "run/ui/mnluachon.h"
#include "run/ui/mntiendo.h"
#include "view/frm_showdct.h"
#include "view/graph3d.h"
#include "view/mninfomation.h"
#include "view/mnquerycv.h"
#include "view/mnquerythanh1.h"
#include "view/mnquerythanh_nl.h"
#include "view/mnquerythanh_tkt.h"
#include "view/resultgrid.h"
#include "view/resultview.h"
#include "view/viewoutput.h"
#include "view/viewstate.h"
#include "tests/support/dxfaudit.h"
#include "tests/support/printdialog.h"
#include "view/viewcommands.h"
#include "run/ui/runcommands.h"

namespace vek::apptest {
namespace {

constexpr const char* kEditingMenus[] = {"MnSodo",     "MnVatlieu", "MnDKBien",
                                         "MnPTdacbiet", "MnTaitrong", "MnThietke",
                                         "MnKtra",     "MnLienKet", "MnKienTruc"};

class Results : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    path = Example("two-span-kn-cm.vef");
    ASSERT_TRUE(form->MRUListClick(path));
  }
  bool Enabled(const char* name) const { return form->Item(name)->isEnabled(); }
  int EnabledEditingMenus() const {
    int n = 0;
    for (const char* name : kEditingMenus) n += Enabled(name) ? 1 : 0;
    return n;
  }
  void ExpectLocked() const {
    EXPECT_EQ(Model().ModelLocked, 1);
    EXPECT_EQ(EnabledEditingMenus(), 0);
    EXPECT_TRUE(Enabled("MnKetqua"));
    EXPECT_EQ(form->LockPicture(), 32);
  }
  // The model opened, run whole and its forces shown: the results view, or nothing (a failure
  // reported) when the window did not come to its results.
  TGraph3D* OpenRunAndShowForces(const std::string& model) {
    path = model;
    EXPECT_TRUE(form->MRUListClick(path));
    RealRun();
    form->Item("MnKQNoiluc")->trigger();
    EXPECT_TRUE(form->InResultsMode());
    return form->InResultsMode() ? form->Graph[1] : nullptr;
  }
  // The run command with the run options answered by OK; `run` stands for the progress window.
  void RunWith(std::function<void()> run) {
    PrepareRunOptions() = [run](TfrmLuachon& d) { d.showProgress = run; };
    OnNextModal([](QDialog* d) {
      auto* options = qobject_cast<TfrmLuachon*>(d);
      ASSERT_NE(options, nullptr);
      options->BtnOK->click();
    });
    MnTinhtoanClick();
  }
  // The whole run in the progress window, with the program's libraries in the program folder.
  void RealRun() {
    for (const char* name : {"libdllSapUtility.so", "libVEKKTRADLL.so", "libVEKBEAM.so",
                             "libVeklketDLL.so", "libVekslvlkDll.so", "libvekdwg.so", "Table.txt",
                             "bangtra"})
      if (fs::exists(fs::path(VEK_BIN_DIR) / name))
        fs::create_symlink(fs::path(VEK_BIN_DIR) / name, dir / name);
    RunWith([] {
      TfrmTiendo progress;
      progress.FormActivate();
      progress.Bt_Nhan->click();
    });
  }
  std::string path;
};

TEST_F(Results, ARunLocksAndCancelKeepsTheStateItFound) {
  ASSERT_EQ(Model().ModelLocked, 0);
  EXPECT_EQ(form->LockPicture(), 31);
  // Cancelled options run nothing and leave an unlocked model unlocked.
  bool prepared = false;
  PrepareRunOptions() = [&](TfrmLuachon&) { prepared = true; };
  OnNextModal([](QDialog* d) { d->reject(); });
  MnTinhtoanClick();
  EXPECT_TRUE(prepared);
  EXPECT_EQ(Model().ModelLocked, 0);
  EXPECT_EQ(EnabledEditingMenus(), 8);  // design or check, not both
  EXPECT_FALSE(Enabled("MnKetqua"));

  // A run that succeeds locks.
  RunWith([] {
    Model().AnalysisPassed = 1;
    Model().ModelLocked = 1;
  });
  ExpectLocked();
  // Cancelling the options of a locked model applies the lock again.
  OnNextModal([](QDialog* d) { d->reject(); });
  MnTinhtoanClick();
  ExpectLocked();
  EXPECT_TRUE(form->StatusBar->text().isEmpty());
}

// The save as of an unnamed model that is cancelled: the run options never come up. (A model that
// has a name is saved by its run, once the run keeps its files; the run is not started where that
// save fails: RunWindows.ARunWhoseModelCannotBeSavedIsNotStarted.)
TEST_F(Results, ASaveAsThatGetsNoNameEndsTheRunCommand) {
  TModel& m = Model();
  m.Modified = 0;
  m.DataFileName = "";
  m.BaseName = "";
  bool prepared = false;
  PrepareRunOptions() = [&](TfrmLuachon&) { prepared = true; };
  ModalDialogs dialogs;
  MnTinhtoanClick();
  EXPECT_EQ(dialogs.Titles, std::vector<std::string>{"Ghi tệp tin"});
  EXPECT_FALSE(prepared);
  EXPECT_EQ(m.ModelLocked, 0);
}

TEST_F(Results, LockTwiceRestoresAndUnlockFollowsTheProblemKind) {
  for (std::uint8_t design : {1, 0}) {
    Model().IsDesignProblem = design;
    Model().AnalysisPassed = 1;  // results of the model as it stands
    form->BtKhoaClick();
    ExpectLocked();
    form->BtKhoaClick();
    EXPECT_EQ(Model().ModelLocked, 0);
    EXPECT_EQ(form->LockPicture(), 31);
    EXPECT_EQ(Enabled("MnThietke"), design == 1);
    EXPECT_EQ(Enabled("MnKtra"), design == 0);
    EXPECT_FALSE(Enabled("MnKetqua"));
  }
}

// Results are those of the model as it stands. A model that never ran has the lock toggle and
// Results greyed. One that ran opens locked with Results; unlocked and edited (any change), it is
// no longer analysed: the toggle and Results grey at once, and the model saved reads
// "PHANTICH= KDAT", reopening unlocked.
TEST_F(Results, AnEditClearsTheAnalysedMarkAndGreysResultsAndTheLock) {
  EXPECT_FALSE(Enabled("BtKhoa"));
  EXPECT_FALSE(Enabled("MnKetqua"));
  std::string text = ReadBytes(path);
  const std::size_t at = text.find("PHANTICH= KDAT");
  ASSERT_NE(at, std::string::npos);
  const std::string run = (dir / "run.vef").string();
  WriteBytes(run, text.replace(at, 14, "PHANTICH= DAT"));
  ASSERT_TRUE(form->MRUListClick(run));
  ExpectLocked();
  EXPECT_TRUE(Enabled("BtKhoa"));
  form->BtKhoaClick();
  EXPECT_TRUE(Enabled("BtKhoa"));
  Model().Materials[0].HSPX = 0.25;  // Poisson's ratio
  ModelChanged();
  EXPECT_EQ(Model().AnalysisPassed, 0);
  EXPECT_FALSE(Enabled("BtKhoa"));
  EXPECT_FALSE(Enabled("MnKetqua"));
  ASSERT_TRUE(form->FileSaveItemClick());
  EXPECT_NE(ReadBytes(run).find("PHANTICH= KDAT"), std::string::npos);
  ASSERT_TRUE(form->MRUListClick(run));
  EXPECT_EQ(Model().ModelLocked, 0);
  EXPECT_FALSE(Enabled("MnKetqua"));
}

// A model file that records a finished analysis opens locked, as the lock command leaves it; a
// re-read of the file keeps the lock, and the unrun model opened after it is unlocked again.
TEST_F(Results, AModelWithAFinishedAnalysisOpensLocked) {
  std::string text = ReadBytes(path);
  const std::string unrun = "PHANTICH= KDAT";
  const std::size_t at = text.find(unrun);
  ASSERT_NE(at, std::string::npos);
  const std::string run = (dir / "run.vef").string();
  WriteBytes(run, text.replace(at, unrun.size(), "PHANTICH= DAT"));
  ASSERT_TRUE(form->MRUListClick(run));
  ASSERT_EQ(Model().AnalysisPassed, 1);
  ExpectLocked();
  ASSERT_TRUE(form->DoclaiSL());
  ExpectLocked();

  ASSERT_TRUE(form->MRUListClick(path));
  EXPECT_EQ(Model().ModelLocked, 0);
  EXPECT_EQ(EnabledEditingMenus(), 8);
  EXPECT_FALSE(Enabled("MnKetqua"));
  EXPECT_EQ(form->LockPicture(), 31);
}

TEST_F(Results, RunThenResultsModeAndBack) {
  testsupport::CurrentFolder cwd(dir);
  RealRun();
  ExpectLocked();
  const TModel& m = Model();
  ASSERT_GE(m.LoadCaseCount, 2);

  sink->messages.clear();
  const int shownBefore = m.CurrentLoadCase;  // the case the model mode showed
  form->Item("MnKQNoiluc")->trigger();
  EXPECT_TRUE(sink->messages.empty()) << sink->messages.front();
  for (int c = 1; c <= m.LoadCaseCount; ++c)
    EXPECT_TRUE(fs::exists(dir / (std::string(kChuyenviFile) + std::to_string(c)))) << c;
  EXPECT_FALSE(m.DesignResults.empty());
  EXPECT_TRUE(form->InResultsMode());
  EXPECT_FALSE(form->TBToolbar1->isVisible());
  EXPECT_TRUE(form->Item("btBdChuyenVi")->isVisible());
  EXPECT_FALSE(form->Item("BtKhoa")->isVisible());
  const TProgramState& prog = Program();
  EXPECT_EQ(m.CurrentLoadCase, 1);
  EXPECT_EQ(prog.ResultsLoaded, 1);
  EXPECT_EQ(m.Display.ShowBarLoads + m.Display.ShowNodeLoads, 2);
  EXPECT_EQ(prog.ShowForceDiagram + m.Display.ShowLoadDiagram + prog.ShowDisplacedShape +
                prog.ShowDesignResults + prog.ShowReactions + prog.AnimationRunning,
            0);

  // F5: the displaced shape of case 1.
  EXPECT_EQ(form->Item("mnBdChuyenVi")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(form->Item("mnBdNLThanh")->shortcut(), QKeySequence(Qt::Key_F6));
  OnNextModal([](QDialog* d) { qobject_cast<TfrmPATai*>(d)->btDongy->click(); });
  form->Item("mnBdChuyenVi")->trigger();
  EXPECT_EQ(prog.ShowDisplacedShape, 1);
  // The case label reads as in editing: "<case name>: <number>".
  EXPECT_EQ(form->LabelTHT->text().toStdString(), m.LoadCases[1].Name + ": 1");
  // F6: the moment diagram of case 1, drawn from the run's force file.
  OnNextModal([](QDialog* d) {
    auto* picker = qobject_cast<TfrmPATai*>(d);
    ASSERT_NE(picker, nullptr);
    picker->ComboBox1->setCurrentIndex(1);
    picker->btDongy->click();
  });
  form->Item("mnBdNLThanh")->trigger();
  EXPECT_EQ(prog.ShowForceDiagram, 1);
  EXPECT_EQ(prog.DiagramKind, 2);
  form->Graph[1]->repaint();
  EXPECT_EQ(rec::ReadRecordFile<rec::TForceDiagramRec>((dir / kNoilucFile).string()).size(),
            m.Bars.size());
  EXPECT_TRUE(sink->messages.empty());

  // The check reports in the text editor.
  for (const char* name : {"MnBCTKDam", "MnBCTKCot"}) {
    form->Item(name)->trigger();
    ASSERT_NE(FrmEditText, nullptr);
    EXPECT_EQ(FrmEditText->EditFileName, path.substr(0, path.size() - 4) +
                                             (name == std::string("MnBCTKDam") ? ".ktd" : ".ktc"));
    delete FrmEditText.data();
  }

  form->Item("MnReturn")->trigger();
  EXPECT_FALSE(form->InResultsMode());
  EXPECT_EQ(m.CurrentLoadCase, shownBefore);
  EXPECT_EQ(prog.ResultsLoaded, 1);
  ExpectLocked();
  EXPECT_TRUE(form->Item("BtKhoa")->isVisible());
  EXPECT_FALSE(form->Item("btBdChuyenVi")->isVisible());
}

TEST_F(Results, AnAnalysisOnlyRunReportsTheMissingDisplacementsOnce) {
  testsupport::CurrentFolder cwd(dir);
  // A file of an earlier model must not stand for this one.
  WriteBytes(dir / (std::string(kChuyenviFile) + "1"), std::string(96, '\1'));
  Model().RunDesign = 0;
  Model().RunConnections = Model().RunDrawings = 0;  // the connections need the designed sections
  RealRun();
  ExpectLocked();
  sink->messages.clear();
  form->MnKQNoilucClick();
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0].rfind("Không tồn tại tệp tin chuyển vị phương án tải 1, 2", 0), 0u)
      << sink->messages[0];
  EXPECT_FALSE(fs::exists(dir / (std::string(kChuyenviFile) + "1")));
  EXPECT_TRUE(form->InResultsMode());
  // Exit goes back to the model mode and keeps the program running.
  form->FileExit1Execute();
  EXPECT_FALSE(form->InResultsMode());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Program().ResultsLoaded, 0);
  EXPECT_EQ(Model().CurrentLoadCase, 1);
  EXPECT_EQ(ViewState().ConnectionResults, nullptr);
}

// Viewing results and unlocking changes nothing of the model, and the results mode's status text
// goes with it.
TEST_F(Results, LeavingTheResultsAndUnlockingLeaveTheModelUnmodified) {
  Model().Modified = 0;
  ASSERT_GE(Model().LoadCaseCount, 2);
  Model().CurrentLoadCase = 2;  // the case the model mode shows
  form->BtKhoaClick();
  form->MnKQNoilucClick();
  form->SetStatusText("results");
  form->MnReturnClick();
  EXPECT_TRUE(form->StatusBar->text().isEmpty());
  // Back in editing, the case shown before is shown again, with its loads and its label.
  EXPECT_EQ(Model().CurrentLoadCase, 2);
  EXPECT_EQ(form->LabelTHT->text().toStdString(), Model().LoadCases[2].Name + ": 2");
  // With no case shown before, the case label says so.
  Model().CurrentLoadCase = 0;
  form->MnKQNoilucClick();
  form->MnReturnClick();
  EXPECT_EQ(Model().CurrentLoadCase, 0);
  EXPECT_EQ(form->LabelTHT->text().toStdString(), LoadCaseLabelText());
  EXPECT_TRUE(form->LabelTHT->text().endsWith(": 0"));
  form->BtKhoaClick();
  EXPECT_EQ(Model().ModelLocked, 0);
  EXPECT_EQ(Model().Modified, 0);
}

// Esc (or Cancel) in the load names and factors, the load groups or the user combinations leaves
// the model unmodified.
TEST_F(Results, CancelledCombinationDialogsLeaveTheModelUnmodified) {
  for (const char* command : {"MnTenTHT", "MnNhomTHT", "MnNhapTHT"}) {
    Model().Modified = 0;
    OnNextModal([](QDialog* d) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(d, &esc);
    });
    form->RunCommand(command);
    EXPECT_EQ(Model().Modified, 0);
  }
}

TEST_F(Results, ACancelledPickerKeepsTheDrawingShown) {
  form->BtKhoaClick();
  form->MnKQNoilucClick();
  TProgramState& prog = Program();
  prog.ShowForceDiagram = 1;
  OnNextModal([](QDialog* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), GetText(1287));
    d->reject();
  });
  mnBdChuyenViClick();
  EXPECT_EQ(prog.ShowForceDiagram, 1);
  EXPECT_EQ(prog.ShowDisplacedShape, 0);
  EXPECT_EQ(Model().Display.ShowLoadDiagram, 0);

  // The reactions take the picker's value box.
  OnNextModal([](QDialog* d) {
    auto* picker = qobject_cast<TfrmPATai*>(d);
    ASSERT_NE(picker, nullptr);
    picker->chGtbd->setChecked(true);
    picker->btDongy->click();
  });
  mnbdPhanLucClick();
  EXPECT_EQ(prog.ShowReactions, 1);
  EXPECT_EQ(prog.ShowForceDiagram, 0);
  EXPECT_EQ(prog.ShowLoadValues, 1);
  EXPECT_EQ(form->StatusBar->text().toStdString(), GetText(1284));
  BtSodoKCClick();
  EXPECT_EQ(prog.ShowReactions + prog.ShowLoadValues + prog.ShowSectionLines, 0);
}

TEST_F(Results, AnimationRunsFrameByFrameOnlyOverTheDisplacedShape) {
  form->BtKhoaClick();
  form->MnKQNoilucClick();
  TProgramState& prog = Program();
  form->BtAnimateClick();
  EXPECT_EQ(prog.AnimationRunning, 0);
  EXPECT_FALSE(form->Timer1->isActive());

  prog.ShowDisplacedShape = 1;
  form->BtAnimateClick();
  EXPECT_EQ(prog.AnimationRunning, 1);
  EXPECT_TRUE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), kAnimationFrameMs);
  // The default period of 300 ms: frame 7 was drawn at once, frame 6 comes next.
  EXPECT_EQ(Animation().AnimationFrame, 7);
  EXPECT_EQ(Animation().AnimationStep, 6);
  form->Timer1Timer();
  EXPECT_EQ(Animation().AnimationStep, 5);
  // A diagram command stops it; the button stops it too.
  BtSodoKCClick();
  EXPECT_EQ(prog.AnimationRunning, 0);
  prog.ShowDisplacedShape = 1;
  form->BtAnimateClick();
  form->BtAnimateClick();
  EXPECT_EQ(prog.AnimationRunning, 0);
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_EQ(prog.ShowDisplacedShape, 1);
}

TEST_F(Results, DrawingViewerGetsThePathAsItsOneArgument) {
  std::vector<std::vector<std::string>> started;
  bool succeed = true;
  SetProgramStarter([&](const std::string&, const std::vector<std::string>& args) {
    started.push_back(args);
    return succeed;
  });
  MnKQBanveClick();
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0], "Bạn chưa xuất bản vẽ sang AutoCad.");
  EXPECT_TRUE(started.empty());

  fs::create_directories(dir / "a b");
  const std::string odd = (dir / "a b" / "it's \"x\" & $y").string();
  Model().BaseName = odd;
  WriteBytes(odd + ".dxf", "0\r\nEOF\r\n");
  MnKQBanveClick();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{odd + ".dxf"}));
  EXPECT_EQ(sink->messages.size(), 1u);
  succeed = false;
  MnKQBanveClick();
  ASSERT_EQ(sink->messages.size(), 2u);
  EXPECT_EQ(sink->messages[1], "Có lỗi khi thể hiện kết quả");
}

// The picture of a result query form in the build folder, to be looked at.
void SavePicture(QWidget& w, const std::string& name) {
  const fs::path folder = fs::path(VEK_BIN_DIR).parent_path() / "result-queries";
  fs::create_directories(folder);
  w.show();
  QApplication::processEvents();
  w.grab().save(QString::fromStdString((folder / (name + ".png")).string()));
}

TEST_F(Results, DetailsOfTheRunsResults) {
  testsupport::CurrentFolder cwd(dir);
  RealRun();
  form->Item("MnKQNoiluc")->trigger();
  SetPrintToPdfOnly(true);
  TModel& m = Model();
  sink->messages.clear();
  // The columns selected, the bar forces of case 1: start, middle and end as the force file
  // holds them (kN and kN cm).
  for (TGraphLine& b : m.Bars) b.Selected = b.Number <= 3 ? 1 : 0;
  std::vector<std::vector<std::string>> rows;
  OnNextModal([&rows](QDialog* picker) {
    OnNextModal([&rows](QDialog* d) {
      auto* report = qobject_cast<TfrmQueryThanh_NL*>(d);
      ASSERT_NE(report, nullptr);
      rows = GridTexts(report->grdChiTietTK);
      SavePicture(*report, "frmQueryThanh_NL");
      report->btIn->click();
      report->btThoat->click();
    });
    qobject_cast<TfrmPATai*>(picker)->btDongy->click();
  });
  form->Item("MnctNoiLuc")->trigger();
  EXPECT_TRUE(sink->messages.empty());
  std::vector<std::vector<std::string>> expected = {{"P.tử", "M.cắt", "M", "Q", "N"}};
  for (const auto& r : rec::ReadRecordFile<rec::TBarForceRec>(m.BaseName + ".n1")) {
    if (r.Header.MemberNumber > 3) continue;
    const auto stations = rec::ReportStations(r.Header.StationCount);
    EXPECT_EQ(stations.size(), 3u);
    for (int s : stations)
      expected.push_back({s == 1 ? std::to_string(r.Header.MemberNumber) : "",
                          FormatFixed(2, r.StationX[s - 1]), FormatFixed(2, r.Component(2, s)),
                          FormatFixed(2, r.Component(1, s)), FormatFixed(2, r.Component(3, s))});
  }
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(fs::exists(m.BaseName + ".pdf"));

  // The moment diagram, then a double click on the rafter from node 6 to node 8.
  OnNextModal([](QDialog* d) {
    auto* picker = qobject_cast<TfrmPATai*>(d);
    picker->ComboBox1->setCurrentIndex(1);
    picker->btDongy->click();
  });
  form->Item("mnBdNLThanh")->trigger();
  TGraph3D& view = *form->Graph[1];
  view.repaint();
  const TGraphPoint& a = m.Nodes[*FindNodeIndex(m, 6)];
  const TGraphPoint& b = m.Nodes[*FindNodeIndex(m, 8)];
  const ScreenPoint pa = view.ProjectNode(a), pb = view.ProjectNode(b);
  int followed = 0;
  OnNextModal([&followed](QDialog* d) {
    auto* diagram = qobject_cast<TfrmQueryThanh1*>(d);
    ASSERT_NE(diagram, nullptr);
    const auto points = diagram->StationPoints();
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(diagram->ListLines().size(), points.size());
    for (int k : {2, 1, static_cast<int>(points.size())}) {
      const QPointF at(points[static_cast<std::size_t>(k - 1)].x() + 2, 40);
      QMouseEvent move(QEvent::MouseMove, at, diagram->PaintBox1->mapToGlobal(at), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(diagram->PaintBox1, &move);
      followed += diagram->CursorStation() == k ? 1 : 0;
    }
    SavePicture(*diagram, "frmQueryThanh1");
    diagram->btIn->click();
    diagram->btThoat->click();
  });
  view.WMLButtonDblClk((pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2);
  EXPECT_EQ(ViewState().PickedNumber, 5);
  EXPECT_EQ(followed, 3);
  EXPECT_TRUE(sink->messages.empty());

  // The other forms over the run's results, to be looked at.
  for (TGraphPoint& n : m.Nodes) n.Selected = 1;
  ViewState().PickedNumber = 0;
  for (int kind : {kQueryDisplacements, kQueryReactions}) {
    TfrmQueryCV nodes;
    nodes.InCTNut(kind);
    EXPECT_EQ(nodes.grdChiTietNut->rowCount(), kind == 1 ? 8 : 3);
    SavePicture(nodes, kind == 1 ? "frmQueryCV-displacements" : "frmQueryCV-reactions");
  }
  {
    TFrmQuuerryThanh_TKT design;
    EXPECT_EQ(design.grdChiTietTK->rowCount(), 10);
    SavePicture(design, "FrmQuuerryThanh_TKT");
  }
  {
    TFrmQuuerryThanh_TrongLuong weight;
    SavePicture(weight, "FrmQuuerryThanh_TrongLuong");
  }
  ViewState().PickedNumber = 5;
  {
    TfrmInformation information;
    SavePicture(information, "frmInformation");
  }
  KieuDCT& crane = m.CraneBeams.emplace_back();
  crane.BarNumber = 5;
  crane.SteelName = "CCT34";
  crane.Dmax = 25000, crane.Dmin = 7500, crane.T = 1250, crane.Eccentricity = 75;
  crane.WebHeight = 600, crane.FlangeWidth = 250, crane.WebThickness = 8;
  crane.FlangeThickness = 12;
  TfrmshowDCT cranes;
  EXPECT_EQ(GridCell(cranes.grdDam, 0, 2), "250");
  SavePicture(cranes, "frmshowDCT");
  SetPrintToPdfOnly(false);
}

TEST_F(Results, TheDetailButtonFollowsTheDrawingShown) {
  form->BtKhoaClick();
  form->MnKQNoilucClick();
  TModel& m = Model();
  TProgramState& prog = Program();
  // The submenu's items follow the selection.
  MnChiTietClick();
  EXPECT_FALSE(form->Item("mnctCVi")->isEnabled());
  EXPECT_FALSE(form->Item("MnctNoiLuc")->isEnabled());
  m.Nodes[0].Selected = 1;
  m.Bars[0].Selected = 1;
  MnChiTietClick();
  for (const char* name : {"mnctCVi", "mnctPLuc", "MnctNoiLuc", "mnctThKeDam", "MnctTrongLuong",
                           "mnctLienKet_Mong", "mnctLienKet_CauKien"})
    EXPECT_TRUE(form->Item(name)->isEnabled()) << name;

  struct Case {
    std::array<std::uint8_t, 4> flags;  // force, design, displaced, reactions
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {{1, 1, 1, 1}, {"vek::TfrmQueryThanh_NL"}},
      {{0, 1, 1, 1}, {"vek::TFrmQuuerryThanh_TKT"}},
      {{0, 0, 1, 1}, {"vek::TfrmQueryCV"}},
      {{0, 0, 0, 1}, {"vek::TfrmPATai", "vek::TfrmQueryCV"}},
      {{0, 0, 0, 0}, {}}};
  for (const Case& c : cases) {
    prog.ShowForceDiagram = c.flags[0];
    prog.ShowDesignResults = c.flags[1];
    prog.ShowDisplacedShape = c.flags[2];
    prog.ShowReactions = c.flags[3];
    std::vector<std::string> opened;
    if (!c.opened.empty()) {
      OnNextModal([&opened, &c](QDialog* d) {
        opened.push_back(d->metaObject()->className());
        if (c.opened.size() == 1) return d->reject();
        OnNextModal([&opened](QDialog* next) {
          opened.push_back(next->metaObject()->className());
          next->reject();
        });
        d->accept();
      });
    }
    btBdtkCotClick();
    EXPECT_EQ(opened, c.opened);
    // The picker keeps the drawing shown.
    EXPECT_EQ(prog.ShowReactions, c.flags[3]);
    EXPECT_EQ(prog.ShowDisplacedShape, c.flags[2]);
  }
}

// The TEXT entities of a DXF file that hold a digit (the value labels of a view), each with its
// centre and height.
struct DxfValueText {
  std::string text;
  double x = 0, y = 0, height = 0;
};
std::vector<DxfValueText> DxfValueTexts(const std::string& file) {
  std::vector<DxfValueText> out;
  std::istringstream in(testsupport::ReadBytes(file));
  std::string code, value;
  bool inText = false;
  DxfValueText t;
  const auto close = [&] {
    if (inText && t.text.find_first_of("0123456789") != std::string::npos) out.push_back(t);
    inText = false;
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const int c = std::atoi(code.c_str());
    if (c == 0) {
      close();
      inText = value == "TEXT";
      t = DxfValueText{};
    } else if (inText && c == 1) {
      t.text = value;
    } else if (inText && (c == 11 || c == 21 || c == 40)) {
      (c == 11 ? t.x : c == 21 ? t.y : t.height) = std::atof(value.c_str());
    }
  }
  close();
  return out;
}

// The example portal frame after a run, in the results mode: F4 with case 3 shows the wind
// outlines on the frame; that view prints without a printer into a PDF beside the model named in
// the status text, and exports as DXF; F1 opens the help.
// What the view draws, diagrams, loads and value labels included, lies inside it.
void ExpectDrawingInsideTheView(TGraph3D* view, const char* what) {
  ASSERT_NE(view, nullptr);
  const QRect drawn = view->DrawnBounds(1);
  EXPECT_FALSE(drawn.isEmpty()) << what;
  EXPECT_TRUE(view->rect().contains(drawn))
      << what << ": drawn " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
      << drawn.height() << " in " << view->width() << "x" << view->height();
}

TEST_F(Results, TheWindCaseOfThePortalFrameShownPrintedAndExported) {
  testsupport::CurrentFolder cwd(dir);
  path = Example("portal-24m.vef");
  ASSERT_TRUE(form->MRUListClick(path));
  // The loads drawn on opening the model fit the view.
  ASSERT_EQ(Model().Display.ShowLoadDiagram, 1);
  ExpectDrawingInsideTheView(form->Graph[1], "the loads on opening");
  RealRun();
  form->Item("MnKQNoiluc")->trigger();
  ASSERT_TRUE(form->InResultsMode());
  OnNextModal([](QDialog* d) {
    auto* picker = qobject_cast<TfrmPATai*>(d);
    ASSERT_NE(picker, nullptr);
    picker->ListBox1->setCurrentRow(2);
    picker->btDongy->click();
  });
  EXPECT_EQ(form->Item("bdTai")->shortcut(), QKeySequence(Qt::Key_F4));
  form->Item("bdTai")->trigger();
  EXPECT_EQ(Model().CurrentLoadCase, 3);
  EXPECT_EQ(Model().Display.ShowLoadDiagram, 1);
  TGraph3D* view = form->Graph[1];
  ASSERT_NE(view, nullptr);
  view->repaint();
  // The wind outlines: the yellow of the loads beside the left column.
  const QImage& picture = view->OffscreenBitmap();
  int yellow = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      yellow += picture.pixelColor(x, y) == QColor(255, 255, 0) ? 1 : 0;
  EXPECT_GT(yellow, 500);
  form->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../results-wind-case.png"));
  ExpectDrawingInsideTheView(view, "the wind loads");
  // The moment diagram of the wind case: both columns' diagrams and their values in the view,
  // in either language.
  for (const bool english : {false, true}) {
    if (english) form->MnAnhClick();
    OnNextModal([](QDialog* d) {
      auto* picker = qobject_cast<TfrmPATai*>(d);
      ASSERT_NE(picker, nullptr);
      picker->ComboBox1->setCurrentIndex(1);
      picker->ListBox1->setCurrentRow(2);
      picker->btDongy->click();
    });
    form->Item("mnBdNLThanh")->trigger();
    ASSERT_EQ(Program().ShowForceDiagram, 1);
    view->repaint();
    ExpectDrawingInsideTheView(view, "the moment diagram");
    const std::string shot = std::string(VEK_BIN_DIR) + "/../results-wind-moments-" +
                             (english ? "en" : "vi") + ".png";
    form->grab().save(QString::fromStdString(shot));
  }
  form->MnVietNamClick();

  if (!HasDefaultPrinter()) {
    testsupport::AnswerNextPrintDialog();
    form->Item("RamayIn")->trigger();
    const std::string pdf = path.substr(0, path.size() - 4) + ".pdf";
    EXPECT_TRUE(fs::is_regular_file(pdf));
    EXPECT_EQ(form->StatusBar->text().toStdString(), pdf);
    EXPECT_EQ(sink->messages, std::vector<std::string>{GetText(3329) + pdf});
    sink->messages.clear();
  }
  OnNextModal([&](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    dlg->cbFileType->setCurrentIndex(0);
    dlg->edFileName->setText(QString::fromStdString((dir / "wind").string()));
    dlg->bbOK->click();
  });
  form->Item("Radxf")->trigger();
  const testsupport::DxfAudit audit = testsupport::AuditDxf((dir / "wind.dxf").string(), dir.string());
  EXPECT_TRUE(fs::is_regular_file(dir / "wind.dxf"));
  if (audit.available) {
    EXPECT_TRUE(audit.clean) << audit.report;
  }

  EXPECT_EQ(form->Item("Trgiptheonidung1")->shortcut(), QKeySequence(Qt::Key_F1));
  form->Item("Trgiptheonidung1")->trigger();
  ASSERT_NE(OpenedHelpWindow(), nullptr);
  EXPECT_TRUE(OpenedHelpWindow()->isVisible());
  EXPECT_TRUE(sink->messages.empty()) << sink->messages.front();
}

// After a run, "Show values" puts the numbers on the envelope of the moments and on the displaced
// shape, and the envelope's view is titled the envelope, in either language.
TEST_F(Results, ValuesOnTheEnvelopeAndTheDisplacedShape) {
  TGraph3D* view = OpenRunAndShowForces(Example("portal-24m.vef"));
  ASSERT_NE(view, nullptr);
  const int envelope = Model().LoadCaseCount + 1;
  // The number labels of the view as drawn: its texts in the DXF export that hold a digit.
  const auto numbers = [&] {
    const std::string dxf = (dir / "values.dxf").string();
    EXPECT_EQ(view->SaveViewDxf(dxf), "");
    return static_cast<int>(DxfValueTexts(dxf).size());
  };
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    if (english) form->MnAnhClick();
    // The numbers drawn without the values (the grid's names, if any) count for nothing.
    int envelopeBase = 0, displacementBase = 0;
    for (const bool values : {false, true}) {
      OnNextModal([envelope, values](QDialog* d) {
        auto* picker = qobject_cast<TfrmPATai*>(d);
        ASSERT_NE(picker, nullptr);
        picker->ComboBox1->setCurrentIndex(1);  // M3
        ASSERT_EQ(picker->ListBox1->count(), envelope);
        picker->ListBox1->setCurrentRow(envelope - 1);
        picker->chGtbd->setChecked(values);
        picker->btDongy->click();
      });
      form->Item("mnBdNLThanh")->trigger();
      ASSERT_EQ(Model().CurrentLoadCase, envelope);
      const int envelopeNumbers = numbers();
      view->repaint();
      ExpectDrawingInsideTheView(view, "the envelope");
      EXPECT_EQ(ResultViewCaption().rfind(GetText(3312), 0), 0u) << ResultViewCaption();
      EXPECT_EQ(ResultViewCaption().find("Load case"), std::string::npos) << ResultViewCaption();
      if (values) {
        EXPECT_GE(envelopeNumbers - envelopeBase, static_cast<int>(Model().Bars.size()));
        form->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../envelope-values-" +
                                                 (english ? "en" : "vi") + ".png"));
      } else {
        envelopeBase = envelopeNumbers;
      }
      OnNextModal([values](QDialog* d) {
        auto* picker = qobject_cast<TfrmPATai*>(d);
        ASSERT_NE(picker, nullptr);
        picker->ListBox1->setCurrentRow(0);
        picker->chGtbd->setChecked(values);
        picker->btDongy->click();
      });
      form->Item("mnBdChuyenVi")->trigger();
      ASSERT_EQ(Program().ShowDisplacedShape, 1);
      const int displacementNumbers = numbers();
      view->repaint();
      ExpectDrawingInsideTheView(view, "the displaced shape");
      if (values) {
        EXPECT_GE(displacementNumbers - displacementBase, 2);
        form->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) +
                                                 "/../displacement-values-" +
                                                 (english ? "en" : "vi") + ".png"));
      } else {
        displacementBase = displacementNumbers;
      }
    }
  }
  form->MnVietNamClick();
}

// The envelope of a symmetric gable frame of our own after a run: its two rafters meet at the
// ridge with the same moment, their largest values stand close by. No two value labels of the
// diagram run into each other, on the screen (the picture looked at) nor in the DXF export,
// whose texts are far larger than the screen's at its scale: each text centred on its point,
// its characters taken 0.6 of its height wide (narrower than those of any DXF font).
TEST_F(Results, TheEnvelopesValueLabelsKeepClearOfEachOther) {
  const fs::path model = dir / "gable-18m-pinned.vef";
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "app" / "gable-18m-pinned.vef", model);
  TGraph3D* view = OpenRunAndShowForces(model.string());
  ASSERT_NE(view, nullptr);
  const int envelope = Model().LoadCaseCount + 1;
  OnNextModal([envelope](QDialog* d) {
    auto* picker = qobject_cast<TfrmPATai*>(d);
    ASSERT_NE(picker, nullptr);
    picker->ComboBox1->setCurrentIndex(1);  // M3
    picker->ListBox1->setCurrentRow(envelope - 1);
    picker->chGtbd->setChecked(true);
    picker->btDongy->click();
  });
  form->Item("mnBdNLThanh")->trigger();
  ASSERT_EQ(Model().CurrentLoadCase, envelope);
  view->repaint();
  form->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../envelope-gable.png"));
  const std::string dxf = (dir / "envelope.dxf").string();
  ASSERT_EQ(view->SaveViewDxf(dxf), "");
  fs::copy_file(dxf, fs::path(VEK_BIN_DIR) / ".." / "envelope-gable.dxf",
                fs::copy_options::overwrite_existing);
  const std::vector<DxfValueText> texts = DxfValueTexts(dxf);
  // The columns' and the rafters' values at both ends and the rafters' largest.
  ASSERT_GE(texts.size(), 6u);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const DxfValueText &a = texts[i], &b = texts[j];
      const double width = 0.6 * (a.height * a.text.size() + b.height * b.text.size()) / 2;
      const bool apart = std::abs(a.x - b.x) >= width ||
                         std::abs(a.y - b.y) >= (a.height + b.height) / 2;
      EXPECT_TRUE(apart) << a.text << " at " << a.x << "," << a.y << " and " << b.text << " at "
                         << b.x << "," << b.y;
    }
}

// In the editing mode, wind loads added on the frame of a view zoomed in are fitted into it, as
// the results are: the wind outlines beside the columns run off no edge.
TEST_F(Results, WindLoadsAddedInTheEditingModeAreFittedIntoTheView) {
  path = Example("portal-24m.vef");
  ASSERT_TRUE(form->MRUListClick(path));
  ASSERT_FALSE(form->InResultsMode());
  TModel& m = Model();
  m.CurrentLoadCase = 3;  // wind from the left
  for (TGraphLine& b : m.Bars) {
    b.Loads[3].clear();
    b.Selected = b.StartCode == "5" ? 0 : 1;
  }
  TGraph3D* view = form->Graph[1];
  ASSERT_NE(view, nullptr);
  view->ZoomAbout(view->width() / 2, view->height() / 2, 3);
  view->repaint();
  OnNextModal([](QDialog* d) {
    auto* wind = qobject_cast<TfrmTTGio*>(d);
    ASSERT_NE(wind, nullptr);
    wind->Edit3->setText("6");
    wind->BitBtThemClick();
  });
  MnTTGioClick();
  ASSERT_FALSE(m.Bars.front().Loads[3].empty());
  view->repaint();
  ExpectDrawingInsideTheView(view, "the wind loads added");
  form->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../edit-wind-added.png"));
}

}  // namespace
}  // namespace vek::apptest
