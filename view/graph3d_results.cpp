// The result drawings of the view control: the displaced shape with its animation frames, and the
// internal-force diagrams through the diagram file "Noiluc.tem".
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/symbols.h"
#include "common/units.h"
#include "common/vekini.h"
#include "common/userfiles.h"
#include "model/modelupkeep.h"
#include "view/drawhelpers.h"
#include "view/graph3d.h"
#include "view/modelbound.h"
#include "view/resultview.h"

namespace vek {
namespace {

TAnimationState& AnimationInstance() {
  static TAnimationState state;
  return state;
}
[[maybe_unused]] const bool kAnimationReset = RegisterStateReset(&ResetAnimation);

constexpr int kTextNoForceFile = 3300;
constexpr int kTextCannotWrite = 2900;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kDarkGreen = 0x008000;

// A plain file at the name (looked at as a run's files are: a link there is none of a run's).
bool IsFile(const std::string& path) { return LookAtName(path).holds == NameHolds::File; }

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

void SetYellow(QPainter& c, QRgb rgb = kYellow) { c.setPen(QPen(QColor(rgb), 1)); }

}  // namespace

TAnimationState& Animation() { return AnimationInstance(); }
void ResetAnimation() { AnimationInstance() = TAnimationState{}; }

std::uint8_t AnimationFrameCount(int periodMs) {
  const double n = std::nearbyint(static_cast<double>(periodMs) / kAnimationFrameMs);
  return static_cast<std::uint8_t>(std::clamp(n, 1.0, 255.0));
}

int NextAnimationStep(int step, int n, bool& downwards) {
  if (step <= -n) downwards = false;
  else if (step >= n) downwards = true;
  return downwards ? step - 1 : step + 1;
}

double CentimetresToModelUnit(int lengthUnitFactor) {
  return lengthUnitFactor / units::kCentimetresPerMetre;
}

DisplacedBar DisplacedEnds(const rec::TBarDisplacementRec& r, int n, int k, double f,
                           double scale) {
  const double w = (n != 0 ? static_cast<double>(k) / n : 0.0) * f * scale;
  return {r.StartX + r.StartUX * w, r.StartY + r.StartUY * w, r.StartZ + r.StartUZ * w,
          r.EndX + r.EndUX * w,     r.EndY + r.EndUY * w,     r.EndZ + r.EndUZ * w};
}

double DisplacementDrawScale(const std::vector<rec::TBarDisplacementRec>& bars, double f,
                             double setting) {
  if (setting > 0) return setting;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}, largest = 0;
  bool first = true;
  auto take = [&](double x, double y, double z, double ux, double uy, double uz) {
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      lo[i] = first ? p[i] : std::min(lo[i], p[i]);
      hi[i] = first ? p[i] : std::max(hi[i], p[i]);
    }
    first = false;
    largest = std::max(largest, std::sqrt(ux * ux + uy * uy + uz * uz));
  };
  for (const auto& r : bars) {
    take(r.StartX, r.StartY, r.StartZ, r.StartUX, r.StartUY, r.StartUZ);
    take(r.EndX, r.EndY, r.EndZ, r.EndUX, r.EndUY, r.EndUZ);
  }
  const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  if (!(largest * f > 0) || !(size > 0) || !std::isfinite(largest)) return 1.0;
  return 0.05 * size / (largest * f);
}

QRect LabelRoom(const QFontMetrics& fm, int x, int y, const std::string& text, int angle) {
  // As the view draws it (DrawViewText): its top centre at the point.
  const int width = fm.horizontalAdvance(QString::fromStdString(text));
  const QRect upright(-(width / 2), 0, width, fm.height());
  QTransform turn;
  turn.translate(x, y);
  turn.rotate(-angle / 10.0);
  return turn.mapRect(upright);
}

QRect DxfLabelRoom(int x, int y, const std::string& text) {
  const int width = static_cast<int>(text.size()) * kDxfViewTextHeight;
  return QRect(x - width / 2, y - kDxfViewTextHeight / 2, width, kDxfViewTextHeight);
}

bool LabelKeepsClear(const std::vector<QRect>& placed, const QRect& room) {
  // Upright or turned, the blank is half the room's smaller side.
  const int gap = std::max(2, std::min(room.width(), room.height()) / 2);
  const QRect clear = room.adjusted(-gap, -gap, gap, gap);
  return std::none_of(placed.begin(), placed.end(),
                      [&clear](const QRect& r) { return r.intersects(clear); });
}

std::optional<QPoint> LabelClearOfDiagrams(const QRect& room, QPoint axis, QPoint end,
                                           QPointF inward, const std::vector<QPolygon>& hatching,
                                           const std::vector<QRect>& placed) {
  const auto unit = [](QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF();
  };
  inward = unit(inward);
  // Outwards: along the ordinate; a value with (almost) no ordinate goes across the bar.
  QPointF out = unit(QPointF(end - axis));
  if (std::hypot(end.x() - axis.x(), end.y() - axis.y()) < 2)
    out = inward.isNull() ? QPointF(0, -1) : QPointF(inward.y(), -inward.x());
  const auto anchorAt = [&room](QPointF centre) {
    return (centre - QPointF(room.center())).toPoint();
  };
  const auto clearOfHatching = [&hatching](const QRect& r) {
    const QPolygon box(r.adjusted(-1, -1, 1, 1), true);
    return std::none_of(hatching.begin(), hatching.end(),
                        [&box](const QPolygon& area) { return area.intersects(box); });
  };
  // Half the room's extent along a direction, and the blank kept from the end.
  const auto reach = [&room](QPointF d) {
    return std::abs(d.x()) * room.width() / 2.0 + std::abs(d.y()) * room.height() / 2.0;
  };
  const double step = std::min(room.width(), room.height());
  std::vector<QPoint> candidates;
  for (int k = 0; k < 6; ++k)
    candidates.push_back(anchorAt(QPointF(end) + out * (reach(out) + 3 + k * step / 2)));
  for (int k = 0; k < 3; ++k)
    for (int j = 1; j <= 4; ++j)
      candidates.push_back(
          anchorAt(QPointF(end) + out * (reach(out) + 3 + k * step / 2) + inward * (j * step)));
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j <= 4; ++j)
      candidates.push_back(anchorAt(QPointF(axis) - out * (reach(out) + 3 + k * step / 2) +
                                    inward * (j * step)));
  for (const QPoint& c : candidates) {
    const QRect r = room.translated(c);
    if (clearOfHatching(r) && LabelKeepsClear(placed, r)) return c;
  }
  for (const QPoint& c : candidates)
    if (LabelKeepsClear(placed, room.translated(c))) return c;
  return std::nullopt;
}

namespace {

// Takes the room of a value label at (x, y) when it keeps clear of the labels placed before it
// (where bars meet); false leaves the label out. The room is the one of the output drawn: the
// screen's font, or the DXF export's texts, far larger than the screen's at the export's scale.
// The stations a diagram's values stand at, each once (an extreme at an end, the middle of a short
// bar), in their order.
std::vector<int> StationsOnce(std::initializer_list<int> stations) {
  std::vector<int> once;
  for (int s : stations)
    if (std::find(once.begin(), once.end(), s) == once.end()) once.push_back(s);
  return once;
}

bool TakeLabelRoom(std::vector<QRect>& placed, const QFontMetrics& fm, int x, int y,
                   const std::string& text, int angle) {
  const QRect room = Program().OutputTarget == kTargetDxf ? DxfLabelRoom(x, y, text)
                                                          : LabelRoom(fm, x, y, text, angle);
  if (!LabelKeepsClear(placed, room)) return false;
  placed.push_back(room);
  return true;
}

}  // namespace

double DiagramOrdinateScale(double lmax, double vmax, double diagramScale) {
  return (vmax != 0 ? lmax / vmax / 3 : 0.0) * diagramScale;
}

std::vector<EnvelopePoint> EnvelopeDiagram(const std::vector<double>& x,
                                           const std::vector<double>& v, bool positive) {
  const std::size_t n = std::min(x.size(), v.size());
  std::vector<EnvelopePoint> points;
  // The kept side: above zero for the largest values, below for the smallest.
  auto kept = [positive](double value) { return positive ? value > 0 : value < 0; };
  std::size_t s = 0;
  while (s < n && (positive ? v[s] < 0 : v[s] > 0)) ++s;
  for (; s < n; ++s) {
    const bool crossing = s >= 1 && v[s] * v[s - 1] < 0;
    if (crossing && points.size() < static_cast<std::size_t>(rec::kMaxStations)) {
      const double a = std::abs(v[s - 1]), b = std::abs(v[s]);
      points.push_back({x[s - 1] + a / (a + b) * (x[s] - x[s - 1]), 0.0, true});
    }
    if (!kept(v[s])) continue;
    const EnvelopePoint p{x[s], v[s], false};
    if (points.size() < n) points.push_back(p);
    else points.back() = p;
  }
  return points;
}

// ---- Displaced shape ----------------------------------------------------------------------

void TGraph3D::DrawDisplacedShape(QPainter& canvas, int loadCase) {
  TProgramState& prog = Program();
  if (!prog.ShowDisplacedShape || loadCase <= 0) return;
  TAnimationState& a = Animation();
  a.AnimationFrame = AnimationFrameCount(ViewSettings().AnimationPeriod);
  const int n = a.AnimationFrame;
  DrawAnimationFrame(canvas, loadCase, n, prog.AnimationRunning ? a.AnimationStep : n);
}

void TGraph3D::DrawAnimationFrame(QPainter& canvas, int loadCase, int n, int k) {
  const std::string path = ProcessScratchFile(kChuyenviFile + std::to_string(loadCase));
  if (!IsFile(path)) return;
  std::vector<rec::TBarDisplacementRec> bars;
  try {
    bars = rec::ReadRecordFile<rec::TBarDisplacementRec>(path);
  } catch (const rec::RecordFileError& e) {
    Program().ShowDisplacedShape = 0;
    ReportResultProblem(GetText(1290) + path + " (" + e.what() + ")");
    return;
  }
  const TProgramState& prog = Program();
  if (prog.OutputTarget == kTargetScreen && !measuring_)
    canvas.fillRect(offscreenBitmap_.rect(), Qt::black);
  DrawBars(canvas, 1);
  DrawNodes(canvas, 1);
  const double f = CentimetresToModelUnit(Model().LengthUnitFactor);
  const double scale = DisplacementDrawScale(bars, f, ViewSettings().DisplacementScale);
  for (const auto& r : bars) {
    const DisplacedBar d = DisplacedEnds(r, n, k, f, scale);
    const ScreenPoint p1 = ProjectNode(MakeNode(d.X1, d.Y1, d.Z1));
    const ScreenPoint p2 = ProjectNode(MakeNode(d.X2, d.Y2, d.Z2));
    SetYellow(canvas);
    DrawLine(canvas, p1.X, p1.Y, p2.X, p2.Y);
  }
  // The values: the translation of each displaced joint (cm), once, at its place in the shape
  // at full displacement; a joint that does not move and a label over one drawn before are left
  // out.
  if (!prog.ShowLoadValues || k != n) return;
  std::vector<QRect> placed;
  SetYellow(canvas);
  auto label = [&](double x, double y, double z, double ux, double uy, double uz, double w) {
    const double u = std::sqrt(ux * ux + uy * uy + uz * uz);
    const std::string text = FormatFixed(2, u);
    if (!std::isfinite(u) || text == "0.00") return;
    const ScreenPoint p = ProjectNode(MakeNode(x + ux * w, y + uy * w, z + uz * w));
    if (TakeLabelRoom(placed, canvas.fontMetrics(), p.X + 4, p.Y - 4, text, 0))
      DrawText(canvas, p.X + 4, p.Y - 4, text, 0);
  };
  const double w = f * scale;
  for (const auto& r : bars) {
    label(r.StartX, r.StartY, r.StartZ, r.StartUX, r.StartUY, r.StartUZ, w);
    label(r.EndX, r.EndY, r.EndZ, r.EndUX, r.EndUY, r.EndUZ, w);
  }
}

void TGraph3D::ShowAnimationFrame(int loadCase, int k) {
  EnsureBitmap();
  UpdateScale();
  {
    QPainter bmp(&offscreenBitmap_);
    SetViewFont(bmp);
    DrawAnimationFrame(bmp, loadCase, Animation().AnimationFrame, k);
  }
  frameShown_ = true;
  update();
}

// ---- Force diagrams -----------------------------------------------------------------------

void TGraph3D::ReportResultProblem(const std::string& text) {
  // A message box inside a paint would paint again: it waits until the paint is over.
  if (!painting_) {
    ShowMessageBox(text);
    return;
  }
  QTimer::singleShot(0, [text] { ShowMessageBox(text); });
}

namespace {

// The bar axis point at `position` (model length from the start node) of the bar at index `bar`
// and the point offset from it by `offset` along the bar's second local axis.
void DiagramPoints(std::size_t bar, double position, double offset, TGraphPoint& axis,
                   TGraphPoint& end) {
  const TModel& m = Model();
  if (const auto s = FindNodeIndex(m.Bars[bar].StartNode)) axis = end = m.Nodes[*s];
  TGraphPoint along, third;
  BarPointWithAxes(bar, true, position, 0.0, offset, 0.0, axis,
                   along, end, third);
}

rec::DiagramPoint ToDiagramPoint(ScreenPoint p) { return {p.X, p.Y}; }

}  // namespace

void TGraph3D::PrepareForceDiagram(int component, int loadCase) {
  if (component < 1 || component > 6 || loadCase <= 0) return;
  TModel& m = Model();
  TProgramState& prog = Program();
  const std::string number = std::to_string(loadCase);
  const std::string source = CompanionOfBase(m.BaseName, ".n" + number);
  if (!IsFile(source)) {
    prog.ShowForceDiagram = 0;
    ReportResultProblem(GetText(kTextNoForceFile) + number);
    return;
  }
  // The progress bar would repaint itself in the middle of this view's paint: it moves only
  // for a preparation outside a paint.
  struct Progress {
    bool show;
    void SetProgress(int value) const {
      if (show) Shell().SetProgress(value);
    }
  } shell{!painting_};
  shell.SetProgress(0);
  const double diagramScale = ViewSettings().DiagramScale;
  const std::string target = ProcessScratchFile(kNoilucFile);
  rec::RecordFileWriter<rec::TForceDiagramRec> out;
  auto project = [this](std::size_t bar, double position, double offset, rec::DiagramPoint& a,
                        rec::DiagramPoint& e) {
    TGraphPoint axis, end;
    DiagramPoints(bar, position, offset, axis, end);
    a = ToDiagramPoint(ProjectNode(axis));
    e = ToDiagramPoint(ProjectNode(end));
  };
  // Station counts beyond the record's 23 stations are cut; a record without stations is left
  // out (it has no length).
  auto stations = [](const rec::TBarRecordHeader& h) {
    return std::min<int>(h.StationCount, rec::kMaxStations);
  };
  // Two passes over the force records: the largest value (largestAt of a record and a 0-based
  // station) and the longest bar give the scale; then `fill` makes each bar's diagram.
  auto prepare = [&](const auto& records, auto largestAt, auto fill) {
    const double count = std::max<double>(1, static_cast<double>(records.size()));
    double vmax = 0, lmax = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
      const int ns = stations(records[r].Header);
      for (int s = 0; s < ns; ++s) vmax = std::max(vmax, largestAt(records[r], s));
      if (ns > 0) lmax = std::max(lmax, std::abs(records[r].StationX[ns - 1]));
      shell.SetProgress(Round(static_cast<double>(r + 1) * 10 / count));
    }
    const double scale = DiagramOrdinateScale(lmax, vmax, diagramScale);
    for (std::size_t r = 0; r < records.size(); ++r) {
      shell.SetProgress(Round(static_cast<double>(r + 1) * 90 / count) + 10);
      const int ns = stations(records[r].Header);
      const auto bar = FindBarIndex(m, static_cast<std::uint16_t>(records[r].Header.MemberNumber));
      if (ns == 0 || !bar) continue;
      rec::TForceDiagramRec d;
      d.Header = records[r].Header;
      fill(records[r], *bar, ns, scale, d);
      out.Add(d);
    }
  };
  try {
    if (loadCase <= m.LoadCaseCount) {
      prepare(
          rec::ReadRecordFile<rec::TBarForceRec>(source),
          [component](const rec::TBarForceRec& f, int s) {
            return std::abs(f.Component(component, s + 1));
          },
          [&](const rec::TBarForceRec& f, std::size_t bar, int ns, double scale,
              rec::TForceDiagramRec& d) {
            d.A.Count = static_cast<std::uint8_t>(ns);
            for (int s = 0; s < ns; ++s) {
              const double v = f.Component(component, s + 1);
              project(bar, f.StationX[s], -scale * v, d.A.Axis[s], d.A.End[s]);
              d.StationValues[s] = v;
            }
          });
    } else {
      // The envelope's scale comes from the largest moments, whatever the component.
      auto valueOf = [component](const rec::EnvelopeSet& set) -> double {
        return component == 1 ? set.Q : component == 2 ? set.M : set.N;
      };
      prepare(
          rec::ReadRecordFile<rec::TBarEnvelopeRec>(source),
          [](const rec::TBarEnvelopeRec& e, int s) {
            return std::max(std::abs(static_cast<double>(e.Stations[s].Sets[2].M)),
                            std::abs(static_cast<double>(e.Stations[s].Sets[3].M)));
          },
          [&](const rec::TBarEnvelopeRec& e, std::size_t bar, int ns, double scale,
              rec::TForceDiagramRec& d) {
            std::vector<double> x(e.StationX, e.StationX + ns);
            std::copy(x.begin(), x.end(), d.StationX);
            // The envelope has the largest and smallest Q, M and N only.
            if (component > 3) return;
            std::vector<double> largest, smallest;
            for (int s = 0; s < ns; ++s) {
              largest.push_back(valueOf(e.Stations[s].Sets[2 * component - 2]));
              smallest.push_back(valueOf(e.Stations[s].Sets[2 * component - 1]));
            }
            for (auto [curve, values, positive] :
                 {std::tuple{&d.A, &largest, true}, std::tuple{&d.B, &smallest, false}}) {
              const auto points = EnvelopeDiagram(x, *values, positive);
              curve->Count = static_cast<std::uint8_t>(points.size());
              for (std::size_t i = 0; i < points.size(); ++i) {
                curve->Entries[i] = {points[i].Position, points[i].Value};
                project(bar, points[i].Position, -scale * points[i].Value, curve->Axis[i],
                        curve->End[i]);
              }
            }
          });
    }
  } catch (const rec::RecordFileError& e) {
    prog.ShowForceDiagram = 0;
    ReportResultProblem(GetText(1290) + source + " (" + e.what() + ")");
    shell.SetProgress(0);
    return;
  }
  try {
    out.Commit(target);
  } catch (const rec::RecordFileError& e) {
    prog.ShowForceDiagram = 0;
    ReportResultProblem(GetText(kTextCannotWrite) + " (" + e.what() + ")");
  }
  shell.SetProgress(0);
}

void TGraph3D::DrawForceDiagram(QPainter& canvas, int loadCase, int component) {
  TProgramState& prog = Program();
  const std::string path = ProcessScratchFile(kNoilucFile);
  if (!prog.ShowForceDiagram || component < 1 || component > 6 || !IsFile(path)) return;
  std::vector<rec::TForceDiagramRec> records;
  try {
    records = rec::ReadRecordFile<rec::TForceDiagramRec>(path);
  } catch (const rec::RecordFileError& e) {
    prog.ShowForceDiagram = 0;
    ReportResultProblem(GetText(1290) + path + " (" + e.what() + ")");
    return;
  }
  const TModel& m = Model();
  const std::uint8_t view = drawhelpers::ActiveViewNumber();
  const bool envelope = loadCase > m.LoadCaseCount;
  canvas.setBrush(Qt::NoBrush);
  auto line = [&](const rec::DiagramPoint& a, const rec::DiagramPoint& b, QRgb colour) {
    SetYellow(canvas, colour);
    DrawLine(canvas, a.X, a.Y, b.X, b.Y);
  };
  // The labels are drawn after every line of the diagrams, each on a blank of the background,
  // beyond the end of its ordinate and clear of every diagram's hatching (the ordinates between
  // a bar and its curve), so that no ordinate runs through a value, at a knee or a ridge either.
  struct Wanted {
    rec::DiagramPoint axis, end;
    QPointF inward;  // along the bar, towards its middle
    int angle;
    std::string text;
  };
  std::vector<Wanted> wanted;
  std::vector<QPolygon> hatching;
  const auto hatchingOf = [&hatching](const rec::DiagramCurve& c, int n) {
    QPolygon area;
    for (int i = 0; i < n; ++i) area << QPoint(c.Axis[i].X, c.Axis[i].Y);
    for (int i = n - 1; i >= 0; --i) area << QPoint(c.End[i].X, c.End[i].Y);
    hatching.push_back(area);
  };
  const auto inwardAt = [](const rec::DiagramCurve& c, int n, int i) {
    const QPointF along(c.Axis[n - 1].X - c.Axis[0].X, c.Axis[n - 1].Y - c.Axis[0].Y);
    return 2 * i < n - 1 ? along : -along;
  };
  for (const rec::TForceDiagramRec& d : records) {
    // The bar of the record by its number (the record's index names its design record).
    const auto bar = FindBarIndex(m, static_cast<std::uint16_t>(d.Header.MemberNumber));
    if (!bar || drawhelpers::VisibleIn(m.Bars[*bar], view) != 1) continue;
    const int limit = rec::kMaxStations;
    if (envelope) {
      for (const rec::DiagramCurve* c : {&d.A, &d.B}) {
        const int n = std::min<int>(c->Count, limit);
        if (n == 0) continue;
        line(c->Axis[0], c->End[0], kYellow);
        for (int i = 1; i < n; ++i) {
          const bool green = c == &d.A && i < n - 1;
          line(c->Axis[i], c->End[i], green ? kDarkGreen : kYellow);
          line(c->End[i - 1], c->End[i], kYellow);
        }
        hatchingOf(*c, n);
        if (!prog.ShowLoadValues) continue;
        // The values of the curve: at its two ends and at its extreme (not at a zero point).
        int extreme = 0;
        for (int i = 1; i < n; ++i)
          if (std::abs(c->Entries[i].Value) > std::abs(c->Entries[extreme].Value)) extreme = i;
        const int angle = BarTextAngle(*bar);
        for (int i : StationsOnce({0, n - 1, extreme})) {
          if (c->Entries[i].Value == 0) continue;
          wanted.push_back({c->Axis[i], c->End[i], inwardAt(*c, n, i), angle,
                            FormatFixed(2, c->Entries[i].Value)});
        }
      }
      continue;
    }
    const int n = std::min<int>(d.A.Count, limit);
    if (n == 0) continue;
    line(d.A.Axis[0], d.A.End[0], kYellow);
    for (int i = 1; i < n; ++i) {
      line(d.A.Axis[i], d.A.End[i], kYellow);
      line(d.A.End[i - 1], d.A.End[i], kYellow);
    }
    hatchingOf(d.A, n);
    if (!prog.ShowLoadValues) continue;
    const int last = std::min<int>(d.Header.StationCount, n);
    const int angle = BarTextAngle(*bar);
    for (int i : StationsOnce({1, last, last / 2 + 1})) {
      if (i < 1 || i > n) continue;
      wanted.push_back({d.A.Axis[i - 1], d.A.End[i - 1], inwardAt(d.A, n, i - 1), angle,
                        FormatFixed(2, d.StationValues[i - 1])});
    }
  }
  struct Label {
    int x, y, angle;
    std::string text;
  };
  std::vector<Label> labels;
  std::vector<QRect> placed;  // the value labels drawn
  std::vector<const Wanted*> said;
  for (const Wanted& w : wanted) {
    // Where bars meet, one value for the joint: the same value at the same point once.
    const bool again = std::any_of(said.begin(), said.end(), [&w](const Wanted* o) {
      return o->text == w.text && std::abs(o->axis.X - w.axis.X) <= 2 &&
             std::abs(o->axis.Y - w.axis.Y) <= 2;
    });
    if (again) continue;
    const QRect room = prog.OutputTarget == kTargetDxf
                           ? DxfLabelRoom(0, 0, w.text)
                           : LabelRoom(canvas.fontMetrics(), 0, 0, w.text, w.angle);
    const auto at = LabelClearOfDiagrams(room, QPoint(w.axis.X, w.axis.Y),
                                         QPoint(w.end.X, w.end.Y), w.inward, hatching, placed);
    if (!at) continue;
    placed.push_back(room.translated(*at));
    said.push_back(&w);
    labels.push_back({at->x(), at->y(), w.angle, w.text});
  }
  if (labels.empty()) return;
  FlushLines();
  const bool blank = prog.OutputTarget != kTargetDxf;
  const QColor background = prog.OutputTarget == kTargetPrinter ? QColor(Qt::white) : Color();
  SetYellow(canvas);
  for (const Label& l : labels) {
    if (blank) canvas.fillRect(LabelRoom(canvas.fontMetrics(), l.x, l.y, l.text, l.angle), background);
    DrawText(canvas, l.x, l.y, l.text, l.angle);
  }
}

}  // namespace vek
