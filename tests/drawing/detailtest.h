// The fixture of the connection-detail tests: the drawing model at the detail scale 20 with the
// counters as after a member drawing, a drawing control in memory with the document set up, and
// look-ups of what the details drew (texts, lines, weld-tick sides, dimension texts, layers).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/textbox.h"
#include "drawing/detailrecords.h"
#include "drawing/details.h"
#include "drawing/detailstatus.h"
#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "drawing/sheetlayout.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg::detailtest {

using vdraw::Figure;
using vdraw::FigureKind;
using vdraw::VdrawControl;

constexpr double kX = 100, kY = -50;  // the reference point of every detail here
constexpr double kEps = 1e-9;

// A fresh drawing model for a sheet at 1:50 (20 units a metre), details at 1:20, text 2.5 high.
inline DrawingModel& SheetAt50() {
  ResetDrawingModel();
  SetDrawingDefaults();
  DrawingModel& m = Dwg();
  m.DrawingTextHeight = 2.5;
  m.DrawingScale = 50;
  m.DetailScale = 20;
  return m;
}

// Draws record `index` of type `code` with ctl on the test's sheet: as the sheet draws the detail
// of head h (its legs; its flag after it where `flag` is set), or with the sheet's own legs where h
// is null.
inline void DrawDetail(TVDRAW4* ctl, int code, int index, double X, double Y,
                       const DetailHeader* h = nullptr, bool flag = false) {
  DetailContext cx(ctl, Dwg(), h, X, Y);
  DetailRoutine(code)(cx, index, X, Y);
  if (flag) FlagDetail(cx);
}

inline bool Near(double a, double b, double eps = 1e-6) { return std::fabs(a - b) < eps; }

class Details : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawingModel& m = SheetAt50();
    m.WeldHeight1 = 6;
    m.WeldHeight2 = 8;
    m.PlateMarkCounter = 4;  // as after a member drawing of four rows and two views
    m.ViewNumberCounter = 2;
    SetUpDrawingDocument(control.Lent(), m);
  }
  void TearDown() override { ResetDrawingModel(); }

  const std::vector<Figure>& Figures() const { return control.Document().Figures(); }
  // Draws detail `type` (record 1) as the sheet does: its texts and dimensions after its lines.
  void DrawOnSheet(int type) {
    DeferredAnnotations later;
    DrawDetail(control.Lent(), type, 1, kX, kY, &Dwg().Details.HeaderAt(type, 1));
    later.Flush();
  }
  // The box a text figure takes.
  static TextBox BoxOf(const Figure& f) {
    return BoxOfText(f.text, f.points[0].x, f.points[0].y, f.height, f.rotation,
                     f.horizontalAlignment == abi::vdraw::kVdAlignCentre ? TextAlignH::Centre
                                                                         : TextAlignH::Left);
  }
  // The texts of the parts ("D=" a thickness, "Hh=" a weld) standing left of xMax that run into
  // another text (withOutlines: or come within a fifth of a text height of a part drawn as a
  // closed outline: a plate, a bolt's head, washer, nut or end), each as "'text' at (x, y) ...".
  std::vector<std::string> CrowdedPartTexts(double xMax, bool withOutlines) const {
    std::vector<std::string> out;
    const std::vector<const Figure*> texts = Of(FigureKind::Text);
    for (const Figure* t : texts) {
      if (t->points[0].x >= xMax || !(t->text.starts_with("D=") || t->text.starts_with("Hh=")))
        continue;
      const TextBox box = BoxOf(*t);
      const std::string at = "'" + t->text + "' at (" + std::to_string(t->points[0].x) + ", " +
                             std::to_string(t->points[0].y) + ")";
      for (const Figure* u : texts)
        if (u != t && TextBoxesOverlap(box, BoxOf(*u))) out.push_back(at + " on '" + u->text + "'");
      const double gap = 0.2 * box.height;
      for (const Figure* p : Of(FigureKind::Polyline)) {
        if (!withOutlines) break;
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const auto& q : p->points) {
          x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
          y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        if (box.XMax() + gap > x0 && box.XMin() - gap < x1 && box.YMax() + gap > y0 &&
            box.YMin() - gap < y1)
          out.push_back(at + " by the outline (" + std::to_string(x0) + ", " +
                        std::to_string(y0) + ") - (" + std::to_string(x1) + ", " +
                        std::to_string(y1) + ")");
      }
    }
    return out;
  }
  std::vector<const Figure*> Of(FigureKind kind, const std::string& layer = "") const {
    std::vector<const Figure*> r;
    for (const Figure& f : Figures())
      if (f.kind == kind && (layer.empty() || f.layer == layer)) r.push_back(&f);
    return r;
  }
  int CountText(const std::string& text) const {
    int n = 0;
    for (const Figure* f : Of(FigureKind::Text)) n += f->text == text;
    return n;
  }
  const Figure* Text(const std::string& text) const {
    for (const Figure* f : Of(FigureKind::Text))
      if (f->text == text) return f;
    return nullptr;
  }
  // A line between the two points (either way round) on the layer.
  bool HasLine(const std::string& layer, double x1, double y1, double x2, double y2) const {
    for (const Figure* f : Of(FigureKind::Line, layer)) {
      const auto& a = f->points[0];
      const auto& b = f->points[1];
      if ((Near(a.x, x1) && Near(a.y, y1) && Near(b.x, x2) && Near(b.y, y2)) ||
          (Near(a.x, x2) && Near(a.y, y2) && Near(b.x, x1) && Near(b.y, y1)))
        return true;
    }
    return false;
  }
  // The "Hh=" texts drawn right after a text `first` (a face's "D=" and its weld), in order.
  static std::vector<std::string> WeldsAfter(const std::vector<Figure>& figs,
                                             const std::string& first) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i + 1 < figs.size(); ++i)
      if (figs[i].kind == FigureKind::Text && figs[i].text == first &&
          figs[i + 1].kind == FigureKind::Text && figs[i + 1].text.starts_with("Hh="))
        r.push_back(figs[i + 1].text);
    return r;
  }
  // A rectangle (closed polyline) on the layer with the two opposite corners.
  bool HasRectangle(const std::string& layer, double x1, double y1, double x2, double y2) const {
    for (const Figure* f : Of(FigureKind::Polyline, layer)) {
      if (f->points.size() != 5) continue;
      const auto& a = f->points[0];
      const auto& c = f->points[2];
      if ((Near(a.x, x1) && Near(a.y, y1) && Near(c.x, x2) && Near(c.y, y2)) ||
          (Near(a.x, x2) && Near(a.y, y2) && Near(c.x, x1) && Near(c.y, y1)))
        return true;
    }
    return false;
  }
  // The weld ticks that stand on the level y = yLine between x1 and x2: +1 when all rise from it,
  // -1 when all hang below it, 0 when there are none or both.
  int TickSide(double yLine, double x1, double x2) const {
    bool up = false, down = false;
    for (const Figure* f : Of(FigureKind::Line, "DuongHan")) {
      const auto& a = f->points[0];
      const auto& b = f->points[1];
      const double lo = std::min(x1, x2) - 1e-6, hi = std::max(x1, x2) + 1e-6;
      if (!Near(a.x, b.x) || a.x < lo || a.x > hi) continue;
      if (Near(b.y, yLine) && !Near(a.y, yLine)) (a.y > yLine ? up : down) = true;
      if (Near(a.y, yLine) && !Near(b.y, yLine)) (b.y > yLine ? up : down) = true;
    }
    return up == down ? 0 : (up ? 1 : -1);
  }
  // The override texts of the dimensions, in order.
  // The texts the dimensions show: a dimension's override, or, where the drawing moved the text
  // off the dimension (a blank override), the text it placed right after it.
  std::vector<std::string> DimTexts() const {
    std::vector<std::string> r;
    const auto& figs = Figures();
    for (std::size_t i = 0; i < figs.size(); ++i) {
      if (figs[i].kind != FigureKind::AlignedDim) continue;
      const bool moved = figs[i].overrideText == " " && i + 1 < figs.size() &&
                         figs[i + 1].kind == FigureKind::Text;
      r.push_back(moved ? figs[i + 1].text : figs[i].overrideText);
    }
    return r;
  }
  std::set<std::string> LayersUsed() const {
    std::set<std::string> r;
    for (const Figure& f : Figures()) r.insert(f.layer);
    return r;
  }
  // Every detail starts with its circled title 30 units above the reference point and keeps to
  // the detail layers (and the hidden-line layer where it draws hidden lines).
  void ExpectTitleAndLayers(const std::string& mark, bool hidden = false) const {
    ASSERT_FALSE(Figures().empty());
    const Figure& first = Figures().front();
    EXPECT_EQ(first.kind, FigureKind::Circle);
    EXPECT_NEAR(first.points[0].x, kX, kEps);
    EXPECT_NEAR(first.points[0].y, kY + 30, kEps);
    EXPECT_NEAR(first.radius, 7.5, kEps);
    EXPECT_EQ(CountText(mark), 1);
    const std::set<std::string> allowed = {"DuongBao", "DuongHan", "text", "KichThuoc", "Truc",
                                           "Note"};
    for (const std::string& l : LayersUsed())
      EXPECT_TRUE(allowed.count(l) || (hidden && l == "Khuat")) << l;
  }
  // The weld ticks that stand on the upright x = xLine between y1 and y2: +1 when all point right
  // of it, -1 when all point left, 0 when there are none or both.
  int TickSideX(double xLine, double y1, double y2) const {
    bool right = false, left = false;
    for (const Figure* f : Of(FigureKind::Line, "DuongHan")) {
      const auto& a = f->points[0];
      const auto& b = f->points[1];
      const double lo = std::min(y1, y2) - 1e-6, hi = std::max(y1, y2) + 1e-6;
      if (!Near(a.y, b.y) || a.y < lo || a.y > hi) continue;
      if (Near(b.x, xLine) && !Near(a.x, xLine)) (a.x > xLine ? right : left) = true;
      if (Near(a.x, xLine) && !Near(b.x, xLine)) (b.x > xLine ? right : left) = true;
    }
    return right == left ? 0 : (right ? 1 : -1);
  }

  // The strip closing a sloped member's end on the vertical member's face (types 3 to 6 of
  // SlopedFields, H1 = 500): as thick and as wide as that member's flange, 10 x 200, from the
  // plate to the top, called out and listed once.
  void ExpectEndStrip(const DrawingModel& m, std::size_t row) const {
    ASSERT_GT(m.ScheduleRows.size(), row);
    EXPECT_EQ(m.ScheduleRows[row].Quantity, 1);
    EXPECT_NEAR(m.ScheduleRows[row].Thickness, 0.01, 1e-15);
    EXPECT_NEAR(m.ScheduleRows[row].Area, 0.2 * 0.5, 1e-15);
    EXPECT_EQ(CountText("-10x200x500"), 1);
  }

  VdrawControl control;
};

// The fields that the joints of a sloped member on a vertical member share: a 500 mm vertical
// member under a 600 mm plate.
inline void SlopedFields(SlopedOnVerticalFields& r, int type, int mark) {
  r.ConnectionNumber = mark;
  r.TypeCode = type;
  r.DetailMark = mark;
  r.WebThickness = 8;
  r.WebHeight = 480;
  r.FlangeThickness1 = 10;
  r.FlangeWidth = 200;
  r.FlangeThickness2 = 10;
  r.PlateWidth = 250;
  r.PlateLength = 600;
  r.SectionWidth = 200;
  r.MemberDepth = 500;
  r.PlateThickness = 20;
  r.StiffenerThickness = 10;
  r.StiffenerWidth = 95;
}

// A 400 mm upper column (flanges 10) over a 404 mm lower one (flanges 12): both 380 mm between
// their inner faces; a 400 mm beam on a 455 x 250 x 20 end plate, four bolts M20 per row.
inline DetailRecord7 Type7Record(int n) {
  DetailRecord7 r;
  r.ConnectionNumber = 71;
  r.TypeCode = 7;
  r.DetailMark = 71;
  r.LowerDepth = 404;
  r.LowerFlangeThickness = 12;
  r.BeamWebThickness = 8;
  r.BeamFlangeThickness = 10;
  r.BeamFlangeWidth = 200;
  r.UpperDepth = 400;
  r.UpperFlangeThickness = 10;
  r.PlateWidth = 250;
  r.PlateLength = 455;
  r.SectionWidth = 200;
  r.MemberDepth = 400;
  r.PlateThickness = 20;
  r.StiffenerThickness = 10;
  r.StiffenerWidth = 150;
  r.BoltsPerRow = n;
  r.BoltDiameter = 20;
  r.HoleDiameter = 22;
  r.BoltGauge = 120;
  r.BoltEdgeDistance = 40;
  return r;
}

// Two beams 400 deep on 20 mm plates 250 x 500 at a column 400 deep with 12 mm flanges: P0 =
// (100, -50), P1 = (118.8, -50), the left plate from x = 98.4 to 99.4, the right one from 119.4 to
// 120.4; four bolts M20 a row on the left (pitch 100), three on the right (pitch 150).
template <class Record>
inline void ColumnTopRecord(Record& r, int type, int mark) {
  r.ConnectionNumber = mark;
  r.TypeCode = type;
  r.DetailMark = mark;
  r.ColumnDepth = 400;
  r.ColumnFlangeThickness = 12;
  r.LeftWebThickness = 8;
  r.LeftFlangeThickness = 10;
  r.LeftFlangeWidth = 200;
  r.RightWebThickness = 8;
  r.RightFlangeThickness = 10;
  r.RightFlangeWidth = 200;
  TwoPlateFields& p = r.Plates;
  p.PlateWidth1 = p.PlateWidth2 = 250;
  p.PlateLength1 = p.PlateLength2 = 500;
  p.SectionWidth1 = p.SectionWidth2 = 200;
  p.MemberDepth1 = p.MemberDepth2 = 400;
  p.PlateThickness1 = p.PlateThickness2 = 20;
  p.StiffenerThickness = 10;
  p.StiffenerWidth = 150;
  TwoBoltGroupFields& b = r.Bolts;
  b.BoltsPerRow1 = 4;
  b.BoltsPerRow2 = 3;
  b.BoltDiameter1 = b.BoltDiameter2 = 20;
  b.HoleDiameter1 = b.HoleDiameter2 = 22;
  b.BoltGauge1 = b.BoltGauge2 = 120;
  b.BoltEdgeDistance1 = b.BoltEdgeDistance2 = 50;
}

}  // namespace vek::dwg::detailtest
