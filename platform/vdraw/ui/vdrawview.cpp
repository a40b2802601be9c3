#include "platform/vdraw/ui/vdrawview.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "common/ui/symbols.h"
#include "common/units.h"
#include "platform/vdraw/dimension.h"

namespace vek::vdraw {
namespace {

// The share of the widget left free on every side when a window is fitted into it.
constexpr double kMargin = 0.05;
// Texts are laid out at this pixel size and scaled to their height.
constexpr int kFontPixels = 100;

struct Ink {
  QColor color;
  int lineStyle = 0;
};

}  // namespace

VdrawView::VdrawView(QWidget* parent) : QWidget(parent) {
  setObjectName("VDRAW");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  control_.SetViewListener([this] { update(); });
}

VdrawView::~VdrawView() { control_.SetViewListener(nullptr); }

QColor VdrawView::IndexedColor(int index) {
  // The first eight are the program's own DXF colours.
  if (index >= 1 && index <= 8) return DxfColorToRgb(index);
  if (index == 9) return QColor(192, 192, 192);
  if (index >= 10 && index <= 249) {
    // Hues in steps of 15 degrees; within a hue five shades, each full and pale.
    static constexpr double kValue[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const int hue = (index - 10) / 10 * 15;
    const int shade = (index - 10) % 10;
    const double v = kValue[shade / 2];
    const double s = shade % 2 == 0 ? 1.0 : 0.5;
    return QColor::fromHsvF(hue / 360.0, s, v);
  }
  if (index >= 250 && index <= 255) {
    static constexpr int kGrey[6] = {51, 80, 105, 130, 190, 255};
    const int g = kGrey[index - 250];
    return QColor(g, g, g);
  }
  return QColor(255, 255, 255);
}

QString VdrawView::DisplayText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("%%c"), QString(QChar(0x00D8)), Qt::CaseInsensitive);
  return s;
}

Extents VdrawView::Window() const {
  if (const auto& w = control_.ViewWindow()) return *w;
  if (const auto e = control_.Document().DrawingExtents()) return *e;
  return Extents{0, 0, 100, 100};
}

double VdrawView::PixelsPerUnit() const {
  const Extents w = Window();
  const double dx = w.xmax - w.xmin, dy = w.ymax - w.ymin;
  const double free = 1 - 2 * kMargin;
  double s = 0;
  if (dx > 1e-12) s = width() * free / dx;
  if (dy > 1e-12) s = s > 0 ? std::min(s, height() * free / dy) : height() * free / dy;
  return s > 0 ? s : 1.0;
}

QPointF VdrawView::ToPixel(double x, double y) const {
  const Extents w = Window();
  const double s = PixelsPerUnit();
  return QPointF(width() / 2.0 + (x - (w.xmin + w.xmax) / 2) * s,
                 height() / 2.0 - (y - (w.ymin + w.ymax) / 2) * s);
}

void VdrawView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setRenderHint(QPainter::Antialiasing, false);
  const VdrawDocument& doc = control_.Document();
  const double s = PixelsPerUnit();
  const double ltScale = doc.Current().lineTypeScale;

  // The colour and line style of something on a layer in a colour (0: the layer's).
  const auto inkOf = [&doc](const std::string& layer, int color) {
    const Layer* l = doc.FindLayer(layer);
    Ink ink;
    ink.lineStyle = l ? l->lineStyle : 0;
    const int c = color != 0 ? color : (l && l->color != 0 ? l->color : 7);
    ink.color = IndexedColor(c);
    return ink;
  };
  const auto penOf = [s, ltScale](const Ink& ink) {
    QPen pen(ink.color);
    pen.setWidth(1);
    pen.setCosmetic(true);
    std::vector<double> pattern;
    if (ink.lineStyle == 120) pattern = {3.0, 1.5};
    if (ink.lineStyle == 100) pattern = {12.0, 3.0, 2.0, 3.0};
    if (!pattern.empty()) {
      QList<qreal> dashes;
      for (const double d : pattern) dashes << std::max(1.0, d * ltScale * s);
      pen.setDashPattern(dashes);
    }
    return pen;
  };
  const auto px = [this](const VdPoint& q) { return ToPixel(q.x, q.y); };
  const auto drawText = [&](const QString& text, const VdPoint& at, double height, double rotation,
                            bool centred, const QColor& color) {
    if (text.isEmpty() || !(height > 0)) return;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kFontPixels);
    const QFontMetricsF fm(font);
    const double cap = fm.capHeight() > 0 ? fm.capHeight() : 0.72 * kFontPixels;
    const double k = height * s / cap;
    if (k * kFontPixels < 0.5) return;  // smaller than a pixel
    p.save();
    p.translate(px(at));
    p.rotate(-rotation * units::kDegreesPerRadian);
    p.scale(k, k);
    p.setFont(font);
    p.setPen(color);
    const double x = centred ? -fm.horizontalAdvance(text) / 2 : 0;
    p.drawText(QPointF(x, 0), text);
    p.restore();
  };

  for (const Figure& f : doc.Figures()) {
    const Ink ink = inkOf(f.layer, f.color);
    p.setPen(penOf(ink));
    p.setBrush(Qt::NoBrush);
    switch (f.kind) {
      case FigureKind::Line: p.drawLine(px(f.points[0]), px(f.points[1])); break;
      case FigureKind::Circle: {
        const double r = f.radius * s;
        if (f.Filled()) p.setBrush(inkOf(f.layer, f.fillColor1).color);
        p.drawEllipse(px(f.points[0]), r, r);
        break;
      }
      case FigureKind::Polyline: {
        QPolygonF poly;
        for (const VdPoint& q : f.points) poly << px(q);
        if (f.Filled()) {
          p.setBrush(inkOf(f.layer, f.fillColor1).color);
          p.drawPolygon(poly);
        } else {
          p.drawPolyline(poly);
        }
        break;
      }
      case FigureKind::Text:
        drawText(DisplayText(f.text), f.points[0], f.height, f.rotation,
                 f.horizontalAlignment == abi::vdraw::kVdAlignCentre, ink.color);
        break;
      case FigureKind::AlignedDim: {
        const DimensionShape d = ShapeOfDimension(f);
        p.drawLine(px(d.lineStart), px(d.lineEnd));
        for (const auto& [a, b] : d.extensionLines) p.drawLine(px(a), px(b));
        // The ticks: the lines of the style's tick block, turned along the dimension line.
        const DimStyle* style = doc.FindDimStyle(f.dimStyle);
        const auto& tick = style ? style->settings[1] : std::nullopt;
        const Block* block =
            tick && tick->kind == abi::vdraw::VdValue::kName ? doc.FindBlock(tick->name) : nullptr;
        const double c = std::cos(d.direction), sn = std::sin(d.direction);
        for (const VdPoint& end : {d.lineStart, d.lineEnd}) {
          const auto place = [&](const VdPoint& q, const VdPoint& base) {
            const double x = q.x - base.x, y = q.y - base.y;
            return VdPoint{end.x + x * c - y * sn, end.y + x * sn + y * c, 0};
          };
          if (block) {
            for (const Figure& bl : block->figures) {
              if (bl.kind != FigureKind::Line) continue;
              p.setPen(penOf(inkOf(bl.layer, bl.color)));
              p.drawLine(px(place(bl.points[0], block->base)),
                         px(place(bl.points[1], block->base)));
            }
            p.setPen(penOf(ink));
          } else {
            p.drawLine(px(place({-1, -1, 0}, {})), px(place({1, 1, 0}, {})));
          }
        }
        drawText(DisplayText(d.text), d.textPoint, kDimTextHeight, d.textRotation, true, ink.color);
        break;
      }
    }
  }
}

void VdrawView::wheelEvent(QWheelEvent* e) {
  const double steps = e->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double factor = std::pow(0.8, steps);  // forward zooms in
  const Extents w = Window();
  const double s = PixelsPerUnit();
  const QPointF at = e->position();
  // The drawing point under the pointer stays where it is.
  const double cx = (w.xmin + w.xmax) / 2, cy = (w.ymin + w.ymax) / 2;
  const double x = cx + (at.x() - width() / 2.0) / s;
  const double y = cy - (at.y() - height() / 2.0) / s;
  control_.SetViewWindow(Extents{x + (w.xmin - x) * factor, y + (w.ymin - y) * factor,
                                 x + (w.xmax - x) * factor, y + (w.ymax - y) * factor});
  e->accept();
}

void VdrawView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragging_ = true;
    dragFrom_ = e->position().toPoint();
  }
}

void VdrawView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint to = e->position().toPoint();
  const double s = PixelsPerUnit();
  const double dx = (to.x() - dragFrom_.x()) / s, dy = (to.y() - dragFrom_.y()) / s;
  dragFrom_ = to;
  const Extents w = Window();
  control_.SetViewWindow(Extents{w.xmin - dx, w.ymin + dy, w.xmax - dx, w.ymax + dy});
}

void VdrawView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace vek::vdraw
