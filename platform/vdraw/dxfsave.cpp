#include "platform/vdraw/dxfsave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/textbox.h"
#include "common/units.h"
#include "platform/vdraw/dimension.h"

namespace vek::vdraw {
namespace {

constexpr const char* kStandard = "STANDARD";

// A colour group for an entity: none for 0 (the layer's colour) or a number outside 1 to 255.
void Colour(DxfWriter& w, int color) {
  if (color >= 1 && color <= 255) w.Int(62, color);
}

int LayerColour(int color) { return color >= 1 && color <= 255 ? color : 7; }

double Degrees(double radians) {
  double d = std::fmod(radians * units::kDegreesPerRadian, 360.0);
  if (d < 0) d += 360.0;
  if (std::abs(d) < 1e-12 || std::abs(d - 360.0) < 1e-12) d = 0;
  return d;
}

void Table(DxfWriter& w, const char* name, int count) {
  w.Text(0, "TABLE");
  w.Text(2, name);
  w.Int(70, count);
}

void EndTable(DxfWriter& w) { w.Text(0, "ENDTAB"); }

void Line(DxfWriter& w, const std::string& layer, int color, const VdPoint& a, const VdPoint& b) {
  w.Text(0, "LINE");
  w.Text(8, layer);
  Colour(w, color);
  w.Point(10, a.x, a.y, a.z);
  w.Point(11, b.x, b.y, b.z);
}

void Text(DxfWriter& w, const std::string& layer, int color, const std::string& text,
          const VdPoint& at, double height, double rotation, const std::string& style,
          bool centred) {
  w.Text(0, "TEXT");
  w.Text(8, layer);
  Colour(w, color);
  w.Point(10, at.x, at.y, at.z);
  w.Real(40, height);
  w.Text(1, text);
  if (const double deg = Degrees(rotation); deg != 0) w.Real(50, deg);
  w.Text(7, style.empty() ? kStandard : style);
  if (centred) {
    w.Int(72, 1);
    w.Point(11, at.x, at.y, at.z);
  }
}

void Polyline(DxfWriter& w, const std::string& layer, int color, const std::vector<VdPoint>& pts,
              bool closed, double width, double bulge) {
  w.Text(0, "POLYLINE");
  w.Text(8, layer);
  Colour(w, color);
  w.Int(66, 1);
  w.Point(10, 0, 0, 0);
  w.Int(70, closed ? 1 : 0);
  if (width != 0) {
    w.Real(40, width);
    w.Real(41, width);
  }
  for (const VdPoint& p : pts) {
    w.Text(0, "VERTEX");
    w.Text(8, layer);
    Colour(w, color);
    w.Point(10, p.x, p.y, p.z);
    if (bulge != 0) w.Real(42, bulge);
  }
  w.Text(0, "SEQEND");
  w.Text(8, layer);
}

// A convex area in one colour as SOLIDs: a strip of triangles and quadrilaterals across its
// outline (the closing vertex that repeats the first one is left out).
void SolidStrip(DxfWriter& w, const std::string& layer, int color, std::vector<VdPoint> pts) {
  if (pts.size() > 2) {
    const VdPoint& a = pts.front();
    const VdPoint& b = pts.back();
    if (std::abs(a.x - b.x) < 1e-12 && std::abs(a.y - b.y) < 1e-12) pts.pop_back();
  }
  if (pts.size() < 3) return;
  // A SOLID's third and fourth corners are given crosswise: A, B, D, C for the outline A B C D.
  const auto solid = [&](const VdPoint& p1, const VdPoint& p2, const VdPoint& p3,
                         const VdPoint& p4) {
    w.Text(0, "SOLID");
    w.Text(8, layer);
    Colour(w, color);
    w.Point(10, p1.x, p1.y);
    w.Point(11, p2.x, p2.y);
    w.Point(12, p3.x, p3.y);
    w.Point(13, p4.x, p4.y);
  };
  std::size_t lo = 1, hi = pts.size() - 1;
  solid(pts[0], pts[1], pts[hi], pts[hi]);
  while (hi - lo > 1) {
    if (hi - lo >= 3) {
      solid(pts[lo], pts[lo + 1], pts[hi], pts[hi - 1]);
      ++lo;
      --hi;
    } else {
      solid(pts[lo], pts[lo + 1], pts[hi], pts[hi]);
      ++lo;
    }
  }
}

// The outline of a circle as a polygon of 24 corners, for its fill.
std::vector<VdPoint> CirclePolygon(const VdPoint& c, double r) {
  std::vector<VdPoint> pts;
  for (int i = 0; i < 24; ++i) {
    const double a = i * std::numbers::pi / 12;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0});
  }
  return pts;
}

// The name of a dimension style's setting that names something, when it is set.
std::string SettingName(const DimStyle* style, int index) {
  if (!style) return "";
  const auto& s = style->settings[static_cast<std::size_t>(index - 1)];
  return s && s->kind == abi::vdraw::VdValue::kName ? s->name : "";
}

// The tick block and the text style of a dimension: settings 2 and 4 of its style when they name
// a block and a text style of the document.
struct DimParts {
  std::string tickBlock;
  std::string textStyle;
};

DimParts PartsOf(const VdrawDocument& doc, const std::string& dimStyle) {
  DimParts p;
  const DimStyle* style = doc.FindDimStyle(dimStyle);
  if (const Block* b = doc.FindBlock(SettingName(style, 2))) p.tickBlock = b->name;
  if (const TextStyle* t = doc.FindTextStyle(SettingName(style, 4))) p.textStyle = t->name;
  return p;
}

std::string DimBlockName(std::size_t n) { return "*D" + std::to_string(n); }

void WriteHeader(const VdrawDocument& doc, DxfWriter& w) {
  const CurrentSettings& c = doc.Current();
  const Extents e = doc.DrawingExtents().value_or(Extents{});
  w.Text(0, "SECTION");
  w.Text(2, "HEADER");
  w.Text(9, "$ACADVER");
  w.Text(1, "AC1009");
  w.Text(9, "$DWGCODEPAGE");
  w.Text(3, "ANSI_1252");
  w.Text(9, "$INSBASE");
  w.Point(10, 0, 0, 0);
  w.Text(9, "$EXTMIN");
  w.Point(10, e.xmin, e.ymin, 0);
  w.Text(9, "$EXTMAX");
  w.Point(10, e.xmax, e.ymax, 0);
  w.Text(9, "$LTSCALE");
  w.Real(40, c.lineTypeScale);
  w.Text(9, "$CLAYER");
  w.Text(8, doc.FindLayer(c.layer) ? doc.FindLayer(c.layer)->name : "0");
  w.Text(9, "$CECOLOR");
  w.Int(62, c.color >= 1 && c.color <= 255 ? c.color : 256);
  w.Text(9, "$TEXTSTYLE");
  w.Text(7, c.textStyle.empty() ? kStandard : c.textStyle);
  if (!c.dimStyle.empty()) {
    w.Text(9, "$DIMSTYLE");
    w.Text(2, c.dimStyle);
  }
  w.Text(0, "ENDSEC");
}

void WriteTables(const VdrawDocument& doc, DxfWriter& w) {
  w.Text(0, "SECTION");
  w.Text(2, "TABLES");

  // The view: the drawing's extents, as the zoom to extents shows them.
  const Extents e = doc.DrawingExtents().value_or(Extents{0, 0, 1, 1});
  const double aspect = 1.5;
  const double height = std::max({e.ymax - e.ymin, (e.xmax - e.xmin) / aspect, 1e-6}) * 1.05;
  Table(w, "VPORT", 1);
  w.Text(0, "VPORT");
  w.Text(2, "*ACTIVE");
  w.Int(70, 0);
  w.Real(10, 0);
  w.Real(20, 0);
  w.Real(11, 1);
  w.Real(21, 1);
  w.Real(12, (e.xmin + e.xmax) / 2);
  w.Real(22, (e.ymin + e.ymax) / 2);
  w.Real(13, 0);
  w.Real(23, 0);
  w.Real(14, 1);
  w.Real(24, 1);
  w.Real(15, 10);
  w.Real(25, 10);
  w.Point(16, 0, 0, 1);
  w.Point(17, 0, 0, 0);
  w.Real(40, height);
  w.Real(41, aspect);
  w.Real(42, 50);
  w.Real(43, 0);
  w.Real(44, 0);
  w.Real(50, 0);
  w.Real(51, 0);
  w.Int(71, 0);
  w.Int(72, 100);
  w.Int(73, 1);
  w.Int(74, 3);
  w.Int(75, 0);
  w.Int(76, 0);
  w.Int(77, 0);
  w.Int(78, 0);
  EndTable(w);

  // Line types, in millimetres of the paper.
  struct LineType {
    const char* name;
    const char* description;
    std::vector<double> pattern;
  };
  const LineType types[] = {
      {"CONTINUOUS", "Solid line", {}},
      {"HIDDEN", "Hidden __ __ __ __", {3.0, -1.5}},
      {"CENTER", "Center ____ _ ____ _", {12.0, -3.0, 2.0, -3.0}},
  };
  Table(w, "LTYPE", 3);
  for (const LineType& t : types) {
    double total = 0;
    for (const double d : t.pattern) total += std::abs(d);
    w.Text(0, "LTYPE");
    w.Text(2, t.name);
    w.Int(70, 0);
    w.Text(3, t.description);
    w.Int(72, 65);
    w.Int(73, static_cast<int>(t.pattern.size()));
    w.Real(40, total);
    for (const double d : t.pattern) w.Real(49, d);
  }
  EndTable(w);

  const bool hasLayer0 = doc.FindLayer("0") != nullptr;
  Table(w, "LAYER", static_cast<int>(doc.Layers().size()) + (hasLayer0 ? 0 : 1));
  const auto layer = [&w](const std::string& name, int color, int style) {
    w.Text(0, "LAYER");
    w.Text(2, name);
    w.Int(70, 0);
    w.Int(62, LayerColour(color));
    w.Text(6, LineTypeName(style));
  };
  if (!hasLayer0) layer("0", 7, 0);
  for (const Layer& l : doc.Layers()) layer(l.name, l.color, l.lineStyle);
  EndTable(w);

  const bool hasStandard = doc.FindTextStyle(kStandard) != nullptr;
  Table(w, "STYLE", static_cast<int>(doc.TextStyles().size()) + (hasStandard ? 0 : 1));
  const auto style = [&w](const std::string& name, double size) {
    w.Text(0, "STYLE");
    w.Text(2, name);
    w.Int(70, 0);
    w.Real(40, 0);  // texts keep their own heights
    w.Real(41, 1);
    w.Real(50, 0);
    w.Int(71, 0);
    w.Real(42, size > 0 ? size : kDimTextHeight);
    w.Text(3, kSheetFont);  // the font the texts were laid out by
    w.Text(4, "");
  };
  if (!hasStandard) style(kStandard, kDimTextHeight);
  for (const TextStyle& t : doc.TextStyles()) style(t.name, t.size);
  EndTable(w);

  Table(w, "VIEW", 0);
  EndTable(w);
  Table(w, "UCS", 0);
  EndTable(w);
  Table(w, "APPID", 1);
  w.Text(0, "APPID");
  w.Text(2, "ACAD");
  w.Int(70, 0);
  EndTable(w);

  Table(w, "DIMSTYLE", static_cast<int>(doc.DimStyles().size()));
  for (const DimStyle& d : doc.DimStyles()) {
    const DimParts parts = PartsOf(doc, d.name);
    w.Text(0, "DIMSTYLE");
    w.Text(2, d.name);
    w.Int(70, 0);
    w.Text(3, "");
    w.Text(4, "");
    w.Text(5, parts.tickBlock);
    w.Text(6, "");
    w.Text(7, "");
    w.Real(40, 1);                // DIMSCALE
    w.Real(41, 1);                // DIMASZ
    w.Real(42, 0);                // DIMEXO
    w.Real(44, kDimExtension);    // DIMEXE
    w.Real(140, kDimTextHeight);  // DIMTXT
    w.Real(142, 1);               // DIMTSZ: ticks, not arrows
    w.Real(147, kDimTextGap);     // DIMGAP
    w.Int(73, 0);                 // DIMTIH: texts along the dimension line
    w.Int(74, 0);                 // DIMTOH
    w.Int(77, 1);                 // DIMTAD: text above the line
    w.Int(172, 1);                // DIMTOFL
  }
  EndTable(w);
  w.Text(0, "ENDSEC");
}

void BlockStart(DxfWriter& w, const std::string& name, int flags, const VdPoint& base) {
  w.Text(0, "BLOCK");
  w.Text(8, "0");
  w.Text(2, name);
  w.Int(70, flags);
  w.Point(10, base.x, base.y, base.z);
  w.Text(3, name);
}

void BlockEnd(DxfWriter& w) {
  w.Text(0, "ENDBLK");
  w.Text(8, "0");
}

// The anonymous block of a dimension: its lines, ticks and text in the colour of the dimension
// (colour by block, layer "0").
void WriteDimensionBlock(const VdrawDocument& doc, DxfWriter& w, const Figure& f,
                         const std::string& name) {
  const DimensionShape s = ShapeOfDimension(f);
  const DimParts parts = PartsOf(doc, f.dimStyle);
  BlockStart(w, name, 1, {});
  const auto byBlockLine = [&w](const VdPoint& a, const VdPoint& b) {
    w.Text(0, "LINE");
    w.Text(8, "0");
    w.Int(62, 0);
    w.Point(10, a.x, a.y);
    w.Point(11, b.x, b.y);
  };
  byBlockLine(s.lineStart, s.lineEnd);
  for (const auto& [a, b] : s.extensionLines) byBlockLine(a, b);
  for (const VdPoint& p : {s.lineStart, s.lineEnd}) {
    if (!parts.tickBlock.empty()) {
      w.Text(0, "INSERT");
      w.Text(8, "0");
      w.Int(62, 0);
      w.Text(2, parts.tickBlock);
      w.Point(10, p.x, p.y);
      if (const double deg = Degrees(s.direction); deg != 0) w.Real(50, deg);
    } else {
      // Without a tick block: a slanted stroke across the end.
      const double a = s.direction + std::numbers::pi / 4;
      byBlockLine({p.x - std::cos(a), p.y - std::sin(a), 0},
                  {p.x + std::cos(a), p.y + std::sin(a), 0});
    }
  }
  if (!s.text.empty()) {
    w.Text(0, "TEXT");
    w.Text(8, "0");
    w.Int(62, 0);
    w.Point(10, s.textPoint.x, s.textPoint.y);
    w.Real(40, kDimTextHeight);
    w.Text(1, s.text);
    if (const double deg = Degrees(s.textRotation); deg != 0) w.Real(50, deg);
    w.Text(7, parts.textStyle.empty() ? kStandard : parts.textStyle);
    w.Int(72, 1);
    w.Point(11, s.textPoint.x, s.textPoint.y);
  }
  BlockEnd(w);
}

void WriteBlocks(const VdrawDocument& doc, DxfWriter& w) {
  w.Text(0, "SECTION");
  w.Text(2, "BLOCKS");
  for (const Block& b : doc.Blocks()) {
    BlockStart(w, b.name, 0, b.base);
    for (const Figure& f : b.figures)
      if (f.kind == FigureKind::Line) Line(w, f.layer, f.color, f.points[0], f.points[1]);
    BlockEnd(w);
  }
  std::size_t n = 0;
  for (const Figure& f : doc.Figures())
    if (f.kind == FigureKind::AlignedDim) WriteDimensionBlock(doc, w, f, DimBlockName(++n));
  w.Text(0, "ENDSEC");
}

void WriteEntities(const VdrawDocument& doc, DxfWriter& w) {
  w.Text(0, "SECTION");
  w.Text(2, "ENTITIES");
  std::size_t dims = 0;
  for (const Figure& f : doc.Figures()) {
    switch (f.kind) {
      case FigureKind::Line: Line(w, f.layer, f.color, f.points[0], f.points[1]); break;
      case FigureKind::Circle: {
        if (!(f.radius > 0)) break;
        const VdPoint& c = f.points[0];
        if (f.Filled()) {
          // Readers that draw no polyline widths show the fill of the SOLIDs under the donut.
          SolidStrip(w, f.layer, f.fillColor1, CirclePolygon(c, f.radius));
          const double r = f.radius / 2;
          Polyline(w, f.layer, f.fillColor1, {{c.x - r, c.y, 0}, {c.x + r, c.y, 0}}, true, f.radius,
                   1.0);
        }
        w.Text(0, "CIRCLE");
        w.Text(8, f.layer);
        Colour(w, f.color);
        w.Point(10, c.x, c.y, c.z);
        w.Real(40, f.radius);
        break;
      }
      case FigureKind::Polyline:
        if (f.Filled()) SolidStrip(w, f.layer, f.fillColor1, f.points);
        Polyline(w, f.layer, f.color, f.points, false, 0, 0);
        break;
      case FigureKind::Text:
        if (f.text.empty() || !(f.height > 0)) break;
        Text(w, f.layer, f.color, f.text, f.points[0], f.height, f.rotation, f.textStyle,
             f.horizontalAlignment == abi::vdraw::kVdAlignCentre);
        break;
      case FigureKind::AlignedDim: {
        const DimensionShape s = ShapeOfDimension(f);
        w.Text(0, "DIMENSION");
        w.Text(8, f.layer);
        Colour(w, f.color);
        w.Text(2, DimBlockName(++dims));
        if (!f.dimStyle.empty()) w.Text(3, f.dimStyle);
        w.Point(10, s.lineEnd.x, s.lineEnd.y);
        w.Point(11, s.textPoint.x, s.textPoint.y);
        w.Int(70, 1);  // aligned
        if (!f.overrideText.empty()) w.Text(1, f.overrideText);
        w.Point(13, f.points[0].x, f.points[0].y, f.points[0].z);
        w.Point(14, f.points[1].x, f.points[1].y, f.points[1].z);
        if (const double deg = Degrees(s.textRotation - s.direction); deg != 0) w.Real(53, deg);
        break;
      }
    }
  }
  w.Text(0, "ENDSEC");
}

}  // namespace

const char* LineTypeName(int lineStyle) {
  switch (lineStyle) {
    case 120: return "HIDDEN";
    case 100: return "CENTER";
    default: return "CONTINUOUS";
  }
}

void WriteDrawingDxf(const VdrawDocument& doc, DxfWriter& w) {
  WriteHeader(doc, w);
  WriteTables(doc, w);
  WriteBlocks(doc, w);
  WriteEntities(doc, w);
  w.Text(0, "EOF");
}

std::string VdrawDocument::SaveDxf(const std::string& fileName) const {
  DxfWriter w;
  WriteDrawingDxf(*this, w);
  return w.Commit(fileName);
}

}  // namespace vek::vdraw
