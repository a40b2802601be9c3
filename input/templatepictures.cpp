/*
 * Draws the pictures of the frame templates. Each template is a Shape of one bay in model units,
 * with fixed example dimensions. Picture maps model points to pixels with a single scale that fits
 * the drawing area, centred horizontally and standing on the area's bottom edge.
 * FrameTemplatePicture reserves margins for the dimension lines when asked and draws the bars and
 * the hatched bases. It then adds the spans below the ground, the left heights and the right
 * heights, which step outwards. Without dimensions it stops after the frame and keeps only thin
 * margins.
 */
#include "input/templatepictures.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QPen>

namespace vek {

namespace {

const QColor kFrameColour(0, 0, 128);
const QColor kGroundColour(0, 0, 0);
const QColor kDimensionColour(170, 0, 0);
const QColor kWitnessColour(150, 150, 150);

// One bay drawn with the default dimensions of its template (model units, Z up).
struct Shape {
  double width = 0, height = 0;
  std::vector<std::pair<QPointF, QPointF>> bars;
  std::vector<double> bases;  // X of the column bases
  // Dimensions along the ground: (from X, to X, letter).
  std::vector<std::tuple<double, double, const char*>> spans;
  // Heights on the left (of the outer column) and on the right of the frame: (point, letter).
  std::vector<std::pair<QPointF, const char*>> leftHeights, rightHeights;
};

Shape SideSpans() {
  // The bay is 2 × 6 + 12 = 24 wide and 10 high; these fixed numbers only set the proportions of
  // the sketch.
  const double l = 12, l1 = 6, a = 6, b = 7, c = 9, d = 10;
  Shape s;
  s.width = 2 * l1 + l;
  s.height = d;
  const QPointF top1(0, a), b1(l1, b), c1(l1, c), ridge(l1 + l / 2, d), b2(l1 + l, b),
      c2(l1 + l, c), top2(2 * l1 + l, a);
  s.bars = {{{0, 0}, top1},  {top1, b1},          {{l1, 0}, b1},     {b1, c1},
            {c1, ridge},     {ridge, c2},         {{l1 + l, 0}, b2}, {b2, c2},
            {b2, top2},      {{2 * l1 + l, 0}, top2}};
  s.bases = {0, l1, l1 + l, 2 * l1 + l};
  s.spans = {{0, l1, "L1"}, {l1, l1 + l, "L"}, {l1 + l, 2 * l1 + l, "L1"}};
  s.leftHeights = {{top1, "A"}};
  // The three right heights make the right margin (3 + 1) × 22 = 88 pixels.
  s.rightHeights = {{b2, "B"}, {c2, "C"}, {ridge, "D"}};
  return s;
}

Shape Gable() {
  // The gable is 18 wide and 10 high, with a single height on each side.
  const double l = 18, a = 8, b = 10;
  Shape s;
  s.width = l;
  s.height = b;
  const QPointF top1(0, a), ridge(l / 2, b), top2(l, a);
  s.bars = {{{0, 0}, top1}, {top1, ridge}, {ridge, top2}, {{l, 0}, top2}};
  s.bases = {0, l};
  s.spans = {{0, l, "L"}};
  s.leftHeights = {{top1, "A"}};
  s.rightHeights = {{ridge, "B"}};
  return s;
}

class Picture {
 public:
  Picture(QPainter& p, const Shape& s, QRectF area) : p_(p) {
    // One scale serves both axes, so the shape keeps its proportions. Example, the 380 × 230
    // dialog picture of the side spans: the area is 248 × 176 pixels. The scale is min(248/24,
    // 176/10) ≈ 10.33, so the width fills the area and the origin sits at x = 44.
    scale_ = std::min(area.width() / s.width, area.height() / s.height);
    origin_ = QPointF(area.left() + (area.width() - s.width * scale_) / 2, area.bottom());
  }
  QPointF At(QPointF model) const {
    // Screen y grows downwards, so model heights are subtracted from the ground line.
    return {origin_.x() + model.x() * scale_, origin_.y() - model.y() * scale_};
  }
  double Scale() const { return scale_; }

  void Frame(const Shape& s, double baseSize) {
    p_.setPen(QPen(kFrameColour, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [a, b] : s.bars) p_.drawLine(At(a), At(b));
    p_.setPen(QPen(kGroundColour, 1.2));
    for (double x : s.bases) {
      const QPointF base = At({x, 0});
      p_.drawLine(base + QPointF(-baseSize, 0), base + QPointF(baseSize, 0));
      // The hatching under a base of half-width 8 runs h = −8, −4, 0, 4. This gives four strokes,
      // each slanting down to the left from the ground line.
      for (double h = -baseSize; h < baseSize; h += baseSize / 2)
        p_.drawLine(base + QPointF(h + baseSize / 2, 0), base + QPointF(h, baseSize / 2));
    }
  }

  // A dimension line from a to b (screen points) with its letter beside the middle.
  void Dimension(QPointF a, QPointF b, const char* letter, QPointF letterOffset) {
    p_.setPen(QPen(kDimensionColour, 1.0));
    p_.drawLine(a, b);
    // Each end of a dimension line gets a short 45° slash.
    const QPointF tick(3, -3);
    p_.drawLine(a - tick, a + tick);
    p_.drawLine(b - tick, b + tick);
    const QPointF mid = (a + b) / 2 + letterOffset;
    const QString text = QString::fromLatin1(letter);
    // The letter is centred in a 28 × 18 box around the offset midpoint.
    const QRectF box(mid.x() - 14, mid.y() - 9, 28, 18);
    p_.drawText(box, Qt::AlignCenter, text);
  }

  void Witness(QPointF from, QPointF to) {
    p_.setPen(QPen(kWitnessColour, 0.8, Qt::DashLine));
    p_.drawLine(from, to);
  }

 private:
  QPainter& p_;
  double scale_ = 1;
  QPointF origin_;
};

}  // namespace

QPixmap FrameTemplatePicture(FrameTemplate kind, int width, int height, bool dimensions) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font("DejaVu Sans");
  font.setPixelSize(13);
  font.setBold(true);
  p.setFont(font);

  // Every kind other than SideSpans is drawn as the gable.
  const Shape s = kind == FrameTemplate::SideSpans ? SideSpans() : Gable();
  const double step = 22;  // between neighbouring dimension lines
  const double left = dimensions ? 2 * step : 8;
  // There is one step of margin per right-hand height plus one; the gable therefore gets 44
  // pixels.
  const double right = dimensions ? (static_cast<double>(s.rightHeights.size()) + 1) * step : 8;
  const double bottom = dimensions ? 2 * step : 10;
  const QRectF area(left, 10, width - left - right, height - 10 - bottom);
  Picture picture(p, s, area);
  picture.Frame(s, dimensions ? 8 : 5);
  if (!dimensions) return pixmap;

  // Spans below the ground, heights left of the frame and right of it.
  const double ground = picture.At({0, 0}).y();
  // The span dimensions run 1.2 steps (26.4 pixels) below the ground. Their witness lines start 6
  // pixels below a base and end 4 pixels past the dimension line.
  const double spanLine = ground + step * 1.2;
  for (const auto& [from, to, letter] : s.spans) {
    const QPointF a(picture.At({from, 0}).x(), spanLine), b(picture.At({to, 0}).x(), spanLine);
    picture.Witness(picture.At({from, 0}) + QPointF(0, 6), a + QPointF(0, 4));
    picture.Witness(picture.At({to, 0}) + QPointF(0, 6), b + QPointF(0, 4));
    picture.Dimension(a, b, letter, QPointF(0, -10));
  }
  const double frameLeft = picture.At({0, 0}).x();
  for (const auto& [point, letter] : s.leftHeights) {
    // Every left height sits at the same x, one step left of the outer column.
    const double x = frameLeft - step;
    const QPointF top = picture.At(point);
    picture.Witness(top - QPointF(4, 0), QPointF(x - 4, top.y()));
    picture.Dimension(QPointF(x, ground), QPointF(x, top.y()), letter, QPointF(-12, 0));
  }
  const double frameRight = picture.At({s.width, 0}).x();
  // Right heights move one step further out each: B at 22, C at 44 and D at 66 pixels from the
  // frame, inside the 88-pixel margin.
  double x = frameRight + step;
  for (const auto& [point, letter] : s.rightHeights) {
    const QPointF at = picture.At(point);
    picture.Witness(at + QPointF(4, 0), QPointF(x + 4, at.y()));
    picture.Dimension(QPointF(x, ground), QPointF(x, at.y()), letter, QPointF(10, 0));
    x += step;
  }
  return pixmap;
}

}  // namespace vek
