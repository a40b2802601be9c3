/*
 * Builds what each detail draws with: its weld legs from the sheet, overridden by the joint's head
 * line, the misfit flag's text, and record millimetres turned into drawing units. The constructor
 * places the title mark 30 units above the reference point by default, which NoteTitleMark can
 * move later, and notes the first schedule row the detail may add.
 */
#include "drawing/detailcontext.h"

#include <cmath>

#include "common/boltweld.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"

namespace vek::dwg {

namespace {

constexpr double kStubLength = 400;  // mm: the member stubs of the side views

}  // namespace

DetailLegs LegsOnSheet(const DrawingModel& sheet, const DetailHeader* h) {
  // Without a starting leg on the sheet (zero or less), weld height 1 stands in.
  DetailLegs legs{sheet.WeldHeight1, sheet.WeldHeight2, sheet.WebWeldHeight,
                  sheet.StartingWeldHeight > 0 ? sheet.StartingWeldHeight : sheet.WeldHeight1};
  if (!h) return legs;
  if (h->WeldLeg > 0) legs.first = legs.second = h->WeldLeg;
  // A web leg equal to the head's leg reads as 0, so only a differing leg shows.
  legs.web = h->WebWeldLeg > 0 && h->WebWeldLeg != h->WeldLeg ? h->WebWeldLeg : 0;
  return legs;
}

std::string MisfitText(const HoleEdgeMisfit& m) {
  // The epsilons keep exact whole values from shifting: an edge of 39.9999999 still reads 40.
  const double have = std::floor(m.edge + 1e-6), need = std::ceil(LeastEdgeAcross(m.dh) - 1e-6);
  const std::string plate = m.plate == JointPart::AnchorChair ? "BẢN ĐỠ NEO" : "BẢN ĐẾ";
  return "LỖ NEO %%c" + FormatShort(m.dh) + " CÁCH MÉP " + plate + " " + FormatShort(have) +
         " < " + FormatShort(need);
}

DetailContext::DetailContext(TVDRAW4* c, DrawingModel& s, const DetailHeader* h, double X,
                             double Y)
    : ctl(c), sheet(s), head(h), legs(LegsOnSheet(s, h)), titleX_(X), titleY_(Y + 30),
      titleR_(3 * s.DrawingTextHeight), firstRow_(s.PlateMarkCounter + 1) {}

double DetailContext::U(double mm) const { return mm / sheet.DetailScale; }
double DetailContext::StubLength() const { return U(kStubLength); }
double DetailContext::TextHeight() const { return sheet.DrawingTextHeight; }
const std::string& DetailContext::OutlineLayer() const { return sheet.Layer(1); }
const std::string& DetailContext::AxisLayer7() const { return sheet.Layer(7); }

void DetailContext::NoteTitleMark(double x, double y, double r) const {
  titleX_ = x;
  titleY_ = y;
  titleR_ = r;
}

}  // namespace vek::dwg
