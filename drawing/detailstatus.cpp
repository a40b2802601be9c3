#include "drawing/detailstatus.h"

#include <cstring>

#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"
#include "common/realformat.h"
#include "drawing/primitives.h"

namespace vek::dwg {

std::string FailedDetailText(const DetailHeader& h) {
  if (h.Status == 1) return "KHÔNG ĐẠT k=" + FormatFixed(3, h.K1000 / 1000.0);
  if (h.Status == 2) return "CHƯA TÍNH";
  return "";
}

double TextWidth(const std::string& text, double h) {
  double w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (text.compare(i, 3, "%%c") == 0) {
      w += 0.8;
      i += 3;
      continue;
    }
    // One code point of UTF-8: its lead byte and continuation bytes.
    std::size_t n = 1;
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    if (c == ' ') w += 0.4;
    else if (c < 0x80 && std::strchr("-/()=", c)) w += 0.5;
    else if (c < 0x80 && std::strchr(".,:;'!|il", c)) w += 0.4;
    else w += 0.8;
    i += n;
  }
  return w * h;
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
  const double H = TextHeight(), x = x_ + 3 * H + 2 * H, y = y_ + 30 - H / 2;
  const double w = TextWidth(flag, H);
  DrawTextAt(ctl_, OutlineLayer(), flag, x + w / 2, y, H);
  DrawRectangle(ctl_, OutlineLayer(), x - H / 2, y + 1.5 * H, x + w + H / 2, y - H / 2);
}

}  // namespace vek::dwg
