/*
 * Paints a start picture in memory and shows it in a borderless, always-on-top splash widget
 * centred on the primary screen. StartPicture fills a sky gradient and draws a portal frame of
 * four polygons: two tapered columns and two rafters that meet at the ridge. It then adds a ground
 * line, a title and two lines of subtitle. TfrmRun puts the pixmap in a label without margins and
 * fixes its own size to the picture's 400 x 266.
 */
#include "app/frmrun.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace vek {

QPixmap StartPicture() {
  // TfrmRun's setFixedSize repeats this size, so changing one without the other crops or pads the
  // picture.
  constexpr int w = 400, h = 266;
  QPixmap pm(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(56, 112, 168));
  sky.setColorAt(1, QColor(18, 40, 72));
  // The gradient covers every pixel of the pixmap, so its uninitialised contents never show.
  p.fillRect(pm.rect(), sky);

  // A pre-engineered portal frame of tapered members, in elevation.
  const QColor steel(235, 240, 248);
  p.setPen(Qt::NoPen);
  p.setBrush(steel);
  // Pixel coordinates with y growing downward: the ground is at 200, the eaves 80 pixels above it
  // and the ridge 42 higher still. mid is the centre of the 400-pixel width, so the two rafters
  // meet in the middle.
  const double base = 200, left = 70, right = 330, eaves = 120, ridge = 78, mid = 200;
  QPolygonF col1, col2, raf1, raf2;
  // Each column is 8 pixels wide at the base (left-4 to left+4) and 16 wide below the eaves
  // (left-4 to left+12); the right column mirrors it.
  col1 << QPointF(left - 4, base) << QPointF(left + 4, base) << QPointF(left + 12, eaves + 10)
       << QPointF(left - 4, eaves);
  col2 << QPointF(right + 4, base) << QPointF(right - 4, base) << QPointF(right - 12, eaves + 10)
       << QPointF(right + 4, eaves);
  // The rafter's lower end shares the column's inner top corner, so column and rafter join without
  // a gap; it is 7 pixels deep at the ridge.
  raf1 << QPointF(left - 4, eaves) << QPointF(mid, ridge) << QPointF(mid, ridge + 7)
       << QPointF(left + 12, eaves + 10);
  raf2 << QPointF(right + 4, eaves) << QPointF(mid, ridge) << QPointF(mid, ridge + 7)
       << QPointF(right - 12, eaves + 10);
  for (const auto* poly : {&col1, &col2, &raf1, &raf2}) p.drawPolygon(*poly);
  // Alpha 110 of 255 makes the ground line show faintly through to the sky.
  p.setPen(QPen(QColor(235, 240, 248, 110), 1));
  p.drawLine(QPointF(30, base), QPointF(370, base));

  QFont title = p.font();
  title.setPixelSize(40);
  title.setBold(true);
  p.setFont(title);
  // Text is drawn with the pen, which was still the translucent ground-line pen.
  p.setPen(Qt::white);
  p.drawText(QRect(0, 12, w, 50), Qt::AlignCenter, QStringLiteral("VEK 2005"));
  QFont sub = p.font();
  sub.setPixelSize(13);
  sub.setBold(false);
  p.setFont(sub);
  p.drawText(QRect(10, 212, w - 20, 20), Qt::AlignCenter,
             QString::fromUtf8("Chương trình thiết kế khung thép tiền chế tiết diện chữ I"));
  p.setPen(QColor(200, 215, 235));
  p.drawText(QRect(10, 234, w - 20, 20), Qt::AlignCenter,
             QStringLiteral("Pre-engineered steel portal frames"));
  return pm;
}

TfrmRun::TfrmRun(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmRun");
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(StartPicture());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  setFixedSize(400, 266);
  // Without a primary screen the window keeps its default place.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // This centres the widget on the screen's available area and needs rect() to already have the
    // fixed size.
    move(area.center() - rect().center());
  }
}

}  // namespace vek
