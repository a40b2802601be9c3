#include "common/ui/symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>

#include "common/realformat.h"

namespace vek {

namespace {
constexpr double kPi = std::numbers::pi;

int RoundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// Text whose top centre is (x, y) on the painter.
void TextTopCentred(QPainter& p, double x, double y, const QString& text) {
  const QFontMetrics fm = p.fontMetrics();
  const int w = fm.horizontalAdvance(text);
  p.drawText(QPointF(x - w / 2, y + fm.ascent()), text);
}

// The view's labels laid out once: a view of thousands of bars draws the same few texts (load
// values, numbers) at a few angles in every frame. Kept by text and angle for the font of the
// last label (the views draw their labels in one font); emptied when the font changes or it grows
// large. A label turned by an angle is laid out for the turn of the painter it is drawn under,
// which is the same for every label of that angle (see ViewTextTopCentred).
struct LaidOutText {
  QStaticText text;
  int advance = 0;
  int height = 0;
  QTransform turn, turnBack;  // the turn of its angle and the reverse
};

struct LabelKey {
  std::string text;
  int angle = 0;
  bool operator==(const LabelKey&) const = default;
};
struct LabelKeyHash {
  std::size_t operator()(const LabelKey& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<std::size_t>(k.angle) * 0x9E3779B9u);
  }
};

const LaidOutText& LaidOut(const QPainter& p, const std::string& text, int angle) {
  static std::unordered_map<LabelKey, LaidOutText, LabelKeyHash> cache;
  static QFont font;
  static LabelKey key;  // reused: no allocation for a text seen before
  constexpr std::size_t kMaxTexts = 20000;
  // The font of the painter is compared once; the copy kept then is known at once.
  if (!p.font().isCopyOf(font)) {
    if (!(p.font() == font)) cache.clear();
    font = p.font();
  }
  if (cache.size() >= kMaxTexts) cache.clear();
  key.text.assign(text);
  key.angle = angle;
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  const QString qtext = QString::fromStdString(text);
  LaidOutText t;
  t.text.setText(qtext);
  t.text.setTextFormat(Qt::PlainText);
  t.text.setPerformanceHint(QStaticText::AggressiveCaching);
  t.text.prepare(QTransform(), font);
  const QFontMetrics fm = p.fontMetrics();
  t.advance = fm.horizontalAdvance(qtext);
  t.height = fm.height();
  if (angle != 0) {
    t.turn.rotate(-angle / 10.0);
    t.turnBack = t.turn.inverted();
  }
  return cache.emplace(key, std::move(t)).first->second;
}

// A text of the screen view whose top centre is (x, y), turned by angle (tenths of a degree
// counter-clockwise); a label less than a pixel high on the device, or wholly off the device,
// is not drawn.
void ViewTextTopCentred(QPainter& p, int x, int y, int angle, const std::string& text) {
  const LaidOutText& t = LaidOut(p, text, angle);
  const QTransform world = p.worldTransform();
  if (world.isIdentity()) {
    // Whatever its angle, the label lies within its advance and height of (x, y).
    const QPaintDevice* device = p.device();
    const int reach = t.advance + t.height;
    if (device && (x + reach < 0 || y + reach < 0 || x - reach > device->width() ||
                   y - reach > device->height()))
      return;
  } else if (t.height * std::sqrt(std::fabs(world.determinant())) < 1.0) {
    return;
  }
  if (angle == 0) {
    p.drawStaticText(QPointF(x - t.advance / 2, y), t.text);
    return;
  }
  // As if the painter were moved to (x, y) and turned there, but under the turn alone: the same
  // painter transformation for every label of this angle keeps its layout valid.
  p.setWorldTransform(t.turn * world);
  p.drawStaticText(QPointF(x, y) * t.turnBack + QPointF(-(t.advance / 2), 0), t.text);
  p.setWorldTransform(world);
}
}  // namespace

std::string DxfLayerName(std::uint8_t code) {
  static const char* const kLayers[] = {"0",      "Phantuthanh", "Phantusan",
                                        "Nut",    "Tennut",      "TenThanh",
                                        "Tensan", "Giatribieudo", "Kichthuoc"};
  if (code < 1 || code > 9) return {};
  return kLayers[code - 1];
}

void DrawMomentSymbol(QPainter& canvas, const DrawTarget& target, double scale, double radius,
                      double value, double x, double y) {
  if (value == 0 || std::isnan(value)) return;
  const double r = scale * radius;
  const QPoint ur(RoundInt(x + r * std::cos(-kPi / 4)), RoundInt(y + r * std::sin(-kPi / 4)));
  const QPoint ul(RoundInt(x + r * std::cos(-3 * kPi / 4)), RoundInt(y + r * std::sin(-3 * kPi / 4)));
  const QPoint centre(RoundInt(x), RoundInt(y));
  canvas.save();
  QPen pen = canvas.pen();
  pen.setStyle(Qt::SolidLine);
  canvas.setPen(pen);
  canvas.setBrush(Qt::NoBrush);
  canvas.setBackgroundMode(Qt::TransparentMode);
  canvas.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
  const auto text = QString::fromStdString(FormatRealTrimmed(ParseReal(FormatFixed(2, value)).value_or(value)));
  if (value < 0) {
    if (target.ShowLoadValues) TextTopCentred(canvas, ul.x(), ul.y() - 18, text);
    canvas.drawLine(ul, ul + QPoint(0, -5));
    canvas.drawLine(ul, ul + QPoint(5, -1));
    canvas.drawLine(centre, ur);
  } else {
    if (target.ShowLoadValues) TextTopCentred(canvas, ur.x(), ur.y() - 18, text);
    canvas.drawLine(ur, ur + QPoint(0, -5));
    canvas.drawLine(ur, ur + QPoint(-5, -1));
    canvas.drawLine(centre, ul + QPoint(1, -2));
  }
  canvas.restore();
}

void DrawViewText(QPainter* canvas, const DrawTarget& target, int x, int y, int angle,
                  const std::string& text) {
  if (target.OutputTarget == kTargetDxf) {
    const std::string layer = DxfLayerName(target.DxfLayer);
    if (!layer.empty() && target.Dxf) target.Dxf->Text(layer, text, x, -static_cast<double>(y), kDxfViewTextHeight);
    return;
  }
  if (!canvas) return;
  if (target.OutputTarget != kTargetPrinter) {
    ViewTextTopCentred(*canvas, x, y, angle, text);
    return;
  }
  canvas->save();
  canvas->setPen(Qt::black);
  QFont f("Arial");
  f.setPointSize(10);
  canvas->setFont(f);
  canvas->setBrush(Qt::NoBrush);
  canvas->setBackgroundMode(Qt::TransparentMode);
  canvas->translate(x, y);
  canvas->rotate(-angle / 10.0);
  TextTopCentred(*canvas, 0, 0, QString::fromStdString(text));
  canvas->restore();
}

QColor DxfColorToRgb(int index) {
  switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    case 7: return QColor(255, 255, 255);
    case 8: return QColor(128, 128, 128);
    default: {
      const auto v = static_cast<std::uint32_t>(index);
      return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                    static_cast<int>((v >> 16) & 0xFF));
    }
  }
}

}  // namespace vek
