// The results mode's drawings (with the result-case picker), detail commands and text reports.
#include <algorithm>
#include <functional>

#include <QString>

#include "common/companion.h"
#include "common/connresults.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/commandhelpers.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "view/chitietlkmong.h"
#include "view/chitietlkpt.h"
#include "view/modelbound.h"
#include "view/resultdata.h"
#include "view/mnquerycv.h"
#include "view/mnquerythanh_nl.h"
#include "view/mnquerythanh_tkt.h"
#include "view/resultgrid.h"
#include "view/viewcommands.h"
#include "view/viewstate.h"

namespace vek {

namespace {

constexpr int kTextNodeDiagram = 1284;
constexpr int kTextForceDiagram = 1285;
constexpr int kTextDesignDiagram = 1286;
constexpr int kTextPickerTitle = 1287;
constexpr int kTextEnvelope = 10805;
constexpr IdText kMsgNoColumnBase{18609, "Các nút được chọn không có kết quả chân cột."};
constexpr IdText kMsgNoMemberConnection{18610,
                                        "Các nút được chọn không có kết quả liên kết cấu kiện."};

// The animation of the displaced shape belongs to the main window's timer.
void StopAnimation() { Shell().RunCommand("StopAnimation"); }

// The label of the result case shown: the load case as editing labels it, the envelope, or
// nothing.
void ShowLoadCaseLabel() {
  const TModel& m = Model();
  const int c = m.CurrentLoadCase;
  if (c >= 1 && c <= m.LoadCaseCount) Shell().SetCaseLabelText(LoadCaseLabel(m, c));
  else if (c == m.LoadCaseCount + 1)
    Shell().SetCaseLabelText(TextQ(kTextEnvelope).trimmed().toStdString());
  else Shell().SetCaseLabelText("");
}

// A drawing command with the result-case picker: `flags` sets the result flags before it is
// shown (titled by text id `title`, 0 its own title); Cancel restores them and returns false.
bool PickResultCase(const ResultFlags& flags, int title) {
  StopAnimation();
  const ResultFlags saved = SaveResultFlags();
  RestoreResultFlags(flags);
  if (!ShowResultDiagramOptions(Shell().Window(), title ? TextQ(title) : QString())) {
    RestoreResultFlags(saved);
    return false;
  }
  ShowLoadCaseLabel();
  return true;
}

// A drawing chosen: its status text, the view fitted to what it now draws (as Zoom All does)
// and the views repainted.
void ShowDrawing(const std::string& status) {
  Shell().SetStatusText(status);
  Shell().RunCommand("BtZoomAll");
  ModelChanged(ModelChange::View);
}

// The load case of a node or bar detail: the picker as for the displaced shape; the drawing
// shown stays whatever the answer. False when it was cancelled.
bool PickDetailCase() {
  const ResultFlags saved = SaveResultFlags();
  RestoreResultFlags({0, 0, 1, 0, 0});
  const bool ok = ShowResultDiagramOptions(Shell().Window(), TextQ(kTextPickerTitle));
  RestoreResultFlags(saved);
  return ok;
}

// A detail of the selected nodes or bars visible in the active view (nothing without one); the
// picker first when the drawing shown has no result case.
void ShowDetail(int selected, bool hasCase, const std::function<void(QWidget*)>& dialog) {
  if (selected == 0) return;
  if (!hasCase && !PickDetailCase()) return;
  ViewState().PickedNumber = 0;
  dialog(Shell().Window());
}

// The first selected node (array order) with a record of group `group` (0 column base, 1 member
// connection): that record is flagged and its dialog shown. Selected nodes without such a record
// are told so.
void OpenConnectionDetails(std::int32_t group) {
  auto& results = ViewState().ConnectionResults;
  const auto none = [group] {
    ShowMessageBox(TextOf(group == 1 ? kMsgNoMemberConnection : kMsgNoColumnBase));
  };
  if (!results) {
    none();
    return;
  }
  for (const TGraphPoint& n : Model().Nodes) {
    if (n.Selected == 0) continue;
    for (TConjunction& r : results->Records) {
      if (r.Node != n.Number || r.Kind != 0 || r.Group != group) continue;
      r.Shown = 1;
      if (group == 1) RunTfrmChitietLKPT(Shell().Window());
      else RunTfrmChitietLKMONG(Shell().Window());
      return;
    }
  }
  none();
}

// A text report of the run beside the model, in the text editor.
void OpenReport(const char* extension) {
  OpenFileInEditor(CompanionOfBase(Model().BaseName, extension));
}

}  // namespace

ResultFlags SaveResultFlags() {
  const TProgramState& p = Program();
  return {p.ShowForceDiagram, Model().Display.ShowLoadDiagram, p.ShowDisplacedShape,
          p.ShowDesignResults, p.ShowReactions};
}

void RestoreResultFlags(const ResultFlags& f) {
  TProgramState& p = Program();
  p.ShowForceDiagram = f.force;
  Model().Display.ShowLoadDiagram = f.load;
  p.ShowDisplacedShape = f.displaced;
  p.ShowDesignResults = f.design;
  p.ShowReactions = f.reactions;
}

// ---------------------------------------------------------------------------------------------
// Drawings.

void BtSodoKCClick() {
  StopAnimation();
  RestoreResultFlags({0, 0, 0, 0, 0});
  Program().ShowSectionLines = 0;
  Program().ShowLoadValues = 0;
  ShowDrawing("");
}

void bdTaiClick() {
  if (PickResultCase({0, 1, 0, 0, 0}, 0)) ShowDrawing("");
}

void mnBdChuyenViClick() {
  if (PickResultCase({0, 0, 1, 0, 0}, kTextPickerTitle)) ShowDrawing(GetText(kTextNodeDiagram));
}

void mnbdPhanLucClick() {
  if (!PickResultCase({0, 0, 0, 0, 0}, kTextPickerTitle)) return;
  Program().ShowReactions = 1;
  ShowDrawing(GetText(kTextNodeDiagram));
}

void mnBdNLThanhClick() {
  if (PickResultCase({1, 0, 0, 0, 0}, kTextPickerTitle)) ShowDrawing(GetText(kTextForceDiagram));
}

void mnbdtkdamClick() {
  StopAnimation();
  RestoreResultFlags({0, 0, 0, 1, 0});
  ShowDrawing(GetText(kTextDesignDiagram));
}

// ---------------------------------------------------------------------------------------------
// Details.

void MnChiTietClick() {
  const TModel& m = Model();
  const bool node = AnySelected(m.Nodes);
  const bool bar = AnySelected(m.Bars);
  for (const char* name : {"mnctNut", "mnctCVi", "mnctPLuc", "mnctLienKet", "mnctLienKet_Mong",
                           "mnctLienKet_CauKien"})
    EnableOnSelection(name, node, NeedsSelected::Joints);
  for (const char* name : {"mnctThanh", "MnctNoiLuc", "mnctThKeDam", "MnctTrongLuong"})
    EnableOnSelection(name, bar, NeedsSelected::Bars);
}

void mnctCViClick() {
  ShowDetail(SelectedVisibleNodes(), Program().ShowDisplacedShape != 0,
             [](QWidget* w) { RunTfrmQueryCV(w, kQueryDisplacements); });
}

void mnctPLucClick() {
  ShowDetail(SelectedVisibleNodes(), Program().ShowDisplacedShape != 0,
             [](QWidget* w) { RunTfrmQueryCV(w, kQueryReactions); });
}

void MnctNoiLucClick() {
  ShowDetail(SelectedVisibleBars(), Program().ShowForceDiagram != 0,
             [](QWidget* w) { RunTfrmQueryThanh_NL(w); });
}

void mnctThKeDamClick() {
  ShowDetail(SelectedVisibleBars(), true, [](QWidget* w) {
    Program().DiagramKind = 2;
    RunTFrmQuuerryThanh_TKT(w);
  });
}

void MnctTrongLuongClick() {
  ViewState().PickedNumber = 0;
  RunTFrmQuuerryThanh_TrongLuong(Shell().Window());
}

void btBdtkCotClick() {
  const TProgramState& p = Program();
  if (p.ShowForceDiagram) MnctNoiLucClick();
  else if (p.ShowDesignResults) mnctThKeDamClick();
  else if (p.ShowDisplacedShape) mnctCViClick();
  else if (p.ShowReactions) mnctPLucClick();
}

void mnctLienKet_MongClick() { OpenConnectionDetails(0); }
void mnctLienKet_CauKienClick() { OpenConnectionDetails(1); }

// ---------------------------------------------------------------------------------------------
// Reports.

void mnbcChviClick() { OpenReport(".cvi"); }
void mnbcChviTHClick() { OpenReport(".thc"); }
void mnBcPlucClick() { OpenReport(".pl"); }
void mnBcPlucTHClick() { OpenReport(".thp"); }
void mnBcNlLhanhClick() { OpenReport(".nlt"); }
void mnBcNLTHThanhClick() { OpenReport(".th"); }
void MnBCTKDamClick() { OpenReport(".ktd"); }
void MnBCTKCotClick() { OpenReport(".ktc"); }

}  // namespace vek
