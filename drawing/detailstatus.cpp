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

namespace {

DetailScope* gCurrent = nullptr;

}  // namespace

void DetailScope::NoteTitleMark(double x, double y, double r) {
  if (!gCurrent) return;
  gCurrent->titleX_ = x;
  gCurrent->titleY_ = y;
  gCurrent->titleR_ = r;
}

void DetailScope::NoteFailure(const std::string& reason) {
  if (gCurrent) gCurrent->reason_ = reason;
}

DetailScope::DetailScope(TVDRAW4* ctl, const DetailHeader& h, double X, double Y)
    : ctl_(ctl), h_(h), x_(X), y_(Y), titleX_(X), titleY_(Y + 30), titleR_(3 * TextHeight()),
      outer_(gCurrent) {
  gCurrent = this;
  DrawingModel& m = Dwg();
  weld1_ = m.WeldHeight1;
  weld2_ = m.WeldHeight2;
  firstRow_ = m.PlateMarkCounter + 1;
  if (h.WeldLeg > 0) m.WeldHeight1 = m.WeldHeight2 = h.WeldLeg;
}

DetailScope::~DetailScope() {
  gCurrent = outer_;
  DrawingModel& m = Dwg();
  m.WeldHeight1 = weld1_;
  m.WeldHeight2 = weld2_;
}

void DetailScope::Finish() {
  DrawingModel& m = Dwg();
  std::string flag = FailedDetailText(h_);
  if (!reason_.empty()) flag = (h_.Status == 1 ? flag : "KHÔNG ĐẠT") + ": " + reason_;
  if (flag.empty()) return;
  for (int row = firstRow_; row <= m.PlateMarkCounter; ++row) m.ScheduleRow(row).Failed = true;
  // Right of the detail's title mark (wherever the detail put it: a column base's stands left of
  // its plan), centred on its middle line; the frame keeps half a text height around the text.
  // Text and frame move together where they would touch a text or a line of the detail.
  const double H = TextHeight();
  double x = titleX_ + titleR_ + 2 * H, y = titleY_ - H / 2;
  const double w = TextWidth(flag, H);
  TextBox framed = BoxOfText(flag, x + w / 2, y, H, 0, TextAlignH::Centre);
  framed.halfWidth += H / 2;
  framed.halfHeight += H / 2;
  const Point2 d = [&] {
    const KeepOffLines offLines;
    return ClearOffset({&framed, 1}, 0.5 * H);
  }();
  x += d.x;
  y += d.y;
  const PlacedGroup group;
  DrawTextAt(ctl_, OutlineLayer(), flag, x + w / 2, y, H);
  DrawRectangle(ctl_, OutlineLayer(), x - H / 2, y + 1.5 * H, x + w + H / 2, y - H / 2);
}

}  // namespace vek::dwg
