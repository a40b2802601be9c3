// What the view tests share: a DXF export that records what the drawing routines write, and view
// controls set up for a test.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/symbols.h"
#include "model/globalmodel.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

// What a DXF export receives.
class RecordingDxf : public DxfSink {
 public:
  struct LineRec {
    std::string layer;
    double x1, y1, x2, y2;
  };
  struct TextRec {
    std::string layer, text;
    double x, y;
  };
  struct SolidRec {
    std::string layer;
    double c[8];
  };
  void Line(const std::string& layer, double x1, double y1, double x2, double y2) override {
    lines.push_back({layer, x1, y1, x2, y2});
  }
  void Text(const std::string& layer, const std::string& text, double x, double y,
            double) override {
    texts.push_back({layer, text, x, y});
  }
  void Arc(const std::string&, double, double, double, double, double) override {}
  void Solid(const std::string& layer, double x1, double y1, double x2, double y2, double x3,
             double y3, double x4, double y4) override {
    solids.push_back({layer, {x1, y1, x2, y2, x3, y3, x4, y4}});
  }
  std::size_t LinesOn(const std::string& layer) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LineRec& l) { return l.layer == layer; }));
  }
  std::vector<std::string> TextsOn(const std::string& layer) const {
    std::vector<std::string> out;
    for (const TextRec& t : texts)
      if (t.layer == layer) out.push_back(t.text);
    return out;
  }
  std::vector<LineRec> lines;
  std::vector<TextRec> texts;
  std::vector<SolidRec> solids;
};

// A control of w x h pixels with view number 1.
inline std::unique_ptr<TGraph3D> ViewControl(int w, int h) {
  auto g = std::make_unique<TGraph3D>();
  g->resize(w, h);
  g->SetCaption("1");
  return g;
}

// A 200 x 200 control showing the XZ plane at 50 pixels per unit, the model origin at the middle:
// a model point (x, z) is at screen (100 + 50 x, 100 - 50 z).
inline std::unique_ptr<TGraph3D> PlaneXZControl() {
  auto g = ViewControl(200, 200);
  g->SetTheta(90);
  g->SetPhi(0);
  g->SetZoomX(25);
  g->SetZoomY(25);
  g->SetOrigin({100, 100});
  return g;
}

// Draws view 1 into a DXF recording.
inline void ExportView(TGraph3D& g, RecordingDxf& dxf) {
  Program().OutputTarget = kTargetDxf;
  ViewState().DxfFile = &dxf;
  g.DrawView(nullptr, 1);
  Program().OutputTarget = kTargetScreen;
  ViewState().DxfFile = nullptr;
}

}  // namespace vek
