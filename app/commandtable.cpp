/*
 * Assembles the program's one command table by copying rows from the per-area row lists (main
 * form, input, loads, view, run) in the order set by a fixed list of names. It also hands out a
 * second fixed list of names as it stands. The table is built once, on the first call, and then
 * shared by every later call. A name with no row in any list is dropped without a word, and a name
 * found in more than one list takes its row from the first list searched.
 */
#include "app/commandtable.h"

#include <string_view>
#include <vector>

#include "app/mainform.h"
#include "input/inputcommands.h"
#include "loads/loadcommands.h"
#include "run/ui/runcommands.h"
#include "view/viewcommands.h"

namespace vek {

namespace {

// The items of the bars in their order: TBToolbar1, TBToolbar3, TBToolbar2, Tw97, then the
// window's own actions. Each row is its owner's.
const char* const kBarOrder[] = {
    "MnTep", "MnXem", "FileNewItem", "FileOpenItem", "FileSaveItem", "FileSaveAsItem", "MnSuatep",
    "mnNhapSL", "mnImportVEK", "MnImportDWG", "Ins1", "Ramyin1", "Ratptinbmp1", "Ratptindxf1",
    "MRUSeparator1", "MRUSeparator2", "FileExitItem", "MnSodo", "MnThuvienKC", "MnHeluoi", "MnDim",
    "MnAddPTThanh", "MnXoaPTThanh", "MnCopyThanh", "MnChiaThanh", "MnChiaThanh1", "MnChiaThanh2",
    "mn_ChiaTheoTietDien", "MnGopPT", "MnMoveNut", "MnSapXepLai", "MnSapXepNut", "MnSapXepThanh",
    "MnCSngam", "MnChon", "MnChonnut", "MnChonnutDiem", "MnChonnutMP", "MnChonnutTen",
    "MnChonPTThanh", "MnChonPTThanhDiem", "MnChonPTThanhMP", "MnChonPTThanhX", "MnChonPTThanhZ",
    "MnChonPTThanhTen", "AllNut", "AllThanh", "MnSelectPre", "UnSelect", "MnVatlieu", "MnTietdien",
    "MnDNVLieu", "MnVLthanh", "MnXoaVLthanh", "MnDKBien", "MnBienNutC", "MnBienNutDH",
    "MnPTdacbiet", "MnGPLK", "MnThanhDamCauTruc", "MnTrucDP", "MnXoaThanhDB", "MNGanDiemCK",
    "MnXoaDiemCoKet", "MnMCThanh", "MnChangeTD", "MnChuyenViChoPhep", "MnThanhDan", "MnThanhKeo",
    "MnThanhNen", "MnThanhCung", "MnTaitrong", "MnTruonghoptai", "MnDNTai", "MnDNTaiGio",
    "MnDncauTruc", "MnTTThanh", "MnTTTLBT", "MnTTTT", "MnTTPBD", "MnTTHT", "MnTTNut", "MnTTNut_Luc",
    "MnTTNut_CV", "MnTudongdonTai", "MnTTGio", "MnGanCauTruc", "MnTTrongSanTuong", "MnTohop",
    "MnTenTHT", "MnNhomTHT", "MnNhapTHT", "MnThietke", "MnTieuchuanThep", "MnTCVN5575",
    "MnDnTKThep", "MnTKThanh1", "MnXoaTKThanh", "MnKtra", "MnTieuChuanKtra", "MnTCVNKtra",
    "MnDinhNghiaKiemtra", "MnGanTsKtra", "MnXoaKtra", "MnLienKet", "MnTCVN", "MnLkCot", "MnLkThanh",
    "MnTsoDuongHan", "MnTsoBuLong", "MnTsoBuLongNeo", "MnXoaLienKet", "MnKienTruc",
    "MnTrucKientruc", "MnThamSoBV", "MnPhanTich", "MnTinh", "MnKetqua", "MnKQNoiluc", "MnKQBanve",
    "MnLuaChon", "TBSubmenuItem4", "MnBaiToanTKe", "MnBaiToanKTra", "MnCuaSo", "Mn1CS", "Mn2CS",
    "MnSapxepCS", "MnXepchong", "MnXepngang", "MnXepDoc", "MnHienThi", "MnMauSac", "MnNgonNgu",
    "MnVietNam", "MnAnh", "MnHelp", "help", "MnFirstFrame", "about", "Tep", "InSodo", "RamayIn", "Rabmp", "Radxf",
    "MnReturn", "Chn1", "Chnnt1", "Theoimcas3", "Theomtphng3", "Theotn3", "Chnphntthanh1",
    "Theoimcas2", "Theomtphng2", "SongsongtrcX1", "SongsongtrcY1", "SongsongtrcZ1", "Theotitdin1",
    "Theotn2", "Chnphnttm1", "Theoimcas1", "Theomtphng1", "Theochiudy1", "Theotn1", "Chnttcccnt1",
    "Chnttcccthanh1", "Chnitngvachn1", "Hucclachn1", "Bieudo", "mnSodoKC", "mnbdNut",
    "mnBdChuyenVi", "mnbdPhanLuc", "mnBdThanh", "mnBdNLThanh", "mnbdtkdam", "bdTai", "MnChiTiet",
    "mnctNut", "mnctCVi", "mnctPLuc", "mnctThanh", "MnctNoiLuc", "mnctThKeDam", "mnctLienKet",
    "mnctLienKet_Mong", "mnctLienKet_CauKien", "MnctTrongLuong", "mnBaoCao", "mnBcNut", "mnbcChvi",
    "mnbcChviTH", "mnBcPluc", "mnBcPlucTH", "MnBcThanh", "mnBcNlLhanh", "mnBcNLTHThanh",
    "MnBCTKDam", "MnBCTKCot", "LuaChon", "Cas2", "Mtcas1", "Haicas1", "Spxpcas1", "Cascade1",
    "TileHorizontally1", "TileVertically1", "Hinth2", "Musc2", "Trgip1", "Trgiptheonidung1",
    "FirstFrame1", "Thngtinvchngtrnh1", "BtNew", "BTOpen", "BtSave", "BtSuaTep", "BtInAn", "ToolbarSep971",
    "Bt1Cuaso", "Bt2Cuaso", "BtZoomAll", "BtZoomPre", "BtZoomPan", "BtZoomRotate", "BtZoomWin",
    "BtZoom3D", "BtZoomXY", "BtZoomXZ", "BtZoomYZ", "BtZoomUp", "BtZoomDown", "ToolbarSep972",
    "BtKhoa", "BtTinhToan", "BtSodoKC", "btBdtkDam", "btBdTai", "btBdChuyenVi", "BtAnimate",
    "btbdPhanLuc", "btBdNLThanh", "btBdtkCot", "ToolbarSep974", "BtThamso", "BtCauhinh",
    "ToolbarSep975", "TBItem33", "TBItem34", "SBt1", "SBt2", "SBt3", "TB_ChonTD", "SBt4", "SBt17",
    "SBt18", "SBt20", "SBt5", "SBt6", "SBt8", "SBt7", "SBt9", "SBt10", "SBt11", "SBt12", "SBt13",
    "SBt14", "SBt15", "SBt19", "MnChonPTThanhY", "MnXemToanbo", "VungNhin",
};

// Returned directly by ModelCommandGroupNames. The names are only text, so a name with no row
// anywhere is still returned.
const char* const kModelGroup[] = {
    "FileSaveItem", "FileSaveAsItem", "MnXem",      "MnChon",       "MnSodo",    "MnVatlieu",
    "MnTietdien",   "MnDKBien",       "MnPTdacbiet", "MnTaitrong",  "MnThietke", "MnKtra",
    "MnLienKet",    "MnKienTruc",     "MnPhanTich",  "MnKetqua",    "MnSuatep",  "BtSave",
    "Bt1Cuaso",     "Bt2Cuaso",       "BtZoomAll",   "BtZoomPre",   "BtZoomPan", "BtZoomRotate",
    "BtZoomWin",    "BtZoom3D",       "BtZoomXY",    "BtZoomXZ",    "BtZoomYZ",  "BtZoomUp",
    "BtZoomDown",   "BtKhoa",         "BtTinhToan",  "BtCauhinh",   "BtThamso",  "BtSuaTep",
    "BtInAn"};

// Searches the lists one after another and stops at the first row whose name matches by text, so
// the order of the lists decides which row a duplicated name gets. Returns nullptr when no list
// has the name.
const CommandRow* FindOwnRow(std::string_view name) {
  // Every list function is called again on each lookup, so building the table calls each of them
  // once per name in kBarOrder.
  for (const auto rows : {MainFormCommandRows(), InputCommandRows(), LoadCommandRows(),
                          ViewCommandRows(), RunCommandRows()})
    for (const CommandRow& r : rows)
      if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

std::span<const CommandRow> CommandTable() {
  // The local static is built on the first call only; the language makes that initialisation run
  // once even if several threads call at the same time. Later changes to the row lists do not
  // reach the table.
  static const std::vector<CommandRow> table = [] {
    std::vector<CommandRow> rows;
    // Reserves room for the largest possible count; names without a row leave the table shorter.
    rows.reserve(std::size(kBarOrder));
    for (const char* name : kBarOrder)
      if (const CommandRow* r = FindOwnRow(name)) rows.push_back(*r);
    return rows;
  }();
  // The span views the static vector, so it stays valid for the rest of the program.
  return table;
}

// The span's length comes from the array itself, so adding or removing a name needs no other
// change.
std::span<const char* const> ModelCommandGroupNames() { return kModelGroup; }

}  // namespace vek
