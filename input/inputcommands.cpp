/*
 * Handles the structure-input menus of the main window, from the diagram, material, boundary,
 * special-bar, design, check, connection and architecture menus to the problem-kind switch.
 * Opening handlers run when a submenu opens and set items enabled or checked from the selection,
 * the steel code and the problem kind. Click handlers run a dialog or a model operation on the
 * global Model() and then report through ModelChanged what kind of change the views must follow.
 * The kRows table binds each menu, item and toolbar button name to its parent, text id, default
 * text, handler and flags, and InputCommandRows hands that table out. Several rows share one
 * handler, so a handler must not depend on which row called it.
 */
#include "input/inputcommands.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/commandhelpers.h"
#include "input/bardivision.h"
#include "input/barkindcommands.h"
#include "input/definitionlist.h"
#include "input/framelayout.h"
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
#include "input/mnlkcung.h"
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
#include "input/mntvki1.h"
#include "input/mntvki2.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"

namespace vek {

namespace {

// Status texts of the commands.
constexpr int kTextLibrary = 1231;
constexpr int kTextGrid = 1232;
constexpr int kTextCopy = 1235;
constexpr int kTextDivide = 1236;
constexpr int kTextMerge = 1237;
constexpr int kTextMove = 1238;
constexpr int kTextFixedDepth = 1240;
constexpr int kTextMaterialDefine = 1241;
constexpr int kTextMaterialAssign = 1242;
constexpr int kTextSupports = 1250;
constexpr int kTextRigidZones = 1251;
constexpr int kTextLocalAxes = 1252;
constexpr int kTextReleases = 1253;
constexpr int kTextSections = 1254;
constexpr int kTextDesignAssign = 1272;
constexpr int kTextDesignDefine = 1274;
constexpr int kTextArchAxes = 1278;
// Questions before a problem switch that empties the definitions of the other kind.
constexpr int kTextDropCheckDefs = 1296;
constexpr int kTextDropDesignDefs = 1297;
// What the special-bar and restraint commands did (the count follows).
constexpr int kTextCraneBarsMade = 5006;
constexpr int kTextRestraintsGiven = 5007;
constexpr int kTextRestraintsTaken = 5008;

// The shell's main window, given to every dialog as its parent.
QWidget* Window() { return Shell().Window(); }
void Enable(const char* name, bool on) { Shell().SetCommandEnabled(name, on); }
void Check(const char* name, bool on) { Shell().SetCommandChecked(name, on); }
// A command that works on the selected bars or joints: greyed without them, with a hint.
void EnableOnBars(const char* name, bool on) { EnableOnSelection(name, on, NeedsSelected::Bars); }
void EnableOnJoints(const char* name, bool on) {
  EnableOnSelection(name, on, NeedsSelected::Joints);
}

// The frame of most dialog commands: after OK the views and the tool window follow (the dialog
// has marked what it changed).
void RefreshAfterOk(int statusText, bool (*dialog)(QWidget*)) {
  // Only a true result from RunDialog sends ModelChange::Selection; a cancelled dialog sends
  // nothing here.
  if (RunDialog(statusText, dialog)) ModelChanged(ModelChange::Selection);
}

// After a command that deselected what it worked on.
template <typename List>
void Deselect(List& list) {
  // Clears Selected on every element, not only the selected ones; it serves both Model().Bars and
  // Model().Nodes since both records carry Selected.
  for (auto& x : list) x.Selected = 0;
}

// Empties a bar field of the selected bars (and deselects them).
void ClearBarField(std::string TGraphLine::*field) {
  // The change is reported as Edit only when at least one selected bar was cleared; with no
  // selected bar only a View change is sent.
  bool changed = false;
  for (TGraphLine& b : Model().Bars) {
    if (!b.Selected) continue;
    // The field is reached through a pointer to member, so this one loop empties Material,
    // DesignDef or CheckDef as the caller chooses.
    b.*field = "";
    b.Selected = 0;
    changed = true;
  }
  ModelChanged(changed ? ModelChange::Edit : ModelChange::View);
}

// The node commands: every selected node gets `set` and is deselected; the model is modified.
// Returns how many nodes got it.
template <typename F>
int ForSelectedNodes(F set) {
  int count = 0;
  for (TGraphPoint& n : Model().Nodes) {
    if (!n.Selected) continue;
    set(n);
    n.Selected = 0;
    ++count;
  }
  // ModelChanged runs here even when no node was selected and count is 0.
  ModelChanged();
  return count;
}

// Deletes the selected bars (and the end nodes no other bar uses).
void DeleteBars() {
  // With no bars DeleteSelectedBars is not called at all, so an empty model is not marked as
  // modified.
  if (Model().Bars.empty()) return;
  DeleteSelectedBars(Model());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening handlers.

void MnSodoClick() {
  const TModel& m = Model();
  // The four bar commands need a selected bar and the node move needs a selected node; each greyed
  // item gets the selection hint from EnableOnSelection.
  const bool bar = AnySelected(m.Bars);
  for (const char* name : {"MnXoaPTThanh", "MnCopyThanh", "MnChiaThanh", "MnGopPT"})
    EnableOnBars(name, bar);
  EnableOnJoints("MnMoveNut", AnySelected(m.Nodes));
}

void MnVatlieuClick() {
  const bool bar = AnySelected(Model().Bars);
  EnableOnBars("MnVLthanh", bar);
  EnableOnBars("MnXoaVLthanh", bar);
}

void MnDKBienClick() {
  const bool node = AnySelected(Model().Nodes);
  EnableOnJoints("MnBienNutC", node);
  EnableOnJoints("MnBienNutDH", node);
}

void MnPTdacbietClick() {
  const TModel& m = Model();
  const bool node = AnySelected(m.Nodes), bar = AnySelected(m.Bars);
  EnableOnJoints("MNGanDiemCK", node);
  EnableOnJoints("MnXoaDiemCoKet", node);
  for (const char* name : {"MnTrucDP", "MnGPLK", "MnMCThanh", "MnXoaThanhDB", "MnThanhDamCauTruc",
                           "MnChangeTD", "MnThanhDan", "MnThanhKeo", "MnThanhNen", "MnThanhCung"})
    EnableOnBars(name, bar);
}

void MnThietkeClick() {
  const TModel& m = Model();
  const bool on = !m.Bars.empty() && AnySelected(m.Bars);
  EnableOnBars("MnTKThanh1", on);
  EnableOnBars("MnXoaTKThanh", on);
  // The check goes on for any steel code other than the two AISC codes, so a code that is not one
  // of the three known ones still shows TCVN as checked.
  Check("MnTCVN5575", m.SteelCode != kSteelCodeAiscAsd && m.SteelCode != kSteelCodeAiscLrfd);
}

void MnTieuchuanThepClick() {
  const std::uint8_t code = Model().SteelCode;
  // An unknown code leaves both marks as they were; otherwise the design item and the check item
  // get the same mark.
  if (code != kSteelCodeTcvn5575 && code != kSteelCodeAiscAsd && code != kSteelCodeAiscLrfd) return;
  for (const char* name : {"MnTCVN5575", "MnTCVNKtra"}) Check(name, code == kSteelCodeTcvn5575);
}

void MnLienKetClick() {
  const bool node = AnySelected(Model().Nodes);
  for (const char* name : {"MnLkCot", "MnLkThanh", "MnXoaLienKet"}) EnableOnJoints(name, node);
}

void MnTCVNClick() {
  const bool node = AnySelected(Model().Nodes);
  EnableOnJoints("MnLkCot", node);
  EnableOnJoints("MnLkThanh", node);
}

void MnKienTrucClick() { EnableOnBars("MnTrucKientruc", AnySelected(Model().Bars)); }

// Exactly one of the two problem items is checked, chosen by IsDesignProblem; the switch handlers
// call this again so the marks match the model after a refused switch.
void TBSubmenuItem4Click() {
  const bool design = Model().IsDesignProblem != 0;
  Check("MnBaiToanTKe", design);
  Check("MnBaiToanKTra", !design);
}

// ---------------------------------------------------------------------------------------------
// Structure commands.

void MnThuvienKCClick() {
  // A template replaces the model: a modified one is offered for saving first.
  if (!Shell().OfferSave()) return;
  // The status text is set before the template chooser; a kind of 0 returns before it is cleared
  // again.
  Shell().SetStatusText(GetText(kTextLibrary));
  const std::uint8_t kind = RunTfrmTVKC(Window());
  if (kind == 0) return;
  // Only the side-span and the gable templates open a second dialog for their dimensions and then
  // zoom the open views; any other nonzero kind goes straight to the refresh.
  if (kind == kSideSpanTemplate || kind == kGableTemplate) {
    if (kind == kSideSpanTemplate) RunTfrmTVKI1(Window());
    else RunTfrmTVKI2(Window());
    Shell().RunCommand("ZoomOpenViews");
  }
  ModelChanged(ModelChange::View);
  Shell().SetStatusText("");
}

void MnHeluoiClick() {
  Shell().SetStatusText(GetText(kTextGrid));
  // The open views are zoomed only when the grid dialog returned true and the model still has no
  // nodes.
  if (RunTfrmHeluoi(Window()) && Model().Nodes.empty()) Shell().RunCommand("ZoomOpenViews");
  const std::string& plane = Model().ModelPlane;
  // An empty ModelPlane is the grid in space, so the 3D view is chosen; a named plane such as "XZ"
  // selects the plane preset.
  Shell().RunCommand(plane.empty() ? "BtZoom3D" : "PlanePreset");
  Shell().RunCommand("BtZoomAll");
  ModelChanged(ModelChange::Selection);
  Shell().SetStatusText("");
}

void MnXoaPTThanhClick() { DeleteBars(); }

void MnCopyThanhClick() {
  // The bars are deselected only when the dialog returned true and the model's Modified flag is
  // set; copies refused for a clash add no bar, and Selection is sent either way.
  if (RunDialog(kTextCopy, RunTfrmCopyPT) && Model().Modified) Deselect(Model().Bars);
  ModelChanged(ModelChange::Selection);
}

void MnChiaThanhClick() {
  if (RunDialog(kTextDivide, RunTFrmChiaPT) && Model().Modified) Deselect(Model().Bars);
  ModelChanged(ModelChange::Selection);
}

void MnMoveNutClick() {
  // MoveNodes keeps the selection itself, so the moved nodes are deselected here, under the same
  // condition as the copy.
  if (RunDialog(kTextMove, RunTfrmMoveNut) && Model().Modified) Deselect(Model().Nodes);
  ModelChanged(ModelChange::Selection);
}

void MnChiaThanh2Click() {
  DivideBarsAtIntersections();
  Shell().SetStatusText("");
  ModelChanged(ModelChange::Selection);
}

void mn_ChiaTheoTietDienClick() {
  // The whole-model view is shown only when the division reports true.
  if (DivideBarsAtSectionStations()) Shell().RunCommand("MnXemToanbo");
  ModelChanged(ModelChange::Selection);
}

void MnGopPTClick() {
  Shell().SetStatusText(GetText(kTextMerge));
  // Builds the numbers of the selected bars in list order, e.g. bars 3 and 7 give "3,7," and then
  // "3,7" once the trailing comma is popped.
  std::string list;
  for (const TGraphLine& b : Model().Bars)
    if (b.Selected) list += std::to_string(b.Number) + ",";
  if (!list.empty()) list.pop_back();
  // A comma at index 1 or later means at least two bars: "3,7" merges, while a single bar "12" has
  // no comma and nothing is done.
  if (!list.empty() && list.find(',', 1) != std::string::npos) {
    try {
      // After a successful merge the selected bars go through DeleteBars; an exception from
      // MergeBars skips the delete and is shown in a message box, and the status line is still
      // cleared below.
      if (MergeBars(list)) DeleteBars();
    } catch (const std::exception& e) {
      ShowMessageBox(e.what());
    }
  }
  Shell().SetStatusText("");
  ModelChanged(ModelChange::Selection);
}

// The new numbers are the model's: they are saved, so the model is marked modified. A model too
// large to number is left as it was.
void MnSapXepNutClick() {
  try {
    RenumberNodesByPosition();
    // Reached only when the renumbering returned without throwing.
    ModelChanged();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what());
  }
}

void MnSapXepThanhClick() {
  try {
    // As for the nodes: a throw skips ModelChanged and the message box shows the reason.
    RenumberBars();
    ModelChanged();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what());
  }
}

void MnCSngamClick() { RefreshAfterOk(kTextFixedDepth, RunTfrmCSngam); }

// ---------------------------------------------------------------------------------------------
// Materials, supports and special bars.

void MnDNVLieuClick() {
  // The lambda binds the window and the Define mode so RunDialog can call it with no arguments;
  // defining sends no refresh, while assigning below sends Selection.
  RunDialog(kTextMaterialDefine, [] { return RunTfrmDnVL(Window(), ListCommand::Define); });
}

void MnVLthanhClick() {
  RunDialog(kTextMaterialAssign, [] { return RunTfrmDnVL(Window(), ListCommand::Assign); });
  ModelChanged(ModelChange::Selection);
}

void MnXoaVLthanhClick() {
  // With no material defined the selected bars keep both their field and their selection.
  if (Model().Materials.empty()) return;
  ClearBarField(&TGraphLine::Material);
}

void MnBienNutCClick() {
  // Selection is sent whatever the dialog returned, unlike the handlers that go through
  // RefreshAfterOk.
  RunDialog(kTextSupports, RunTfrmDKBNut);
  ModelChanged(ModelChange::Selection);
}

void MnBienNutDHClick() {
  RunDialog(kTextSupports, RunTfrmLKDH);
  ModelChanged(ModelChange::Selection);
}

void MnGPLKClick() { RefreshAfterOk(kTextReleases, RunTfrmDKBThanh); }
void MnTrucDPClick() { RefreshAfterOk(kTextLocalAxes, RunTfrmTrucDP); }
void MnMCThanhClick() { RefreshAfterOk(kTextSections, RunTfrmMCThanh); }
void MnChangeTDClick() { RefreshAfterOk(kTextSections, RunTfrmChangeTD); }
void MnThanhCungClick() { RefreshAfterOk(kTextRigidZones, RunTfrmLKCung); }
// Runs its dialog with no status text and no refresh afterwards.
void MnChuyenViChoPhepClick() { RunTFrmChuyenViChoPhep(Window()); }
void MnThanhDamCauTrucClick() {
  const auto& bars = Model().Bars;
  // The count of selected bars is taken before MakeCraneRunwayBars runs, and that count is what
  // the status line shows.
  const auto made =
      std::count_if(bars.begin(), bars.end(), [](const TGraphLine& b) { return b.Selected != 0; });
  MakeCraneRunwayBars();
  Shell().SetStatusText(GetText(kTextCraneBarsMade) + std::to_string(made));
}
void MnXoaThanhDBClick() { ClearSpecialBars(); }
// These three and MnThanhCung have rows flagged kCmdHidden, so they are reachable only where such
// rows are shown.
void MnThanhDanClick() { MakeSpecialBars(kTrussBar); }
void MnThanhKeoClick() { MakeSpecialBars(kTensionOnlyBar); }
void MnThanhNenClick() { MakeSpecialBars(kCompressionOnlyBar); }

void MNGanDiemCKClick() {
  // Every selected node is flagged and deselected; e.g. four selected nodes put the given text
  // followed by "4" on the status line.
  const int count = ForSelectedNodes([](TGraphPoint& n) { n.DiemCoKet = 1; });
  Shell().SetStatusText(GetText(kTextRestraintsGiven) + std::to_string(count));
}

void MnXoaDiemCoKetClick() {
  const int count = ForSelectedNodes([](TGraphPoint& n) { n.DiemCoKet = 0; });
  Shell().SetStatusText(GetText(kTextRestraintsTaken) + std::to_string(count));
}

void MnXoaLienKetClick() {
  // Connection data is erased with no status text, unlike the restraint commands.
  ForSelectedNodes([](TGraphPoint& n) { n.ConnectionType = 0; });
}

// ---------------------------------------------------------------------------------------------
// Design, check, connections, architecture and the problem kind.

void MnTCVN5575Click() {
  TModel& m = Model();
  // Both TCVN items are checked whatever the model holds; the model is changed and reported only
  // when its code was another one.
  Check("MnTCVN5575", true);
  Check("MnTCVNKtra", true);
  if (m.SteelCode == kSteelCodeTcvn5575) return;
  m.SteelCode = kSteelCodeTcvn5575;
  ModelChanged();
}

void MnDnTKThepClick() {
  RunDialog(kTextDesignDefine, [] { return RunTfrmDnTK1(Window(), ListCommand::Define); });
}

void MnTKThanh1Click() {
  RunDialog(kTextDesignAssign, [] { return RunTfrmDnTK1(Window(), ListCommand::Assign); });
  ModelChanged(ModelChange::Selection);
}

void MnXoaTKThanhClick() {
  const TModel& m = Model();
  // Nothing is cleared when there is neither a design definition nor a truss design, so the
  // selection stays.
  if (m.DesignDefs.empty() && m.TrussDesignDefined == 0) return;
  ClearBarField(&TGraphLine::DesignDef);
}

void MnDinhNghiaKiemtraClick() {
  RunDialog(kTextDesignDefine, [] { return RunTfrmDnKT1(Window(), ListCommand::Define); });
}

void MnGanTsKtraClick() {
  RunDialog(kTextDesignAssign, [] { return RunTfrmDnKT1(Window(), ListCommand::Assign); });
  ModelChanged(ModelChange::Selection);
}

void MnXoaKtraClick() {
  // Without check definitions the selected bars keep their selection.
  if (Model().CheckDefs.empty()) return;
  ClearBarField(&TGraphLine::CheckDef);
}

// A text id of 0 is passed for both connection dialogs.
void MnLkCotClick() { RefreshAfterOk(0, RunTfrmLKCot); }
void MnLkThanhClick() { RefreshAfterOk(0, RunTfrmLKThanh); }
void MnTsoDuongHanClick() { RunTfrmTSHan(Window()); }
void MnTsoBuLongClick() { RunTfrmTSBulong(Window()); }
void MnTsoBuLongNeoClick() { RunTfrmTSBLNeo(Window()); }
void MnTrucKientrucClick() { RunDialog(kTextArchAxes, RunTfrmTrucKT); }

void MnBaiToanTKeClick() {
  TModel& m = Model();
  // The check definitions go with the switch: that is asked first. Without the switch the marks
  // go back to the problem the model has.
  if (m.IsDesignProblem || (!m.CheckDefs.empty() && !AskYesNo(GetText(kTextDropCheckDefs)))) {
    TBSubmenuItem4Click();
    return;
  }
  // Both the check definitions and their working copy are dropped before the problem kind changes.
  m.CheckDefs.clear();
  m.CheckDefsWork.clear();
  m.IsDesignProblem = 1;
  ModelChanged();
  // The Design menu comes on only for an unlocked model, and the Check menu goes off whatever the
  // lock.
  Enable("MnThietke", m.ModelLocked == 0);
  Enable("MnKtra", false);
  TBSubmenuItem4Click();
}

void MnBaiToanKTraClick() {
  TModel& m = Model();
  // The mirror of the design switch: a model already on the check problem, or a refused question
  // about dropping the design definitions, only re-marks the items.
  if (!m.IsDesignProblem || (!m.DesignDefs.empty() && !AskYesNo(GetText(kTextDropDesignDefs)))) {
    TBSubmenuItem4Click();
    return;
  }
  m.DesignDefs.clear();
  m.DesignDefsWork.clear();
  m.IsDesignProblem = 0;
  ModelChanged();
  Enable("MnThietke", false);
  // The Check menu comes on only for an unlocked model, and the Design menu goes off.
  Enable("MnKtra", m.ModelLocked == 0);
  TBSubmenuItem4Click();
}

// ---------------------------------------------------------------------------------------------
// The rows.

namespace {

using K = CommandKind;

// Row: parent, name, kind, text id, Vietnamese default, key, handler, flags, picture and, for an
// untagged row, its English text.
const CommandRow kRows[] = {
    {"TBToolbar1", "MnSodo", K::Submenu, 540, "Sơ đồ", "", &MnSodoClick, 0, ""},
    {"MnSodo", "MnThuvienKC", K::Item, 541, "Thư viện kết cấu", "", &MnThuvienKCClick, 0, ""},
    {"MnSodo", "MnHeluoi", K::Item, 542, "Hệ lưới", "", &MnHeluoiClick, 0, ""},
    {"MnSodo", "MnXoaPTThanh", K::Item, 547, "Xoá phần tử thanh", "", &MnXoaPTThanhClick, 0, ""},
    {"MnSodo", "MnCopyThanh", K::Item, 548, "Sao chép thanh", "", &MnCopyThanhClick, 0, ""},
    {"MnSodo", "MnChiaThanh", K::Submenu, 549, "Chia cắt thanh", "", nullptr, 0, ""},
    {"MnChiaThanh", "MnChiaThanh1", K::Item, 688, "Chia cắt thanh thành từng đoạn", "", &MnChiaThanhClick, 0, ""},
    {"MnChiaThanh", "MnChiaThanh2", K::Item, 689, "Chia cắt thanh tại các điểm giao nhau", "", &MnChiaThanh2Click, 0, ""},
    {"MnChiaThanh", "mn_ChiaTheoTietDien", K::Item, 0, "Chia theo đường tiết diện", "", &mn_ChiaTheoTietDienClick, 0, "", "Divide at Section Lines"},
    {"MnSodo", "MnGopPT", K::Item, 550, "Gộp nhiều thanh", "", &MnGopPTClick, 0, ""},
    {"MnSodo", "MnMoveNut", K::Item, 551, "Dịch chuyển nút", "", &MnMoveNutClick, 0, ""},
    {"MnSodo", "MnSapXepLai", K::Submenu, 685, "Sắp xếp lại tên", "", nullptr, 0, ""},
    {"MnSapXepLai", "MnSapXepNut", K::Item, 686, "Nút", "", &MnSapXepNutClick, 0, ""},
    {"MnSapXepLai", "MnSapXepThanh", K::Item, 687, "Thanh", "", &MnSapXepThanhClick, 0, ""},
    {"MnSodo", "MnCSngam", K::Item, 552, "Chiều sâu ngàm", "", &MnCSngamClick, 0, ""},
    {"TBToolbar1", "MnVatlieu", K::Submenu, 577, "Vật liệu", "", &MnVatlieuClick, 0, ""},
    {"MnVatlieu", "MnDNVLieu", K::Item, 579, "Định nghĩa vật liệu", "", &MnDNVLieuClick, 0, ""},
    {"MnVatlieu", "MnVLthanh", K::Item, 581, "Gán vật liệu cho thanh", "", &MnVLthanhClick, 0, ""},
    {"MnVatlieu", "MnXoaVLthanh", K::Item, 583, "Xoá vật liệu thanh", "", &MnXoaVLthanhClick, 0, ""},
    {"TBToolbar1", "MnDKBien", K::Submenu, 593, "Điều kiện biên", "", &MnDKBienClick, 0, ""},
    {"MnDKBien", "MnBienNutC", K::Item, 595, "Liên kết cứng", "", &MnBienNutCClick, 0, ""},
    {"MnDKBien", "MnBienNutDH", K::Item, 596, "Liên kết đàn hồi", "", &MnBienNutDHClick, 0, ""},
    {"TBToolbar1", "MnPTdacbiet", K::Submenu, 597, "Phần tử đặc biệt", "", &MnPTdacbietClick, 0, ""},
    {"MnPTdacbiet", "MnGPLK", K::Item, 603, "Thanh giải phóng liên kết", "", &MnGPLKClick, 0, ""},
    {"MnPTdacbiet", "MnThanhDamCauTruc", K::Item, 0, "Thanh dầm cầu trục", "", &MnThanhDamCauTrucClick, 0, "", "Crane Runway Beam"},
    {"MnPTdacbiet", "MnTrucDP", K::Item, 604, "Trục địa phương thanh", "", &MnTrucDPClick, 0, ""},
    {"MnPTdacbiet", "MnXoaThanhDB", K::Item, 606, "Xoá thanh đặc biệt", "", &MnXoaThanhDBClick, 0, ""},
    {"MnPTdacbiet", "MNGanDiemCK", K::Item, 0, "Gán điểm cố kết cho nút", "", &MNGanDiemCKClick, 0, "", "Assign Restraint Point"},
    {"MnPTdacbiet", "MnXoaDiemCoKet", K::Item, 0, "Xoá thuộc tính điểm cố kết", "", &MnXoaDiemCoKetClick, 0, "", "Erase Restraint Point"},
    {"MnPTdacbiet", "MnMCThanh", K::Item, 605, "Mặt cắt thanh", "", &MnMCThanhClick, 0, ""},
    {"MnPTdacbiet", "MnChangeTD", K::Item, 0, "Số lần thay đổi tiết diện", "", &MnChangeTDClick, 0, "", "Section Changes"},
    {"MnPTdacbiet", "MnChuyenViChoPhep", K::Item, 0, "Chuyển vị cho phép", "", &MnChuyenViChoPhepClick, 0, "", "Allowed Displacement"},
    {"MnPTdacbiet", "MnThanhDan", K::Item, 599, "Thanh dàn", "", &MnThanhDanClick, kCmdHidden, ""},
    {"MnPTdacbiet", "MnThanhKeo", K::Item, 600, "Thanh chịu kéo", "", &MnThanhKeoClick, kCmdHidden, ""},
    {"MnPTdacbiet", "MnThanhNen", K::Item, 601, "Thanh chịu nén", "", &MnThanhNenClick, kCmdHidden, ""},
    {"MnPTdacbiet", "MnThanhCung", K::Item, 602, "Thanh có vùng cứng", "", &MnThanhCungClick, kCmdHidden, ""},
    {"TBToolbar1", "MnThietke", K::Submenu, 632, "Thiết kế", "", &MnThietkeClick, 0, ""},
    {"MnThietke", "MnTieuchuanThep", K::Submenu, 641, "Tiêu chuẩn thiết kế", "", &MnTieuchuanThepClick, 0, ""},
    {"MnTieuchuanThep", "MnTCVN5575", K::Item, 642, "TCVN 338-2005", "", &MnTCVN5575Click, kCmdCheckable | kCmdChoice, ""},
    {"MnThietke", "MnDnTKThep", K::Item, 645, "Định nghĩa thiết kế", "", &MnDnTKThepClick, 0, ""},
    {"MnThietke", "MnTKThanh1", K::Item, 646, "Gán thiết kế cho thanh", "", &MnTKThanh1Click, 0, ""},
    {"MnThietke", "MnXoaTKThanh", K::Item, 647, "Xoá thiết kế thanh", "", &MnXoaTKThanhClick, 0, ""},
    {"TBToolbar1", "MnKtra", K::Submenu, 0, "Kiểm tra", "", nullptr, 0, "", "Check"},
    {"MnKtra", "MnTieuChuanKtra", K::Submenu, 0, "&Tiêu chuẩn kiểm tra", "", &MnTieuchuanThepClick, 0, "", "&Check Code"},
    {"MnTieuChuanKtra", "MnTCVNKtra", K::Item, 642, "TCVN 338-2005", "", &MnTCVN5575Click, kCmdCheckable | kCmdChoice, ""},
    {"MnKtra", "MnDinhNghiaKiemtra", K::Item, 0, "&Định nghĩa kiểm tra ", "", &MnDinhNghiaKiemtraClick, 0, "", "Check &Define"},
    {"MnKtra", "MnGanTsKtra", K::Item, 0, "&Gán thông số kiểm tra", "", &MnGanTsKtraClick, 0, "", "&Assign Check"},
    {"MnKtra", "MnXoaKtra", K::Item, 0, "&Xoá số liệu kiểm tra", "", &MnXoaKtraClick, 0, "", "&Erase Check"},
    {"TBToolbar1", "MnLienKet", K::Submenu, 0, "Liên kết", "", &MnLienKetClick, 0, "", "Connections"},
    {"MnLienKet", "MnTCVN", K::Submenu, 0, "TCVN 338-2005", "", &MnTCVNClick, 0, ""},
    {"MnTCVN", "MnLkCot", K::Item, 0, "Liên kết cột", "", &MnLkCotClick, 0, "", "Column Connection"},
    {"MnTCVN", "MnLkThanh", K::Item, 0, "Liên kết thanh", "", &MnLkThanhClick, 0, "", "Frame Connection"},
    {"MnTCVN", "MnTsoDuongHan", K::Item, 0, "Thông số đường hàn", "", &MnTsoDuongHanClick, 0, "", "Weld Parameters"},
    {"MnTCVN", "MnTsoBuLong", K::Item, 0, "Thông số bu lông", "", &MnTsoBuLongClick, 0, "", "Bolt Parameters"},
    {"MnTCVN", "MnTsoBuLongNeo", K::Item, 0, "Thông số bu lông neo", "", &MnTsoBuLongNeoClick, 0, "", "Anchor Bolt Parameters"},
    {"MnLienKet", "MnXoaLienKet", K::Item, 0, "Xoá số liệu liên kết", "", &MnXoaLienKetClick, 0, "", "Erase Connection"},
    {"TBToolbar1", "MnKienTruc", K::Submenu, 0, "Kiến trúc", "", &MnKienTrucClick, 0, "", "Architecture"},
    {"MnKienTruc", "MnTrucKientruc", K::Item, 0, "Trục kiến trúc", "", &MnTrucKientrucClick, 0, "", "Architecture Axes"},
    {"MnLuaChon", "TBSubmenuItem4", K::Submenu, 0, "Lựa chọn bài toán", "", &TBSubmenuItem4Click, 0, "", "Problem Type"},
    {"TBSubmenuItem4", "MnBaiToanTKe", K::Item, 0, "Bài toán thiết kế", "", &MnBaiToanTKeClick, kCmdCheckable | kCmdChoice, "", "Design Problem"},
    {"TBSubmenuItem4", "MnBaiToanKTra", K::Item, 0, "Bài toán kiểm tra", "", &MnBaiToanKTraClick, kCmdCheckable | kCmdChoice, "", "Check Problem"},
    {"Tw97", "SBt18", K::Button, 1166, "Tạo lưới điểm", "", &MnHeluoiClick, 0, "T:#"},
    {"Tw97", "SBt5", K::Button, 1156, "Gán vật liệu cho thanh", "", &MnVLthanhClick, 0, "T:VL"},
    {"Tw97", "SBt8", K::Button, 1158, "Trục địa phương thanh", "", &MnTrucDPClick, 0, "T:xyz"},
    {"Tw97", "SBt7", K::Button, 1157, "Điều kiện biên", "", &MnBienNutCClick, 0, "T:B"},
};

}  // namespace

// The span views the static kRows array, so it stays valid for the whole run. Rows with text id 0
// carry their English text as the last field. The two TCVN items share text 642 and
// MnTCVN5575Click, and the two code submenus share MnTieuchuanThepClick. The SBt buttons reuse the
// grid, material, local-axis and support handlers.
std::span<const CommandRow> InputCommandRows() { return kRows; }

}  // namespace vek
