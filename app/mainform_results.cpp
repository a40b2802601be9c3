// The main window's lock, run and results modes and the commands of the results mode: the
// result drawings with the result-case picker, the text reports, the animation of the displaced
// shape and the drawing viewer.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/childwin.h"
#include "app/drawingviewer.h"
#include "app/mainform.h"
#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "common/connresults.h"
#include "loads/loadcases.h"
#include "run/ui/mnluachon.h"
#include "view/chitietlkmong.h"
#include "view/chitietlkpt.h"
#include "view/frm_showdct.h"
#include "view/graph3d.h"
#include "view/mninfomation.h"
#include "view/mnquerycv.h"
#include "view/mnquerythanh1.h"
#include "view/mnquerythanh_nl.h"
#include "view/mnquerythanh_tkt.h"
#include "view/modelbound.h"
#include "view/resultgrid.h"
#include "view/resultdata.h"
#include "view/resultview.h"
#include "view/viewstate.h"

namespace vek {
namespace {

constexpr int kTextRunOptions = 1275;
constexpr int kTextNodeDiagram = 1284;
constexpr int kTextForceDiagram = 1285;
constexpr int kTextDesignDiagram = 1286;
constexpr int kTextPickerTitle = 1287;
constexpr int kTextEnvelope = 10805;
constexpr const char* kNoDrawingText = "Bạn chưa xuất bản vẽ sang AutoCad.";
constexpr const char* kViewerFailedText = "Có lỗi khi thể hiện kết quả";

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The toolbar items that the results mode hides and the model mode shows.
constexpr const char* kModelModeButtons[] = {"BtNew",    "BTOpen",        "BtSave",
                                             "BtSuaTep", "Bt1Cuaso",      "Bt2Cuaso",
                                             "BtKhoa",   "BtTinhToan",    "ToolbarSep972",
                                             "ToolbarSep974"};

}  // namespace

void TMainForm::SetUpDetailDialogs() {
  // The dialogs of a double click in a view.
  const auto add = [this](TDetailDialog which, std::function<void()> open) {
    shellCommands_[DetailDialogCommand(which)] = std::move(open);
  };
  add(TDetailDialog::CraneBeam, [this] { RunTfrmshowDCT(this); });
  add(TDetailDialog::BarForces, [this] { RunTfrmQueryThanh1(this); });
  add(TDetailDialog::DesignResults, [this] { RunTFrmQuuerryThanh_TKT(this); });
  add(TDetailDialog::NodeDisplacements, [this] { RunTfrmQueryCV(this, kQueryDisplacements); });
  add(TDetailDialog::NodeReactions, [this] { RunTfrmQueryCV(this, kQueryReactions); });
  add(TDetailDialog::BarInformation, [this] { RunTfrmInformation(this); });
  add(TDetailDialog::MemberConnection, [this] { RunTfrmChitietLKPT(this); });
  add(TDetailDialog::ColumnBase, [this] { RunTfrmChitietLKMONG(this); });
  // What the commands of input/ and loads/ ask of the window.
  shellCommands_["ZoomOpenViews"] = [this] { ZoomOpenViews(); };
  shellCommands_["PlanePreset"] = [this] { RunPlanePreset(); };
  shellCommands_["LoadCaseLabel"] = [this] {
    LabelTHT->setText(QString::fromStdString(LoadCaseLabelText()));
  };
}

// ---------------------------------------------------------------------------------------------
// Lock and run.

int TMainForm::LockPicture() const { return Item("BtKhoa")->property("ImageIndex").toInt(); }

void TMainForm::BtKhoaClick() {
  TModel& m = Model();
  m.ModelLocked ^= 1;
  ApplyLockState();
}

void TMainForm::MnTinhtoanClick() {
  TModel& m = Model();
  // A model that could not be saved, or got no name, is not run.
  if ((m.Modified || m.DataFileName.empty()) && !FileSaveItemClick()) return;
  if (m.DataFileName.empty()) return;
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;
  RemoveFile(ProgramFile(kVekErr));
  RemoveFile(ProgramFile(kVekEnd));
  SetStatusText(GetText(kTextRunOptions));
  {
    TfrmLuachon options(this);
    if (PrepareRunOptions) PrepareRunOptions(options);
    options.exec();
  }
  if (Model().ModelLocked) ApplyLockState();
  SetStatusText("");
  Redraw();
}

// ---------------------------------------------------------------------------------------------
// Results mode.

bool TMainForm::InResultsMode() const { return TBToolbar3->isVisibleTo(this); }

void TMainForm::MnKQNoilucClick() {
  TModel& m = Model();
  TProgramState& prog = Program();
  auto& connections = ViewState().ConnectionResults;
  connections = std::make_unique<TReadDataConjunction>();
  try {
    LoadConnectionResults(*connections, m.BaseName);
  } catch (const std::exception& e) {
    // A damaged file leaves the connection results empty; the results are shown all the same.
    ShowMessageBox(GetText(kMsgBrokenResultFile) + m.BaseName + ".con (" + e.what() + ")");
    *connections = TReadDataConjunction{};
  }
  prog.ResultsLoaded = 1;
  // A run without design or check leaves no displacement files: one message names the cases.
  std::string missing;
  const int count = std::min(m.LoadCaseCount, 255);
  for (int c = 1; c <= count; ++c) {
    const std::string number = std::to_string(c);
    if (!IsFile(CompanionOfBase(m.BaseName, ".c" + number))) {
      // The scratch file of an earlier model must not stand for this one.
      RemoveFile(ProgramFile(kChuyenviFile + number));
      missing += (missing.empty() ? "" : ", ") + number;
      continue;
    }
    PrepareDisplacementData(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(count));
  }
  if (!missing.empty()) {
    prog.ShowDisplacedShape = 0;
    ShowMessageBox(kNoDisplacementFileText + missing);
  }
  LoadDesignResults();
  TBToolbar1->hide();
  TBToolbar3->show();
  Bt1CuasoClick();
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;

  for (const char* name : kModelModeButtons)
    if (QAction* a = Item(name)) a->setVisible(false);
  Item("BtInAn")->setVisible(true);
  Item("ToolbarSep971")->setVisible(true);
  LabelTHT->clear();
  for (QAction* a : resultButtons_) a->setVisible(true);

  m.CurrentLoadCase = 1;
  m.Display.ShowBarLoads = 1;
  m.Display.ShowNodeLoads = 1;
  RestoreResultFlags({0, 0, 0, 0, 0});
  StopAnimation();
  KiemtraTool97();
  Redraw();
}

void TMainForm::MnReturnClick() {
  TModel& m = Model();
  TProgramState& prog = Program();
  for (const char* name : kModelModeButtons)
    if (QAction* a = Item(name)) a->setVisible(true);
  Item("BtInAn")->setVisible(true);
  Item("ToolbarSep971")->setVisible(true);
  for (QAction* a : resultButtons_) a->setVisible(false);
  prog.ShowForceDiagram = 0;
  prog.ShowDisplacedShape = 0;
  prog.ShowLoadValues = 0;
  prog.ShowDesignResults = 0;
  prog.ShowReactions = 0;
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;
  m.Display.ShowLoadDiagram = 1;
  m.CurrentLoadCase = 0;
  LabelTHT->clear();
  SetStatusText("");  // the results mode's text goes with it
  TBToolbar1->show();
  TBToolbar3->hide();
  // Without the displaced shape the animation draws nothing: its timer has nothing to do.
  Timer1->stop();
  KiemtraTool97();
  Redraw();
}

void TMainForm::FileExit1Execute() {
  if (!InResultsMode()) {
    close();
    return;
  }
  TProgramState& prog = Program();
  prog.AnimationRunning = 0;
  prog.ResultsLoaded = 0;
  ViewState().ConnectionResults.reset();
  MnReturnClick();
  RestoreResultFlags({0, 1, 0, 0, 0});
  Model().CurrentLoadCase = 1;
  Redraw();
}

// ---------------------------------------------------------------------------------------------
// Result drawings.

TMainForm::ResultFlags TMainForm::SaveResultFlags() const {
  const TProgramState& p = Program();
  return {p.ShowForceDiagram, Model().Display.ShowLoadDiagram, p.ShowDisplacedShape,
          p.ShowDesignResults, p.ShowReactions};
}

void TMainForm::RestoreResultFlags(const ResultFlags& f) {
  TProgramState& p = Program();
  p.ShowForceDiagram = f.force;
  Model().Display.ShowLoadDiagram = f.load;
  p.ShowDisplacedShape = f.displaced;
  p.ShowDesignResults = f.design;
  p.ShowReactions = f.reactions;
}

void TMainForm::StopAnimation() {
  Program().AnimationRunning = 0;
  Timer1->stop();
}

bool TMainForm::PickResultCase(const std::function<void()>& flags, int title) {
  StopAnimation();
  const ResultFlags saved = SaveResultFlags();
  flags();
  if (!ShowResultDiagramOptions(this, title ? TextQ(title) : QString())) {
    RestoreResultFlags(saved);
    return false;
  }
  ShowLoadCaseLabel();
  return true;
}

void TMainForm::ShowLoadCaseLabel() {
  const TModel& m = Model();
  const int c = m.CurrentLoadCase;
  if (c >= 1 && c <= m.LoadCaseCount) LabelTHT->setText(QString::fromStdString(m.LoadCases[c].Name));
  else if (c == m.LoadCaseCount + 1) LabelTHT->setText(TextQ(kTextEnvelope).trimmed());
  else LabelTHT->clear();
}

void TMainForm::BtSodoKCClick() {
  StopAnimation();
  RestoreResultFlags({0, 0, 0, 0, 0});
  Program().ShowSectionLines = 0;
  Program().ShowLoadValues = 0;
  SetStatusText("");
  Redraw();
}

void TMainForm::bdTaiClick() {
  if (!PickResultCase([this] { RestoreResultFlags({0, 1, 0, 0, 0}); }, 0)) return;
  SetStatusText("");
  Redraw();
}

void TMainForm::mnBdChuyenViClick() {
  if (!PickResultCase([this] { RestoreResultFlags({0, 0, 1, 0, 0}); }, kTextPickerTitle)) return;
  SetStatusText(GetText(kTextNodeDiagram));
  Redraw();
}

void TMainForm::mnbdPhanLucClick() {
  if (!PickResultCase([this] { RestoreResultFlags({0, 0, 0, 0, 0}); }, kTextPickerTitle)) return;
  Program().ShowReactions = 1;
  SetStatusText(GetText(kTextNodeDiagram));
  Redraw();
}

void TMainForm::mnBdNLThanhClick() {
  if (!PickResultCase([this] { RestoreResultFlags({1, 0, 0, 0, 0}); }, kTextPickerTitle)) return;
  SetStatusText(GetText(kTextForceDiagram));
  Redraw();
}

void TMainForm::mnbdtkdamClick() {
  StopAnimation();
  RestoreResultFlags({0, 0, 0, 1, 0});
  SetStatusText(GetText(kTextDesignDiagram));
  Redraw();
}

// ---------------------------------------------------------------------------------------------
// Details.

bool TMainForm::PickDetailCase() {
  const ResultFlags saved = SaveResultFlags();
  RestoreResultFlags({0, 0, 1, 0, 0});
  const bool ok = ShowResultDiagramOptions(this, TextQ(kTextPickerTitle));
  RestoreResultFlags(saved);
  return ok;
}

void TMainForm::mnctCViClick() {
  if (SelectedVisibleNodes() == 0) return;
  if (!Program().ShowDisplacedShape && !PickDetailCase()) return;
  ViewState().PickedNumber = 0;
  RunTfrmQueryCV(this, kQueryDisplacements);
}

void TMainForm::mnctPLucClick() {
  if (SelectedVisibleNodes() == 0) return;
  if (!Program().ShowDisplacedShape && !PickDetailCase()) return;
  ViewState().PickedNumber = 0;
  RunTfrmQueryCV(this, kQueryReactions);
}

void TMainForm::MnctNoiLucClick() {
  if (SelectedVisibleBars() == 0) return;
  if (!Program().ShowForceDiagram && !PickDetailCase()) return;
  ViewState().PickedNumber = 0;
  RunTfrmQueryThanh_NL(this);
}

void TMainForm::mnctThKeDamClick() {
  if (SelectedVisibleBars() == 0) return;
  ViewState().PickedNumber = 0;
  Program().DiagramKind = 2;
  RunTFrmQuuerryThanh_TKT(this);
}

void TMainForm::MnctTrongLuongClick() {
  ViewState().PickedNumber = 0;
  RunTFrmQuuerryThanh_TrongLuong(this);
}

void TMainForm::btBdtkCotClick() {
  const TProgramState& p = Program();
  if (p.ShowForceDiagram) MnctNoiLucClick();
  else if (p.ShowDesignResults) mnctThKeDamClick();
  else if (p.ShowDisplacedShape) mnctCViClick();
  else if (p.ShowReactions) mnctPLucClick();
}

void TMainForm::MnChiTietClick() {
  const TModel& m = Model();
  const bool node = std::any_of(m.Nodes.begin(), m.Nodes.end(),
                                [](const TGraphPoint& n) { return n.Selected != 0; });
  const bool bar = std::any_of(m.Bars.begin(), m.Bars.end(),
                               [](const TGraphLine& b) { return b.Selected != 0; });
  for (const char* name : {"mnctNut", "mnctCVi", "mnctPLuc", "mnctLienKet", "mnctLienKet_Mong",
                           "mnctLienKet_CauKien"})
    Item(name)->setEnabled(node);
  for (const char* name : {"mnctThanh", "MnctNoiLuc", "mnctThKeDam", "MnctTrongLuong"})
    Item(name)->setEnabled(bar);
}

void TMainForm::OpenReport(const char* extension) {
  OpenFileInEditor(CompanionOfBase(Model().BaseName, extension));
}

// ---------------------------------------------------------------------------------------------
// Animation and drawing viewer.

void TMainForm::BtAnimateClick() {
  TProgramState& prog = Program();
  if (!prog.ShowDisplacedShape) return;
  prog.AnimationRunning ^= 1;
  prog.ShowDisplacedShape = 1;
  if (prog.AnimationRunning) {
    TAnimationState& a = Animation();
    a.AnimationFrame = AnimationFrameCount(ViewSettings().AnimationPeriod);
    a.AnimationStep = a.AnimationFrame;
    a.Downwards = true;
    Timer1->start();
    Timer1Timer();
  } else {
    Timer1->stop();
    Redraw();
  }
}

void TMainForm::Timer1Timer() {
  // One frame per tick: from rest to the full displacement takes about one animation period.
  Timer1->setInterval(kAnimationFrameMs);
  const TProgramState& prog = Program();
  if (!prog.AnimationRunning || !prog.ShowDisplacedShape) return;
  TAnimationState& a = Animation();
  a.AnimationFrame = AnimationFrameCount(ViewSettings().AnimationPeriod);
  const int n = a.AnimationFrame;
  a.AnimationStep = std::clamp(a.AnimationStep, -n, n);
  const int loadCase = Model().CurrentLoadCase;
  if (ViewWindows().size() == 1) {
    if (TGraph3D* g = Graph[prog.ActiveView == 2 ? 2 : 1]) g->ShowAnimationFrame(loadCase, a.AnimationStep);
  } else {
    for (std::size_t v : {1u, 2u})
      if (Graph[v]) Graph[v]->ShowAnimationFrame(loadCase, a.AnimationStep);
  }
  a.AnimationStep = NextAnimationStep(a.AnimationStep, n, a.Downwards);
}

void TMainForm::MnKQBanveClick() {
  const std::string drawing = CompanionOfBase(Model().BaseName, ".dxf");
  if (!IsFile(drawing)) {
    ShowMessageBox(kNoDrawingText);
    return;
  }
  if (!StartDrawingViewer(drawing)) ShowMessageBox(kViewerFailedText);
}

}  // namespace vek
