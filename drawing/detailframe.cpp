#include "drawing/detailframe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

#include "common/boltweld.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/schedule.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

const std::string kNoteLayer = "Note";

namespace {

constexpr double kWeldStep = 0.5;

}  // namespace

// --- units, layers and texts ---

double TanDeg(double deg) { return std::tan(deg * std::numbers::pi / 180); }
double SinDeg(double deg) { return std::sin(deg * std::numbers::pi / 180); }
double CosDeg(double deg) { return std::cos(deg * std::numbers::pi / 180); }

std::string IntText(long long v) { return std::to_string(v); }

std::string PlateText(double t, double b, double L) {
  return std::string(1, '-').append(FormatShort(t)) + "x" + FormatShort(b) + "x" + FormatShort(L);
}

std::string TaperedPlateText(double t, double b1, double b2, double L) {
  return std::string(1, '-').append(FormatShort(t)) + "x" + FormatShort(b1) + "/" +
         FormatShort(b2) + "x" + FormatShort(L);
}

// --- geometry ---

void LineCircleMidPoint(double& RX, double& RY, double X1, double Y1, double X2, double Y2,
                        double PX, double PY) {
  const double dx = X2 - X1, dy = Y2 - Y1;
  RX = 0, RY = 0;
  if (std::fabs(dx) > 1e-5 && std::fabs(dy) > 1e-5) {
    const double k = dy / dx, c = Y1 - k * X1;
    const double m = -1 / k, d = PY - m * PX;
    const double Fx = (c - d) / (m - k), Fy = c + k * Fx;
    const double r = std::hypot(PX - Fx, PY - Fy);
    const double A = 1 + m * m, B = 2 * (m * (d - Fy) - Fx);
    const double C = Fx * Fx + (d - Fy) * (d - Fy) - r * r;
    double D = B * B - 4 * A * C;
    if (std::fabs(D) < 1e-10) D = 0;
    const double x1 = (-B - std::sqrt(D)) / (2 * A), x2 = (std::sqrt(D) - B) / (2 * A);
    if (std::fabs(x1 - PX) < 1e-5) RX = x2;
    if (std::fabs(x2 - PX) < 1e-5) RX = x1;
    RY = m * RX + d;
  }
  if (std::fabs(dx) < 1e-5 && std::fabs(dy) > 1e-5) {
    RY = PY;
    RX = PX + 2 * (X1 - PX);
  }
  if (std::fabs(dx) > 1e-5 && std::fabs(dy) < 1e-5) {
    RX = PX;
    RY = PY + 2 * (Y1 - PY);
  }
  RX = (PX + RX) / 2;
  RY = (PY + RY) / 2;
}

void OffsetPoints(const Point2& A, const Point2& B, double D, Point2& A1, Point2& B1) {
  OffsetSegment(A.x, A.y, B.x, B.y, D, A1.x, A1.y, B1.x, B1.y);
}

double ReadingAngle(const Point2& A, const Point2& B) {
  return A.x <= B.x ? AngleDeg(B.x - A.x, B.y - A.y) : AngleDeg(A.x - B.x, A.y - B.y);
}

double BoltPitch(double depth, double edge, int n) {
  return joint::WholeMmPitch(depth, edge, n);
}

// --- the steps every detail shares ---

void DrawTitleMark(const DetailContext& cx, int detailMark, double X, double Y) {
  DrawDetailMark(cx.ctl, cx.OutlineLayer(), IntText(detailMark), X, Y + 30, 3 * cx.TextHeight());
  cx.NoteTitleMark(X, Y + 30, 3 * cx.TextHeight());
}

int NewPlateRow(const DetailContext& cx, int quantity, double t, double b, double L) {
  DrawingModel& m = cx.sheet;
  const int mark = ++m.PlateMarkCounter;
  kieu_pt_thongke& row = m.ScheduleRow(mark);
  row.Quantity = static_cast<std::uint16_t>(quantity);
  row.Thickness = t / 1000;
  row.Area = (b / 1000) * (L / 1000);
  return mark;
}

int NewPlateMark(const DetailContext& cx, int quantity, double t, double b, double L, double x,
                 double y, int dir) {
  const int mark = NewPlateRow(cx, quantity, t, b, L);
  RepeatMark(cx, PlateText(t, b, L), mark, x, y, dir);
  return mark;
}

void RepeatMark(const DetailContext& cx, const std::string& text, int mark, double x, double y,
                int dir) {
  TVDRAW4* const ctl = cx.ctl;
  DrawMarkCallout(ctl, cx.OutlineLayer(), text, x, y, cx.TextHeight(), IntText(mark), dir);
}

std::string BoltKindText(const DrawingModel& m) {
  if (m.BoltKind != 2 && m.BoltKind != 3) return "";
  const std::string kind = m.BoltKind == 3 ? "CĐC" : "TINH";
  return kind + (m.BoltClass.empty() ? "" : " " + m.BoltClass) + " ";
}

int DrawBoltCallout(const DetailContext& cx, int n, double d, double grip, double x, double y) {
  TVDRAW4* const ctl = cx.ctl;
  if (n <= 0) return 0;
  DrawingModel& m = cx.sheet;
  const int mark = ++m.PlateMarkCounter;
  const int length = BoltLength(d, grip);
  if (m.BoltKind == 3) m.FrictionBoltDiameters.insert(static_cast<int>(d));
  // Every bolt is called out with its class and length, as the row lists them: "M24x80" after
  // the kind and class ("CĐC 8.8", "TINH 5.6", an ordinary bolt's class alone: "5.6").
  const std::string size = BoltKindText(m) + "%%c" + FormatShort(d);
  const std::string grade =
      m.BoltKind == 2 || m.BoltKind == 3 ? BoltKindText(m)
                                         : (m.BoltClass.empty() ? "" : m.BoltClass + " ");
  const std::string called = grade + "M" + FormatShort(d) + "x" + IntText(length);
  DrawShelfCallout(ctl, cx.OutlineLayer(), IntText(2LL * n) + " BULONG " + called, x, y,
                   cx.TextHeight(), IntText(mark));
  kieu_pt_thongke& row = m.ScheduleRow(mark);
  row.Quantity = static_cast<std::uint16_t>(2 * n);
  row.ShapeText = "BU LONG " + size;
  row.Length = length / 1000.0;
  row.Area = 0;
  row.MassPerMetre = RoundBarMassPerMetre(d);
  return mark;
}

int NewViewNumber(const DetailContext& cx) { return ++cx.sheet.ViewNumberCounter; }

void DrawViewTitle(const DetailContext& cx, int view, double x, double y) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLabel(ctl, cx.OutlineLayer(), IntText(view) + "-" + IntText(view), x, y, cx.TextHeight(), 0,
            1);
}

void DrawCutLabel(const DetailContext& cx, int view, double x, double y, int kind) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLabel(ctl, cx.OutlineLayer(), IntText(view), x, y, cx.TextHeight(), 0, kind);
}

void DrawFlangeTexts(const DetailContext& cx, int thickness, double x, double y, double angle,
                     double dDx, double dDy, double hDx, double hDy) {
  TVDRAW4* const ctl = cx.ctl;
  const double h = cx.TextHeight();
  DrawTextShifted(ctl, cx.OutlineLayer(), "D=" + IntText(thickness), x + dDx, y + dDy, h, angle);
  DrawTextShifted(ctl, cx.OutlineLayer(), "Hh=" + IntText(cx.legs.first), x + hDx, y + hDy, h,
                  angle);
}

int StiffenerToWebLeg(const DetailLegs& legs, double webThickness, double stiffenerThickness) {
  const int leg = legs.web > 0 ? legs.web : legs.first;
  if (std::min(webThickness, stiffenerThickness) <= 0) return leg;
  return UncheckedFilletLeg(leg, webThickness, stiffenerThickness);
}

void DrawStiffenerTexts(const DetailContext& cx, int thickness, double webThickness, double x,
                        double y, double angle, double dDx, double dDy, double hDx, double hDy) {
  TVDRAW4* const ctl = cx.ctl;
  const double h = cx.TextHeight();
  DrawTextShifted(ctl, cx.OutlineLayer(), "D=" + IntText(thickness), x + dDx, y + dDy, h, angle);
  DrawTextShifted(ctl, cx.OutlineLayer(),
                  "Hh=" + IntText(StiffenerToWebLeg(cx.legs, webThickness, thickness)), x + hDx,
                  y + hDy, h, angle);
}

namespace {

// The two texts of a part as DrawTextsBeside places them: the ways beside the part, then on a
// leader within its reach across.
class TextsBesidePart {
 public:
  TextsBesidePart(const DetailContext& cx, const PartEdge& part, double angle,
                  const PartText& first, const PartText& second)
      : cx_(cx),
        part_(part),
        angle_(angle),
        first_(first),
        second_(second),
        h_(cx.TextHeight()),
        rad_(angle * std::numbers::pi / 180),
        dir_{std::cos(rad_), std::sin(rad_)},
        up_{-std::sin(rad_), std::cos(rad_)},
        texts_{&first.text, &second.text},
        count_(second.text.empty() ? 1 : 2) {}

  // Beside the part, or on a leader, each way at its least room in turn; false where none held.
  bool Placed() {
    const double gap = 0.2 * h_;
    // The texts keep a text height from the sheet's texts along their line (half of one across),
    // as every placed text does, and a fifth of one from the lines; failing that, they stand
    // where they are clear of both, then where they only touch no line, and last where they are
    // clear of the texts only: beside their own part, between its ends, rather than anywhere
    // else.
    const double anyLine = std::numeric_limits<double>::quiet_NaN();
    return Beside(h_, gap) || Beside(0.0, gap) || OnLeader(h_, gap) || OnLeader(0.0, gap) ||
           Beside(0.0, 0.0) || OnLeader(0.0, 0.0) || Beside(0.0, anyLine);
  }

 private:
  static constexpr double kEps = 1e-6;

  struct Leader {
    std::array<Point2, 2> at;
    Point2 a, b;
    bool drawn = false;
    std::array<TextBox, 2> boxes;
  };

  // The part's own lines: both ends within its stretch and its depth.
  bool InPart(const Point2& p) const {
    const Point2 r = p - part_.m;
    const double u = r.x * dir_.x + r.y * dir_.y, v = r.x * up_.x + r.y * up_.y;
    return u >= part_.uMin - kEps && u <= part_.uMax + kEps && v >= part_.lo - kEps &&
           v <= part_.hi + kEps;
  }
  std::function<bool(const Point2&, const Point2&)> Own() const {
    return [this](const Point2& a, const Point2& b) { return InPart(a) && InPart(b); };
  }
  double Side(const Point2& offset) const { return offset.x * up_.x + offset.y * up_.y; }
  Point2 Beyond(const Point2& offset) const {
    return offset + ((Side(offset) < 0 ? -1 : 1) * 1.3 * h_) * up_;
  }
  // Along the part by a text's width and a blank (0.6 h): the next text of a row.
  Point2 After(const Point2& offset, const std::string& text, int sign) const {
    return offset + (sign * (TextWidth(text, h_) + 0.6 * h_)) * dir_;
  }
  // DrawTextShifted's box of text i at `at`: centred on (x + h / 2, y - h / 2) on its baseline.
  TextBox BoxAt(int i, const Point2& at) const {
    return BoxOfText(*texts_[static_cast<std::size_t>(i)], at.x + h_ / 2, at.y - h_ / 2, h_,
                     rad_, TextAlignH::Centre);
  }

  // The pair split either side of the part as asked, or both on the first's side, or both on the
  // second's, the other one line further out; else both in a row on the first's side or on the
  // second's (where the part is too short for the lines beside it to stand clear).
  std::array<std::array<Point2, 2>, 5> Arrangements() const {
    // One text: at its place, else at the place given on the part's other side.
    if (count_ == 1)
      return {{{first_.offset, first_.offset},
               {second_.offset, second_.offset},
               {second_.offset, second_.offset},
               {second_.offset, second_.offset},
               {second_.offset, second_.offset}}};
    return {{{first_.offset, second_.offset},
             {first_.offset, Beyond(first_.offset)},
             {Beyond(second_.offset), second_.offset},
             {first_.offset, After(first_.offset, first_.text, 1)},
             {After(second_.offset, first_.text, -1), second_.offset}}};
  }

  // The first place of an arrangement slid along the part by half text heights where both texts
  // stand within its ends, clear of what the sheet holds, keeping `clearance` from its texts.
  // lineGap NaN: the lines are not looked at (texts and bubbles only).
  std::optional<std::array<Point2, 2>> Slid(const std::array<Point2, 2>& offsets,
                                            double clearance, double lineGap) const {
    const auto own = Own();
    for (int k = 0;; ++k) {
      bool inside = false;
      for (const int sign : {1, -1}) {
        std::array<Point2, 2> at;
        bool within = true, clear = true;
        for (int i = 0; i < count_; ++i) {
          at[i] = part_.m + offsets[i] + (sign * k * 0.5 * h_) * dir_;
          const TextBox box = BoxAt(i, at[i]);
          const double u = (box.cx - part_.m.x) * dir_.x + (box.cy - part_.m.y) * dir_.y;
          within = within && u - box.halfWidth >= part_.uMin - kEps &&
                   u + box.halfWidth <= part_.uMax + kEps;
          clear = clear && (std::isnan(lineGap)
                                ? ClearOfTextsAndBubbles(box)
                                : ClearOfTextsBy(box, clearance) &&
                                      ClearOfLines(box, lineGap, own) &&
                                      !InOtherPart(box, part_.m));
        }
        inside = inside || within;
        if (within && clear) return at;
        if (k == 0) break;
      }
      if (!inside) return std::nullopt;
    }
  }

  bool Beside(double clearance, double lineGap) const {
    for (const std::array<Point2, 2>& offsets : Arrangements())
      if (const std::optional<std::array<Point2, 2>> at = Slid(offsets, clearance, lineGap)) {
        const PlacedGroup group;
        for (int i = 0; i < count_; ++i) {
          DrawTextShifted(cx_.ctl, cx_.OutlineLayer(), *texts_[static_cast<std::size_t>(i)],
                          (*at)[i].x, (*at)[i].y, h_, angle_);
          RecordPartText(*texts_[static_cast<std::size_t>(i)], BoxAt(i, (*at)[i]), part_.m);
        }
        return true;
      }
    return false;
  }

  // On a leader: within the part's ends and its reach across, a step of half a text height
  // further out each time (the nearer side first), slid along the part as above. The leader runs
  // square from the part's face to the middle of the nearer text's box, crossing no line but the
  // part's own and keeping a quarter of a text height off the texts; a text right beside the
  // part needs none. Both texts stand as one block, "D=" over "Hh=" one line (1.3 h) apart, or
  // where no block fits, each on its own leader.
  bool Reaches() const {
    return part_.reachHi > part_.hi + kEps || part_.reachLo < part_.lo - kEps;
  }
  TextBox BoxOf(int i, const Point2& o) const { return BoxAt(i, part_.m + o); }
  // The offset whose box centre stands at (u, v) along and across the part.
  Point2 OffsetFor(int i, double u, double v) const {
    const TextBox b = BoxOf(i, {0, 0});
    const Point2 r{b.cx - part_.m.x, b.cy - part_.m.y};
    return (u - (r.x * dir_.x + r.y * dir_.y)) * dir_ + (v - (r.x * up_.x + r.y * up_.y)) * up_;
  }
  double Half() const { return BoxOf(0, {0, 0}).halfHeight; }

  // Texts `which` (both: a block) at step j on side s slid by u: where they stand and their
  // leader, when every rule holds; `avoid` a text placed already with its leader.
  std::optional<Leader> TryAt(const std::vector<int>& which, int j, int s, double u,
                              double clearance, double lineGap, const Leader* avoid) const {
    const auto own = Own();
    const double h = h_, half = Half();
    const double face = s > 0 ? part_.hi : part_.lo;
    const double nearEdge = face + s * (0.5 * h + j * 0.5 * h);
    Leader l;
    for (std::size_t n = 0; n < which.size(); ++n) {
      const int i = which[n];
      // In a block "D=" is the upper one: the farther above the part, the nearer below it.
      const bool farther = which.size() == 2 && (s > 0 ? i == 0 : i == 1);
      const double v = nearEdge + s * half + (farther ? s * 1.3 * h : 0);
      const Point2 o = OffsetFor(i, u, v);
      const TextBox box = BoxOf(i, o);
      if (u - box.halfWidth < part_.uMin - kEps || u + box.halfWidth > part_.uMax + kEps ||
          v - half < part_.reachLo - kEps || v + half > part_.reachHi + kEps)
        return std::nullopt;
      if (!ClearOfTextsBy(box, clearance) || !ClearOfLines(box, lineGap, own) ||
          InOtherPart(box, part_.m))
        return std::nullopt;
      if (avoid) {
        TextBox wide = avoid->boxes[0];
        wide.halfWidth += clearance / 2 + 0.2 * h;
        wide.halfHeight += clearance / 4 + 0.2 * h;
        if (TextBoxesOverlap(box, wide) ||
            (avoid->drawn && TextBoxCrossesSegment(box, avoid->a.x, avoid->a.y, avoid->b.x,
                                                   avoid->b.y)))
          return std::nullopt;
      }
      l.at[n] = part_.m + o;
      l.boxes[n] = box;
    }
    l.a = part_.m + u * dir_;
    l.b = l.a + nearEdge * up_;
    l.drawn = j > 0;
    if (l.drawn) {
      TextBox leader;
      leader.cx = (l.a.x + l.b.x) / 2;
      leader.cy = (l.a.y + l.b.y) / 2;
      leader.halfWidth = std::fabs(nearEdge) / 2;
      leader.angle = rad_ + std::numbers::pi / 2;
      // A box of no depth meets no line: the leader's is a hair deep.
      leader.halfHeight = 1e-6;
      if (!ClearOfLines(leader, 0, own)) return std::nullopt;
      leader.halfHeight = 0.25 * h;
      leader.halfWidth -= 0.25 * h;  // its end meets its text
      if (!ClearOfTextsAndBubbles(leader)) return std::nullopt;
      if (avoid && TextBoxCrossesSegment(avoid->boxes[0], l.a.x, l.a.y, l.b.x, l.b.y))
        return std::nullopt;
    }
    return l;
  }

  // The nearest place of texts `which`, their own side first.
  std::optional<Leader> Search(const std::vector<int>& which, double clearance, double lineGap,
                               const Leader* avoid) const {
    const double h = h_, half = Half();
    const PartText& lead = which.size() == 2 || which[0] == 0 ? first_ : second_;
    const int firstSide = Side(lead.offset) < 0 ? -1 : 1;
    const int slides = static_cast<int>((part_.uMax - part_.uMin) / (0.5 * h)) + 1;
    for (int j = 0;; ++j) {
      bool inReach = false;
      for (const int s : {firstSide, -firstSide}) {
        const double face = s > 0 ? part_.hi : part_.lo;
        const double edge = face + s * (0.5 * h + j * 0.5 * h);
        const double extent = which.size() == 2 ? 2 * half + 1.3 * h : 2 * half;
        if (s > 0 ? edge + extent > part_.reachHi + kEps : edge - extent < part_.reachLo - kEps)
          continue;
        inReach = true;
        for (int k = 0; k <= slides; ++k)
          for (const int sign : {1, -1}) {
            const double u = sign * k * 0.5 * h;
            if (std::optional<Leader> l = TryAt(which, j, s, u, clearance, lineGap, avoid))
              return l;
            if (k == 0) break;
          }
      }
      if (!inReach) return std::nullopt;
    }
  }

  void DrawLeader(const Leader& l, std::size_t count, const std::vector<int>& which) const {
    const PlacedGroup group;
    for (std::size_t n = 0; n < count; ++n) {
      const std::string& text = *texts_[static_cast<std::size_t>(which[n])];
      DrawTextShifted(cx_.ctl, cx_.OutlineLayer(), text, l.at[n].x, l.at[n].y, h_, angle_);
      RecordPartText(text, l.boxes[n], part_.m);
    }
    if (l.drawn) DrawLine(cx_.ctl, kNoteLayer, l.a.x, l.a.y, l.b.x, l.b.y);
  }

  bool OnLeader(double clearance, double lineGap) const {
    if (!Reaches()) return false;
    if (count_ == 1) {
      const std::optional<Leader> one = Search({0}, clearance, lineGap, nullptr);
      if (one) DrawLeader(*one, 1, {0});
      return one.has_value();
    }
    if (const std::optional<Leader> l = Search({0, 1}, clearance, lineGap, nullptr)) {
      DrawLeader(*l, 2, {0, 1});
      return true;
    }
    const std::optional<Leader> one = Search({0}, clearance, lineGap, nullptr);
    if (!one) return false;
    const std::optional<Leader> two = Search({1}, clearance, lineGap, &*one);
    if (!two) return false;
    DrawLeader(*one, 1, {0});
    DrawLeader(*two, 1, {1});
    return true;
  }

  const DetailContext& cx_;
  const PartEdge& part_;
  double angle_;
  const PartText &first_, &second_;
  double h_, rad_;
  Point2 dir_, up_;
  std::array<const std::string*, 2> texts_;
  int count_;  // 1 where the second text is empty
};

}  // namespace

void DrawTextsBeside(const DetailContext& cx, const PartEdge& part, double angle,
                     const PartText& first, const PartText& second) {
  if (Deferred([=] { DrawTextsBeside(cx, part, angle, first, second); })) return;
  if (TextsBesidePart(cx, part, angle, first, second).Placed()) return;
  // Nowhere beside the part: each placed as any other text.
  for (const PartText* t : {&first, &second}) {
    if (t->text.empty()) continue;
    const Point2 p = part.m + t->offset;
    DrawTextShifted(cx.ctl, cx.OutlineLayer(), t->text, p.x, p.y, cx.TextHeight(), angle);
  }
}

void DrawPartTexts(const DetailContext& cx, const PartEdge& part, double angle, int thickness,
                   int leg, double dDx, double dDy, double hDx, double hDy) {
  DrawTextsBeside(cx, part, angle, {"D=" + IntText(thickness), {dDx, dDy}},
                  {"Hh=" + IntText(leg), {hDx, hDy}});
}

void DrawWeldedFlange(const DetailContext& cx, const Point2& A, const Point2& B, const Point2& A1,
                      const Point2& B1, int side) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, cx.OutlineLayer(), A.x, A.y, B.x, B.y);
  DrawLine(ctl, cx.OutlineLayer(), A1.x, A1.y, B1.x, B1.y);
  DrawWeldTicks(ctl, cx.OutlineLayer(), side, A1.x, A1.y, B1.x, B1.y, kWeldStep);
}

void DrawStubFlange(const DetailContext& cx, const Point2& A, const Point2& B, double inner,
                    int side, int thickness, bool topEdge) {
  DrawWeldedFlange(cx, A, B, {A.x, A.y + inner}, {B.x, B.y + inner}, side);
  const double sign = topEdge ? 1 : -1;
  // Its texts beside it over the stub's length: the edge and the inner line with its ticks.
  const double half = std::hypot(B.x - A.x, B.y - A.y) / 2;
  const PartEdge edge{Mid(A, B), -half, half, std::min(0.0, inner) - kWeldTickReach,
                      std::max(0.0, inner) + kWeldTickReach};
  DrawPartTexts(cx, edge, ReadingAngle(A, B), thickness, cx.legs.first, 0, 2 * sign, 0,
                -3 * sign);
}

void DrawTwoMemberStubs(const DetailContext& cx, const DetailRecord1& r, double xLeft,
                        double xRight, double yT, double yB, double yBRight) {
  TVDRAW4* const ctl = cx.ctl;
  const double S = cx.StubLength(), tfs = cx.U(r.SideFlangeThickness);
  const double yB2 = std::isnan(yBRight) ? yB : yBRight;
  const Point2 leftTop{xLeft - S, yT - S * TanDeg(r.SlopeTopLeft)};
  const Point2 leftBottom{xLeft - S, yB - S * TanDeg(r.SlopeBottomLeft)};
  const Point2 rightTop{xRight + S, yT - S * TanDeg(r.SlopeTopRight)};
  const Point2 rightBottom{xRight + S, yB2 - S * TanDeg(r.SlopeBottomRight)};
  DrawStubFlange(cx, {xLeft, yT}, leftTop, -tfs, r.SlopeTopLeft != 0 ? 1 : 0,
                 r.FlangeThickness1, true);
  DrawStubFlange(cx, {xRight, yT}, rightTop, -tfs, 0, r.FlangeThickness2, true);
  DrawStubFlange(cx, {xRight, yB2}, rightBottom, tfs, 1, r.FlangeThickness2, false);
  DrawStubFlange(cx, {xLeft, yB}, leftBottom, tfs, r.SlopeBottomLeft != 0 ? 0 : 1,
                 r.FlangeThickness1, false);
  DrawBreakLine(ctl, cx.OutlineLayer(), leftTop.x, leftTop.y, leftBottom.x, leftBottom.y);
  DrawBreakLine(ctl, cx.OutlineLayer(), rightTop.x, rightTop.y, rightBottom.x, rightBottom.y);
}

bool SegmentsAtJoint(const DrawingModel& m, int connection, SegmentEnd& left, SegmentEnd& right) {
  // The nodes as the frame gives them (the elevation's marks move a column's nodes to its face).
  const FrameNode* node = nullptr;
  for (const FrameNode& n : m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead)
    if (n.Number == connection) node = &n;
  left = right = {};
  if (!node) return false;
  for (const Doan_dam& s : m.RafterSegments)
    for (const bool first : {true, false}) {
      const double x = first ? s.X1 : s.X2, y = first ? s.Y1 : s.Y2;
      if (std::fabs(x - node->X) > 0.001 || std::fabs(y - node->Y) > 0.001) continue;
      const double dx = (first ? s.X2 : s.X1) - x, dy = (first ? s.Y2 : s.Y1) - y;
      if (std::fabs(dx) < 1e-9) continue;
      (dx < 0 ? left : right) = {&s, first, dx, dy};
    }
  return true;
}

bool MemberDepthsAtJoint(const DrawingModel& sheet, int connection, double& left, double& right) {
  SegmentEnd l, r;
  if (!SegmentsAtJoint(sheet, connection, l, r)) return false;
  const auto depth = [](const SegmentEnd& e) {
    if (!e.segment) return 0.0;
    const double h = e.first ? e.segment->h1 : e.segment->h2;
    return h * 1000 * std::hypot(e.dx, e.dy) / std::fabs(e.dx);
  };
  left = depth(l);
  right = depth(r);
  return left > 0 && right > 0;
}

EndSection SectionAt(const SegmentEnd& end) {
  if (!end.segment) return {};
  const Doan_dam& s = *end.segment;
  return {(end.first ? s.bf1 : s.bf2) * 1000, (end.first ? s.tf1 : s.tf2) * 1000, s.tw * 1000};
}

EndSection RafterAtKnee(const DrawingModel& sheet, int connection) {
  SegmentEnd l, r;
  if (!SegmentsAtJoint(sheet, connection, l, r) || (l.segment != nullptr) == (r.segment != nullptr))
    return {};
  return SectionAt(l.segment ? l : r);
}

EndSection ColumnBelowJoint(const DrawingModel& m, int connection) {
  // The nodes as the frame gives them (the elevation's marks move a column's nodes to its face).
  const std::vector<FrameNode>& nodes = m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead;
  const FrameNode* node = nullptr;
  for (const FrameNode& n : nodes)
    if (n.Number == connection) node = &n;
  if (!node) return {};
  for (const Doan_cot& c : m.ColumnSegments)
    for (const bool first : {true, false}) {
      const double x = first ? c.X1 : c.X2, y = first ? c.Y1 : c.Y2;
      const double yOther = first ? c.Y2 : c.Y1;
      if (std::fabs(x - node->X) > 0.001 || std::fabs(y - node->Y) > 0.001 || yOther >= y)
        continue;
      return SectionAt({&c, first, 0, 0});
    }
  return {};
}

void DrawWeldedSection(const DetailContext& cx, double x, double y, double bf, double tf, double hw,
                       double tw) {
  TVDRAW4* const ctl = cx.ctl;
  const int s = cx.sheet.DetailScale;
  DrawIPlateOutline(ctl, s, cx.OutlineLayer(), x, y, tf, bf, hw, tw, tf, bf);
  DrawIPlateWelds(ctl, s, cx.OutlineLayer(), x, y, tf, bf, hw, tw, tf, bf);
}

std::string MemberWeldText(const DetailLegs& legs) {
  return "Hh=" + IntText(legs.second) + (legs.web > 0 ? "/" + IntText(legs.web) : std::string());
}

std::string WebWeldText(const DetailLegs& legs) {
  return "Hh=" + IntText(legs.web > 0 ? legs.web : legs.second);
}

void DrawWeldLeaders(const DetailContext& cx, double x0, double b, double jy, double yUpper,
                     double yLower, const std::string& leaderLayer) {
  TVDRAW4* const ctl = cx.ctl;
  const double jx = x0 + cx.U(b) + 5;
  DrawLine(ctl, leaderLayer, jx, jy, x0 + 0.75 * cx.U(b), yUpper);
  DrawLine(ctl, leaderLayer, jx, jy, x0 + 0.75 * cx.U(b), yLower);
  DrawLine(ctl, kNoteLayer, jx + 20, jy, x0 + cx.U(b) / 2 + 1, jy);
  DrawTextAt(ctl, cx.OutlineLayer(), MemberWeldText(cx.legs), jx + 10, jy + 0.25 * cx.TextHeight(),
             cx.TextHeight());
}

void DrawBolt(const DetailContext& cx, int angle, double x, double y, double grip, double d) {
  TVDRAW4* const ctl = cx.ctl;
  // As long under its head as the length it is listed with (BoltLength): the grip, the washer,
  // the nut (0.8 d) and the end standing out of the nut, which takes what the length leaves (the
  // other washer and the thread beyond the nut).
  const double washer = WasherThickness(d), nut = 0.8 * d;
  const double end = BoltLength(d, grip) - grip - washer - nut;
  DrawBoltSideView(ctl, angle, cx.sheet.DetailScale, x, y, grip, washer, nut, end, d, d / 2,
                   cx.OutlineLayer(), cx.AxisLayer7());
}

void DrawHoleLabelAt(const DetailContext& cx, double hx, double hy, double plateRight, double dh,
                     double textX) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string text = "LO %%c" + FormatShort(dh);
  const double h = cx.TextHeight();
  DrawLine(ctl, kNoteLayer, hx, hy, plateRight + CharCount(text) * h, hy);
  DrawTextAt(ctl, cx.OutlineLayer(), text, textX, hy + 0.25 * h, h);
}

void DrawHoleLabel(const DetailContext& cx, double hx, double hy, double plateRight, double dh) {
  const double end = plateRight + CharCount("LO %%c" + FormatShort(dh)) * cx.TextHeight();
  DrawHoleLabelAt(cx, hx, hy, plateRight, dh, (plateRight + end) / 2);
}

// --- the bolts of a joint's parts ---

std::vector<joint::Bolt> BoltsOf(const joint::JointParts& parts, std::size_t from,
                                 std::size_t count) {
  const std::size_t n = parts.bolts.size();
  const std::size_t first = std::min(from, n);
  const std::size_t last = count == 0 ? n : std::min(n, first + count);
  return {parts.bolts.begin() + static_cast<std::ptrdiff_t>(first),
          parts.bolts.begin() + static_cast<std::ptrdiff_t>(last)};
}

void DrawBoltFacesOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x0,
                     double b, double yTop, double d) {
  TVDRAW4* const ctl = cx.ctl;
  for (const joint::Bolt& at : bolts)
    DrawHoleCircle(ctl, cx.OutlineLayer(), x0 + cx.U(b / 2 + at.x), yTop - cx.U(at.y), cx.U(d / 2),
                   0);
}

void DrawHolesOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x0,
                 double b, double yTop, double dh) {
  TVDRAW4* const ctl = cx.ctl;
  for (const joint::Bolt& at : bolts) {
    const double x = x0 + cx.U(b / 2 + at.x), y = yTop - cx.U(at.y);
    DrawCentreCross(ctl, cx.AxisLayer7(), x, y, cx.U(dh));
    DrawCircle(ctl, cx.OutlineLayer(), x, y, cx.U(dh / 2));
  }
}

double LabelledHoleYOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts,
                       double yTop) {
  return bolts.empty() ? yTop : yTop - cx.U(bolts.back().y);
}

void DrawFrontViewBoltsOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x0,
                          double Y, double b, double L, double g, double yTop, double d,
                          double grip, double yUpper, double yLower) {
  DrawBoltFacesOf(cx, bolts, x0, b, yTop, d);
  DrawWeldLeaders(cx, x0, b, Y - cx.U(L) / 2, yUpper, yLower, kNoteLayer);
  const int n = static_cast<int>(bolts.size() / 2);
  const double yFirst = bolts.empty() ? yTop : yTop - cx.U(bolts.front().y);
  DrawBoltCallout(cx, n, d, grip, x0 + cx.U(b / 2 + g / 2), yFirst);
}

void DrawHoleViewOf(const DetailContext& cx, const std::vector<joint::Bolt>& bolts, double x1,
                    double Y, double b, double L, const std::string& text, int mark, double g,
                    double yTop, double dh) {
  TVDRAW4* const ctl = cx.ctl;
  DrawRectangle(ctl, cx.OutlineLayer(), x1, Y, x1 + cx.U(b), Y - cx.U(L));
  RepeatMark(cx, text, mark, x1 + cx.U(b), Y - 2, 1);
  DrawHolesOf(cx, bolts, x1, b, yTop, dh);
  if (!bolts.empty())
    DrawHoleLabel(cx, x1 + cx.U(b / 2 + g / 2), LabelledHoleYOf(cx, bolts, yTop), x1 + cx.U(b), dh);
}

void DrawBoltAlong(const DetailContext& cx, const joint::Bolt& bolt, const Point2& at, int axis) {
  const double grip = bolt.zHi - bolt.zLo;
  if (bolt.nuts >= 0) {
    DrawBolt(cx, axis, at.x, at.y, grip, bolt.d);
    return;
  }
  const Point2 far = at + cx.U(grip) * Point2{CosDeg(axis), SinDeg(axis)};
  DrawBolt(cx, (axis + 180) % 360, far.x, far.y, grip, bolt.d);
}

// --- dimensions ---

namespace {

void Dim(const DetailContext& cx, double x1, double y1, double x2, double y2,
         const std::string& text) {
  TVDRAW4* const ctl = cx.ctl;
  const DrawingModel& m = cx.sheet;
  DrawAlignedDim(ctl, m.DrawingScale, m.DetailScale, x1, y1, x2, y2, m.Layer(5), text);
}

}  // namespace

std::string EqualPitchesText(int count, double p) {
  std::string text = IntText(count);
  text.append("x").append(FormatShort(p)).append("=").append(FormatShort(count * p));
  return text;
}

void DimInt(const DetailContext& cx, double x1, double y1, double x2, double y2, long long value) {
  Dim(cx, x1, y1, x2, y2, IntText(value));
}

void DimReal(const DetailContext& cx, double x1, double y1, double x2, double y2, double value) {
  Dim(cx, x1, y1, x2, y2, FormatShort(value));
}

double GaugeEdge(double b, double g) { return std::floor((b - g) / 2 + 1e-9); }

void DimGauge(const DetailContext& cx, double x, double Y, double b, double g) {
  DimHoleChain(cx, x, Y + 6, x + cx.U(b), Y + 6, b, {GaugeEdge(b, g), GaugeEdge(b, g) + g});
}

std::vector<double> WholeMmHoles(const std::vector<double>& at) {
  std::vector<double> whole;
  for (std::size_t k = 0; k < at.size(); ++k)
    whole.push_back(k == 0 ? std::floor(at[0] + 1e-9)
                           : whole.back() + std::round(at[k] - at[k - 1]));
  return whole;
}

void DimHoleChain(const DetailContext& cx, double x1, double y1, double x2, double y2, double plate,
                  const std::vector<double>& at) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (!(length > 0)) return;
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  double from = 0, fromMm = 0;
  for (std::size_t k = 0; k <= at.size(); ++k) {
    const double toMm = k < at.size() ? at[k] : plate;
    const double to = cx.U(toMm);
    if (to - from > 1e-9)
      DimInt(cx, x1 + ux * from, y1 + uy * from, x1 + ux * to, y1 + uy * to,
             std::llround(toMm - fromMm));
    from = to;
    fromMm = toMm;
  }
}

void DimBoltChain(const DetailContext& cx, double x, double Y, double L, double ePrime, double p,
                  int n) {
  if (n <= 0) return;
  DimReal(cx, x, Y - cx.U(ePrime), x, Y, ePrime);
  // Equal pitches are written once over them all ("4x98=392").
  if (n >= 3)
    Dim(cx, x, Y - cx.U(ePrime) - (n - 1) * cx.U(p), x, Y - cx.U(ePrime),
        EqualPitchesText(n - 1, p));
  else if (n == 2)
    DimReal(cx, x, Y - cx.U(ePrime) - cx.U(p), x, Y - cx.U(ePrime), p);
  // The pitch is whole millimetres: the end distance below the last bolt takes what is left of
  // the plate, so that the chain adds up to it.
  const double last = Y - cx.U(ePrime) - (n - 1) * cx.U(p), rest = L - ePrime - (n - 1) * p;
  DimReal(cx, x, Y - cx.U(L), x, last, rest);
}

void DimPlateFront(const DetailContext& cx, double x0, double Y, double L, double b, double bs,
                   double h, double lx, double hx) {
  const double yT = Y - cx.U((L - h) / 2), yB = Y - cx.U((L + h) / 2);
  DimInt(cx, x0 - lx, Y - cx.U(L), x0 - lx, Y, static_cast<long long>(L));
  DimInt(cx, x0 - hx, yB, x0 - hx, yT, static_cast<long long>(h));
  DimInt(cx, x0, Y - cx.U(L) - 12, x0 + cx.U(b), Y - cx.U(L) - 12, static_cast<long long>(b));
  DimInt(cx, x0 + cx.U((b - bs) / 2), Y - cx.U(L) - 6, x0 + cx.U((b + bs) / 2), Y - cx.U(L) - 6,
         static_cast<long long>(bs));
}

// --- angles ---

int NewAngleMark(const DetailContext& cx, int quantity, double leg, double thickness, double length,
                 double x, double y, int dir) {
  DrawingModel& m = cx.sheet;
  const int mark = ++m.PlateMarkCounter;
  const std::string a = FormatShort(leg), ta = FormatShort(thickness);
  const std::string text = "L" + a + "x" + a + "x" + ta;
  kieu_pt_thongke& row = m.ScheduleRow(mark);
  row.Quantity = static_cast<std::uint16_t>(quantity);
  row.ShapeText = text;
  row.Length = length / 1000;
  row.MassPerMetre = AngleMassPerMetre("L" + a + "x" + ta);
  RepeatMark(cx, text, mark, x, y, dir);
  return mark;
}

// --- points and welded faces of sloped layouts ---

void DrawOutline(const DetailContext& cx, const Point2& a, const Point2& b) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y);
}

void DrawTicks(const DetailContext& cx, int side, const Point2& a, const Point2& b) {
  TVDRAW4* const ctl = cx.ctl;
  DrawWeldTicks(ctl, cx.OutlineLayer(), side, a.x, a.y, b.x, b.y, kWeldStep);
}

void DrawTickedLine(const DetailContext& cx, const Point2& a, const Point2& b, int side) {
  DrawOutline(cx, a, b);
  DrawTicks(cx, side, a, b);
}

void DrawWeldedFace(const DetailContext& cx, const Point2& a, const Point2& b, int side,
                    int thickness, double angle, double dDx, double dDy, double hDx, double hDy) {
  DrawTickedLine(cx, a, b, side);
  const Point2 m = Mid(a, b);
  DrawFlangeTexts(cx, thickness, m.x, m.y, angle, dDx, dDy, hDx, hDy);
}

}  // namespace vek::dwg
