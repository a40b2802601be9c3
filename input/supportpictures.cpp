#include "input/supportpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace vek {

namespace {

// The pieces are drawn in a frame of 40 units with the node at the origin and the support below
// it (y grows downwards); a support that holds X is the same drawing turned by 90 degrees.
enum class Kind { Fixed, Pinned, Roller, SlidingClamp, Free };

const QColor kBarColour(0, 0, 128);
const QColor kSupportColour(0, 0, 0);
const QColor kFillColour(200, 200, 200);

void Bar(QPainter& p, double to) {
  p.setPen(QPen(kBarColour, 3.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(0, -16), QPointF(0, to));
}

// The ground line at y with its hatching below.
void Ground(QPainter& p, double y, double halfWidth) {
  p.setPen(QPen(kSupportColour, 1.0));
  for (double x = -halfWidth + 3; x <= halfWidth + 0.1; x += 4)
    p.drawLine(QPointF(x, y), QPointF(x - 4.5, y + 5.5));
  p.setPen(QPen(kSupportColour, 2.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(-halfWidth, y), QPointF(halfWidth, y));
}

void Hinge(QPainter& p) {
  p.setPen(QPen(kSupportColour, 1.4));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
}

void Triangle(QPainter& p, double base) {
  QPainterPath path;
  path.moveTo(0, 2.6);
  path.lineTo(-7.5, base);
  path.lineTo(7.5, base);
  path.closeSubpath();
  p.setPen(QPen(kSupportColour, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(kFillColour);
  p.drawPath(path);
}

void Rollers(QPainter& p, double y, double dx) {
  p.setPen(QPen(kSupportColour, 1.2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(-dx, y), 2.2, 2.2);
  p.drawEllipse(QPointF(dx, y), 2.2, 2.2);
}

void Draw(QPainter& p, Kind kind) {
  switch (kind) {
    case Kind::Fixed:
      Bar(p, 4);
      Ground(p, 4, 12);
      break;
    case Kind::Pinned:
      Bar(p, -2.6);
      Triangle(p, 11);
      Hinge(p);
      Ground(p, 11, 11);
      break;
    case Kind::Roller:
      Bar(p, -2.6);
      Triangle(p, 9.5);
      Hinge(p);
      Rollers(p, 11.9, 4.2);
      Ground(p, 14.1, 11);
      break;
    case Kind::SlidingClamp:
      // The bar is clamped to a plate that slides on rollers.
      Bar(p, 3);
      p.setPen(QPen(kSupportColour, 2.4, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(-9.5, 3), QPointF(9.5, 3));
      Rollers(p, 6.4, 5.5);
      Ground(p, 8.6, 12);
      break;
    case Kind::Free:
      Bar(p, -3);
      p.setPen(QPen(kBarColour, 1.6));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(0, 0), 3, 3);
      break;
  }
}

struct Picture {
  std::string_view code;
  Kind kind;
  bool holdsX;       // the support stands against a wall on the left
  const char* axis;  // a letter beside the pictures of the Y direction
};

constexpr Picture kPictures[] = {
    {"111111", Kind::Fixed, false, nullptr},
    {"111000", Kind::Pinned, false, nullptr},
    {"100000", Kind::Roller, true, nullptr},
    {"010000", Kind::Roller, false, "Y"},
    {"001000", Kind::Roller, false, nullptr},
    {"100111", Kind::SlidingClamp, true, nullptr},
    {"010111", Kind::SlidingClamp, false, "Y"},
    {"001111", Kind::SlidingClamp, false, nullptr},
    {"000000", Kind::Free, false, nullptr},
};

}  // namespace

QPixmap SupportPresetPicture(std::string_view code, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 40.0, size / 40.0);
  const Picture* picture = nullptr;
  for (const Picture& c : kPictures)
    if (c.code == code) picture = &c;
  p.save();
  p.translate(20, 20);
  // The drawing runs from 16 above the node to about 19 below it: centred on the frame.
  if (picture && picture->holdsX) p.rotate(90);
  p.translate(0, -1.5);
  Draw(p, picture ? picture->kind : Kind::Free);
  p.restore();
  if (picture && picture->axis) {
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kSupportColour);
    p.drawText(QRectF(26, 0, 14, 14), Qt::AlignCenter, picture->axis);
  }
  return pixmap;
}

}  // namespace vek
