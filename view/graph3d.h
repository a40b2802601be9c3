// TGraph3D: the view control of a view window. It shows the one global model in one orthographic
// projection (two angles, a zoom and a screen origin) and draws it as a fixed stack of layers
// (grid, bars, nodes, local axes, supports, names, design results, nodal loads, reactions, section
// lines, the axis cross) into an off-screen image of its own size, which it then copies to the
// screen. The same drawing serves the printer and the DXF export: every line, circle, text and
// rectangle goes through the four primitives DrawLine, DrawCircle, DrawText and DrawRect, which
// route it by Program().OutputTarget to the canvas, to the printer with print pens and fonts, or
// to the DXF export (ViewState().DxfFile) on the layer of Program().DxfLayer.
//
// The view number ("1" or "2") is the control's Caption; a node, grid point or bar is drawn when
// its visibility byte of that view is 1. The load layers and zoom to fit use the visibility of
// the active view (Program().ActiveView).
//
// Colours are colour numbers as "Vek.ini" holds them (red in the low byte). Model lengths are in
// the model's length unit; screen coordinates in pixels with y growing downwards. Rounding is to
// the nearest integer, half to even; projected coordinates are clamped (kMaxScreenCoordinate).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QImage>
#include <QLine>
#include <QPen>
#include <QWidget>
#include <vector>

#include "view/pickgeometry.h"
#include "common/ui/printout.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

class QPainter;

namespace vek {

// The mouse mode of a view.
enum TMouseControl : std::uint8_t {
  mcNone = 0,     // no mouse action (a double click still opens details)
  mcMove,         // pan by dragging
  mcRotate,       // rotate Theta and Phi by dragging
  mcZoom,         // zoom by dragging
  mcZoomWin,      // zoom to a dragged window
  mcAddFra,       // add a bar by picking two points
  mcAddShe,       // add a plate by picking up to four points
  mcSelectFra,    // select bars
  mcSelectPoi,    // select nodes
  mcSelectShe,    // plate selection: the rectangle only
  mcDim,          // measure the distance between two nodes
  mcSelectCKien,  // select a member (a bar and the visible bars on its line)
  mcTaiSan,       // pick the points of a floor-load region
  mcSelectTD,     // select section stations of selected bars
};

// Screen coordinates are clamped to +-kMaxScreenCoordinate: a point projected beyond it (a zoom
// far beyond the screen limits, a model point far away) is drawn at the limit, and the pixel
// offsets of symbols around it stay within the int range.
inline constexpr int kMaxScreenCoordinate = 1'000'000'000;

// The colour of a colour number (red in the low byte).
QColor ColorOfNumber(std::uint32_t number);

// The dialogs a double click in a view opens (each by the rule of what the view shows): a member
// connection or a column base of the clicked node (connection results shown), the crane runway
// beam or the forces of the clicked bar (force diagram), its design results, the displacements or
// reactions of the clicked node, the information of the clicked bar. The modules that own the
// dialogs run them as commands of the shell, named by DetailDialogCommand.
enum class TDetailDialog : std::uint8_t {
  MemberConnection,
  ColumnBase,
  CraneBeam,
  BarForces,
  DesignResults,
  NodeDisplacements,
  NodeReactions,
  BarInformation,
};
const char* DetailDialogCommand(TDetailDialog which);

class TGraph3D : public QWidget {
  Q_OBJECT

 public:
  // Colours from the view settings in force (ViewSettings(), read from "Vek.ini" when the view
  // window was made), Theta 60, Phi 330, zoom 1, no caption, labels "X", "Y", "Z". The
  // background is the parent's window colour; a control without a parent takes the settings'
  // view background.
  explicit TGraph3D(QWidget* parent = nullptr);
  ~TGraph3D() override;

  // ---- Properties ------------------------------------------------------------------------
  // Colours (stored; none redraws).
  std::uint32_t GriColor() const { return griColor_; }
  std::uint32_t DataNameColor() const { return dataNameColor_; }
  std::uint32_t DataColor() const { return dataColor_; }
  std::uint32_t AxesColor() const { return axesColor_; }
  std::uint32_t PoiNameColor() const { return poiNameColor_; }
  std::uint32_t PoiColor() const { return poiColor_; }
  std::uint32_t DKBColor() const { return dkbColor_; }
  std::uint32_t DimensionColor() const { return dimensionColor_; }
  void SetGriColor(std::uint32_t c) { griColor_ = c; }
  void SetDataNameColor(std::uint32_t c) { dataNameColor_ = c; }
  void SetDataColor(std::uint32_t c) { dataColor_ = c; }
  void SetPoiNameColor(std::uint32_t c) { poiNameColor_ = c; }
  void SetPoiColor(std::uint32_t c) { poiColor_ = c; }
  void SetDKBColor(std::uint32_t c) { dkbColor_ = c; }
  // The background: the window colour of the control (its parent's unless set on it).
  QColor Color() const;

  // Axis labels.
  const std::string& LabelX() const { return labelX_; }
  const std::string& LabelY() const { return labelY_; }
  const std::string& LabelZ() const { return labelZ_; }

  // The view number as text, stored trimmed of blanks.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& text);
  // The caption read as a view number (0..255; 0 when it is not one).
  std::uint8_t ViewNumber() const;

  // View angles in whole degrees. A value is brought into 0..360 (360 stays 360); setting the
  // angle it already has changes nothing. Nothing is redrawn.
  int Theta() const;
  int Phi() const;
  void SetTheta(int degrees);
  void SetPhi(int degrees);

  // Zoom factors (percent of the control size per model unit). On screen a value is limited to
  // 0.1..30; while printing or exporting to DXF it is stored as given.
  float ZoomX() const { return zoomX_; }
  float ZoomY() const { return zoomY_; }
  void SetZoomX(float value);
  void SetZoomY(float value);

  // Stored only: no drawing reads them.
  std::int8_t ViewPercentage() const { return viewPercentage_; }
  void SetViewPercentage(int value);
  bool UseColors() const { return useColors_; }

  TMouseControl MouseControl() const { return mouseControl_; }
  void SetMouseControl(TMouseControl mode) { mouseControl_ = mode; }

  // ---- Projection ------------------------------------------------------------------------
  // ScaleX := width x ZoomX / 100, ScaleY := height x ZoomY / 100, then both the smaller, so the
  // projection is isotropic and the whole model stays in view.
  void UpdateScale();
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  // Moves the drawing: the screen origin shifts by p - OriginPoint, then OriginPoint := p.
  void SetOrigin(ScreenPoint p);
  ScreenPoint OriginPoint() const { return originPoint_; }
  ScreenPoint ScreenOrigin() const { return screenOrigin_; }
  // The screen point of a model point.
  ScreenPoint ProjectNode(const ModelPoint& point) const;
  // The screen points of the model's nodes, in the order of Nodes.
  std::vector<ScreenPoint> ProjectNodes() const;
  ScreenPoint ProjectNode(const TGraphPoint& node) const {
    return ProjectNode(ModelPoint{node.X, node.Y, node.Z});
  }
  // Brings the screen point (x, y) to the middle of the control.
  void CentreOn(int x, int y);
  // Fits the nodes visible in the active view (the visible grid points when the model has no
  // nodes) into the control less margin pixels on every side and centres them. The scale is the
  // smallest of: the room right of a provisional origin (a fifth of the width; a third for grid
  // points) over the right extent, the room left of it over the left extent of a model reaching
  // left of it, the room above it over the top extent, and the height less two margins over the
  // model's height. Nothing changes when there is nothing visible to fit. In the results mode the
  // extents grow by the reach of the force diagrams (a third of the longest visible bar at the
  // diagram scale) and the margin by the room of their labels. Whenever results or loads are
  // drawn, the view is then zoomed out (about the middle of the drawing) and moved until all
  // that is drawn, diagrams and value labels included, lies within margin pixels of the edges.
  // Does not redraw.
  void ZoomToFit(int margin);
  // The screen rectangle of what the view draws of view `view` at its present zoom (the model,
  // its names, symbols, loads and result diagrams with their labels; not the grid, the axis
  // cross or the caption); empty when nothing is drawn.
  QRect DrawnBounds(std::uint8_t view);
  // Zooms by factor about the screen point (x, y): the model point under it stays where it is.
  // Does not redraw.
  void ZoomAbout(int x, int y, double factor);

  // ---- Drawing ---------------------------------------------------------------------------
  // The master draw of view `view` (1 or 2). On screen (and for DXF) it draws into the
  // off-screen image and copies it onto canvas (when given); while printing the layers draw on
  // canvas itself.
  void DrawView(QPainter* canvas, std::uint8_t view);
  // The layers of the master draw on target (the section lines on plain); the grid only when
  // withGrid.
  void DrawLayers(QPainter& target, QPainter& plain, std::uint8_t view, bool withGrid);
  // Zooms out and moves the view until what DrawnBounds gives lies within margin pixels of the
  // edges (see ZoomToFit).
  void FitDrawing(std::uint8_t view, int margin);
  // Redraws the view with its own view number and shows it.
  void Redraw();
  // The off-screen image as last drawn.
  const QImage& OffscreenBitmap() const { return offscreenBitmap_; }
  // The concentrated-load scale of the last draw (model length per unit of force or moment).
  double LastConcScale() const { return concScale_; }
  // The concentrated-load scale of a load case: PointLoadScale x L / (3 M), M the largest
  // nodal load of every node and concentrated bar-load value (kinds 1..12) on the bars visible in
  // the active view (all items, or each bar's last), L the longest bar visible in the active
  // view (1 when none); M x PointLoadScale when M is below 1e-4.
  double ConcScale(int loadCase, bool allItems = true) const;

  // Primitives: the figure goes to the canvas, the printer or the DXF export (see top).
  void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2);
  void DrawCircle(QPainter& canvas, int x, int y, int r);
  void DrawText(QPainter& canvas, int x, int y, const std::string& text, int angle);
  void DrawRect(QPainter& canvas, int x1, int y1, int x2, int y2);
  // Lines drawn together: while a run is open on a canvas, DrawLine keeps the screen lines of
  // that canvas and draws them with one QPainter::drawLines, in the order and in the pen they were
  // given: before a line of another pen, before any other figure of the primitives, at FlushLines
  // and when the run closes. A layer that draws on the canvas itself within a run calls FlushLines
  // first. Runs may nest; the inner one takes over the canvas until it closes.
  // A run may let texts pass its lines: a text in the pen of the lines then leaves them pending,
  // for the same picture. Lines are opaque and a text blends its own colour in, which leaves a
  // pixel of that colour as it is: a pixel any such line covers ends in that colour in either
  // order, and the texts keep their order among themselves.
  class LineRun {
   public:
    LineRun(TGraph3D& view, QPainter& canvas, bool textsPass = false);
    ~LineRun();
    LineRun(const LineRun&) = delete;
    LineRun& operator=(const LineRun&) = delete;

   private:
    TGraph3D& view_;
    QPainter* outer_;
    bool outerTextsPass_;
  };
  void FlushLines();
  // The direction of a text along the bar at index bar of Bars, in tenths of a degree
  // counter-clockwise from the left end (-900..900); 0 when both ends meet on screen.
  int BarTextAngle(std::size_t bar) const;

  // Layers (Part of DrawView; public for the output commands and the tests).
  void ClearBackground(QPainter& canvas);
  void DrawDimensions(QPainter& canvas);
  void DrawGrid(QPainter& canvas, std::uint8_t view);
  void DrawBars(QPainter& canvas, std::uint8_t view);
  void DrawNodes(QPainter& canvas, std::uint8_t view);
  void DrawLocalAxes(QPainter& canvas, std::uint8_t view);
  void DrawSupports(QPainter& canvas, std::uint8_t view);
  void DrawMaterialNames(QPainter& canvas, std::uint8_t view);
  void DrawDesignNames(QPainter& canvas, std::uint8_t view);
  void DrawDesignResults(QPainter& canvas);
  // Return the concentrated-load scale they used.
  double DrawNodeLoads(int loadCase, bool allItems, QPainter& canvas);
  double DrawReactions(int loadCase, bool allItems, QPainter& canvas);
  // The bar loads of a case on the bars visible in the active view (view/memberloads.h).
  void DrawMemberLoads(int loadCase, QPainter& canvas, double concScale);
  void DrawSectionLines(QPainter& canvas);
  void DrawAxes(QPainter& canvas);
  // The arrow of a load from `from` to `to` (kind 0 force, 1 moment, 2 force without the cross
  // of a zero-length arrow), with its value.
  void DrawLoadArrow(const ModelPoint& from, const ModelPoint& to, QPainter& canvas,
                     double value, int kind);
  // The same between the screen points of `from` and `to`.
  void DrawLoadArrow(ScreenPoint from, ScreenPoint to, QPainter& canvas, double value, int kind);
  void DrawLoadArrow(const TGraphPoint& from, const TGraphPoint& to, QPainter& canvas,
                     double value, int kind) {
    DrawLoadArrow(ModelPoint{from.X, from.Y, from.Z}, ModelPoint{to.X, to.Y, to.Z}, canvas, value,
                  kind);
  }

  // ---- Results (view/resultview.h) -------------------------------------------------------
  // The displaced shape of a load case: the full displacement (frame n), or, while the animation
  // runs, its current frame. Nothing without the case's displacement file.
  void DrawDisplacedShape(QPainter& canvas, int loadCase);
  // Frame k of n of the displaced shape: on screen the picture is cleared to black and the bars
  // and nodes of view 1 are drawn first; then every bar's displaced ends are joined in yellow.
  void DrawAnimationFrame(QPainter& canvas, int loadCase, int n, int k);
  // Draws frame k of the animation into the picture and shows it (one animation tick).
  void ShowAnimationFrame(int loadCase, int k);
  // Writes the force diagram file of force component `component` (1..6; the envelope knows 1 Q,
  // 2 M, 3 N) of a load case, or of the combination envelope (LoadCaseCount + 1), in this view's
  // screen points. A missing force file turns the force diagrams off with message 3300.
  void PrepareForceDiagram(int component, int loadCase);
  // Draws the force diagram file on the bars visible in the active view.
  void DrawForceDiagram(QPainter& canvas, int loadCase, int component);

  // ---- Output (view/viewoutput.h) ---------------------------------------------------------
  // 0 print, 1 bitmap file, 2 DXF file (the files through the file dialog); other modes do
  // nothing.
  void OutputView(std::uint8_t mode);
  // Prints the view on one page of the default printer (a PDF beside the model without one, or
  // with toPdf) with a frame and a title; the zoom and origin are the user's again afterwards.
  PrintOutcome PrintView(bool toPdf = false);
  // The view as on screen into a bitmap file, and as a DXF drawing at zoom 200 (screen pixels,
  // y up). "" on success, else the reason; a failure keeps an old file.
  std::string SaveViewBitmap(const std::string& path);
  std::string SaveViewDxf(const std::string& path);

  // How often the control has painted itself.
  int PaintCount = 0;

  // ---- Mouse -----------------------------------------------------------------------------
  // The seven handlers, at client pixel (x, y); the Qt mouse events call them.
  void WMLButtonDown(int x, int y);
  void WMRButtonDown(int x, int y);
  void WMMouseMove(int x, int y);
  void WMLButtonUp(int x, int y);
  void CMMouseEnter();
  void CMMouseLeave();
  void WMLButtonDblClk(int x, int y);
  // The rubber band of MouseStage to (x, y): the line of a pending bar (snapping to the last
  // visible node within the pick tolerance, else to the last such grid point) or distance
  // (nodes only), the zoom window or the selection rectangle (dotted when dragged leftwards). It
  // is drawn over the last drawing of the view, in yellow.
  void DrawRubberBand(int x, int y);
  // After the bar tool took point PickPending: at the first, its node (found or made) and the
  // band; at the second, the bar between the two nodes (3322 when the points coincide, 3323 when
  // the bar exists), then the pick ends.
  void FinishAddBar();
  // After the distance tool took point DimPickCount: at the second, the measured pair (3325 for
  // one node twice, 3326 for a pair measured already), then the pick ends.
  void FinishDimension();
  // The band is drawn over the view (until the view is drawn anew or the mouse leaves it).
  bool BandShown() const { return bandShown_; }
  std::uint8_t ButtonHeld() const { return buttonHeld_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void SetAngle(int degrees, float& rad, float& sinValue, float& cosValue);
  float ClampedZoom(float current, float value) const;
  void EnsureBitmap();
  double ConcScaleOf(double largestNodeValue, int loadCase, bool allItems) const;
  double DrawNodeValueArrows(int loadCase, bool allItems, QPainter& canvas, bool reactions);
  // Mouse helpers.
  void RedrawNow();
  void ShowBand();
  void DrawBandOverlay(QPainter& p);
  bool TakePoint(int x, int y);
  // The index of the first bar visible in the active view whose projection (x, y) hits.
  std::optional<std::size_t> BarHitAt(int x, int y) const;
  void CancelPendingBar();
  void EndBarPick(ModelChange change = ModelChange::View);
  void SelectBarsOnRelease(int x, int y, bool click);
  void SelectStationsOnRelease(int x, int y, bool click);
  void ZoomWindowRelease(int x, int y);
  bool OpenDetails(int x, int y);
  // A message of the result layers: shown at once, or after the paint when one is under way.
  void ReportResultProblem(const std::string& text);
  void SetViewFont(QPainter& p) const;

  QImage offscreenBitmap_;
  QPainter* runCanvas_ = nullptr;  // the canvas of the open line run
  bool runTextsPass_ = false;      // it lets texts in its pen pass its lines
  std::vector<QLine> runLines_;    // its lines not yet drawn, all in runPen_
  QPen runPen_;
  float thetaRad_ = 0, phiRad_ = 0;
  float cosTheta_ = 0, sinTheta_ = 0, cosPhi_ = 0, sinPhi_ = 0;
  ScreenPoint originPoint_;
  ScreenPoint screenOrigin_;
  float scaleX_ = 0.5f, scaleY_ = 0.5f;
  float zoomX_ = 1.0f, zoomY_ = 1.0f;
  std::int8_t viewPercentage_ = 100;
  bool useColors_ = false;
  TMouseControl mouseControl_ = mcNone;
  ScreenPoint lastMousePos_;
  std::uint8_t buttonHeld_ = 0;
  ScreenPoint zoomWinStart_;
  std::string caption_, labelX_ = "X", labelY_ = "Y", labelZ_ = "Z";
  std::uint32_t griColor_ = 0, dataNameColor_ = 0, dataColor_ = 0, axesColor_ = 0;
  std::uint32_t poiNameColor_ = 0, poiColor_ = 0;
  std::uint32_t dkbColor_ = 0, dimensionColor_ = 0;
  double concScale_ = 0;
  bool bandShown_ = false;  // the band is drawn over the view
  bool bandOnly_ = false;   // the next paint shows the last drawing with the band
  bool painting_ = false;
  bool frameShown_ = false;  // the picture holds an animation frame to show as it is
  bool measuring_ = false;   // the layers draw only to be measured (DrawnBounds)
};

}  // namespace vek
