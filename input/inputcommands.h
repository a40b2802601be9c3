// The commands of structure input and design settings: the opening handlers of their submenus
// (which enable and check the items) and the commands of the Structure, Materials, Supports,
// Special bars, Design, Check, Connections and Architecture menus and of their tool-window
// buttons. Each runs its dialog over the shell's window; the edit reports itself through the
// change path.
#pragma once
#include <span>

#include "common/ui/commandrows.h"

struct TModel;

namespace vek {

// The rows of these commands (the order of the bars is app/commandtable.cpp's).
std::span<const CommandRow> InputCommandRows();

// Opening handlers.
void MnSodoClick();
void MnVatlieuClick();
void MnDKBienClick();
void MnPTdacbietClick();
void MnThietkeClick();
void MnTieuchuanThepClick();
void MnLienKetClick();
void MnTCVNClick();
void MnKienTrucClick();
void TBSubmenuItem4Click();
// Structure.
void MnThuvienKCClick();
void MnHeluoiClick();
void MnXoaPTThanhClick();
void MnCopyThanhClick();
void MnChiaThanhClick();
void MnChiaThanh2Click();
void mn_ChiaTheoTietDienClick();
void MnGopPTClick();
void MnMoveNutClick();
void MnSapXepNutClick();
void MnSapXepThanhClick();
void MnCSngamClick();
// Materials, supports, special bars.
void MnDNVLieuClick();
void MnVLthanhClick();
void MnXoaVLthanhClick();
void MnBienNutCClick();
void MnBienNutDHClick();
void MnGPLKClick();
void MnThanhDamCauTrucClick();
void MnTrucDPClick();
void MnXoaThanhDBClick();
void MNGanDiemCKClick();
void MnXoaDiemCoKetClick();
void MnMCThanhClick();
void MnChangeTDClick();
void MnChuyenViChoPhepClick();
void MnThanhDanClick();
void MnThanhKeoClick();
void MnThanhNenClick();
void MnThanhCungClick();
// Design, check, connections, architecture, problem kind.
void MnTCVN5575Click();
void MnDnTKThepClick();
void MnTKThanh1Click();
void MnXoaTKThanhClick();
void MnDinhNghiaKiemtraClick();
void MnGanTsKtraClick();
void MnXoaKtraClick();
void MnLkCotClick();
void MnLkThanhClick();
void MnTsoDuongHanClick();
void MnTsoBuLongClick();
void MnTsoBuLongNeoClick();
void MnXoaLienKetClick();
void MnTrucKientrucClick();
void MnBaiToanTKeClick();
void MnBaiToanKTraClick();

}  // namespace vek
