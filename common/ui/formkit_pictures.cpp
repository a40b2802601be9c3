#include "common/ui/formkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <initializer_list>


namespace vek {

namespace {

// Every picture is drawn in a square of 100 units, y growing downwards.
const QColor kMemberFill(214, 226, 240);
const QColor kMemberLine(0, 0, 128);
const QColor kPlateFill(120, 120, 120);
const QColor kBoltLine(160, 0, 0);
const QColor kConcreteFill(225, 225, 215);
const QColor kDimensionLine(0, 100, 0);

// A welded I member from a to b seen in elevation: its web as a light band of the section depth
// and its two flanges as heavy lines along the band's edges.
void Member(QPainter& p, QPointF a, QPointF b, double depth) {
  const QLineF axis(a, b);
  QLineF normal = axis.normalVector().unitVector();
  const QPointF n = (normal.p2() - normal.p1()) * (depth / 2);
  const QPolygonF band({a + n, b + n, b - n, a - n});
  p.setPen(Qt::NoPen);
  p.setBrush(kMemberFill);
  p.drawPolygon(band);
  p.setPen(QPen(kMemberLine, 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(a + n, b + n);
  p.drawLine(a - n, b - n);
}

// A plate: the rectangle of two opposite corners, shaded.
void Plate(QPainter& p, double x1, double y1, double x2, double y2) {
  p.setPen(QPen(Qt::black, 0.6));
  p.setBrush(kPlateFill);
  p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PlatePolygon(QPainter& p, std::initializer_list<QPointF> corners) {
  p.setPen(QPen(Qt::black, 0.6));
  p.setBrush(QColor(170, 170, 170));
  p.drawPolygon(QPolygonF(QList<QPointF>(corners)));
}

// Bolts seen along their axes (a circle with a cross) or from the side (a shank with its head).
void Bolts(QPainter& p, std::initializer_list<QPointF> centres) {
  p.setPen(QPen(kBoltLine, 0.8));
  p.setBrush(Qt::white);
  for (const QPointF& c : centres) {
    p.drawEllipse(c, 1.8, 1.8);
    p.drawLine(c + QPointF(-1.8, 0), c + QPointF(1.8, 0));
    p.drawLine(c + QPointF(0, -1.8), c + QPointF(0, 1.8));
  }
}

void BoltShank(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(kBoltLine, 1.4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from, to);
  p.setPen(QPen(kBoltLine, 3.0, Qt::SolidLine, Qt::FlatCap));
  const QPointF head = from + (from - to) * (1.5 / QLineF(from, to).length());
  p.drawLine(from, head);
}

// The footing: a hatched block from y down to the picture's foot.
void Footing(QPainter& p, double x1, double x2, double y) {
  p.setPen(QPen(Qt::black, 0.8));
  p.setBrush(kConcreteFill);
  p.drawRect(QRectF(QPointF(x1, y), QPointF(x2, 92)));
  p.setPen(QPen(QColor(110, 110, 100), 0.5));
  p.save();
  p.setClipRect(QRectF(QPointF(x1, y), QPointF(x2, 92)));
  for (double x = x1 - 40; x < x2; x += 5) p.drawLine(QPointF(x, 92), QPointF(x + 40, 52));
  p.restore();
}

// An anchor bolt from the base plate down into the footing, ending in a hook.
void AnchorBolt(QPainter& p, double x, double top, double bottom) {
  p.setPen(QPen(kBoltLine, 1.4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x, top), QPointF(x, bottom));
  p.drawLine(QPointF(x, bottom), QPointF(x + 3, bottom + 2));
  p.setPen(QPen(kBoltLine, 2.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x - 2.2, top), QPointF(x + 2.2, top));
}

// The column standing on its base plate (from x1 to x2) on the footing.
void ColumnOnFooting(QPainter& p, double x1, double x2) {
  Footing(p, 10, 90, 66);
  Member(p, {50, 62}, {50, 5}, 16);
  Plate(p, x1, 62, x2, 66);
}

// An angle seen along its length: a leg along the x axis and one along the y axis from its heel
// (dx and dy give the legs' directions and lengths).
void Angle(QPainter& p, double x, double y, double dx, double dy) {
  const double t = 2.0;
  const double sx = dx > 0 ? t : -t;
  const double sy = dy > 0 ? t : -t;
  PlatePolygon(p, {{x, y}, {x + dx, y}, {x + dx, y + sy}, {x + sx, y + sy}, {x + sx, y + dy},
                   {x, y + dy}});
}

// A beam seated on an angle at the column face x (the beam to the right when right is set), the
// angle's vertical leg bolted when bolts is set.
void SeatedBeam(QPainter& p, double x, bool right, bool bolts) {
  const double dir = right ? 1 : -1;
  Member(p, {x + dir * 3, 40}, {right ? 95.0 : 5.0, 40}, 12);
  Angle(p, x, 46, dir * 14, 14);
  Angle(p, x, 34, dir * 10, -10);
  if (bolts) Bolts(p, {{x + dir * 1, 52}, {x + dir * 1, 57}, {x + dir * 8, 48}});
}

// A dimension of the picture: the line from a to b with a tick at each end, and its name centred
// at `at`.
void Dimension(QPainter& p, QPointF a, QPointF b, const char* name, QPointF at) {
  p.setPen(QPen(kDimensionLine, 0.5));
  p.drawLine(a, b);
  for (const QPointF& end : {a, b}) p.drawLine(end + QPointF(-1.2, 1.2), end + QPointF(1.2, -1.2));
  QFont font = p.font();
  font.setPixelSize(6);
  font.setBold(false);
  p.setFont(font);
  p.drawText(QRectF(at.x() - 6, at.y() - 4, 12, 8), Qt::AlignCenter, QString::fromLatin1(name));
}

// The thin line that carries an edge of the joint out to its dimension.
void Extension(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(kDimensionLine, 0.3, Qt::DashLine));
  p.drawLine(from, to);
}

// A crane bracket welded to the column face x, reaching `length` from it: a tapered box and the
// runway beam on its end. Its sizes are named as the detail window's edits name them: h2 the
// depth at the tip, h1 what the root is deeper, b2 the reach from the column face to the tip and
// b3 from the runway beam's axis to the tip.
void Bracket(QPainter& p, double x, bool right, double length) {
  const double dir = right ? 1 : -1;
  const double tip = x + dir * length;
  const double axis = tip - dir * 8;
  PlatePolygon(p, {{x, 48}, {tip, 48}, {tip, 54}, {x, 70}});
  Plate(p, tip - dir * 16, 44, tip, 48);
  Member(p, {axis, 44}, {axis, 24}, 14);
  const double side = tip + dir * 3;  // the line of the two depths
  const double name = tip + dir * 7.5;
  for (const double y : {48.0, 54.0}) Extension(p, {tip, y}, {side + dir, y});
  Extension(p, {x, 70}, {side + dir, 70});
  Dimension(p, {side, 48}, {side, 54}, "h2", {name, 51});
  Dimension(p, {side, 54}, {side, 70}, "h1", {name, 62});
  Extension(p, {x, 70}, {x, 78});
  Extension(p, {tip, 54}, {tip, 86});
  Extension(p, {axis, 44}, {axis, 86});
  Dimension(p, {x, 76}, {tip, 76}, "b2", {(x + axis) / 2, 80.5});
  Dimension(p, {axis, 84}, {tip, 84}, "b3", {(axis + tip) / 2, 89});
}

void Draw(QPainter& p, int code) {
  switch (code) {
    case 1:  // two members of a rafter welded to one plate between them (a ridge or a splice)
      Member(p, {5, 56}, {48.5, 44}, 13);
      Member(p, {51.5, 44}, {95, 56}, 13);
      Plate(p, 48.5, 32, 51.5, 56);
      p.setPen(QPen(kBoltLine, 1.4));  // the fillet welds each side of the plate
      for (const double x : {46.8, 53.2}) p.drawLine(QPointF(x, 36), QPointF(x, 52));
      break;
    case 2:  // ridge: two rafters joined by their end plates
      Member(p, {5, 50}, {48, 32}, 11);
      Member(p, {52, 32}, {95, 50}, 11);
      Plate(p, 47.5, 22, 52.5, 48);
      Bolts(p, {{50, 26}, {50, 32}, {50, 39}, {50, 44}});
      break;
    case 3:  // knee: the rafter's end plate and its haunch bolted to the column's end plate
      Member(p, {28, 95}, {28, 12}, 14);
      Member(p, {38, 30}, {95, 18}, 12);
      Plate(p, 35, 18, 38, 48);
      Plate(p, 38, 18, 41, 48);
      Bolts(p, {{38, 21}, {38, 27}, {38, 38}, {38, 44}});
      PlatePolygon(p, {{41, 36}, {60, 32}, {41, 48}});
      break;
    case 6:  // beam to the column flange: extended end plate, column stiffeners
      Member(p, {24, 95}, {24, 5}, 14);
      Member(p, {34, 45}, {95, 45}, 14);
      Plate(p, 31, 30, 34, 60);
      Bolts(p, {{32.5, 33}, {32.5, 41}, {32.5, 49}, {32.5, 57}});
      p.setPen(QPen(kMemberLine, 1.2));
      p.drawLine(QPointF(17, 38), QPointF(31, 38));
      p.drawLine(QPointF(17, 52), QPointF(31, 52));
      break;
    case 7:  // beam to the column web: a fin plate with one row of bolts
      Member(p, {24, 95}, {24, 5}, 14);
      Member(p, {40, 45}, {95, 45}, 14);
      Plate(p, 31, 37, 55, 53);
      Bolts(p, {{44, 41.5}, {44, 48.5}, {50, 41.5}, {50, 48.5}});
      break;
    case 10:  // splice of a column: end plates across the column
      Member(p, {50, 95}, {50, 53}, 16);
      Member(p, {50, 47}, {50, 5}, 16);
      Plate(p, 36, 46.5, 64, 53.5);
      Bolts(p, {{39, 50}, {45, 50}, {55, 50}, {61, 50}});
      break;
    case 13:  // a brace to its gusset under a beam
      Member(p, {5, 22}, {95, 22}, 14);
      PlatePolygon(p, {{32, 29}, {72, 29}, {72, 36}, {50, 64}, {38, 54}});
      Member(p, {58, 44}, {12, 90}, 6);
      Bolts(p, {{46, 56}, {51, 51}, {56, 46}});
      break;
    case 16:  // crane bracket on the column with the runway beam on it
      Member(p, {24, 95}, {24, 5}, 14);
      PlatePolygon(p, {{31, 50}, {70, 50}, {70, 55}, {31, 72}});
      Plate(p, 50, 44, 70, 50);
      Member(p, {60, 44}, {60, 22}, 16);
      Bolts(p, {{54, 47}, {66, 47}});
      break;
    case 17:  // rafter on the column cap plate
      Member(p, {50, 95}, {50, 40}, 16);
      Plate(p, 32, 36, 68, 40);
      Member(p, {5, 29}, {95, 29}, 14);
      BoltShank(p, {37, 20}, {37, 42});
      BoltShank(p, {63, 20}, {63, 42});
      break;
    case 22:  // column base, pinned: two anchor bolts near the axis
      ColumnOnFooting(p, 34, 66);
      AnchorBolt(p, 45, 60, 86);
      AnchorBolt(p, 55, 60, 86);
      break;
    case 23:  // column base, fixed: anchor bolts outside the flanges
      ColumnOnFooting(p, 26, 74);
      AnchorBolt(p, 32, 60, 88);
      AnchorBolt(p, 68, 60, 88);
      break;
    case 24:  // column base, fixed with stiffeners
      ColumnOnFooting(p, 20, 80);
      PlatePolygon(p, {{42, 40}, {42, 62}, {24, 62}});
      PlatePolygon(p, {{58, 40}, {58, 62}, {76, 62}});
      AnchorBolt(p, 28, 60, 88);
      AnchorBolt(p, 72, 60, 88);
      break;
    case 25:  // column base, fixed with traverses and anchor-bolt chairs
      ColumnOnFooting(p, 18, 82);
      Plate(p, 40, 36, 42, 62);
      Plate(p, 58, 36, 60, 62);
      Plate(p, 22, 46, 40, 49);
      Plate(p, 60, 46, 78, 49);
      AnchorBolt(p, 30, 44, 88);
      AnchorBolt(p, 70, 44, 88);
      break;
    case 4:  // beam seated on a welded angle at the column flange
    case 5:  // the same with the angle bolted
      Member(p, {24, 95}, {24, 5}, 14);
      SeatedBeam(p, 31, true, code == 5);
      break;
    case 8:  // beam to a column web: welded angle cleats
    case 9:  // the same with bolted cleats
      Member(p, {24, 95}, {24, 5}, 10);
      SeatedBeam(p, 29, true, code == 9);
      Plate(p, 29, 36, 31, 52);
      break;
    case 11:  // beams on both sides of a column, welded angles
    case 12:  // the same, bolted
    case 18:
    case 19:
      Member(p, {50, 95}, {50, 5}, 14);
      SeatedBeam(p, 57, true, code == 12 || code == 19);
      SeatedBeam(p, 43, false, code == 12 || code == 19);
      break;
    case 14:  // secondary beam to a main beam: bolted angle cleat
    case 15:  // the same, welded
      Member(p, {30, 95}, {30, 5}, 18);
      Member(p, {41, 45}, {95, 45}, 10);
      Angle(p, 39, 36, 14, 18);
      if (code == 14) Bolts(p, {{41, 42}, {41, 49}, {48, 38}});
      break;
    case 20:  // crane bracket welded to the column
      Member(p, {20, 95}, {20, 5}, 14);
      Bracket(p, 27, true, 36);
      break;
    case 21:  // crane brackets on both sides of the column
      Member(p, {50, 95}, {50, 5}, 14);
      Bracket(p, 57, true, 30);
      Bracket(p, 43, false, 30);
      break;
    default:
      break;
  }
}

}  // namespace

QPixmap ConnectionTypePicture(int code, int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::white);
  QPainter p(&picture);
  PaintConnectionType(p, code, size);
  return picture;
}

void PaintConnectionType(QPainter& p, int code, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 100.0, size / 100.0);
  Draw(p, code);
  p.setPen(QPen(Qt::black, 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 99, 99));
  QFont font = p.font();
  font.setPixelSize(8);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(3, 2, 30, 10), Qt::AlignLeft | Qt::AlignTop, QString::number(code));
}

QLabel* NewConnectionPicture(QWidget* form, const QString& name, int code) {
  constexpr int kSize = 180;
  auto* image = new QLabel(form);
  image->setObjectName(name);
  image->setFixedSize(kSize, kSize);
  image->setPixmap(ConnectionTypePicture(code, kSize));
  return image;
}

void LayOutConnectionTypeForm(QWidget* form, QLayout* choices, QLayout* pictures, QPushButton* ok,
                              QPushButton* cancel) {
  auto* body = new QHBoxLayout;
  body->addLayout(choices);
  body->addSpacing(8);
  body->addLayout(pictures);
  auto* layout = new QVBoxLayout(form);
  layout->addLayout(body);
  layout->addSpacing(6);
  layout->addLayout(FormParts::ButtonRow({ok, cancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vek
