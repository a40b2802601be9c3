// The drawing document as a DXF R12 (AC1009) file, written through the DXF writer of common/.
//
// HEADER: $ACADVER, $DWGCODEPAGE ANSI_1252, $INSBASE, $EXTMIN/$EXTMAX, $LTSCALE and the current
// layer, colour, text style and dimension style. TABLES: VPORT (the extents in view), LTYPE
// (CONTINUOUS, HIDDEN for line style 120, CENTER for 100, in millimetres of the paper), LAYER
// (layer "0" and every layer of the document), STYLE (STANDARD and every text style, all on the
// font the texts are measured in, kSheetFont "LiberationSansNarrow-Regular.ttf"), VIEW, UCS, APPID, DIMSTYLE. BLOCKS: every block of the document and one
// anonymous block "*D<n>" per dimension holding its dimension line (and extension lines), an
// insert of the dimension style's tick block at either end and its text, 2.5 high. ENTITIES:
// the figures in order.
//
// Colour 0 is the layer's colour (no colour group). A text centred with code 6 on its baseline
// (code 24) is a TEXT justified to the centre of its baseline. A filled polyline is a strip of
// SOLIDs in its fill colour under its outline; a filled circle a donut (a closed polyline as wide
// as the radius) in its fill colour under the circle, with SOLIDs over a polygon of 24 corners
// under the donut for readers that draw no polyline widths. Dimension styles ask for ticks (the
// tick block and DIMTSZ), texts above the line; a dimension with a blank override has no text.
// Circles without a radius and texts without a height or characters draw nothing and are left
// out.
#pragma once
#include <string>

#include "common/dxfwriter.h"
#include "platform/vdraw/vdrawdocument.h"

namespace vek::vdraw {

// The DXF name of a layer's line style number.
const char* LineTypeName(int lineStyle);

void WriteDrawingDxf(const VdrawDocument& doc, DxfWriter& w);

}  // namespace vek::vdraw
