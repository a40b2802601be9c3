// The library's two steps behind its entries (abi/vekdwg.h): the read of the run's files into the
// drawing model, and the export of the drawing into the lent control.
#pragma once
#include "drawing/document.h"

namespace vek::dwg {

// DocSoLieuDWGDLL: starts from an empty model (nothing of an earlier read is kept), reads the
// run's files (ReadDrawingInput) and gives the read's result. Failures of the read throw.
bool ReadDrawingData();

// The whole export into the control's active document: the frame variant is set to 2 (the member
// plates), the document is set up, the frame is drawn when ".khu" was read and the details with
// the steel schedule when ".lke" was there.
void RunDrawingExport(TVDRAW4* ctl);

// XuatBanVeDWGDLL: RunDrawingExport, then the zoom to the drawing's extents. `control` is the
// host's TVDRAW4. Failures of the control throw.
void ExportDrawing(void* control);

}  // namespace vek::dwg
