#include "view/graph3d.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "common/ui/symbols.h"
#include "common/units.h"
#include "common/vekini.h"
#include "model/modelupkeep.h"
#include "view/drawhelpers.h"
#include "view/modelbound.h"
#include "view/viewoutput.h"
#include "view/viewstate.h"

namespace vek {

using drawhelpers::ActiveViewNumber;
using drawhelpers::ClampRound;
using drawhelpers::ClampSum;
using drawhelpers::VisibleIn;

// ---- Shared interaction state -------------------------------------------------------------

namespace {
TViewState& ViewStateInstance() {
  static TViewState state;
  return state;
}
[[maybe_unused]] const bool kViewStateReset = RegisterStateReset(&ResetViewState);

// The DXF layer of lines of a layer code: "Bieudo" for 8, otherwise the layer of the code.
std::string LineLayerName(std::uint8_t code) {
  if (code == 8) return "Bieudo";
  return DxfLayerName(code);
}

std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}
}  // namespace

TViewState& ViewState() { return ViewStateInstance(); }
void ResetViewState() { ViewStateInstance() = TViewState{}; }

QColor ColorOfNumber(std::uint32_t number) {
  return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                static_cast<int>((number >> 16) & 0xFF));
}

// ---- Construction and properties ----------------------------------------------------------

TGraph3D::TGraph3D(QWidget* parent) : QWidget(parent) {
  setObjectName("Graph");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 40);
  // Moves without a button draw the rubber band of a pending pick.
  setMouseTracking(true);
  const VekIniSettings& s = ViewSettings();
  griColor_ = s.GridColor;
  poiColor_ = s.NodeColor;
  dataColor_ = s.BarColor;
  dkbColor_ = s.SupportColor;
  poiNameColor_ = s.NodeNameColor;
  dataNameColor_ = s.BarNameColor;
  useColors_ = false;
  axesColor_ = 0xFFFF;
  dimensionColor_ = 0xFFFF00;
  SetTheta(60);
  SetPhi(330);
  SetOrigin({0, 0});
  if (!parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorOfNumber(s.ViewBackgroundColor));
    setPalette(pal);
  }
}

TGraph3D::~TGraph3D() = default;

QColor TGraph3D::Color() const { return palette().color(QPalette::Window); }

void TGraph3D::SetCaption(const std::string& text) { caption_ = Trimmed(text); }

std::uint8_t TGraph3D::ViewNumber() const {
  const auto n = ParseInt(caption_);
  if (!n || *n < 0 || *n > 255) return 0;
  return static_cast<std::uint8_t>(*n);
}

void TGraph3D::SetAngle(int degrees, float& rad, float& sinValue, float& cosValue) {
  if (degrees > 360) degrees = (degrees - 1) % 360 + 1;  // 720 gives 360, 420 gives 60
  if (degrees < 0) {
    degrees %= 360;
    if (degrees < 0) degrees += 360;
  }
  if (std::nearbyint(static_cast<double>(rad) * units::kDegreesPerRadian) == degrees) return;
  rad = static_cast<float>(degrees * units::kRadiansPerDegree);
  sinValue = static_cast<float>(std::sin(static_cast<double>(rad)));
  cosValue = static_cast<float>(std::cos(static_cast<double>(rad)));
}

int TGraph3D::Theta() const {
  return static_cast<int>(std::nearbyint(static_cast<double>(thetaRad_) * units::kDegreesPerRadian));
}
int TGraph3D::Phi() const {
  return static_cast<int>(std::nearbyint(static_cast<double>(phiRad_) * units::kDegreesPerRadian));
}
void TGraph3D::SetTheta(int degrees) { SetAngle(degrees, thetaRad_, sinTheta_, cosTheta_); }
void TGraph3D::SetPhi(int degrees) { SetAngle(degrees, phiRad_, sinPhi_, cosPhi_); }

float TGraph3D::ClampedZoom(float current, float value) const {
  const std::uint8_t target = Program().OutputTarget;
  if (target == kTargetDxf || target == kTargetPrinter) return value;
  if (value == current) return current;
  if (value < 0.1f) return 0.1f;
  if (value > 30.0f) return 30.0f;
  return value;
}

void TGraph3D::SetZoomX(float value) { zoomX_ = ClampedZoom(zoomX_, value); }
void TGraph3D::SetZoomY(float value) { zoomY_ = ClampedZoom(zoomY_, value); }

void TGraph3D::SetViewPercentage(int value) {
  if (Program().OutputTarget == kTargetPrinter) {
    viewPercentage_ = static_cast<std::int8_t>(value);
    return;
  }
  viewPercentage_ = static_cast<std::int8_t>(std::clamp(value, 1, 100));
}

// ---- Projection ---------------------------------------------------------------------------

void TGraph3D::UpdateScale() {
  scaleX_ = static_cast<float>(width() * static_cast<double>(zoomX_) / 100);
  scaleY_ = static_cast<float>(height() * static_cast<double>(zoomY_) / 100);
  const float s = std::min(scaleX_, scaleY_);
  scaleX_ = s;
  scaleY_ = s;
}

void TGraph3D::SetOrigin(ScreenPoint p) {
  if (p == originPoint_) return;
  screenOrigin_.X = ClampSum(screenOrigin_.X, p.X, -static_cast<std::int64_t>(originPoint_.X));
  screenOrigin_.Y = ClampSum(screenOrigin_.Y, p.Y, -static_cast<std::int64_t>(originPoint_.Y));
  originPoint_ = p;
}

ScreenPoint TGraph3D::ProjectNode(const ModelPoint& node) const {
  const double x = node.X, y = node.Y, z = node.Z;
  const double st = sinTheta_, ct = cosTheta_, sp = sinPhi_, cp = cosPhi_;
  const double u = x * st + y * ct;
  const double v = x * ct * sp - y * st * sp + z * cp;
  const double sx = std::nearbyint(u * static_cast<double>(scaleX_));
  const double sy = std::nearbyint(v * static_cast<double>(scaleY_));
  return {ClampRound(screenOrigin_.X + sx), ClampRound(screenOrigin_.Y - sy)};
}

std::vector<ScreenPoint> TGraph3D::ProjectNodes() const {
  const std::vector<TGraphPoint>& nodes = Model().Nodes;
  std::vector<ScreenPoint> screen(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) screen[i] = ProjectNode(nodes[i]);
  return screen;
}

void TGraph3D::CentreOn(int x, int y) {
  SetOrigin({ClampSum(originPoint_.X, width() / 2, -static_cast<std::int64_t>(x)),
             ClampSum(originPoint_.Y, height() / 2, -static_cast<std::int64_t>(y))});
}

// The pixels a value label of the results takes beyond its diagram.
constexpr int kResultLabelRoom = 40;

void TGraph3D::ZoomToFit(int margin) {
  const TModel& m = Model();
  const std::vector<TGraphPoint>* source = nullptr;
  int ox = 0, oy = 0;
  if (!m.Nodes.empty()) {
    source = &m.Nodes;
    ox = width() / 5;
    oy = height();
  } else if (!m.GridPoints.empty()) {
    source = &m.GridPoints;
    ox = width() / 3;
    oy = 4 * height() / 5;
  } else {
    return;
  }
  if (width() <= 0 || height() <= 0) return;

  const std::uint8_t view = ActiveViewNumber();
  bool any = false;
  float maxU = 0, minU = 0, maxV = 0, minV = 0;
  for (const TGraphPoint& p : *source) {
    if (VisibleIn(p, view) == 0) continue;
    const float u = p.X * sinTheta_ + p.Y * cosTheta_;
    const float v = p.X * cosTheta_ * sinPhi_ - p.Y * sinTheta_ * sinPhi_ + p.Z * cosPhi_;
    if (!any) {
      maxU = minU = u;
      maxV = minV = v;
      any = true;
    } else {
      maxU = std::max(maxU, u);
      minU = std::min(minU, u);
      maxV = std::max(maxV, v);
      minV = std::min(minV, v);
    }
  }
  // Nothing of the model is visible in the active view: the view stays as it is.
  if (!any) return;
  // In the results mode the diagrams reach out from their bars, at most a third of the longest
  // bar at the diagram scale, and the value labels beyond them: both are taken in.
  const TProgramState& prog = Program();
  const int baseMargin = margin;
  const bool results = prog.ShowForceDiagram || prog.ShowReactions || prog.ShowDisplacedShape ||
                       prog.ShowDesignResults;
  if (results) {
    double longest = 0;
    for (const TGraphLine& b : m.Bars)
      if (VisibleIn(b, view) != 0) longest = std::max(longest, BarLength(b));
    const double reach =
        prog.ShowForceDiagram ? longest / 3 * std::max(0.0, ViewSettings().DiagramScale) : 0.0;
    const auto pad = static_cast<float>(std::isfinite(reach) ? reach : 0.0);
    maxU += pad;
    minU -= pad;
    maxV += pad;
    minV -= pad;
    margin += kResultLabelRoom;
  }
  for (float* e : {&maxU, &minU, &maxV, &minV})
    if (std::fabs(*e) <= 0.001f) *e = 0.001f;

  const auto w = static_cast<float>(width()), h = static_cast<float>(height());
  const auto mg = static_cast<float>(margin);
  const auto fx = static_cast<float>(ox), fy = static_cast<float>(oy);
  float sX = std::fabs((w - mg - fx) / maxU);
  // A model reaching left of the origin is limited by its left extent the same way.
  if (minU < 0) sX = std::min(sX, std::fabs((mg - fx) / minU));
  // Vertically: the room above the provisional origin, and the whole height of the model within
  // the margins (it is centred afterwards); a model reaching below the bottom edge, as every
  // model does at the 3-D angles, is not squeezed into the margin.
  float sY = std::fabs((fy - mg) / maxV);
  if (maxV > minV) sY = std::min(sY, std::fabs((h - 2 * mg) / (maxV - minV)));
  const float s = std::min(sX, sY);
  zoomX_ = 100 * s / w;
  zoomY_ = 100 * s / h;
  screenOrigin_ = {ox, oy};
  CentreOn(ClampRound((maxU + minU) / 2 * s + fx), ClampRound(fy - (maxV + minV) / 2 * s));
  const TDisplayOptions& d = m.Display;
  if (results || (d.ShowLoadDiagram && (d.ShowBarLoads || d.ShowNodeLoads)))
    FitDrawing(view, baseMargin);
}

void TGraph3D::FitDrawing(std::uint8_t view, int margin) {
  const QRect room = QRect(0, 0, width(), height()).adjusted(margin, margin, -margin, -margin);
  if (room.isEmpty()) return;
  // Lines and diagrams scale with the zoom, labels and symbols do not: a few steps converge.
  for (int step = 0; step < 6; ++step) {
    const QRect drawn = DrawnBounds(view);
    if (drawn.isEmpty() || room.contains(drawn)) return;
    const double k = std::min({1.0, 0.98 * room.width() / std::max(1, drawn.width()),
                               0.98 * room.height() / std::max(1, drawn.height())});
    const QPoint middle = drawn.center();
    if (k < 1) ZoomAbout(middle.x(), middle.y(), k);
    UpdateScale();
    // What is drawn comes to the middle of the room (the labels fit around it).
    const QPoint shift = room.center() - middle;
    SetOrigin({ClampSum(originPoint_.X, shift.x(), 0), ClampSum(originPoint_.Y, shift.y(), 0)});
  }
}

// ---- Master draw --------------------------------------------------------------------------

void TGraph3D::EnsureBitmap() {
  const QSize size(std::max(1, width()), std::max(1, height()));
  if (offscreenBitmap_.size() != size) offscreenBitmap_ = QImage(size, QImage::Format_RGB32);
}

void TGraph3D::ClearBackground(QPainter& canvas) {
  const QRect r(0, 0, width(), height());
  if (Program().OutputTarget == kTargetPrinter) {
    canvas.setPen(Qt::black);
    canvas.fillRect(r, Qt::white);
    return;
  }
  canvas.setPen(Color());
  canvas.fillRect(r, Color());
}

void TGraph3D::DrawView(QPainter* canvas, std::uint8_t view) {
  TProgramState& prog = Program();
  const bool printing = prog.OutputTarget == kTargetPrinter && canvas != nullptr;

  EnsureBitmap();
  QPainter bmp(&offscreenBitmap_);
  if (!printing) ClearBackground(bmp);
  UpdateScale();

  SetViewFont(bmp);
  QPainter& target = printing ? *canvas : bmp;
  DrawLayers(target, bmp, view, true);

  if (printing) return;
  DrawAxes(bmp);
  // A result view names what it shows in its top left corner (a printout in its title).
  const std::string caption = prog.OutputTarget == kTargetScreen ? ResultViewCaption() : "";
  if (!caption.empty()) {
    bmp.setPen(QColor(255, 255, 0));
    bmp.drawText(QRect(6, 4, std::max(1, width() - 12), std::max(1, height() - 8)),
                 Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(caption));
  }
  bmp.end();
  if (canvas) canvas->drawImage(0, 0, offscreenBitmap_);
}

void TGraph3D::DrawLayers(QPainter& target, QPainter& plain, std::uint8_t view, bool withGrid) {
  TProgramState& prog = Program();
  const TModel& m = Model();
  const TDisplayOptions& d = m.Display;
  const int loadCase = m.CurrentLoadCase;
  // The diagram file holds screen points: it is rewritten before every full drawing.
  if (prog.ShowForceDiagram && d.DragFinished) PrepareForceDiagram(prog.DiagramKind, loadCase);

  const bool done = d.DragFinished != 0;
  if (done) DrawDimensions(target);
  prog.DxfLayer = 0;
  if (withGrid) DrawGrid(target, view);
  prog.DxfLayer = 2;
  DrawBars(target, view);
  prog.DxfLayer = 4;
  DrawNodes(target, view);
  if (d.ShowLocalAxes && done) DrawLocalAxes(target, view);
  if (d.ShowSupports && done) DrawSupports(target, view);
  if (d.ShowMaterials && done) DrawMaterialNames(target, view);
  if (d.ShowDesignDefs && done) DrawDesignNames(target, view);
  prog.DxfLayer = 8;
  if (prog.ShowForceDiagram && done) DrawForceDiagram(target, loadCase, prog.DiagramKind);
  if (prog.ShowDesignResults && done) DrawDesignResults(target);
  prog.DxfLayer = 9;
  if (prog.ShowDisplacedShape && done) DrawDisplacedShape(target, loadCase);
  prog.DxfLayer = 8;
  if (d.ShowNodeLoads && d.ShowLoadDiagram && done)
    concScale_ = DrawNodeLoads(loadCase, true, target);
  else
    concScale_ = ConcScale(loadCase, true);
  if (prog.ShowReactions && done) concScale_ = DrawReactions(loadCase, true, target);
  if (d.ShowBarLoads && d.ShowLoadDiagram && done) DrawMemberLoads(loadCase, target, concScale_);
  if (prog.ShowSectionLines) DrawSectionLines(plain);
}

QRect TGraph3D::DrawnBounds(std::uint8_t view) {
  UpdateScale();
  QPicture picture;
  {
    QPainter p(&picture);
    SetViewFont(p);
    measuring_ = true;
    DrawLayers(p, p, view, false);
    measuring_ = false;
  }
  return picture.boundingRect();
}

void TGraph3D::Redraw() { update(); }

void TGraph3D::paintEvent(QPaintEvent*) {
  ++PaintCount;
  QPainter p(this);
  // While a printout or an export draws, the screen shows the last picture; so it does the frame
  // of the animation just drawn.
  if (Program().OutputTarget != kTargetScreen || frameShown_) {
    frameShown_ = false;
    p.drawImage(0, 0, offscreenBitmap_);
    return;
  }
  // A move of the rubber band shows it over the last drawing; other paints draw the view anew
  // and the band, while it is shown, over it.
  painting_ = true;
  if (bandOnly_ && offscreenBitmap_.size() == size()) p.drawImage(0, 0, offscreenBitmap_);
  else DrawView(&p, ViewNumber());
  painting_ = false;
  DrawBandOverlay(p);
}

void TGraph3D::SetViewFont(QPainter& p) const {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setItalic(true);
  font.setPointSize(std::max(1, ViewSettings().TextHeight));
  p.setFont(font);
}

// ---- Primitives ---------------------------------------------------------------------------

void TGraph3D::DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2) {
  const TProgramState& prog = Program();
  if (prog.OutputTarget == kTargetDxf) {
    const std::string layer = LineLayerName(prog.DxfLayer);
    if (!layer.empty() && ViewState().DxfFile)
      ViewState().DxfFile->Line(layer, x1, 0.0 - y1, x2, 0.0 - y2);
    return;
  }
  if (prog.OutputTarget == kTargetPrinter) {
    QPen pen = canvas.pen();
    pen.setColor(Qt::black);
    const std::uint8_t code = prog.DxfLayer;
    if (code == 1 || code == 8 || code == 9) pen.setWidth(2);
    else if (code >= 2 && code <= 7) pen.setWidth(4);
    canvas.setPen(pen);
  } else {
    if (canvas.pen().widthF() != 1.0) {
      // The pen is changed only when it must be: a change of the painter's state costs more than
      // the line.
      QPen pen = canvas.pen();
      pen.setWidth(1);
      canvas.setPen(pen);
    }
    if (runCanvas_ == &canvas) {
      if (!runLines_.empty() && !(canvas.pen() == runPen_)) FlushLines();
      if (runLines_.empty()) runPen_ = canvas.pen();
      runLines_.emplace_back(x1, y1, x2, y2);
      return;
    }
  }
  canvas.drawLine(x1, y1, x2, y2);
}

void TGraph3D::FlushLines() {
  if (runLines_.empty() || !runCanvas_) return;
  QPainter& c = *runCanvas_;
  // The lines are drawn in their own pen; the painter keeps the pen it has now.
  const bool otherPen = !(c.pen() == runPen_);
  const QPen current = otherPen ? c.pen() : QPen();
  if (otherPen) c.setPen(runPen_);
  c.drawLines(runLines_.data(), static_cast<int>(runLines_.size()));
  if (otherPen) c.setPen(current);
  runLines_.clear();
}

TGraph3D::LineRun::LineRun(TGraph3D& view, QPainter& canvas, bool textsPass)
    : view_(view), outer_(view.runCanvas_), outerTextsPass_(view.runTextsPass_) {
  view_.FlushLines();
  view_.runCanvas_ = &canvas;
  view_.runTextsPass_ = textsPass;
}

TGraph3D::LineRun::~LineRun() {
  view_.FlushLines();
  view_.runCanvas_ = outer_;
  view_.runTextsPass_ = outerTextsPass_;
}

void TGraph3D::DrawCircle(QPainter& canvas, int x, int y, int r) {
  FlushLines();
  const TProgramState& prog = Program();
  // Circles are not exported.
  if (prog.OutputTarget == kTargetDxf) return;
  if (prog.OutputTarget == kTargetPrinter) {
    QPen pen = canvas.pen();
    pen.setColor(Qt::black);
    canvas.setPen(pen);
  }
  canvas.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
}

void TGraph3D::DrawText(QPainter& canvas, int x, int y, const std::string& text, int angle) {
  const bool passes = runTextsPass_ && runCanvas_ == &canvas &&
                      Program().OutputTarget == kTargetScreen && canvas.pen() == runPen_ &&
                      !canvas.testRenderHint(QPainter::Antialiasing);
  if (!passes) FlushLines();
  DrawViewText(&canvas, CurrentDrawTarget(ViewState().DxfFile), x, y, angle, text);
}

void TGraph3D::DrawRect(QPainter& canvas, int x1, int y1, int x2, int y2) {
  FlushLines();
  const TProgramState& prog = Program();
  if (prog.OutputTarget == kTargetDxf) {
    if (prog.DxfLayer == 4 && ViewState().DxfFile)
      ViewState().DxfFile->Solid("Nut", x1 - 50.0, -(y1 + 50.0), x2 + 50.0, -(y1 + 50.0),
                                 x1 - 50.0, -(y2 - 50.0), x2 + 50.0, -(y2 - 50.0));
    return;
  }
  // As the rectangle of the platform: the right and bottom edges are not part of it.
  canvas.drawRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)));
}

int TGraph3D::BarTextAngle(std::size_t bar) const {
  const TModel& m = Model();
  if (bar >= m.Bars.size()) return 0;
  const auto s = FindNodeIndex(m.Bars[bar].StartNode);
  const auto e = FindNodeIndex(m.Bars[bar].EndNode);
  if (!s || !e) return 0;
  return drawhelpers::TextAngleOf(ProjectNode(m.Nodes[*s]), ProjectNode(m.Nodes[*e]));
}

}  // namespace vek
