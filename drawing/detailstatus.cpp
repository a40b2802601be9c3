#include "drawing/detailstatus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/checkratio.h"
#include "common/realformat.h"
#include "common/textbox.h"
#include "drawing/detailframe.h"
#include "drawing/drawingmodel.h"
#include "drawing/primitives.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

std::string FailedDetailText(const DetailHeader& h) {
  if (h.Status == 1) {
    // (A joint that fails a rule of its own at k 1 or less shows no k: what it fails is under it.)
    const std::string k = FailingRatioText(h.K1000 / 1000.0);
    return k.empty() ? "KHÔNG ĐẠT" : "KHÔNG ĐẠT k=" + k;
  }
  if (h.Status == 2) return "CHƯA TÍNH";
  return "";
}

namespace {

// The lines of what a failed joint fails by or needs, under its flag: one line, or where it is
// wider than 40 text heights its cause and the explanation in brackets after it on a line of its
// own.
std::vector<std::string> FailureLines(const std::string& why, double h) {
  const std::size_t open = why.find(" (");
  if (TextWidth(why, h) <= 40 * h || open == std::string::npos) return {why};
  return {why.substr(0, open), why.substr(open + 1)};
}

}  // namespace

bool DrawnMirrored(const DetailHeader& h, const DrawingModel& m) {
  const auto node = std::find_if(m.Nodes.begin(), m.Nodes.end(), [&](const FrameNode& n) {
    return n.Number == h.ConnectionNumber;
  });
  if (node == m.Nodes.end()) return false;
  if (h.TypeCode >= 3 && h.TypeCode <= 9) {
    // The sloped member is drawn coming from the left (-X) onto the column, a beam at a column's
    // side (types 7 to 9) alike.
    for (const Doan_dam& s : m.RafterSegments) {
      if (std::fabs(s.X1 - node->X) < 0.001 && std::fabs(s.Y1 - node->Y) < 0.001)
        return s.X2 > node->X + 0.001;
      if (std::fabs(s.X2 - node->X) < 0.001 && std::fabs(s.Y2 - node->Y) < 0.001)
        return s.X1 > node->X + 0.001;
    }
    return false;
  }
  if (h.TypeCode == 20) {
    // The bracket is drawn towards +X; the elevation turns it towards -X where the crane beams
    // end at the node and none starts there.
    bool ends = false, starts = false;
    for (const CraneBeamNode& cb : m.CraneBeamNodes) {
      if (cb.Node != h.ConnectionNumber) continue;
      ends = ends || cb.EndingBeam != 0;
      starts = starts || cb.StartingBeam != 0;
    }
    return ends && !starts;
  }
  return false;
}

void FlagDetail(const DetailContext& cx) {
  if (!cx.head) return;  // a detail drawn for itself carries no verdict
  DrawingModel& m = cx.sheet;
  TVDRAW4* const ctl = cx.ctl;
  const DetailHeader& h = *cx.head;
  const double titleX = cx.TitleX(), titleY = cx.TitleY(), titleR = cx.TitleRadius();
  const double H = m.DrawingTextHeight;
  const std::string& outline = m.Layer(1);
  if (DrawnMirrored(h, m)) {
    // Under the title mark, clear of the detail's lines and texts by half a text height (a line
    // or a weld tick just under it would read as striking it through), and of its notes as a
    // note stands: one text height along its line, half of one across.
    const std::string note = kMirroredNote;
    TextBox box = BoxOfText(note, titleX, titleY - titleR - 1.5 * H, H, 0, TextAlignH::Centre);
    box.halfWidth += H / 2;
    box.halfHeight += H / 2;
    const Point2 d = [&] {
      const KeepOffLines offLines;
      return ClearOffset({&box, 1}, 0.5 * H, {}, {}, 0.5 * H);
    }();
    const PlacedGroup group;
    DrawTextAt(ctl, outline, note, titleX + d.x, titleY - titleR - 1.5 * H + d.y, H);
  }
  std::string flag = FailedDetailText(h);
  if (cx.Misfit())
    flag = (h.Status == 1 ? flag : "KHÔNG ĐẠT") + ": " + MisfitText(*cx.Misfit());
  if (flag.empty()) return;
  for (int row = cx.FirstRow(); row <= m.PlateMarkCounter; ++row) m.ScheduleRow(row).Failed = true;
  // Right of the detail's title mark (wherever the detail put it: a column base's stands left of
  // its plan), centred on its middle line; the frame keeps half a text height around the text.
  // Text and frame move together where they would touch a text or a line of the detail; the
  // text stands as a note does, one text height along its line and half of one across from the
  // detail's labels and notes (the frame's half and as much again along, a quarter across).
  // Under the frame, half a text height below it and moving with it, what the joint fails by or
  // needs as the run log names it, then each room its bolts lack, left-aligned with the flag, a
  // line and a half apart.
  double x = titleX + titleR + 2 * H, y = titleY - H / 2;
  const double w = TextWidth(flag, H);
  std::vector<TextBox> group{BoxOfText(flag, x + w / 2, y, H, 0, TextAlignH::Centre)};
  group.front().halfWidth += H / 2;
  group.front().halfHeight += H / 2;
  std::vector<std::string> lines;
  if (h.Status == 1)
    if (const auto why = m.FailureByJoint.find({h.ConnectionNumber, h.TypeCode});
        why != m.FailureByJoint.end())
      for (const std::string& each : why->second)
        for (std::string& line : FailureLines(each, H)) lines.push_back(std::move(line));
  const auto lineY = [&](std::size_t i) { return y - 2 * H - 1.5 * H * static_cast<double>(i); };
  for (std::size_t i = 0; i < lines.size(); ++i)
    group.push_back(
        BoxOfText(lines[i], x + TextWidth(lines[i], H) / 2, lineY(i), H, 0, TextAlignH::Centre));
  const Point2 d = [&] {
    const KeepOffLines offLines;
    return ClearOffset(group, 0.5 * H, {}, {}, 0.5 * H);
  }();
  x += d.x;
  y += d.y;
  const PlacedGroup placed;
  DrawTextAt(ctl, outline, flag, x + w / 2, y, H);
  DrawRectangle(ctl, outline, x - H / 2, y + 1.5 * H, x + w + H / 2, y - H / 2);
  for (std::size_t i = 0; i < lines.size(); ++i)
    DrawTextAt(ctl, outline, lines[i], x + TextWidth(lines[i], H) / 2, lineY(i), H);
}

}  // namespace vek::dwg
