// The drawing control: what the main program lends the drawing library for one call of
// XuatBanVeDWGDLL (its one argument is a TVDRAW4*), and what the import of lines from a drawing
// reads figures through.
//
// The control is an object of the host. A library uses it only through these interfaces: every
// member is pure virtual, so calls go through the host's tables and the library needs no symbol
// of the host. No member throws; every operation returns a status (kVdOk when it did what it
// says, a negative value when it did nothing) and the caller checks it. Texts are UTF-8 and
// null-terminated; a text the control returns stays valid until the next operation on it.
//
// Drawing units: x to the right, y upwards; angles in radians; colours are indexed colour
// numbers, 0 standing for the colour of the entity's layer.
#pragma once
#include <cstdint>

namespace vek::abi::vdraw {

using VdStatus = std::int32_t;
inline constexpr VdStatus kVdOk = 0;
inline constexpr VdStatus kVdFailed = -1;           // the operation failed (LastError says why)
inline constexpr VdStatus kVdInvalidArgument = -2;  // a null pointer, an unknown id or code
inline constexpr VdStatus kVdNotFound = -3;         // no layer, style or block of that name

inline bool VdSucceeded(VdStatus s) { return s >= 0; }

// The id of a layer, text style, block, dimension style or figure (0-based, in the order they
// were added). Figures are the entities of the drawing itself (not those inside blocks) and are
// numbered in drawing order.
using VdId = std::int32_t;

// A point value: x, y and z.
struct VdPoint {
  double x = 0, y = 0, z = 0;
};

// One setting of a dimension style: a real, an integer or a name (of a block or a text style).
struct VdValue {
  enum Kind : std::int32_t { kReal = 0, kInteger = 1, kName = 2 };
  Kind kind = kReal;
  double real = 0;
  std::int32_t integer = 0;
  const char* name = nullptr;
};

// Text alignment codes.
inline constexpr std::int32_t kVdAlignCentre = 6;     // horizontal: centred on the point
inline constexpr std::int32_t kVdAlignBaseline = 24;  // vertical: baseline through the point

// The type name of a line figure; the other kinds are "VDCIRCLE", "VDPOLYLINE", "VDTEXT" and
// "VDDIMENSION".
inline constexpr const char* kVdLineType = "VDLINE";

class IinterfaceVDRAWDocument {
 public:
  // Layers. Names match without regard to case; adding a name that exists returns that layer.
  virtual VdStatus AddLayer(const char* name, VdId* layer) = 0;
  virtual VdStatus SetLayerColor(VdId layer, std::int32_t color) = 0;
  virtual VdStatus SetLayerLineStyle(VdId layer, std::int32_t style) = 0;

  // Text styles (adding a name that exists returns that style).
  virtual VdStatus AddTextStyle(const char* name, VdId* style) = 0;
  virtual VdStatus SetTextStyleFont(VdId style, const char* font) = 0;
  virtual VdStatus SetTextStyleSize(VdId style, double size) = 0;

  // Blocks: adding a name that exists returns that block as it is.
  virtual VdStatus AddBlock(const char* name, const VdPoint& base, VdId* block) = 0;
  virtual VdStatus EmptyBlock(VdId block) = 0;
  // A line in the block, in the current colour and on the current layer.
  virtual VdStatus AddBlockLine(VdId block, const VdPoint& start, const VdPoint& end) = 0;

  // Dimension styles (adding a name that exists returns that style) and their settings 1 to 17.
  virtual VdStatus AddDimStyle(const char* name, VdId* style) = 0;
  virtual VdStatus SetDimStyleSetting(VdId style, std::int32_t index, const VdValue& value) = 0;

  // Current settings: what entities added afterwards take. A layer that was never added is
  // created when it is first used.
  virtual VdStatus SetCurrentColor(std::int32_t color) = 0;
  virtual VdStatus SetCurrentLayer(const char* name) = 0;
  virtual VdStatus SetCurrentTextStyle(const char* name) = 0;
  virtual VdStatus SetCurrentDimStyle(const char* name) = 0;
  virtual VdStatus SetLineTypeScale(double scale) = 0;

  // Figures; each Add returns the new figure's id.
  virtual VdStatus AddLine(const VdPoint& start, const VdPoint& end, VdId* figure) = 0;
  virtual VdStatus AddCircle(const VdPoint& centre, double radius, VdId* figure) = 0;
  virtual VdStatus AddPolyline(const VdPoint* points, std::int32_t count, VdId* figure) = 0;
  virtual VdStatus AddText(const char* text, const VdPoint& insertion, double height,
                           VdId* figure) = 0;
  // An aligned dimension from the first point to the second, its dimension line through the
  // position point.
  virtual VdStatus AddAlignedDim(const VdPoint& first, const VdPoint& second,
                                 const VdPoint& position, VdId* figure) = 0;

  // Properties of a figure.
  virtual VdStatus SetFigureLayer(VdId figure, const char* name) = 0;
  virtual VdStatus SetFigureColor(VdId figure, std::int32_t color) = 0;
  virtual VdStatus SetTextRotation(VdId figure, double radians) = 0;
  virtual VdStatus SetTextVerticalAlignment(VdId figure, std::int32_t code) = 0;
  virtual VdStatus SetTextHorizontalAlignment(VdId figure, std::int32_t code) = 0;
  // Circles and polylines.
  virtual VdStatus SetFillColor1(VdId figure, std::int32_t color) = 0;
  virtual VdStatus SetFillColor2(VdId figure, std::int32_t color) = 0;
  virtual VdStatus SetFillOn(VdId figure, std::int32_t on) = 0;
  // Aligned dimensions.
  virtual VdStatus SetDimOverrideText(VdId figure, const char* text) = 0;
  virtual VdStatus SetDimTextRotation(VdId figure, double radians) = 0;

  // Reading figures.
  virtual VdStatus FigureCount(std::int32_t* count) = 0;
  virtual VdStatus FigureTypeName(VdId figure, const char** typeName) = 0;
  virtual VdStatus LineStartPoint(VdId figure, VdPoint* point) = 0;
  virtual VdStatus LineEndPoint(VdId figure, VdPoint* point) = 0;

  // Files. New empties the document. Open loads a DXF file's lines in place of the document
  // (the two further arguments are 0). SaveAs writes the document as a DXF file (format 100);
  // *result is 1 or more when it was saved, below 1 when it could not be written (a file of
  // that name is then left as it was).
  virtual VdStatus New() = 0;
  virtual VdStatus Open(const char* fileName, std::int32_t arg1, std::int32_t arg2) = 0;
  virtual VdStatus SaveAs(const char* fileName, std::int32_t format, std::int32_t* result) = 0;

  // What the last failed operation or save found wrong.
  virtual const char* LastError() = 0;

 protected:
  ~IinterfaceVDRAWDocument() = default;
};

// The control's commands: "E", 0, 0 zooms the view to the drawing's extents.
class IVdCommand {
 public:
  virtual VdStatus CommandAction(const char* command, std::int32_t arg1, std::int32_t arg2) = 0;

 protected:
  ~IVdCommand() = default;
};

class TVDRAW4 {
 public:
  virtual VdStatus ActiveDocument(IinterfaceVDRAWDocument** document) = 0;
  virtual VdStatus CommandAction(IVdCommand** command) = 0;

 protected:
  ~TVDRAW4() = default;
};

}  // namespace vek::abi::vdraw
