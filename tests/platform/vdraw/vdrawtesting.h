// Helpers of the drawing control tests: a scratch folder, the document set-up the drawing library
// makes (driven through the control's interface, as the library drives it), a document with one
// figure of every kind, and a plain reader of DXF files that splits them into header variables,
// table entries, blocks and entities.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/vdrawlib.h"
#include "common/dxfreader.h"
#include "platform/vdraw/vdrawcontrol.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::vdraw::test {

namespace fs = std::filesystem;
using namespace abi::vdraw;

using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;

// Checks a status as the drawing library does: a failure is an error.
inline void Check(VdStatus s, const char* what) {
  if (!VdSucceeded(s)) throw std::runtime_error(std::string(what) + " failed");
}

// The active document, fetched afresh as the drawing library fetches it.
inline IinterfaceVDRAWDocument& Doc(TVDRAW4& ctl) {
  IinterfaceVDRAWDocument* d = nullptr;
  Check(ctl.ActiveDocument(&d), "ActiveDocument");
  return *d;
}

inline VdPoint Pt(double x, double y) { return VdPoint{x, y, 0}; }

// The layers of the set-up: name, colour and line style number (-1: only added).
struct SetUpLayer {
  const char* name;
  int color;
  int lineStyle;
};
inline constexpr SetUpLayer kSetUpLayers[] = {
    {"DuongBao", 3, 0}, {"DuongHan", 4, 0},    {"Note", 1, 0},
    {"text", 2, 0},     {"DEFPOINTS", -1, -1}, {"KichThuoc", 1, 0},
    {"Khuat", 9, 120},  {"Truc", 9, 100},      {"TextBTK", 7, 0}};

// The seventeen settings of "DIM11" in their order.
inline VdValue Real(double v) { return VdValue{VdValue::kReal, v, 0, nullptr}; }
inline VdValue Int(int v) { return VdValue{VdValue::kInteger, 0, v, nullptr}; }
inline VdValue Name(const char* n) { return VdValue{VdValue::kName, 0, 0, n}; }
inline std::vector<VdValue> Dim11Settings() {
  return {Real(1.0),  Name("GachCheo"), Real(35.0), Name("Arial"), Real(63.0), Real(10.0),
          Int(0),     Int(1),           Int(0),     Int(2),        Int(1),     Real(40.0),
          Real(40.0), Int(1),           Real(0.05), Int(0),        Real(1.0)};
}

// The document set-up of every drawing export, step by step.
inline void SetUpDrawingDocument(TVDRAW4& ctl) {
  for (const SetUpLayer& l : kSetUpLayers) {
    VdId id = -1;
    Check(Doc(ctl).AddLayer(l.name, &id), "AddLayer");
    if (l.color < 0) continue;
    Check(Doc(ctl).SetLayerColor(id, l.color), "SetLayerColor");
    Check(Doc(ctl).SetLayerLineStyle(id, l.lineStyle), "SetLayerLineStyle");
  }
  for (const auto& [name, font] :
       {std::pair{"Arial", "ZOR Arial Narrow E"}, std::pair{"ArialH", "ZOR Arial NarrowH"}}) {
    VdId id = -1;
    Check(Doc(ctl).AddTextStyle(name, &id), "AddTextStyle");
    Check(Doc(ctl).SetTextStyleFont(id, font), "SetTextStyleFont");
    Check(Doc(ctl).SetTextStyleSize(id, 2.5), "SetTextStyleSize");
  }
  VdId block = -1;
  Check(Doc(ctl).AddBlock("GachCheo", Pt(0, 0), &block), "AddBlock");
  Check(Doc(ctl).EmptyBlock(block), "EmptyBlock");
  Check(Doc(ctl).AddBlock("GachCheo", Pt(0, 0), &block), "AddBlock");
  Check(Doc(ctl).SetCurrentColor(3), "SetCurrentColor");
  Check(Doc(ctl).SetCurrentLayer("KichThuoc"), "SetCurrentLayer");
  Check(Doc(ctl).AddBlockLine(block, Pt(-1, -1), Pt(1, 1)), "AddBlockLine");
  Check(Doc(ctl).SetCurrentColor(0), "SetCurrentColor");
  Check(Doc(ctl).AddBlockLine(block, Pt(1.5, 0), Pt(-1.5, 0)), "AddBlockLine");
  Check(Doc(ctl).AddBlockLine(block, Pt(0, 1.5), Pt(0, -1.5)), "AddBlockLine");
  VdId dim = -1;
  Check(Doc(ctl).AddDimStyle("DIM11", &dim), "AddDimStyle");
  const std::vector<VdValue> settings = Dim11Settings();
  for (int i = 0; i < static_cast<int>(settings.size()); ++i)
    Check(Doc(ctl).SetDimStyleSetting(dim, i + 1, settings[static_cast<std::size_t>(i)]),
          "SetDimStyleSetting");
  Check(Doc(ctl).SetCurrentTextStyle("Arial"), "SetCurrentTextStyle");
  Check(Doc(ctl).SetCurrentDimStyle("DIM11"), "SetCurrentDimStyle");
  Check(Doc(ctl).SetLineTypeScale(1.0), "SetLineTypeScale");
  Check(Doc(ctl).SetCurrentColor(0), "SetCurrentColor");
}

// The drawing's primitives as the library builds them from the figures.
inline VdId DrawLine(TVDRAW4& ctl, const char* layer, VdPoint a, VdPoint b) {
  VdId f = -1;
  Check(Doc(ctl).AddLine(a, b, &f), "AddLine");
  Check(Doc(ctl).SetFigureLayer(f, layer), "SetFigureLayer");
  return f;
}

inline VdId DrawHoleCircle(TVDRAW4& ctl, const char* layer, double x, double y, double r) {
  VdId f = -1;
  Check(Doc(ctl).AddCircle(Pt(x, y), 0, &f), "AddCircle");
  Check(Doc(ctl).SetFigureLayer(f, layer), "SetFigureLayer");
  Check(Doc(ctl).AddCircle(Pt(x, y), r, &f), "AddCircle");
  Check(Doc(ctl).SetFigureColor(f, 6), "SetFigureColor");
  Check(Doc(ctl).SetFillColor1(f, 6), "SetFillColor1");
  Check(Doc(ctl).SetFillColor2(f, 6), "SetFillColor2");
  Check(Doc(ctl).SetFillOn(f, 1), "SetFillOn");
  Check(Doc(ctl).SetFigureLayer(f, layer), "SetFigureLayer");
  return f;
}

inline VdId DrawText(TVDRAW4& ctl, const char* layer, const char* text, double x, double y,
                     double h, double radians) {
  VdId f = -1;
  Check(Doc(ctl).AddText(text, Pt(x, y), h, &f), "AddText");
  Check(Doc(ctl).SetFigureColor(f, 0), "SetFigureColor");
  Check(Doc(ctl).SetTextVerticalAlignment(f, kVdAlignBaseline), "SetTextVerticalAlignment");
  Check(Doc(ctl).SetTextHorizontalAlignment(f, kVdAlignCentre), "SetTextHorizontalAlignment");
  Check(Doc(ctl).SetFigureLayer(f, layer), "SetFigureLayer");
  Check(Doc(ctl).SetTextRotation(f, radians), "SetTextRotation");
  return f;
}

inline VdId DrawAlignedDim(TVDRAW4& ctl, VdPoint a, VdPoint b, const char* text, double radians) {
  VdId f = -1;
  Check(Doc(ctl).AddAlignedDim(a, b, a, &f), "AddAlignedDim");
  Check(Doc(ctl).SetFigureLayer(f, "KichThuoc"), "SetFigureLayer");
  Check(Doc(ctl).SetDimOverrideText(f, text), "SetDimOverrideText");
  Check(Doc(ctl).SetDimTextRotation(f, radians), "SetDimTextRotation");
  return f;
}

// The filled right half of a level mark and its open left half (colour 1 while drawn).
inline void DrawLevelTriangles(TVDRAW4& ctl, const char* layer, double x, double y, double h) {
  const double k = 0.7071067811865476;
  Check(Doc(ctl).SetCurrentColor(1), "SetCurrentColor");
  const VdPoint right[] = {Pt(x, y), Pt(x + k * h, y + k * h), Pt(x, y + k * h), Pt(x, y)};
  VdId f = -1;
  Check(Doc(ctl).AddPolyline(right, 4, &f), "AddPolyline");
  Check(Doc(ctl).SetFigureColor(f, 7), "SetFigureColor");
  Check(Doc(ctl).SetFillColor1(f, 7), "SetFillColor1");
  Check(Doc(ctl).SetFillColor2(f, 7), "SetFillColor2");
  Check(Doc(ctl).SetFillOn(f, 1), "SetFillOn");
  Check(Doc(ctl).SetFigureLayer(f, layer), "SetFigureLayer");
  const VdPoint left[] = {Pt(x, y), Pt(x - k * h, y + k * h), Pt(x, y + k * h), Pt(x, y)};
  Check(Doc(ctl).AddPolyline(left, 4, &f), "AddPolyline");
  Check(Doc(ctl).SetFigureLayer(f, layer), "SetFigureLayer");
  Check(Doc(ctl).SetCurrentColor(0), "SetCurrentColor");
}

inline constexpr const char* kVietnamese = "Bảng thống kê thép";

// A set-up document with a figure of every kind:
//   lines: an outline (0,0)-(100,0) on DuongBao, a hidden line on Khuat, a centre line on Truc;
//   circles: a hole of radius 0 and the filled hole of radius 3 (colour 6) at (20, 20) on DuongBao;
//   polylines: the two halves of a level mark on Note, the right one filled in colour 7;
//   texts: "%%c20" turned by 90 degrees on text, the Vietnamese title on TextBTK;
//   an aligned dimension (0,-10)-(100,-10) reading "2000" on KichThuoc.
inline void DrawEveryKind(TVDRAW4& ctl) {
  SetUpDrawingDocument(ctl);
  DrawLine(ctl, "DuongBao", Pt(0, 0), Pt(100, 0));
  DrawLine(ctl, "Khuat", Pt(0, 10), Pt(100, 10));
  DrawLine(ctl, "Truc", Pt(50, -20), Pt(50, 40));
  DrawHoleCircle(ctl, "DuongBao", 20, 20, 3);
  DrawLevelTriangles(ctl, "Note", 80, 20, 5);
  DrawText(ctl, "text", "%%c20", 10, 30, 2.5, 1.5707963267948966);
  DrawText(ctl, "TextBTK", kVietnamese, 50, 45, 5, 0);
  DrawAlignedDim(ctl, Pt(0, -10), Pt(100, -10), "2000", 0);
}

// A DXF file split into its parts, every group kept as written.
struct DxfItem {
  std::string type;  // LINE, LAYER, BLOCK, ...
  std::vector<DxfGroup> groups;

  const DxfGroup* Find(int code) const {
    for (const DxfGroup& g : groups)
      if (g.code == code) return &g;
    return nullptr;
  }
  std::string Str(int code) const {
    const DxfGroup* g = Find(code);
    return g ? g->value : std::string();
  }
  double Num(int code) const {
    const DxfGroup* g = Find(code);
    if (!g) return 0;
    const auto v = DxfRealValue(g->value);
    return v ? *v : std::nan("");
  }
  bool Has(int code) const { return Find(code) != nullptr; }
};

struct DxfBlock {
  DxfItem header;
  std::vector<DxfItem> items;
};

struct ParsedDxf {
  std::map<std::string, std::vector<DxfGroup>> header;  // variable -> its groups
  std::map<std::string, std::vector<DxfItem>> tables;   // table -> its entries
  std::vector<DxfBlock> blocks;
  std::vector<DxfItem> entities;

  const DxfBlock* Block(const std::string& name) const {
    for (const DxfBlock& b : blocks)
      if (b.header.Str(2) == name) return &b;
    return nullptr;
  }
};

inline ParsedDxf ParseDxf(const std::string& bytes) {
  ParsedDxf out;
  DxfGroupReader r(bytes);
  DxfGroup g;
  std::vector<DxfGroup> groups;
  while (r.Next(g)) groups.push_back(g);
  EXPECT_EQ(r.Error(), "");
  std::string section, table, variable;
  DxfItem* item = nullptr;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const DxfGroup& x = groups[i];
    if (x.code == 0) {
      item = nullptr;
      if (x.value == "SECTION") {
        section = groups.at(++i).value;
      } else if (x.value == "ENDSEC") {
        section.clear();
      } else if (section == "TABLES") {
        if (x.value == "TABLE")
          table = groups.at(++i).value;
        else if (x.value == "ENDTAB")
          table.clear();
        else
          item = &out.tables[table].emplace_back(DxfItem{x.value, {}});
        // the TABLE's own groups (70) are skipped
      } else if (section == "BLOCKS") {
        if (x.value == "BLOCK")
          item = &out.blocks.emplace_back().header;
        else if (x.value != "ENDBLK")
          item = &out.blocks.back().items.emplace_back(DxfItem{x.value, {}});
        if (item) item->type = x.value;
      } else if (section == "ENTITIES") {
        item = &out.entities.emplace_back(DxfItem{x.value, {}});
      }
      continue;
    }
    if (section == "HEADER") {
      if (x.code == 9)
        variable = x.value;
      else
        out.header[variable].push_back(x);
      continue;
    }
    if (item) item->groups.push_back(x);
  }
  return out;
}

}  // namespace vek::vdraw::test
