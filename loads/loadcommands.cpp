#include "loads/loadcommands.h"

#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/commandhelpers.h"
#include "loads/frm_dncautruc.h"
#include "loads/frm_tudongtruyentaicautruc.h"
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
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/structurecodes.h"

namespace vek {

namespace {

// Status texts of the commands.
constexpr int kTextLoadCases = 1255;
constexpr int kTextWindDefine = 1256;
constexpr int kTextSelfWeight = 1258;
constexpr int kTextPointLoads = 1259;
constexpr int kTextUniformLoads = 1260;
constexpr int kTextTrapezoidalLoads = 1261;
constexpr int kTextWindLoads = 1262;
constexpr int kTextNodeLoads = 1263;
constexpr int kTextSupportDisplacements = 1264;
constexpr int kTextCombinationNames = 1268;
constexpr int kTextCombinationGroups = 1269;
constexpr int kTextCombinationDirect = 1270;
// Why the load items are greyed while the model has no load case.
constexpr int kTextNeedsLoadCase = 13410;

void Enable(const char* name, bool on) { Shell().SetCommandEnabled(name, on); }

// A view that shows the loads is fitted to what it now draws (as Zoom All does), so that loads
// reaching beyond the frame, as wind on a wall does, are seen whole.
void FitShownLoads() {
  const TDisplayOptions& d = Model().Display;
  if (d.ShowLoadDiagram && (d.ShowBarLoads || d.ShowNodeLoads)) Shell().RunCommand("BtZoomAll");
}

// After OK the views and the tool window follow (the dialog has marked what it changed), and
// the label names the load case the views now show (the one the loads went to).
void RefreshAfterOk(int statusText, bool (*dialog)(QWidget*)) {
  if (!RunDialog(statusText, dialog)) return;
  Shell().RunCommand("LoadCaseLabel");
  FitShownLoads();
  ModelChanged(ModelChange::Selection);
}

// The check marks of the combination items: the way the combinations are made.
void SetCombinationMarks() {
  const auto mode = Model().CombinationMode;
  Shell().SetCommandChecked("MnTenTHT", mode == kCombinationByKind);
  Shell().SetCommandChecked("MnNhomTHT", mode == kCombinationLoadGroups);
  Shell().SetCommandChecked("MnNhapTHT", mode == kCombinationUser);
}

// The combination commands: the dialog; OK changes the model. Cancel (or Esc) leaves the model as
// it was (and the marks as they were).
void RunCombinationDialog(int statusText, bool (*dialog)(QWidget*)) {
  if (RunDialog(statusText, dialog)) ModelChanged();
  SetCombinationMarks();
}

}  // namespace

void MnTaitrongClick() {
  const TModel& m = Model();
  const bool L = m.CurrentLoadCase != 0;
  const bool N = AnySelected(m.Nodes), B = AnySelected(m.Bars);
  bool C = false;
  for (const TGraphLine& b : m.Bars) C = C || (b.Selected && b.StartCode == kCraneRunwayBar);
  const bool W = !m.WindZone.empty(), K = !m.Cranes.empty();
  Enable("MnTTNut", L && N);
  if (m.Bars.empty()) {
    for (const char* name : {"MnTTrongSanTuong", "MnTTThanh", "MnTTGio", "MnGanCauTruc"})
      Enable(name, false);
  } else {
    Enable("MnTTrongSanTuong", L && B && !C);
    Enable("MnTTThanh", L && B && !C);
    Enable("MnTTGio", L && B && !C && W);
    Enable("MnGanCauTruc", L && B && C && K);
  }
  Enable("MnTudongdonTai", L);
  // Greyed items say why: without a load case that one is needed, else the bars or the joints
  // they load are to be selected first.
  const std::string needsCase = L ? std::string() : GetText(kTextNeedsLoadCase);
  const auto hint = [&](bool selected, NeedsSelected what) {
    return !L ? needsCase : selected ? std::string() : SelectFirstHint(what);
  };
  Shell().SetCommandHint("MnTTNut", hint(N, NeedsSelected::Joints));
  for (const char* name : {"MnTTThanh", "MnTTrongSanTuong", "MnTTGio", "MnGanCauTruc"})
    Shell().SetCommandHint(name, m.Bars.empty() ? needsCase : hint(B, NeedsSelected::Bars));
  Shell().SetCommandHint("MnTudongdonTai", needsCase);
  SetCombinationMarks();
}

void MnTTThanhClick() { Enable("MnTTGio", Model().TerrainType != 0); }

void MnTohopClick() {
  const bool cases = Model().LoadCaseCount > 0;
  for (const char* name : {"MnTenTHT", "MnNhomTHT", "MnNhapTHT"}) Enable(name, cases);
}

void MnTruonghoptaiClick() {
  // The dialog marks the model modified only when the cases changed; choosing another current
  // case only shows other loads.
  if (!RunDialog(kTextLoadCases, EditLoadCases)) return;
  // The label of the toolbar names the current case.
  Shell().RunCommand("LoadCaseLabel");
  FitShownLoads();
  ModelChanged(ModelChange::Selection);
}

void MnDNTaiGioClick() { RunDialog(kTextWindDefine, RunTfrmDNGio); }
void MnDncauTrucClick() { RunTFrmDnCauTruc(Shell().Window()); }
void MnTTTLBTClick() { RefreshAfterOk(kTextSelfWeight, RunTfrmTTBT); }
void MnTTTTClick() { RefreshAfterOk(kTextPointLoads, RunTfrmTTTT); }
void MnTTPBDClick() { RefreshAfterOk(kTextUniformLoads, RunTfrmTTPB); }
void MnTTHTClick() { RefreshAfterOk(kTextTrapezoidalLoads, RunTfrmTTHT); }
void MnTTNut_LucClick() { RefreshAfterOk(kTextNodeLoads, RunTfrmTTNut); }
void MnTTNut_CVClick() { RefreshAfterOk(kTextSupportDisplacements, RunTfrmCVNut); }
void MnTTGioClick() { RefreshAfterOk(kTextWindLoads, RunTfrmTTGio); }
void MnGanCauTrucClick() { RefreshAfterOk(0, RunTFrmTuDongTruyenTaiCauTruc); }
void MnTTrongSanTuongClick() { RefreshAfterOk(0, RunTfrmTTMai); }
void MnTenTHTClick() { RunCombinationDialog(kTextCombinationNames, RunTfrmSlTentai); }
void MnNhomTHTClick() { RunCombinationDialog(kTextCombinationGroups, RunTfrmSlNhomtai); }
void MnNhapTHTClick() { RunCombinationDialog(kTextCombinationDirect, RunTfrmSlTohop); }

// ---------------------------------------------------------------------------------------------
// The rows.

namespace {

using K = CommandKind;

// Row: parent, name, kind, text id, Vietnamese default, key, handler, flags, picture and, for an
// untagged row, its English text.
const CommandRow kRows[] = {
    {"TBToolbar1", "MnTaitrong", K::Submenu, 607, "Tải trọng", "", &MnTaitrongClick, 0, ""},
    {"MnTaitrong", "MnTruonghoptai", K::Item, 609, "Trường hợp tải", "", &MnTruonghoptaiClick, 0, ""},
    {"MnTaitrong", "MnDNTai", K::Submenu, 611, "Định nghĩa tải", "", nullptr, 0, ""},
    {"MnDNTai", "MnDNTaiGio", K::Item, 613, "Gió", "", &MnDNTaiGioClick, 0, ""},
    {"MnDNTai", "MnDncauTruc", K::Item, 694, "Cầu trục", "", &MnDncauTrucClick, 0, ""},
    {"MnTaitrong", "MnTTThanh", K::Submenu, 614, "Tải trọng thanh", "", &MnTTThanhClick, 0, ""},
    {"MnTTThanh", "MnTTTLBT", K::Item, 616, "Trọng lượng BT", "", &MnTTTLBTClick, 0, ""},
    {"MnTTThanh", "MnTTTT", K::Item, 617, "Tập trung", "", &MnTTTTClick, 0, ""},
    {"MnTTThanh", "MnTTPBD", K::Item, 618, "Phân bố đều", "", &MnTTPBDClick, 0, ""},
    {"MnTTThanh", "MnTTHT", K::Item, 619, "Phân bố tuyến tính", "", &MnTTHTClick, 0, ""},
    {"MnTaitrong", "MnTTNut", K::Submenu, 621, "Tải trọng nút", "", nullptr, 0, ""},
    {"MnTTNut", "MnTTNut_Luc", K::Item, 622, "Lực tập trung", "", &MnTTNut_LucClick, 0, ""},
    {"MnTTNut", "MnTTNut_CV", K::Item, 624, "Chuyển vị cưỡng bức", "", &MnTTNut_CVClick, 0, ""},
    {"MnTaitrong", "MnTudongdonTai", K::Submenu, 625, "Tự động truyền tải", "", nullptr, 0, ""},
    {"MnTudongdonTai", "MnTTGio", K::Item, 620, "Tải trọng gió", "", &MnTTGioClick, 0, ""},
    {"MnTudongdonTai", "MnGanCauTruc", K::Item, 0, "Cầu trục", "", &MnGanCauTrucClick, 0, "", "Crane"},
    {"MnTudongdonTai", "MnTTrongSanTuong", K::Item, 0, "Sàn, tường", "", &MnTTrongSanTuongClick, 0, "", "Floors, Walls"},
    {"MnTaitrong", "MnTohop", K::Submenu, 627, "Tổ hợp tải trọng", "", &MnTohopClick, 0, ""},
    {"MnTohop", "MnTenTHT", K::Item, 629, "Theo tên trường hợp tải", "", &MnTenTHTClick, kCmdCheckable, ""},
    {"MnTohop", "MnNhomTHT", K::Item, 630, "Theo nhóm trường hợp tải", "", &MnNhomTHTClick, kCmdCheckable, ""},
    {"MnTohop", "MnNhapTHT", K::Item, 631, "Nhập trực tiếp", "", &MnNhapTHTClick, kCmdCheckable, ""},
    {"Tw97", "SBt9", K::Button, 1159, "Nhập trường hợp tải", "", &MnTruonghoptaiClick, 0, "T:TH"},
    {"Tw97", "SBt10", K::Button, 1160, "Tải trọng tập trung trên thanh", "", &MnTTTTClick, 0, "T:P"},
    {"Tw97", "SBt11", K::Button, 1161, "Tải trọng phân bố đều trên thanh", "", &MnTTPBDClick, 0, "T:q"},
    {"Tw97", "SBt12", K::Button, 1162, "Tải trọng phân bố không đều trên thanh", "", &MnTTHTClick, 0, "T:q~"},
    {"Tw97", "SBt13", K::Button, 1163, "Tải trọng tập trung trên nút", "", &MnTTNut_LucClick, 0, "T:PN"},
    {"Tw97", "SBt14", K::Button, 1164, "Tổ hợp tải trọng", "", &MnTenTHTClick, 0, "T:TO"},
};

}  // namespace

std::span<const CommandRow> LoadCommandRows() { return kRows; }

}  // namespace vek
