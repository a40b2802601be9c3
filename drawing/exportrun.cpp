/*
 * Reads the run's files into a freshly reset drawing model, then draws that model into the host's
 * control. The frame is drawn only when its data was read, and the details only when they are
 * present.
 */
#include "drawing/exportrun.h"

#include "drawing/drawingmodel.h"
#include "drawing/framedrawing.h"
#include "drawing/runinput.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

bool ReadDrawingData() {
  ResetDrawingModel();
  DrawingModel& m = Dwg();
  // The result stays true unless ReadDrawingInput clears it.
  m.ReadResult = true;
  ReadDrawingInput(m);
  return m.ReadResult;
}

void RunDrawingExport(TVDRAW4* ctl) {
  DrawingModel& m = Dwg();
  // Variant 2 makes DrawFrame end with DrawMemberPlates.
  m.FrameVariant = 2;
  SetUpDrawingDocument(ctl, m);
  if (m.FrameDataRead) {
    // The frame's texts and dimensions after its lines, placed clear of them.
    DeferredAnnotations annotations;
    DrawFrame(ctl);
    annotations.Flush();
  }
  if (m.DetailDataPresent) DrawAllDetails(ctl);
}

void ExportDrawing(void* control) {
  auto* ctl = static_cast<TVDRAW4*>(control);
  RunDrawingExport(ctl);
  // The zoom comes last, so the view covers the frame and the details alike.
  ZoomToExtents(ctl);
}

}  // namespace vek::dwg
