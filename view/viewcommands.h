// The commands of the views: the Select menus of both menu bars and their tool-window buttons, the
// mouse modes of the views (pan, rotate, zoom, zoom window, the bar tool, the distance), the
// drawing layers, and the results mode's diagrams, details and text reports. Each reaches the main window
// through the shell and reports what it changed through the change path.
#pragma once
#include <cstdint>
#include <span>

#include "common/ui/commandrows.h"

namespace vek {

// The rows of these commands (the order of the bars is app/commandtable.cpp's).
std::span<const CommandRow> ViewCommandRows();

// Selection. The Select submenu enables its items from the model when it opens.
void MnChonClick();
void MnChonnutDiemClick();
void MnChonPTThanhDiemClick();
// Plates by point or window: the view draws the selection rectangle and selects nothing.
void MnChonPTTamDiemClick();
void MnChonnutMPClick();
void MnChonPTThanhMPClick();
void MnChonnutTenClick();
void MnChonPTThanhTenClick();
void AllNutClick();
void AllThanhClick();
// The bars of the active view parallel to an axis.
void MnChonPTThanhXClick();
void MnChonPTThanhYClick();
void MnChonPTThanhZClick();
void MnSelectPreClick();
void UnSelectClick();
// The section-line pick of the selected bars.
void TB_ChonTDClick();

// Mouse modes of the open views. ClearMousecontrol ends any: mouse stage 0, no mode, no text.
void ClearMousecontrol();
void BtZoomPanClick();
void BtZoomRotateClick();
void BtZoomPreClick();
void BtZoomWinClick();
// The bar tool: two points picked in a view make a bar.
void MnAddPTThanhClick();
// The distance dialog: measure in a view, or clear the measured nodes.
void MnDimClick();
// The drawing layers dialog.
void MnThamSoBVClick();

// The results drawings: the undeformed structure, loads, displaced shape, reactions, internal
// forces, design results. Those with the result-case picker keep the drawing shown when it is
// cancelled. A drawing command stops the animation.
void BtSodoKCClick();
void bdTaiClick();
void mnBdChuyenViClick();
void mnbdPhanLucClick();
void mnBdNLThanhClick();
void mnbdtkdamClick();
// The detail commands: the displacements and reactions of the nodes, the forces and design
// details of the bars that are visible in the active view and selected (nothing without one),
// and the member weights. The "Chi tiet" button opens the details of the drawing shown; the
// submenu enables its items from the selection when it opens.
void MnChiTietClick();
void mnctCViClick();
void mnctPLucClick();
void MnctNoiLucClick();
void mnctThKeDamClick();
void MnctTrongLuongClick();
void btBdtkCotClick();
// The connection details of the first selected node with a column-base (member-connection)
// record.
void mnctLienKet_MongClick();
void mnctLienKet_CauKienClick();
// The text reports of the run beside the model (BaseName and the report's extension), in the
// text editor.
void mnbcChviClick();
void mnbcChviTHClick();
void mnBcPlucClick();
void mnBcPlucTHClick();
void mnBcNlLhanhClick();
void mnBcNLTHThanhClick();
void MnBCTKDamClick();
void MnBCTKCotClick();

// The five result flags (force diagram, load diagram, displaced shape, design results,
// reactions) as a drawing command saves and restores them.
struct ResultFlags {
  std::uint8_t force, load, displaced, design, reactions;
};
ResultFlags SaveResultFlags();
void RestoreResultFlags(const ResultFlags& f);

}  // namespace vek
