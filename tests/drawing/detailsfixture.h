// The fixture of the detail tests: a drawing model at the detail scale 20 (text height 2.5, weld
// heights 6 and 8, four schedule rows and two views drawn before) and a drawing control in memory
// set up for it, with look-ups of what the details drew.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/document.h"
#include "drawing/drawingmodel.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwg::detailtest {

constexpr double kX = 100, kY = -50;  // the reference point of every detail drawn

inline bool Near(double a, double b, double eps = 1e-6) { return std::fabs(a - b) < eps; }

class DetailsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDrawingModel();
    SetDrawingDefaults();
    DrawingModel& m = Dwg();
    m.DrawingTextHeight = 2.5;
    m.DrawingScale = 50;
    m.DetailScale = 20;
    m.WeldHeight1 = 6;
    m.WeldHeight2 = 8;
    m.PlateMarkCounter = 4;  // as after a member drawing of four rows and two views
    m.ViewNumberCounter = 2;
    SetUpDrawingDocument(control.Lent(), m);
  }
  void TearDown() override { ResetDrawingModel(); }

  const std::vector<vdraw::Figure>& Figures() const { return control.Document().Figures(); }
  std::vector<const vdraw::Figure*> Of(vdraw::FigureKind kind,
                                       const std::string& layer = "") const {
    std::vector<const vdraw::Figure*> r;
    for (const vdraw::Figure& f : Figures())
      if (f.kind == kind && (layer.empty() || f.layer == layer)) r.push_back(&f);
    return r;
  }
  int CountText(const std::string& text) const {
    int n = 0;
    for (const vdraw::Figure* f : Of(vdraw::FigureKind::Text)) n += f->text == text;
    return n;
  }
  const vdraw::Figure* Text(const std::string& text) const {
    for (const vdraw::Figure* f : Of(vdraw::FigureKind::Text))
      if (f->text == text) return f;
    return nullptr;
  }
  // A line between the two points (either way round) on the layer.
  bool HasLine(const std::string& layer, double x1, double y1, double x2, double y2) const {
    for (const vdraw::Figure* f : Of(vdraw::FigureKind::Line, layer)) {
      const auto& a = f->points[0];
      const auto& b = f->points[1];
      if ((Near(a.x, x1) && Near(a.y, y1) && Near(b.x, x2) && Near(b.y, y2)) ||
          (Near(a.x, x2) && Near(a.y, y2) && Near(b.x, x1) && Near(b.y, y1)))
        return true;
    }
    return false;
  }
  // The override texts of the dimensions, in order.
  std::vector<std::string> DimTexts() const {
    std::vector<std::string> r;
    for (const vdraw::Figure* f : Of(vdraw::FigureKind::AlignedDim)) r.push_back(f->overrideText);
    return r;
  }

  vdraw::VdrawControl control;
};

}  // namespace vek::dwg::detailtest
