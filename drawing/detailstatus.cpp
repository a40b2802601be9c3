#include "drawing/detailstatus.h"

#include "common/realformat.h"
#include "common/textbox.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"
#include "drawing/primitives.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

std::string FailedDetailText(const DetailHeader& h) {
  if (h.Status == 1) return "KHÔNG ĐẠT k=" + FormatFixed(3, h.K1000 / 1000.0);
  if (h.Status == 2) return "CHƯA TÍNH";
  return "";
}

DetailScope::DetailScope(TVDRAW4* ctl, const DetailHeader& h, double X, double Y)
    : ctl_(ctl), h_(h), x_(X), y_(Y) {
  DrawingModel& m = Dwg();
  weld1_ = m.WeldHeight1;
  weld2_ = m.WeldHeight2;
  firstRow_ = m.PlateMarkCounter + 1;
  if (h.WeldLeg > 0) m.WeldHeight1 = m.WeldHeight2 = h.WeldLeg;
}

DetailScope::~DetailScope() {
  DrawingModel& m = Dwg();
  m.WeldHeight1 = weld1_;
  m.WeldHeight2 = weld2_;
}

void DetailScope::Finish() {
  DrawingModel& m = Dwg();
  const std::string flag = FailedDetailText(h_);
  if (flag.empty()) return;
  for (int row = firstRow_; row <= m.PlateMarkCounter; ++row) m.ScheduleRow(row).Failed = true;
  // The title mark's ring is 3 text heights around (X, Y + 30); the frame stands right of it.
  // The text is centred on its insert point; the frame keeps half a text height around it.
  const double H = TextHeight();
  double x = x_ + 3 * H + 2 * H, y = y_ + 30 - H / 2;
  const double w = TextWidth(flag, H);
  // Text and frame move together where the text would touch another.
  const TextBox box = BoxOfText(flag, x + w / 2, y, H, 0, TextAlignH::Centre);
  const Point2 d = ClearOffset({&box, 1}, 0.5 * H);
  x += d.x;
  y += d.y;
  const PlacedGroup group;
  DrawTextAt(ctl_, OutlineLayer(), flag, x + w / 2, y, H);
  DrawRectangle(ctl_, OutlineLayer(), x - H / 2, y + 1.5 * H, x + w + H / 2, y - H / 2);
}

}  // namespace vek::dwg
