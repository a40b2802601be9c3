// The drawing document adapter: everything the library draws goes into the active document of
// the drawing control that the host lends for one call (abi/vdrawlib.h). The document is fetched
// afresh for every operation and nothing of the control is kept between calls. Every operation's
// status is checked right after the call; a failure throws DrawingControlError, which ends the
// export (what was added before stays in the document).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "abi/vdrawlib.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

using abi::vdraw::IinterfaceVDRAWDocument;
using abi::vdraw::TVDRAW4;
using abi::vdraw::VdId;
using abi::vdraw::VdPoint;
using abi::vdraw::VdStatus;

// Throws DrawingControlError for a failed status, naming the operation and, with a document,
// what it found wrong.
void CheckStatus(VdStatus status, std::string_view operation,
                 IinterfaceVDRAWDocument* document = nullptr);

// The control's active document (DrawingControlError when the control has none).
IinterfaceVDRAWDocument& ActiveDocument(TVDRAW4* ctl);

// The point value (X, Y, Z).
VdPoint MakePointVariant(double X, double Y, double Z);

// The five entity wrappers: each adds one entity to the document and returns it in Ent; they set
// no property of the entity. What they add widens the sheet's drawn box (sheetlayout.h; a text
// is recorded where the primitives place it).
void AddLineEntity(TVDRAW4* ctl, VdId& Ent, double X1, double Y1, double Z1, double X2, double Y2,
                   double Z2);
void AddCircleEntity(TVDRAW4* ctl, VdId& Ent, double X, double Y, double R);
// An aligned dimension from (X1, Y1) to (X2, Y2) with its dimension line through (XP, YP).
void AddAlignedDimEntity(TVDRAW4* ctl, VdId& Ent, double X1, double Y1, double X2, double Y2,
                         double XP, double YP);
// A polyline through (XS[i], YS[i]); arrays of different lengths add nothing and leave Ent as it
// was.
void AddPolylineEntity(TVDRAW4* ctl, std::span<const double> XS, std::span<const double> YS,
                       VdId& Ent);
void AddTextEntity(TVDRAW4* ctl, const std::string& Text, VdId& Ent, double X, double Y, double H);

// The set-up of the document before anything is drawn (a new sheet: no text on it, nothing
// drawn, sheetlayout.h): the nine layers (the seven of
// LayerNames with "Note" and "TextBTK"), the text styles "Arial" and "ArialH", the tick block
// "GachCheo", the dimension style "DIM11", and the current colour 0, layer the dimension layer,
// text style "Arial", dimension style "DIM11" and line-type scale 1.
void SetUpDrawingDocument(TVDRAW4* ctl, const DrawingModel& m);

// Sends the control the command "E" with 0 and 0: the view shows the drawing's extents.
void ZoomToExtents(TVDRAW4* ctl);

}  // namespace vek::dwg
