#include "drawing/sheetlayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/globalstate.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {
namespace {

using abi::vdraw::IinterfaceVDRAWDocument;
using abi::vdraw::IVdCommand;
using abi::vdraw::kVdOk;
using abi::vdraw::VdId;
using abi::vdraw::VdPoint;
using abi::vdraw::VdStatus;
using abi::vdraw::VdValue;

struct SheetState {
  std::vector<TextBox> texts;
  std::vector<std::array<double, 4>> dimensions;
  SheetBox drawn;
  bool inGroup = false;
};

SheetState gSheet;

void ResetSheet() { gSheet = SheetState(); }

const bool kRegistered = RegisterStateReset(&ResetSheet);

bool Touches(const TextBox& a, const TextBox& b) {
  if (a.XMax() < b.XMin() || b.XMax() < a.XMin() || a.YMax() < b.YMin() || b.YMax() < a.YMin())
    return false;
  return TextBoxesOverlap(a, b);
}

// A document that keeps nothing: what is added widens the drawn box through the adapter, and
// every operation succeeds.
class MeasuringDocument final : public IinterfaceVDRAWDocument {
 public:
  VdStatus AddLayer(const char*, VdId* id) override { return Id(id); }
  VdStatus SetLayerColor(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetLayerLineStyle(VdId, std::int32_t) override { return kVdOk; }
  VdStatus AddTextStyle(const char*, VdId* id) override { return Id(id); }
  VdStatus SetTextStyleFont(VdId, const char*) override { return kVdOk; }
  VdStatus SetTextStyleSize(VdId, double) override { return kVdOk; }
  VdStatus AddBlock(const char*, const VdPoint&, VdId* id) override { return Id(id); }
  VdStatus EmptyBlock(VdId) override { return kVdOk; }
  VdStatus AddBlockLine(VdId, const VdPoint&, const VdPoint&) override { return kVdOk; }
  VdStatus AddDimStyle(const char*, VdId* id) override { return Id(id); }
  VdStatus SetDimStyleSetting(VdId, std::int32_t, const VdValue&) override { return kVdOk; }
  VdStatus SetCurrentColor(std::int32_t) override { return kVdOk; }
  VdStatus SetCurrentLayer(const char*) override { return kVdOk; }
  VdStatus SetCurrentTextStyle(const char*) override { return kVdOk; }
  VdStatus SetCurrentDimStyle(const char*) override { return kVdOk; }
  VdStatus SetLineTypeScale(double) override { return kVdOk; }
  VdStatus AddLine(const VdPoint&, const VdPoint&, VdId* id) override { return Id(id); }
  VdStatus AddCircle(const VdPoint&, double, VdId* id) override { return Id(id); }
  VdStatus AddPolyline(const VdPoint*, std::int32_t, VdId* id) override { return Id(id); }
  VdStatus AddText(const char*, const VdPoint&, double, VdId* id) override { return Id(id); }
  VdStatus AddAlignedDim(const VdPoint&, const VdPoint&, const VdPoint&, VdId* id) override {
    return Id(id);
  }
  VdStatus SetFigureLayer(VdId, const char*) override { return kVdOk; }
  VdStatus SetFigureColor(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetTextRotation(VdId, double) override { return kVdOk; }
  VdStatus SetTextVerticalAlignment(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetTextHorizontalAlignment(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetFillColor1(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetFillColor2(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetFillOn(VdId, std::int32_t) override { return kVdOk; }
  VdStatus SetDimOverrideText(VdId, const char*) override { return kVdOk; }
  VdStatus SetDimTextRotation(VdId, double) override { return kVdOk; }
  VdStatus FigureCount(std::int32_t* count) override {
    if (count) *count = 0;
    return kVdOk;
  }
  VdStatus FigureTypeName(VdId, const char** name) override {
    if (name) *name = "";
    return kVdOk;
  }
  VdStatus LineStartPoint(VdId, VdPoint* p) override { return Point(p); }
  VdStatus LineEndPoint(VdId, VdPoint* p) override { return Point(p); }
  VdStatus New() override { return kVdOk; }
  VdStatus Open(const char*, std::int32_t, std::int32_t) override { return kVdOk; }
  VdStatus SaveAs(const char*, std::int32_t, std::int32_t* result) override {
    if (result) *result = 0;
    return kVdOk;
  }
  const char* LastError() override { return ""; }

 private:
  static VdStatus Id(VdId* id) {
    if (id) *id = 0;
    return kVdOk;
  }
  static VdStatus Point(VdPoint* p) {
    if (p) *p = VdPoint{};
    return kVdOk;
  }
};

class MeasuringCommand final : public IVdCommand {
 public:
  VdStatus CommandAction(const char*, std::int32_t, std::int32_t) override { return kVdOk; }
};

class MeasuringControlImpl final : public TVDRAW4 {
 public:
  VdStatus ActiveDocument(IinterfaceVDRAWDocument** document) override {
    *document = &document_;
    return kVdOk;
  }
  VdStatus CommandAction(IVdCommand** command) override {
    *command = &command_;
    return kVdOk;
  }

 private:
  MeasuringDocument document_;
  MeasuringCommand command_;
};

}  // namespace

TextBox Moved(const TextBox& b, double dx, double dy) {
  TextBox m = b;
  m.cx += dx;
  m.cy += dy;
  return m;
}

bool ClearOfTexts(const TextBox& b, double margin) {
  TextBox wide = b;
  wide.halfWidth += margin;
  return std::none_of(gSheet.texts.begin(), gSheet.texts.end(),
                      [&](const TextBox& t) { return Touches(wide, t); });
}

Point2 ClearOffset(std::span<const TextBox> group, double step) {
  const auto clear = [&](double dx, double dy) {
    return std::all_of(group.begin(), group.end(),
                       [&](const TextBox& b) { return ClearOfTexts(Moved(b, dx, dy)); });
  };
  if (clear(0, 0)) return {};
  // The grid's places by their distance; at one distance, up and down before sideways.
  constexpr int kReach = 30;
  static const std::vector<std::pair<int, int>> kOrder = [] {
    std::vector<std::pair<int, int>> v;
    for (int i = -kReach; i <= kReach; ++i)
      for (int j = -kReach; j <= kReach; ++j)
        if (i != 0 || j != 0) v.push_back({i, j});
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
      const int da = a.first * a.first + a.second * a.second;
      const int db = b.first * b.first + b.second * b.second;
      if (da != db) return da < db;
      return std::abs(a.first) < std::abs(b.first);
    });
    return v;
  }();
  for (const auto& [i, j] : kOrder)
    if (clear(i * step, j * step)) return {i * step, j * step};
  return {};
}

void RecordTexts(std::span<const TextBox> group) {
  for (const TextBox& b : group) {
    gSheet.texts.push_back(b);
    gSheet.drawn.Add(b);
  }
}

void WidenDrawn(double x, double y) { gSheet.drawn.Add(x, y); }

bool FirstDimension(double X1, double Y1, double X2, double Y2) {
  const auto same = [](const std::array<double, 4>& d, double a, double b, double c, double e) {
    return std::fabs(d[0] - a) < 1e-6 && std::fabs(d[1] - b) < 1e-6 &&
           std::fabs(d[2] - c) < 1e-6 && std::fabs(d[3] - e) < 1e-6;
  };
  for (const auto& d : gSheet.dimensions)
    if (same(d, X1, Y1, X2, Y2) || same(d, X2, Y2, X1, Y1)) return false;
  gSheet.dimensions.push_back({X1, Y1, X2, Y2});
  return true;
}

PlacedGroup::PlacedGroup() : previous_(gSheet.inGroup) { gSheet.inGroup = true; }
PlacedGroup::~PlacedGroup() { gSheet.inGroup = previous_; }
bool InPlacedGroup() { return gSheet.inGroup; }

TVDRAW4* MeasuringControl() {
  static MeasuringControlImpl control;
  return &control;
}

struct MeasuringScope::Saved {
  DrawingModel model;
  SheetState sheet;
};

MeasuringScope::MeasuringScope() : saved_(std::make_unique<Saved>(Saved{Dwg(), gSheet})) {
  gSheet = SheetState();
}

MeasuringScope::~MeasuringScope() {
  Dwg() = saved_->model;
  gSheet = saved_->sheet;
}

SheetBox MeasuringScope::Drawn() const { return gSheet.drawn; }

SheetBox DrawnSoFar() { return gSheet.drawn; }

void BeginSheet() { gSheet = SheetState(); }

}  // namespace vek::dwg
