// The main window's lock and results modes, the animation of the displaced shape and the commands
// of the shell that are no items of the bars (the detail dialogs of the views and what the
// commands of other subsystems ask of the window).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <utility>

#include "app/childwin.h"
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
#include "common/userfiles.h"
#include "loads/loadcases.h"
#include "view/chitietlkmong.h"
#include "view/chitietlkpt.h"
#include "view/frm_showdct.h"
#include "view/graph3d.h"
#include "view/mninfomation.h"
#include "view/mnquerycv.h"
#include "view/mnquerythanh1.h"
#include "view/mnquerythanh_tkt.h"
#include "view/resultdata.h"
#include "view/resultview.h"
#include "view/viewcommands.h"
#include "view/viewstate.h"

namespace vek {
namespace {

// A plain file at the name (looked at as a run's files are: a link there is none of a run's).
bool IsFile(const std::string& path) { return LookAtName(path).holds == NameHolds::File; }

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
  shellCommands_["LoadCaseLabel"] = [this] { SetCaseLabelText(LoadCaseLabelText()); };
  // What the commands of view/ and run/ui ask of the window.
  shellCommands_["StopAnimation"] = [this] { StopAnimation(); };
  shellCommands_["LockState"] = [this] { ApplyLockState(); };
}

// ---------------------------------------------------------------------------------------------
// Lock.

int TMainForm::LockPicture() const { return Item("BtKhoa")->property("ImageIndex").toInt(); }

void TMainForm::BtKhoaClick() {
  TModel& m = Model();
  m.ModelLocked ^= 1;
  ApplyLockState();
}

// ---------------------------------------------------------------------------------------------
// Results mode.

bool TMainForm::InResultsMode() const { return TBToolbar3->isVisibleTo(this); }

void TMainForm::MnKQNoilucClick() {
  TModel& m = Model();
  TProgramState& prog = Program();
  caseBeforeResults_ = m.CurrentLoadCase;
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
      RemoveFile(ProcessScratchFile(kChuyenviFile + number));
      missing += (missing.empty() ? "" : ", ") + number;
      continue;
    }
    PrepareDisplacementData(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(count));
  }
  if (!missing.empty()) {
    prog.ShowDisplacedShape = 0;
    ShowMessageBox(TextOf(kNoDisplacementFileText) + missing);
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
  // The case the model mode showed before (none when the model has it no longer): its loads and
  // its name in the toolbar, not "case 0" without loads.
  const int before = std::exchange(caseBeforeResults_, 0);
  m.CurrentLoadCase = before >= 1 && before <= m.LoadCaseCount ? before : 0;
  SetCaseLabelText(LoadCaseLabelText());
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
// Animation.

void TMainForm::StopAnimation() {
  Program().AnimationRunning = 0;
  Timer1->stop();
}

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

}  // namespace vek
