// The drawing document of the drawing control: layers, text styles, blocks, dimension styles, the
// current settings and the figures, kept in memory; saved as a DXF file and loaded from the lines
// of one. It is also a recorder: every operation called through the document interface is
// counted and written to the operation log, and a switch makes every operation from the n-th on
// fail (for tests of the callers' failure paths).
#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "abi/vdrawlib.h"

namespace vek::vdraw {

using abi::vdraw::VdId;
using abi::vdraw::VdPoint;
using abi::vdraw::VdStatus;

enum class FigureKind { Line, Circle, Polyline, Text, AlignedDim };

// One entity of the drawing or of a block. Which fields count depends on the kind.
struct Figure {
  FigureKind kind = FigureKind::Line;
  std::string layer;
  int color = 0;  // 0: the colour of the layer
  // Line: start and end; circle: centre; polyline: its vertices; text: insertion point;
  // aligned dimension: first point, second point, position point.
  std::vector<VdPoint> points;
  double radius = 0;  // circle
  // Circle and polyline.
  int fillColor1 = 0;
  int fillColor2 = 0;
  int fillOn = 0;
  // Text.
  std::string text;
  double height = 0;
  std::string textStyle;
  double rotation = 0;  // radians, counter-clockwise from the x axis
  int verticalAlignment = 0;
  int horizontalAlignment = 0;
  // Aligned dimension.
  std::string dimStyle;
  std::string overrideText;
  std::optional<double> dimTextRotation;  // radians; unset: along the dimension line

  bool Filled() const { return fillOn != 0; }
};

struct Layer {
  std::string name;
  int color = 0;      // 0: never set
  int lineStyle = 0;  // 0 continuous, 120 hidden, 100 centre
};

struct TextStyle {
  std::string name;
  std::string font;
  double size = 0;
};

struct Block {
  std::string name;
  VdPoint base;
  std::vector<Figure> figures;
};

// A setting of a dimension style as it was given.
struct DimSetting {
  abi::vdraw::VdValue::Kind kind = abi::vdraw::VdValue::kReal;
  double real = 0;
  int integer = 0;
  std::string name;
  bool operator==(const DimSetting&) const = default;
};

inline constexpr int kDimSettingCount = 17;

struct DimStyle {
  std::string name;
  std::array<std::optional<DimSetting>, kDimSettingCount> settings;  // settings 1 to 17
};

struct CurrentSettings {
  int color = 0;
  std::string layer = "0";
  std::string textStyle;
  std::string dimStyle;
  double lineTypeScale = 1.0;
};

// A box of the drawing (drawing units).
struct Extents {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The type name of a figure kind ("VDLINE", ...).
const char* FigureTypeName(FigureKind kind);

class VdrawDocument final : public abi::vdraw::IinterfaceVDRAWDocument {
 public:
  VdrawDocument() = default;
  VdrawDocument(const VdrawDocument&) = delete;
  VdrawDocument& operator=(const VdrawDocument&) = delete;
  virtual ~VdrawDocument() = default;

  // --- the document interface ---
  VdStatus AddLayer(const char* name, VdId* layer) override;
  VdStatus SetLayerColor(VdId layer, std::int32_t color) override;
  VdStatus SetLayerLineStyle(VdId layer, std::int32_t style) override;
  VdStatus AddTextStyle(const char* name, VdId* style) override;
  VdStatus SetTextStyleFont(VdId style, const char* font) override;
  VdStatus SetTextStyleSize(VdId style, double size) override;
  VdStatus AddBlock(const char* name, const VdPoint& base, VdId* block) override;
  VdStatus EmptyBlock(VdId block) override;
  VdStatus AddBlockLine(VdId block, const VdPoint& start, const VdPoint& end) override;
  VdStatus AddDimStyle(const char* name, VdId* style) override;
  VdStatus SetDimStyleSetting(VdId style, std::int32_t index,
                              const abi::vdraw::VdValue& value) override;
  VdStatus SetCurrentColor(std::int32_t color) override;
  VdStatus SetCurrentLayer(const char* name) override;
  VdStatus SetCurrentTextStyle(const char* name) override;
  VdStatus SetCurrentDimStyle(const char* name) override;
  VdStatus SetLineTypeScale(double scale) override;
  VdStatus AddLine(const VdPoint& start, const VdPoint& end, VdId* figure) override;
  VdStatus AddCircle(const VdPoint& centre, double radius, VdId* figure) override;
  VdStatus AddPolyline(const VdPoint* points, std::int32_t count, VdId* figure) override;
  VdStatus AddText(const char* text, const VdPoint& insertion, double height,
                   VdId* figure) override;
  VdStatus AddAlignedDim(const VdPoint& first, const VdPoint& second, const VdPoint& position,
                         VdId* figure) override;
  VdStatus SetFigureLayer(VdId figure, const char* name) override;
  VdStatus SetFigureColor(VdId figure, std::int32_t color) override;
  VdStatus SetTextRotation(VdId figure, double radians) override;
  VdStatus SetTextVerticalAlignment(VdId figure, std::int32_t code) override;
  VdStatus SetTextHorizontalAlignment(VdId figure, std::int32_t code) override;
  VdStatus SetFillColor1(VdId figure, std::int32_t color) override;
  VdStatus SetFillColor2(VdId figure, std::int32_t color) override;
  VdStatus SetFillOn(VdId figure, std::int32_t on) override;
  VdStatus SetDimOverrideText(VdId figure, const char* text) override;
  VdStatus SetDimTextRotation(VdId figure, double radians) override;
  VdStatus FigureCount(std::int32_t* count) override;
  VdStatus FigureTypeName(VdId figure, const char** typeName) override;
  VdStatus LineStartPoint(VdId figure, VdPoint* point) override;
  VdStatus LineEndPoint(VdId figure, VdPoint* point) override;
  VdStatus New() override;
  VdStatus Open(const char* fileName, std::int32_t arg1, std::int32_t arg2) override;
  VdStatus SaveAs(const char* fileName, std::int32_t format, std::int32_t* result) override;
  const char* LastError() override { return lastError_.c_str(); }

  // --- what the document holds ---
  const std::vector<Layer>& Layers() const { return layers_; }
  const std::vector<TextStyle>& TextStyles() const { return textStyles_; }
  const std::vector<Block>& Blocks() const { return blocks_; }
  const std::vector<DimStyle>& DimStyles() const { return dimStyles_; }
  const std::vector<Figure>& Figures() const { return figures_; }
  const CurrentSettings& Current() const { return current_; }
  // Look-ups by name, without regard to case; null when there is none.
  const Layer* FindLayer(const std::string& name) const;
  const Block* FindBlock(const std::string& name) const;
  const TextStyle* FindTextStyle(const std::string& name) const;
  const DimStyle* FindDimStyle(const std::string& name) const;
  // The box around every figure (texts by an estimate of their width); none when empty.
  std::optional<Extents> DrawingExtents() const;

  // --- the recorder ---
  // Every operation called through the interface, in order: its name and arguments, with
  // " -> failed" after one that failed.
  const std::vector<std::string>& OperationLog() const { return log_; }
  int OperationCount() const { return count_; }
  // Makes every operation from the n-th (1-based, counted since the document was made) on fail
  // without effect; 0 switches the failures off.
  void FailFrom(int n) { failFrom_ = n; }
  // Counts and logs an operation of the control that works on this document (its commands);
  // kVdOk, or kVdFailed when the switch refuses it.
  VdStatus CountOperation(const std::string& entry);
  // Marks the operation counted last as failed for that reason; returns status.
  VdStatus FailOperation(VdStatus status, const std::string& why) { return Fail(status, why); }

  // Writes the document as a DXF file (through a temporary file): "" when saved, else why not.
  std::string SaveDxf(const std::string& fileName) const;

 private:
  VdStatus Begin(const std::string& entry);
  VdStatus Fail(VdStatus status, const std::string& why);
  VdStatus AddFigure(Figure f, VdId* figure);
  Figure* FigureAt(VdId id);
  // The figure of that id when it is of one of the kinds; otherwise the operation fails (its
  // status in *failed) and the result is null.
  Figure* FigureOfKind(VdId id, std::initializer_list<FigureKind> kinds, const char* what,
                       VdStatus* failed);
  // An operation on one figure: begins the entry, finds the figure among the kinds and hands it to
  // act, whose status is the operation's.
  template <class Act>
  VdStatus OnFigure(const std::string& entry, VdId id, std::initializer_list<FigureKind> kinds,
                    const char* what, Act act) {
    if (const VdStatus s = Begin(entry); s != abi::vdraw::kVdOk) return s;
    VdStatus failed = abi::vdraw::kVdOk;
    Figure* f = FigureOfKind(id, kinds, what, &failed);
    return f ? act(*f) : failed;
  }
  // An operation that sets one whole-number field of a figure of one of the kinds (`what` names
  // them in the failure): its name, the figure, the field and the value.
  VdStatus SetWholeField(const char* operation, VdId figure,
                         std::initializer_list<FigureKind> kinds, const char* what,
                         int Figure::*field, std::int32_t value);
  int LayerIndex(const std::string& name) const;
  // The stored spelling of a layer name, the layer created when it does not exist yet.
  std::string UseLayer(const std::string& name);

  std::vector<Layer> layers_;
  std::vector<TextStyle> textStyles_;
  std::vector<Block> blocks_;
  std::vector<DimStyle> dimStyles_;
  std::vector<Figure> figures_;
  CurrentSettings current_;
  std::vector<std::string> log_;
  int count_ = 0;
  int failFrom_ = 0;
  std::string lastError_;
};

// Names equal without regard to ASCII case.
bool SameName(const std::string& a, const std::string& b);

}  // namespace vek::vdraw
