// Load symbols and view texts, drawn through a QPainter (screen and printer alike) or written to
// a DXF export through a DxfSink that the view's DXF export implements over the one DXF group
// writer (common/dxfwriter.h).
#pragma once
#include <cstdint>
#include <string>

#include <QColor>

class QPainter;

namespace vek {

// The entities a DXF export takes from the drawing routines (drawing units, y up).
class DxfSink {
 public:
  virtual ~DxfSink() = default;
  virtual void Line(const std::string& layer, double x1, double y1, double x2, double y2) = 0;
  // A TEXT entity centred on (x, y).
  virtual void Text(const std::string& layer, const std::string& text, double x, double y,
                    double height) = 0;
  // An arc about (cx, cy) from startDeg counter-clockwise to endDeg.
  virtual void Arc(const std::string& layer, double cx, double cy, double radius, double startDeg,
                   double endDeg) = 0;
  // A SOLID entity with its four corners in the order of the entity.
  virtual void Solid(const std::string& layer, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4) = 0;
};

// What the view is drawing to while it draws, prints or exports.
inline constexpr std::uint8_t kTargetScreen = 0;
inline constexpr std::uint8_t kTargetDxf = 1;
inline constexpr std::uint8_t kTargetPrinter = 2;

struct DrawTarget {
  std::uint8_t OutputTarget = kTargetScreen;
  std::uint8_t DxfLayer = 0;  // layer code 1 to 9 of the entity being exported
  DxfSink* Dxf = nullptr;     // the open export while OutputTarget is kTargetDxf
  bool ShowLoadValues = false;  // write values next to symbols
};

// The DXF layer of a layer code 1 to 9 ("0", "Phantuthanh", ... "Kichthuoc"); "" otherwise.
std::string DxfLayerName(std::uint8_t code);

// A moment of value `value` about (x, y): a quarter arc of radius scale * radius over the top,
// an arrow at the end the moment turns to (the upper left for a negative value, the upper right
// for a positive one), a line from the centre to the other end and, with ShowLoadValues, the
// value (2 decimals, trailing zeros dropped) centred 18 pixels above the arrow end. A zero moment
// draws nothing.
void DrawMomentSymbol(QPainter& canvas, const DrawTarget& target, double scale, double radius,
                      double value, double x, double y);

// The height of a view's texts in its DXF export (in the export's drawing units).
inline constexpr int kDxfViewTextHeight = 250;

// A text whose top centre is (x, y), turned by angle (tenths of a degree, counter-clockwise). On
// the printer it is black, 10-point. To DXF it is a TEXT of height kDxfViewTextHeight centred on
// (x, -y), unturned, on the layer of the target's layer code; other layer codes write nothing.
// canvas may be null for DXF.
void DrawViewText(QPainter* canvas, const DrawTarget& target, int x, int y, int angle,
                  const std::string& text);

// The colours of the DXF colour numbers 1 to 8; any other number is taken as a colour value
// itself (0x00BBGGRR).
QColor DxfColorToRgb(int index);

}  // namespace vek
