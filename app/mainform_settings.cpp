// The main window's new-model command and the display-options and colour commands.
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "app/childwin.h"
#include "app/mainform.h"
#include "common/messagesink.h"
#include "common/ui/colorbutton.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "loads/loadcases.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/mncauhinh.h"
#include "view/mndonvi.h"
#include "view/mnthamso.h"
#include "view/viewstate.h"

namespace vek {
namespace {

// Numbers of texts in the program's text table, looked up with GetText for the caption and the
// status bar.
constexpr int kTextNewCaption = 1200;
constexpr int kTextStatusNew = 1214;
constexpr int kTextStatusDisplay = 1276;
constexpr int kTextStatusColours = 1277;

}  // namespace

// Runs the same steps as the toolbar button. BtNewClick clears this status text only when it
// reaches its end.
void TMainForm::FileNewItemClick() {
  SetStatusText(GetText(kTextStatusNew));
  BtNewClick();
}

void TMainForm::BtNewClick() {
  TModel& m = Model();
  // The model in hand is offered for saving first; one that could not be saved is kept.
  if (!AskSaveFirst()) return;
  // Nothing is reset before the units dialog returns true, so cancelling it leaves the current
  // model as it was.
  if (!RunTfrmDonvi(this)) return;
  ResetModel();
  // After the reset the new model has no file name or base name, the model lock is released and
  // the model is marked as read.
  m.DataFileName.clear();
  m.BaseName.clear();
  modelLock_.Release();
  fileNotRead_ = false;
  SetCaption(GetText(kTextNewCaption));
  // The case label names no case of the model before: a new model has none.
  SetCaseLabelText(LoadCaseLabelText());
  ViewState().SelectionHistory.clear();
  // The toolbar's visibility follows the ShowToolbar setting of the model just reset.
  Tw97->setVisible(m.Display.ShowToolbar != 0);
  // With no view window open, Bt1CuasoClick opens one; otherwise the existing windows are redrawn.
  if (ViewWindows().isEmpty()) Bt1CuasoClick();
  else Redraw();
  SetStatusText("");
  for (QAction* a : modelGroup_) a->setEnabled(true);
  // The plane step buttons start disabled, as MnXemToanboClick leaves them.
  for (const char* name : {"BtZoomUp", "BtZoomDown", "MnKetqua"}) Item(name)->setEnabled(false);
  ApplyDesignOrCheckMenu();
  // The lock button shows the unlocked icon, in step with the released modelLock_.
  Item("BtKhoa")->setIcon(unlockedIcon_);
  Item("BtKhoa")->setProperty("ImageIndex", 31);
  KiemtraTool97();
}

void TMainForm::BtThamsoClick() {
  SetStatusText(GetText(kTextStatusDisplay));
  RunTfrmThamSo(this);
  const bool sectionLines = Program().ShowSectionLines != 0;
  // TB_ChonTD may be found as an action, as a widget or as both. Each one found is enabled only
  // while section lines are shown.
  if (auto* a = findChild<QAction*>("TB_ChonTD")) a->setEnabled(sectionLines);
  if (auto* w = findChild<QWidget*>("TB_ChonTD")) w->setEnabled(sectionLines);
  Tw97->setVisible(Model().Display.ShowToolbar != 0);
  Redraw();
  SetStatusText("");
}

// The colour dialog starts from the active graph's current colours and the first view window's
// background. Whatever the dialog leaves in the settings is then pushed to every view window.
void TMainForm::BtCauhinhClick() {
  SetStatusText(GetText(kTextStatusColours));
  VekIniSettings& s = ViewSettings();
  // With no active graph, the settings keep the colours they already held.
  if (const TGraph3D* g = ActiveGraph()) {
    s.GridColor = g->GriColor();
    s.NodeColor = g->PoiColor();
    s.BarColor = g->DataColor();
    s.SupportColor = g->DKBColor();
    s.NodeNameColor = g->PoiNameColor();
    s.BarNameColor = g->DataNameColor();
  }
  const auto views = ViewWindows();
  if (!views.isEmpty())
    s.ViewBackgroundColor = ColorNumberOf(views.front()->palette().color(QPalette::Window));
  RunTfrmCauhinh(this);
  for (TMDIChild* child : views) {
    if (TGraph3D* g = child->View()) {
      g->SetGriColor(s.GridColor);
      g->SetPoiColor(s.NodeColor);
      g->SetDataColor(s.BarColor);
      g->SetDKBColor(s.SupportColor);
      g->SetPoiNameColor(s.NodeNameColor);
      g->SetDataNameColor(s.BarNameColor);
    }
    QPalette pal = child->palette();
    pal.setColor(QPalette::Window, ColourOfNumber(s.ViewBackgroundColor));
    child->setPalette(pal);
  }
  Redraw();
  SetStatusText("");
}

}  // namespace vek
