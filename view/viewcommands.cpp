// The Select menus, the mouse modes of the views, the distance and drawing-layer dialogs, and the
// rows of every command of the views.
#include "view/viewcommands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/commandhelpers.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/mndim.h"
#include "view/mnnetve.h"
#include "view/selectdialogs.h"
#include "view/viewstate.h"

namespace vek {

namespace {

// Status texts of the commands.
constexpr int kTextSelectNodes = 1226;
constexpr int kTextSelectBars = 1228;
constexpr int kTextSelectPlates = 1229;
constexpr int kTextMeasure = 1233;
constexpr int kTextAddBar = 1234;
constexpr int kTextDrawingLayers = 1283;
// A bar counts as parallel to an axis when its end coordinates differ by less than this on each of
// the other two axes. For example, with axis 0 (X) and ends (0,0,0) and (3,0.000004,0), d is {3,
// 4e-6, 0}, so the bar is parallel; a Y difference of 2e-5 would make it not parallel.
constexpr double kLevelTolerance = 1e-5;

// Works on any list whose elements have a Selected field taking a uint8_t; in this file that means
// the model's node and bar lists. An empty list is left as it is.
template <typename List>
void SetSelected(List& list, std::uint8_t on) {
  for (auto& x : list) x.Selected = on;
}

// A pick in the views: the status text, the mouse mode, and what the pick does not select is
// deselected.
void StartPick(int statusText, TMouseControl mode, bool keepNodes, bool keepBars) {
  // Unlike StartMouseMode, this leaves Display.MouseStage alone and only switches the mode.
  Shell().SetStatusText(GetText(statusText));
  Shell().SetMouseMode(mode);
  // The node pick keeps the nodes already selected, so picks add to them; the bar pick does the
  // same for bars. Whatever kind the pick does not select is cleared, so only one kind stays
  // selected.
  if (!keepNodes) SetSelected(Model().Nodes, 0);
  if (!keepBars) SetSelected(Model().Bars, 0);
  // Signalled after the clearing so the views redraw without the dropped selection before the
  // first pick.
  ModelChanged(ModelChange::Selection);
}

// A selection dialog made for one use over the shell's window.
template <typename Dialog>
void RunSelectDialog(int statusText) {
  // The status text is set before the modal dialog opens, so it shows while the dialog is up.
  Shell().SetStatusText(GetText(statusText));
  // The dialog lives on the stack for this one call and is destroyed when the function returns.
  Dialog dlg(Shell().Window());
  dlg.exec();
  // The result of exec is ignored: the selection change is signalled after OK and after Cancel
  // alike.
  ModelChanged(ModelChange::Selection);
}

// Axis 0, 1 and 2 are X, Y and Z, as the three callers below pass them. The bar selection is
// replaced, not added to: every bar is set to 1 or 0, and nodes are not touched.
void SelectBarsParallelTo(int axis) {
  Shell().SetStatusText(GetText(kTextSelectBars));
  TModel& m = Model();
  // Active view 2 uses the Visible2 flags. Any other value of ActiveView falls back to view 1.
  const std::uint8_t view = Program().ActiveView == 2 ? 2 : 1;
  for (TGraphLine& b : m.Bars) {
    // An empty optional means no node has that number. Such a bar keeps parallel false and is
    // deselected.
    const std::optional<std::size_t> i = FindNodeIndex(m, b.StartNode);
    const std::optional<std::size_t> j = FindNodeIndex(m, b.EndNode);
    bool parallel = false;
    if (i && j) {
      const TGraphPoint& p = m.Nodes[*i];
      const TGraphPoint& q = m.Nodes[*j];
      // The coordinates are converted to double before subtracting, so the comparison with
      // kLevelTolerance is done in double.
      const double d[3] = {std::fabs(double(p.X) - double(q.X)),
                           std::fabs(double(p.Y) - double(q.Y)),
                           std::fabs(double(p.Z) - double(q.Z))};
      parallel = true;
      // Only the two other axes are tested, so any length along the chosen axis passes. A
      // zero-length bar has all three differences at 0 and counts as parallel to every axis.
      for (int k = 0; k < 3; ++k)
        if (k != axis && d[k] >= kLevelTolerance) parallel = false;
    }
    const bool visible = (view == 2 ? b.Visible2 : b.Visible1) != 0;
    // A bar is selected only when it is both parallel and visible in the active view.
    b.Selected = parallel && visible ? 1 : 0;
  }
  // 2 marks a bar selection, as AllThanhClick records it; AllNutClick records 1 for nodes.
  RecordSelection(2);
  ModelChanged(ModelChange::Selection);
}

// Resets the model's mouse stage to 0 before switching mode, as ClearMousecontrol does. The
// selection is untouched.
void StartMouseMode(TMouseControl mode, int statusText) {
  Shell().SetStatusText(GetText(statusText));
  Model().Display.MouseStage = 0;
  Shell().SetMouseMode(mode);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Selection.

void MnChonClick() {
  // Run when the Select submenu opens, so its items match the current model.
  const TModel& m = Model();
  // Each group names the same command in both menu bars. The plate submenu and the tool-window
  // buttons are not named here and keep their state.
  const bool haveNodes = !m.Nodes.empty(), haveBars = !m.Bars.empty();
  // The same items of both menu bars.
  for (const char* name : {"MnChonnut", "AllNut", "Chnnt1", "Chnttcccnt1"})
    Shell().SetCommandEnabled(name, haveNodes);
  for (const char* name : {"MnChonPTThanh", "AllThanh", "Chnphntthanh1", "Chnttcccthanh1"})
    Shell().SetCommandEnabled(name, haveBars);
  // Recalling the previous selection and clearing the selection both need the model to have nodes
  // and bars.
  for (const char* name : {"MnSelectPre", "UnSelect", "Chnitngvachn1", "Hucclachn1"})
    Shell().SetCommandEnabled(name, haveNodes && haveBars);
}

void MnChonnutDiemClick() { StartPick(kTextSelectNodes, mcSelectPoi, true, false); }
void MnChonPTThanhDiemClick() { StartPick(kTextSelectBars, mcSelectFra, false, true); }
// Plates are not kept either, so both nodes and bars are cleared and nothing stays selected.
void MnChonPTTamDiemClick() { StartPick(kTextSelectPlates, mcSelectShe, false, false); }

// The plane dialogs are in the table as hidden rows in both menu bars. The exception is the bar
// plane row of the second bar, which is visible.
void MnChonnutMPClick() { RunSelectDialog<TfrmChonNxy>(kTextSelectNodes); }
void MnChonPTThanhMPClick() { RunSelectDialog<TfrmChonTxy>(kTextSelectBars); }
void MnChonnutTenClick() { RunSelectDialog<TfrmChonN>(kTextSelectNodes); }
void MnChonPTThanhTenClick() { RunSelectDialog<TfrmChonT>(kTextSelectBars); }

// Selects every node and deselects every bar, so only nodes end up selected, then records kind 1.
void AllNutClick() {
  Shell().SetStatusText(GetText(kTextSelectNodes));
  SetSelected(Model().Nodes, 1);
  SetSelected(Model().Bars, 0);
  RecordSelection(1);
  ModelChanged(ModelChange::Selection);
}

// The mirror of AllNutClick: every bar is selected, every node cleared, and kind 2 recorded.
void AllThanhClick() {
  Shell().SetStatusText(GetText(kTextSelectBars));
  SetSelected(Model().Nodes, 0);
  SetSelected(Model().Bars, 1);
  RecordSelection(2);
  ModelChanged(ModelChange::Selection);
}

void MnChonPTThanhXClick() { SelectBarsParallelTo(0); }
void MnChonPTThanhYClick() { SelectBarsParallelTo(1); }
void MnChonPTThanhZClick() { SelectBarsParallelTo(2); }

// Adds to the current selection: matching items are set, nothing is cleared, and items of the
// other kind are left as they are.
void MnSelectPreClick() {
  const TViewState& vs = ViewState();
  // A linear search of the history for each item. Items are matched by Number, not by position in
  // the list.
  const auto listed = [&vs](std::uint16_t number) {
    return std::find(vs.SelectionHistory.begin(), vs.SelectionHistory.end(), number) !=
           vs.SelectionHistory.end();
  };
  // When the recorded kind is neither 1 nor 2, nothing is selected and only the change is
  // signalled.
  if (vs.LastSelectionKind == 1) {
    for (TGraphPoint& n : Model().Nodes)
      if (listed(n.Number)) n.Selected = 1;
  } else if (vs.LastSelectionKind == 2) {
    for (TGraphLine& b : Model().Bars)
      if (listed(b.Number)) b.Selected = 1;
  }
  ModelChanged(ModelChange::Selection);
}

// Records nothing, so the last recorded selection can still be recalled through MnSelectPreClick
// after clearing.
void UnSelectClick() {
  SetSelected(Model().Nodes, 0);
  SetSelected(Model().Bars, 0);
  ModelChanged(ModelChange::Selection);
}

// Only the node selection is cleared. Selected bars stay, since the section-line pick works on
// them. Neither the status text nor the mouse stage is set here.
void TB_ChonTDClick() {
  Shell().SetMouseMode(mcSelectTD);
  SetSelected(Model().Nodes, 0);
  ModelChanged(ModelChange::Selection);
}

// ---------------------------------------------------------------------------------------------
// Mouse modes, distance, drawing layers.

void ClearMousecontrol() {
  Model().Display.MouseStage = 0;
  // Mode 0 is the no-mode value that ends any mouse mode.
  Shell().SetMouseMode(0);
  Shell().SetStatusText("");
}

// Each button passes its status text id as a literal, not through the named constants above.
void BtZoomPanClick() { StartMouseMode(mcMove, 1224); }
void BtZoomRotateClick() { StartMouseMode(mcRotate, 1222); }
void BtZoomPreClick() { StartMouseMode(mcZoom, 1223); }
void BtZoomWinClick() { StartMouseMode(mcZoomWin, 1225); }

// Sets only the text and the mode: the mouse stage and the selection stay as they are.
void MnAddPTThanhClick() {
  Shell().SetStatusText(GetText(kTextAddBar));
  Shell().SetMouseMode(mcAddFra);
}

// There are three outcomes. A false answer from the dialog is a cancel and clears the status text.
// A true answer with measure set switches to the distance pick. A true answer with measure still
// false clears the measured nodes.
void MnDimClick() {
  Shell().SetStatusText(GetText(kTextMeasure));
  // Starts false, so a true answer that leaves it unset takes the clearing path.
  bool measure = false;
  if (!RunTfrmDim(Shell().Window(), measure)) {
    Shell().SetStatusText("");
    return;
  }
  if (measure) {
    // The distance is picked in a view; the status text stays.
    Shell().SetMouseMode(mcDim);
    return;
  }
  // Clearing the measured nodes is a view change, not a selection change, so it is signalled as
  // View.
  Model().Display.DimNodes.clear();
  ModelChanged(ModelChange::View);
  Shell().SetStatusText("");
}

// The shared dialog helper is given the status text id and the dialog's runner.
void MnThamSoBVClick() { RunDialog(kTextDrawingLayers, RunTfrmNetVe); }

// ---------------------------------------------------------------------------------------------
// The rows.

namespace {

using K = CommandKind;

// parent, name, kind, text id, text, key, handler, flags, picture; for an untagged row, its
// English text.
const CommandRow kRows[] = {
    {"MnSodo", "MnDim", K::Item, 544, "Đo khoảng cách", "Ctrl+D", &MnDimClick, 0, ""},
    {"MnSodo", "MnAddPTThanh", K::Item, 545, "Thêm phần tử thanh", "", &MnAddPTThanhClick, 0, ""},
    {"TBToolbar1", "MnChon", K::Submenu, 553, "Chọn", "", &MnChonClick, 0, ""},
    {"MnChon", "MnChonnut", K::Submenu, 555, "Chọn nút", "", nullptr, 0, ""},
    {"MnChonnut", "MnChonnutDiem", K::Item, 557, "Theo điểm, cửa sổ", "", &MnChonnutDiemClick, 0, ""},
    {"MnChonnut", "MnChonnutMP", K::Item, 558, "Theo mặt phẳng", "", &MnChonnutMPClick, kCmdHidden, ""},
    {"MnChonnut", "MnChonnutTen", K::Item, 560, "Theo tên", "", &MnChonnutTenClick, 0, ""},
    {"MnChon", "MnChonPTThanh", K::Submenu, 561, "Chọn phần tử thanh", "", nullptr, 0, ""},
    {"MnChonPTThanh", "MnChonPTThanhDiem", K::Item, 563, "Theo điểm, cửa sổ", "", &MnChonPTThanhDiemClick, 0, ""},
    {"MnChonPTThanh", "MnChonPTThanhMP", K::Item, 564, "Theo mặt phẳng", "", &MnChonPTThanhMPClick, kCmdHidden, ""},
    {"MnChonPTThanh", "MnChonPTThanhX", K::Item, 565, "Song song trục X", "Ctrl+X", &MnChonPTThanhXClick, 0, ""},
    {"MnChonPTThanh", "MnChonPTThanhZ", K::Item, 567, "Song song trục Z", "Ctrl+Z", &MnChonPTThanhZClick, 0, ""},
    {"MnChonPTThanh", "MnChonPTThanhTen", K::Item, 569, "Theo tên", "", &MnChonPTThanhTenClick, 0, ""},
    {"MnChon", "AllNut", K::Item, 570, "Chọn tất cả các nút", "Ctrl+N", &AllNutClick, 0, ""},
    {"MnChon", "AllThanh", K::Item, 572, "Chọn tất cả các thanh", "Ctrl+T", &AllThanhClick, 0, ""},
    {"MnChon", "MnSelectPre", K::Item, 574, "Chọn đối tượng vừa chọn", "Ctrl+P", &MnSelectPreClick, 0, ""},
    {"MnChon", "UnSelect", K::Item, 575, "Huỷ các lựa chọn", "Ctrl+H", &UnSelectClick, 0, ""},
    {"MnKienTruc", "MnThamSoBV", K::Item, 0, "Tham số bản vẽ", "", &MnThamSoBVClick, 0, "", "Drawing Option"},
    {"TBToolbar3", "Chn1", K::Submenu, 722, "Chọn", "", &MnChonClick, 0, ""},
    {"Chn1", "Chnnt1", K::Submenu, 724, "Chọn nút", "", nullptr, 0, ""},
    {"Chnnt1", "Theoimcas3", K::Item, 726, "Theo điểm, cửa sổ", "", &MnChonnutDiemClick, 0, ""},
    {"Chnnt1", "Theomtphng3", K::Item, 727, "Theo mặt phẳng", "", &MnChonnutMPClick, kCmdHidden, ""},
    {"Chnnt1", "Theotn3", K::Item, 729, "Theo tên", "", &MnChonnutTenClick, 0, ""},
    {"Chn1", "Chnphntthanh1", K::Submenu, 730, "Chọn phần tử thanh", "", nullptr, 0, ""},
    {"Chnphntthanh1", "Theoimcas2", K::Item, 732, "Theo điểm, cửa sổ", "", &MnChonPTThanhDiemClick, 0, ""},
    {"Chnphntthanh1", "Theomtphng2", K::Item, 733, "Theo mặt phẳng", "", &MnChonPTThanhMPClick, 0, ""},
    {"Chnphntthanh1", "SongsongtrcX1", K::Item, 734, "Song song trục X", "", &MnChonPTThanhXClick, 0, ""},
    {"Chnphntthanh1", "SongsongtrcY1", K::Item, 735, "Song song trục Y", "", &MnChonPTThanhYClick, kCmdHidden, ""},
    {"Chnphntthanh1", "SongsongtrcZ1", K::Item, 736, "Song song trục Z", "", &MnChonPTThanhZClick, 0, ""},
    {"Chnphntthanh1", "Theotitdin1", K::Item, 737, "Theo tiết diện", "", nullptr, kCmdDisabled, ""},
    {"Chnphntthanh1", "Theotn2", K::Item, 738, "Theo tên", "", &MnChonPTThanhTenClick, 0, ""},
    {"Chn1", "Chnphnttm1", K::Submenu, 739, "Chọn phần tử tấm", "", nullptr, 0, ""},
    {"Chnphnttm1", "Theoimcas1", K::Item, 741, "Theo điểm, cửa sổ", "", &MnChonPTTamDiemClick, 0, ""},
    {"Chnphnttm1", "Theomtphng1", K::Item, 742, "Theo mặt phẳng", "", nullptr, kCmdDisabled, ""},
    {"Chnphnttm1", "Theochiudy1", K::Item, 743, "Theo chiều dầy", "", nullptr, kCmdDisabled, ""},
    {"Chnphnttm1", "Theotn1", K::Item, 744, "Theo tên", "", nullptr, kCmdDisabled, ""},
    {"Chn1", "Chnttcccnt1", K::Item, 745, "Chọn tất cả các nút", "Ctrl+N", &AllNutClick, 0, ""},
    {"Chn1", "Chnttcccthanh1", K::Item, 747, "Chọn tất cả các thanh", "Ctrl+T", &AllThanhClick, 0, ""},
    {"Chn1", "Chnitngvachn1", K::Item, 749, "Chọn đối tượng vừa chọn", "Ctrl+P", &MnSelectPreClick, 0, ""},
    {"Chn1", "Hucclachn1", K::Item, 750, "Huỷ các lựa chọn", "Ctrl+H", &UnSelectClick, 0, ""},
    {"TBToolbar3", "Bieudo", K::Submenu, 752, "Biểu đồ", "", nullptr, 0, ""},
    {"Bieudo", "mnSodoKC", K::Item, 753, "Sơ đồ", "F3", &BtSodoKCClick, 0, ""},
    {"Bieudo", "mnbdNut", K::Submenu, 755, "Nút", "", nullptr, 0, ""},
    {"mnbdNut", "mnBdChuyenVi", K::Item, 756, "Chuyển vị", "F5", &mnBdChuyenViClick, 0, ""},
    {"mnbdNut", "mnbdPhanLuc", K::Item, 757, "Phản lực", "", &mnbdPhanLucClick, 0, ""},
    {"Bieudo", "mnBdThanh", K::Submenu, 758, "Thanh", "", nullptr, 0, ""},
    {"mnBdThanh", "mnBdNLThanh", K::Item, 759, "Nội lực", "F6", &mnBdNLThanhClick, 0, ""},
    {"mnBdThanh", "mnbdtkdam", K::Item, 761, "Thiết kế Dầm Cột", "", &mnbdtkdamClick, 0, ""},
    {"Bieudo", "bdTai", K::Item, 767, "Tải trọng", "F4", &bdTaiClick, 0, ""},
    {"TBToolbar3", "MnChiTiet", K::Submenu, 768, "Chi tiết", "", &MnChiTietClick, 0, ""},
    {"MnChiTiet", "mnctNut", K::Submenu, 769, "Nút", "", nullptr, 0, ""},
    {"mnctNut", "mnctCVi", K::Item, 771, "Chuyển vị", "", &mnctCViClick, 0, ""},
    {"mnctNut", "mnctPLuc", K::Item, 773, "Phản lực", "", &mnctPLucClick, 0, ""},
    {"MnChiTiet", "mnctThanh", K::Submenu, 775, "Thanh", "", nullptr, 0, ""},
    {"mnctThanh", "MnctNoiLuc", K::Item, 777, "Nội lực", "", &MnctNoiLucClick, 0, ""},
    {"mnctThanh", "mnctThKeDam", K::Item, 778, "Thiết kế Dầm Cột", "", &mnctThKeDamClick, 0, ""},
    {"MnChiTiet", "mnctLienKet", K::Submenu, 17700, "Chi tiết liên kết", "", nullptr, 0, ""},
    {"mnctLienKet", "mnctLienKet_Mong", K::Item, 17701, "Móng", "", &mnctLienKet_MongClick, 0, ""},
    {"mnctLienKet", "mnctLienKet_CauKien", K::Item, 17702, "Cấu kiện", "", &mnctLienKet_CauKienClick, 0, ""},
    {"MnChiTiet", "MnctTrongLuong", K::Item, 17704, "Trọng lượng phần tử", "", &MnctTrongLuongClick, 0, ""},
    {"TBToolbar3", "mnBaoCao", K::Submenu, 781, "Báo cáo", "", nullptr, 0, ""},
    {"mnBaoCao", "mnBcNut", K::Submenu, 782, "Nút", "", nullptr, 0, ""},
    {"mnBcNut", "mnbcChvi", K::Item, 783, "Chuyển vị phương án", "", &mnbcChviClick, 0, ""},
    {"mnBcNut", "mnbcChviTH", K::Item, 7833, "Chuyển vị tổ hợp", "", &mnbcChviTHClick, 0, ""},
    {"mnBcNut", "mnBcPluc", K::Item, 784, "Phản lực phương án", "", &mnBcPlucClick, 0, ""},
    {"mnBcNut", "mnBcPlucTH", K::Item, 7844, "Phản lực tổ hợp", "", &mnBcPlucTHClick, 0, ""},
    {"mnBaoCao", "MnBcThanh", K::Submenu, 785, "Thanh", "", nullptr, 0, ""},
    {"MnBcThanh", "mnBcNlLhanh", K::Item, 786, "Nội lực", "", &mnBcNlLhanhClick, 0, ""},
    {"MnBcThanh", "mnBcNLTHThanh", K::Item, 787, "Nội lực tổ hợp", "", &mnBcNLTHThanhClick, 0, ""},
    {"MnBcThanh", "MnBCTKDam", K::Item, 789, "Thiết kế Dầm", "", &MnBCTKDamClick, 0, ""},
    {"MnBcThanh", "MnBCTKCot", K::Item, 791, "Thiết kế Cột ", "", &MnBCTKCotClick, 0, ""},
    {"TBToolbar2", "BtZoomPre", K::Button, 1109, "Thu phóng sơ đồ", "", &BtZoomPreClick, 0, "zoompre"},
    {"TBToolbar2", "BtZoomPan", K::Button, 1110, "Dịch chuyển sơ đồ", "", &BtZoomPanClick, 0, "zoompan"},
    {"TBToolbar2", "BtZoomRotate", K::Button, 0, "BtZoomRotate", "", &BtZoomRotateClick, kCmdHidden, "zoomrotate"},
    {"TBToolbar2", "BtZoomWin", K::Button, 1112, "Xem một vùng sơ đồ", "", &BtZoomWinClick, 0, "zoomwin"},
    {"TBToolbar2", "BtSodoKC", K::Button, 1121, "Sơ đồ kết cấu", "", &BtSodoKCClick, 0, "frame"},
    {"TBToolbar2", "btBdtkDam", K::Button, 1127, "Thiết kế dầm", "", &mnbdtkdamClick, 0, "beam"},
    {"TBToolbar2", "btBdTai", K::Button, 1122, "Sơ đồ tải trọng", "", &bdTaiClick, 0, "loads"},
    {"TBToolbar2", "btBdChuyenVi", K::Button, 1123, "Sơ đồ chuyển vị", "", &mnBdChuyenViClick, 0, "displacement"},
    {"TBToolbar2", "btbdPhanLuc", K::Button, 1126, "Phản lực tại nút", "", &mnbdPhanLucClick, 0, "reaction"},
    {"TBToolbar2", "btBdNLThanh", K::Button, 1125, "Biểu đồ nội lực", "", &mnBdNLThanhClick, 0, "force"},
    {"TBToolbar2", "btBdtkCot", K::Button, 0, "Chi tiết", "", &btBdtkCotClick, 0, "detail", "Details"},
    {"Tw97", "SBt1", K::Button, 1155, "Huỷ tất cả đối tượng được chọn", "", &UnSelectClick, 0, "T:X"},
    {"Tw97", "SBt2", K::Button, 1152, "Chọn phần tử thanh", "", &MnChonPTThanhDiemClick, 0, "T:T"},
    {"Tw97", "SBt3", K::Button, 1153, "Chọn nút", "", &MnChonnutDiemClick, 0, "T:N"},
    {"Tw97", "TB_ChonTD", K::Button, 0, "Chia phần tử theo đường tiết diện", "", &TB_ChonTDClick, 0, "T:/TD", "Divide frames at section lines"},
    {"Tw97", "SBt4", K::Button, 1154, "Chọn đối tượng vừa chọn", "", &MnSelectPreClick, 0, "T:P"},
    {"Tw97", "SBt17", K::Button, 1169, "Đo khoảng cách", "", &MnDimClick, 0, "T:D"},
    {"Tw97", "SBt20", K::Button, 1168, "Thêm phần tử thanh", "", &MnAddPTThanhClick, 0, "T:+T"},
    // An action of the main window: never shown, its key acts in the window.
    {"MainForm", "MnChonPTThanhY", K::Item, 566, "Song song trục Y", "Ctrl+Y", &MnChonPTThanhYClick, kCmdHidden, ""},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole program run. Rows come in
// table order, and each submenu row in the table comes before the rows it parents. Several
// handlers appear in more than one row, shared by the two menu bars and the tool buttons.
std::span<const CommandRow> ViewCommandRows() { return kRows; }

}  // namespace vek
