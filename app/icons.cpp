/*
 * Draws each button picture at run time on a transparent 24-pixel square. ToolIcon opens an
 * antialiased painter and hands it to Draw, which picks the picture by its exact kind string and
 * builds it from small helpers: a portal frame, a window, an arrow, letters, a padlock and a
 * magnifier. Most helpers set the pen they draw with, but Arrow draws with the caller's pen, so a
 * branch sets its pen before its arrows. A kind that no branch matches gets a plain square.
 */
#include "app/icons.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vek {
namespace {

// Side of the pixmap in pixels; every coordinate below lies on this 24 x 24 grid, with its origin
// at the top left.
constexpr int kSize = 24;

const QColor kInk(30, 50, 90);
const QColor kSteel(56, 112, 168);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 140, 60);
const QColor kPaper(250, 250, 245);

// Sets only the pen, so whatever brush was set before stays in force for the caller's later
// shapes.
void Frame(QPainter& p) {
  // A portal frame: two columns and a pitched rafter.
  p.setPen(QPen(kSteel, 2));
  p.drawLine(5, 20, 5, 10);
  p.drawLine(19, 20, 19, 10);
  p.drawLine(5, 10, 12, 5);
  p.drawLine(12, 5, 19, 10);
}

// A paper rectangle with a 3-pixel steel band just inside its top border; for QRect(3, 4, 18, 16)
// the band is (4, 5, 17, 3).
void Window(QPainter& p, QRect r) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, 3), kSteel);
}

// The head strokes run from b back 3 pixels along the unit vector u and 2.5 pixels either side
// along its normal n; for a = (12, 12), b = (12, 2): u = (0, -1), n = (1, 0), giving strokes to
// (14.5, 5) and (9.5, 5).
void Arrow(QPainter& p, QPointF a, QPointF b) {
  p.drawLine(a, b);
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  // Below one pixel only the shaft is drawn, which also keeps the division by len away from zero.
  if (len < 1) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  p.drawLine(b, b - 3 * u + 2.5 * n);
  p.drawLine(b, b - 3 * u - 2.5 * n);
}

// Centred in the lower half (y 12 to 24); texts longer than two characters drop to 8-pixel type to
// fit. Leaves the painter's font and pen changed.
void Letters(QPainter& p, const QString& text, const QColor& c) {
  QFont f = p.font();
  f.setPixelSize(text.size() > 2 ? 8 : 10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(QRect(0, 12, kSize, 12), Qt::AlignCenter, text);
}

// drawArc angles are in sixteenths of a degree, so 180 * 16 is a half ring; the open shackle sits
// 4 pixels right and 2 up.
void Padlock(QPainter& p, bool locked) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(Qt::NoBrush);
  if (locked)
    p.drawArc(QRect(7, 3, 10, 12), 0, 180 * 16);
  else
    p.drawArc(QRect(11, 1, 10, 12), 0, 180 * 16);
  // The left leg follows the shackle's left end: x 7 locked, x 11 open.
  p.drawLine(locked ? 7 : 11, 9, locked ? 7 : 11, 11);
  p.drawLine(17, 9, 17, 11);
  p.setBrush(locked ? kRed : kGreen);
  p.setPen(QPen(kInk, 1));
  p.drawRect(5, 11, 14, 10);
}

void Magnifier(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(kPaper);
  p.drawEllipse(QRect(3, 3, 12, 12));
  p.drawLine(14, 14, 21, 21);
}

void Draw(QPainter& p, const QString& k) {
  if (k == "edit") {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(4, 3, 13, 18);
    for (int y = 7; y <= 17; y += 3) p.drawLine(6, y, 14, y);
    p.setPen(QPen(kRed, 3));
    p.drawLine(11, 20, 21, 8);
  } else if (k == "print") {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(7, 3, 10, 7);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(3, 10, 18, 8);
    p.setBrush(kPaper);
    p.drawRect(7, 15, 10, 6);
  } else if (k == "one") {
    Window(p, QRect(3, 4, 18, 16));
  } else if (k == "two") {
    Window(p, QRect(2, 4, 9, 16));
    Window(p, QRect(13, 4, 9, 16));
  } else if (k == "zoomall") {
    Frame(p);
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(2, 2, 20, 20);
  } else if (k == "zoompre") {
    Magnifier(p);
    p.setPen(QPen(kInk, 1));
    p.drawLine(6, 9, 12, 9);
    p.drawLine(9, 6, 9, 12);
  } else if (k == "zoompan") {
    p.setPen(QPen(kInk, 2));
    Arrow(p, {12, 12}, {12, 2});
    Arrow(p, {12, 12}, {12, 22});
    Arrow(p, {12, 12}, {2, 12});
    Arrow(p, {12, 12}, {22, 12});
  } else if (k == "zoomwin") {
    Magnifier(p);
    p.setPen(QPen(kRed, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(6, 6, 6, 6);
  } else if (k == "zoomrotate") {
    p.setPen(QPen(kInk, 2));
    p.drawArc(QRect(4, 4, 16, 16), 30 * 16, 300 * 16);
    Arrow(p, {17, 6}, {20, 9});
  } else if (k == "zoom3d" || k == "zoomxy" || k == "zoomxz" || k == "zoomyz") {
    Frame(p);
    Letters(p, k.mid(4).toUpper(), kInk);
  } else if (k == "zoomup" || k == "zoomdown") {
    p.setPen(QPen(kInk, 2));
    // zoomup points from y 20 to 4; zoomdown the reverse.
    Arrow(p, {12, k == "zoomup" ? 20.0 : 4.0}, {12, k == "zoomup" ? 4.0 : 20.0});
  } else if (k == "unlock" || k == "lock") {
    Padlock(p, k == "lock");
  } else if (k == "run") {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGreen);
    QPolygonF tri;
    tri << QPointF(6, 3) << QPointF(20, 12) << QPointF(6, 21);
    p.drawPolygon(tri);
  } else if (k == "display") {
    p.setPen(QPen(kInk, 2));
    p.setBrush(kPaper);
    p.drawEllipse(QRect(2, 7, 20, 10));
    p.setBrush(kSteel);
    p.drawEllipse(QRect(9, 9, 6, 6));
  } else if (k == "options") {
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(QRect(5, 5, 14, 14));
    // Eight ticks 45 degrees apart about the centre, each from radius 7 to 10; save and restore
    // undo each translate and rotate.
    for (int i = 0; i < 8; ++i) {
      p.save();
      p.translate(12, 12);
      p.rotate(45.0 * i);
      p.drawLine(0, 7, 0, 10);
      p.restore();
    }
    p.setBrush(kPaper);
    p.drawEllipse(QRect(9, 9, 6, 6));
  } else if (k == "frame") {
    Frame(p);
  } else if (k == "loads") {
    Frame(p);
    p.setPen(QPen(kRed, 1));
    // x takes 7, 12 and 17: three arrows from the top edge down towards the rafter.
    for (int x = 7; x <= 17; x += 5) Arrow(p, {double(x), 0}, {double(x), 6});
  } else if (k == "displacement" || k == "animate") {
    Frame(p);
    p.setPen(QPen(kRed, 1, k == "animate" ? Qt::DashLine : Qt::SolidLine));
    p.drawLine(5, 20, 8, 10);
    p.drawLine(8, 10, 15, 6);
    p.drawLine(15, 6, 22, 10);
    p.drawLine(22, 10, 19, 20);
  } else if (k == "reaction") {
    Frame(p);
    p.setPen(QPen(kRed, 2));
    Arrow(p, {5, 23}, {5, 17});
    Arrow(p, {19, 23}, {19, 17});
  } else if (k == "force") {
    Frame(p);
    p.setPen(QPen(kRed, 1));
    p.setBrush(QColor(240, 150, 150));
    QPolygonF m;
    m << QPointF(5, 10) << QPointF(8, 16) << QPointF(12, 5) << QPointF(16, 16) << QPointF(19, 10);
    p.drawPolyline(m);
  } else if (k == "beam" || k == "detail") {
    // An I section.
    p.setPen(QPen(kInk, 1));
    p.setBrush(kSteel);
    p.drawRect(4, 3, 16, 3);
    p.drawRect(10, 6, 4, 12);
    p.drawRect(4, 18, 16, 3);
    if (k == "detail") {
      p.setPen(QPen(kRed, 2));
      p.drawEllipse(QRect(13, 12, 9, 9));
    }
  } else if (k == "help") {
    // A question mark in a ring.
    p.setPen(QPen(kSteel, 2));
    p.setBrush(kPaper);
    p.drawEllipse(QRect(3, 3, 18, 18));
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRect(3, 3, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
  } else if (k.startsWith("T:")) {
    // A button of the editing tool window: a small frame with its letters.
    p.setPen(QPen(kSteel, 1));
    p.drawLine(4, 11, 4, 3);
    p.drawLine(20, 11, 20, 3);
    p.drawLine(4, 3, 20, 3);
    // mid(2) drops the "T:" prefix, leaving the letters to draw.
    Letters(p, k.mid(2), kInk);
  } else {
    // Any kind no branch names.
    p.setPen(QPen(kInk, 1));
    p.drawRect(3, 3, 18, 18);
  }
}

}  // namespace

// The painter lives in its own block, so painting ends before the pixmap is wrapped in the icon.
QIcon ToolIcon(const QString& kind) {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, kind);
  }
  return QIcon(pm);
}

}  // namespace vek
