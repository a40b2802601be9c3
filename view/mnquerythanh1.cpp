/*
 * Draws the force diagram of the picked bar, either for one load case from its ".n" record file or
 * for the envelope from a scratch record file. It lists the values at the stations and moves a
 * cursor to the station under the mouse or the clicked list line. Drawquery checks the file and
 * calls DrawSingleCase or DrawEnvelope. Both of these call BarFrame for the end labels and the
 * length, then DrawBarAxis, and they fill the scale, the station points and the list lines. The
 * paint box and the mouse handling read those members. PaintPage redraws into a printer frame,
 * then puts back the screen's points, axis and scale.
 */
#include "view/mnquerythanh1.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "common/userfiles.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/resultdata.h"
#include "view/resultgrid.h"
#include "view/viewstate.h"

namespace vek {
namespace {

constexpr int kHelpTopic = 1;
constexpr int kTextNoForceFile = 11602;
constexpr int kTextHeadingSingle = 11603;
constexpr int kTextHeadingEnvelope = 11604;
constexpr int kTextFrame = 11617;
// Titles by diagram kind (Q, M, P): single load case, envelope.
constexpr int kTitleSingle[] = {11606, 11610, 11605};
constexpr int kTitleEnvelope[] = {11612, 11616, 11611};

constexpr std::uint32_t kTextColour = 32896;
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kYellow = 65535;
constexpr std::uint32_t kCyan = 16776960;
constexpr std::uint32_t kCursorColour = 4036862;
constexpr int kCursorRadius = 4;
constexpr int kCursorReach = 5;

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// A plain file at the name (looked at as a run's files are: a link there is none of a run's).
bool IsFile(const std::string& path) { return LookAtName(path).holds == NameHolds::File; }

void SetPen(QPainter& c, std::uint32_t colour, int width, bool printing) {
  // On the printer every colour becomes black and only the width is kept.
  c.setPen(QPen(printing ? QColor(Qt::black) : ColorOfNumber(colour), width));
}

// The record of a bar in a record file; nothing when the file does not read or lacks the bar.
template <class T, class Number>
std::optional<T> RecordOf(const std::string& path, Number number, std::string& problem) {
  // The whole file is read and the first record with the bar's number is returned. A read error
  // fills `problem`, so callers can tell a broken file (problem set) from a bar that is simply
  // absent (problem empty).
  try {
    for (const T& r : rec::ReadRecordFile<T>(path))
      if (r.Header.MemberNumber == number) return r;
  } catch (const rec::RecordFileError& e) {
    problem = GetText(kMsgBrokenResultFile) + path + " (" + e.what() + ")";
  }
  return std::nullopt;
}

}  // namespace

std::string DiagramListLine(double position, double value) {
  // The two fields are joined with no separator.
  return FixedInWidth(position, 2, 6) + FixedInWidth(value, 3, 12);
}

// The paint box: the picture of the diagram with the cursor over it.
class TDiagramBox : public QWidget {
 public:
  explicit TDiagramBox(TfrmQueryThanh1* form) : QWidget(form), form_(form) {
    setObjectName("PaintBox1");
    // The fixed size equals the default Frame (283 by 171), so the picture fills the box exactly.
    // Mouse tracking delivers moves with no button held.
    setFixedSize(283, 171);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter c(this);
    c.drawImage(0, 0, form_->picture_);
    const int k = form_->cursor_;
    // cursor_ counts from 1. A value of 0, or one past the current points, paints only the
    // picture.
    if (k < 1 || k > static_cast<int>(form_->points_.size())) return;
    const QPoint p = form_->points_[static_cast<std::size_t>(k - 1)];
    c.setPen(QPen(ColorOfNumber(kCursorColour), 1));
    c.setBrush(QColor(Qt::yellow));
    // The cursor is a circle on the axis below the station, with a line up or down to the diagram
    // point.
    c.drawEllipse(QPoint(p.x(), form_->axis_), kCursorRadius, kCursorRadius);
    c.drawLine(p.x(), form_->axis_, p.x(), p.y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_->PaintBoxMouseMove(static_cast<int>(e->position().x()));
  }

 private:
  TfrmQueryThanh1* form_;
};

TfrmQueryThanh1::TfrmQueryThanh1(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmQueryThanh1");
  PaintBox1 = new TDiagramBox(this);
  Label1 = new QLabel(QString::fromUtf8("#11600:Toạ độ"), this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(QString::fromUtf8("#11601:Giá trị nội lực"), this);
  Label2->setObjectName("Label2");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(12);
  ListBox1->setFont(mono);
  // The list is wide enough for 26 fixed-width characters plus 24 pixels.
  ListBox1->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(26, 'x')) + 24);

  auto* list = new QGridLayout;
  list->addWidget(Label1, 0, 0);
  list->addWidget(Label2, 0, 1);
  list->addWidget(ListBox1, 1, 0, 1, 2);
  auto* top = new QHBoxLayout;
  top->addWidget(PaintBox1, 0, Qt::AlignTop);
  top->addLayout(list, 1);
  const QueryButtons b = LayOutQueryForm(this, top, true, kHelpTopic);
  btIn = b.In;
  btThoat = b.Thoat;
  BtnHelp = b.Help;
  connect(ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBox1Click(ListBox1->row(item)); });
  connect(btIn, &QPushButton::clicked, this, [this] { btInClick(); });
  SetFrameButtons(btThoat, btThoat);
  TranslateNewForm();

  const TModel& m = Model();
  // DiagramKind is clamped to 1..3 because it indexes the title tables and selects the component.
  // For example, 0 becomes 1 and 7 becomes 3.
  const int kind = std::clamp<int>(Program().DiagramKind, 1, 3);
  // Any current case above the case count gives the envelope title, but Drawquery draws an
  // envelope only for exactly count + 1.
  envelope_ = m.CurrentLoadCase > m.LoadCaseCount;
  const int title = (envelope_ ? kTitleEnvelope : kTitleSingle)[kind - 1];
  std::string caption = GetText(title);
  if (!envelope_) caption += std::to_string(m.CurrentLoadCase);
  setWindowTitle(QString::fromStdString(caption + GetText(kTextFrame) +
                                        std::to_string(ViewState().PickedNumber)));

  screen_ = Frame{};
  // The screen axis is 171 / 2 = 85 by integer division.
  screen_.Axis = screen_.Height / 2;
  picture_ = QImage(screen_.Width, screen_.Height, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  QPainter c(&picture_);
  c.setRenderHint(QPainter::Antialiasing, false);
  // The diagram is drawn once here, and paintEvent only copies the image and adds the cursor.
  Drawquery(c, screen_);
}

// The start node is labelled right-aligned inside the left margin and the end node just past the
// right margin. A bar or node not in the model returns false before anything is drawn.
bool TfrmQueryThanh1::BarFrame(QPainter& c, const Frame& f, double& length) {
  const TModel& m = Model();
  const auto bar = FindBarIndex(m, ViewState().PickedNumber);
  if (!bar) return false;
  const TGraphLine& b = m.Bars[*bar];
  const auto s = FindNodeIndex(m, b.StartNode), e = FindNodeIndex(m, b.EndNode);
  if (!s || !e) return false;
  QFont font = c.font();
  if (f.Printing) font.setPointSize(12);
  c.setFont(font);
  c.setPen(f.Printing ? QColor(Qt::black) : ColorOfNumber(kTextColour));
  const QFontMetrics fm(c.font());
  const QString first = QString::number(b.StartNode), last = QString::number(b.EndNode);
  const int top = f.Axis - fm.height() / 2;
  c.drawText(QRect(0, top, f.Margin - 5, fm.height()), Qt::AlignRight | Qt::AlignVCenter, first);
  c.drawText(QRect(f.Width - f.Margin + 5, top, fm.horizontalAdvance(last) + 2, fm.height()),
             Qt::AlignLeft | Qt::AlignVCenter, last);
  const TGraphPoint& p = m.Nodes[*s];
  const TGraphPoint& q = m.Nodes[*e];
  const double dx = static_cast<double>(q.X) - p.X, dy = static_cast<double>(q.Y) - p.Y,
               dz = static_cast<double>(q.Z) - p.Z;
  // The length is the 3D distance between the end nodes. A zero length returns false, so callers
  // never divide by it when they compute the scale.
  length = std::sqrt(dx * dx + dy * dy + dz * dz);
  return length > 0;
}

void TfrmQueryThanh1::DrawBarAxis(QPainter& c, const Frame& f, double length) {
  // This dereferences the bar lookup unchecked, so it must only run after BarFrame has returned
  // true for the same picked bar.
  const TGraphLine& b = Model().Bars[*FindBarIndex(Model(), ViewState().PickedNumber)];
  // The printing flag is passed as false, so the axis keeps its colour on the page and only its
  // width changes.
  SetPen(c, kRed, f.Printing ? 4 : 2, false);
  const int x0 = f.Margin;
  // With a length of 5 the scale is 223 / 5 = 44.6 pixels per unit. A rigid zone of 0.5 at each
  // end then gives x1 = 30 + 22 = 52, x2 = 30 + 201 = 231 and x3 = 253.
  const int x1 = f.Margin + Round(b.RigidZones[0] * sx_);
  const int x2 = f.Margin + Round((length - b.RigidZones[1]) * sx_);
  const int x3 = f.Margin + Round(length * sx_);
  // The rigid zones stop 2 pixels short of their ends.
  if (x1 != x0) c.drawLine(x0 + 2, f.Axis, x1 - 2, f.Axis);
  if (x2 != x1) c.drawLine(x1, f.Axis, x2, f.Axis);
  if (x3 != x2) c.drawLine(x2 + 2, f.Axis, x3 - 2, f.Axis);
}

void TfrmQueryThanh1::Drawquery(QPainter& c, const Frame& f) {
  const TModel& m = Model();
  const int loadCase = m.CurrentLoadCase;
  // The points, lines and scale are reset before the file check, so a failed draw leaves no cursor
  // stations and a scale of 0.
  points_.clear();
  lines_.clear();
  sx_ = 0;
  axis_ = f.Axis;
  if (!f.Printing) {
    c.fillRect(QRect(0, 0, f.Width, f.Height), Qt::black);
    // The list is cleared only on screen and only for a non-zero case.
    if (loadCase != 0) ListBox1->clear();
  }
  const std::string number = std::to_string(loadCase);
  // The envelope case also needs the ".n" file of its own number to exist, although it draws from
  // the scratch file.
  if (!IsFile(CompanionOfBase(m.BaseName, ".n" + number))) {
    if (!f.Printing) ShowMessageBox(GetText(kTextNoForceFile) + number);
    return;
  }
  // A case of 0, or one above count + 1, draws nothing after the check.
  if (loadCase >= 1 && loadCase <= m.LoadCaseCount) DrawSingleCase(c, f, loadCase);
  else if (loadCase == m.LoadCaseCount + 1) DrawEnvelope(c, f);
  if (!f.Printing)
    for (const std::string& line : lines_) ListBox1->addItem(QString::fromStdString(line));
}

void TfrmQueryThanh1::DrawSingleCase(QPainter& c, const Frame& f, int loadCase) {
  const TModel& m = Model();
  std::string problem;
  const auto r = RecordOf<rec::TBarForceRec>(
      CompanionOfBase(m.BaseName, ".n" + std::to_string(loadCase)), ViewState().PickedNumber,
      problem);
  // A broken file is reported on screen only. A bar missing from the file draws nothing and shows
  // no message.
  if (!problem.empty() && !f.Printing) ShowMessageBox(problem);
  double length = 0;
  if (!r || !BarFrame(c, f, length)) return;
  // The scale is in pixels per length unit across the width between the two margins.
  sx_ = (f.Width - 2.0 * f.Margin) / length;
  DrawBarAxis(c, f, length);
  const int kind = std::clamp<int>(Program().DiagramKind, 1, 3);
  const int n = std::min<int>(r->Header.StationCount, rec::kMaxStations);
  double largest = 0;
  // The list lines are collected before the n == 0 check. With no stations, only the labels and
  // the axis are drawn.
  for (int s = 1; s <= n; ++s) {
    const double v = r->Component(kind, s);
    lines_.push_back(DiagramListLine(r->StationX[s - 1], v));
    largest = std::max(largest, std::abs(v));
  }
  if (n == 0) return;
  // On the page the margin (a quarter of the width) exceeds half the diagram's height: the
  // largest ordinate there takes half the height.
  double sy = 0;
  if (largest != 0)
    sy = (f.Printing ? f.Height / 2.0 : (f.Height - 2.0 * f.Margin) / 2) / largest;
  SetPen(c, kCyan, f.Printing ? 2 : 1, f.Printing);
  const auto pen = c.pen();
  // The first station is placed at the left margin whatever its coordinate. Positive values plot
  // below the axis because y grows downward.
  QPoint previous(f.Margin, f.Axis + Round(r->Component(kind, 1) * sy));
  c.drawLine(f.Margin, f.Axis, previous.x(), previous.y());
  points_.push_back(previous);
  for (int s = 2; s <= n; ++s) {
    const double v = r->Component(kind, s);
    const QPoint p(f.Margin + Round(r->StationX[s - 1] * sx_), f.Axis + Round(v * sy));
    c.setPen(pen);
    c.drawLine(previous, p);
    // The ordinates inside the bar are red for values of zero or more and yellow for negative
    // values, and black on the printer.
    SetPen(c, v >= 0 ? kRed : kYellow, pen.width(), f.Printing);
    c.drawLine(p.x(), f.Axis, p.x(), p.y());
    points_.push_back(p);
    previous = p;
  }
  c.setPen(pen);
  // The last ordinate takes the diagram pen, not a sign colour.
  c.drawLine(previous.x(), f.Axis, previous.x(), previous.y());
}

void TfrmQueryThanh1::DrawEnvelope(QPainter& c, const Frame& f) {
  std::string problem;
  const auto r =
      RecordOf<rec::TForceDiagramRec>(ProcessScratchFile(kNoilucFile), ViewState().PickedNumber, problem);
  if (!problem.empty() && !f.Printing) ShowMessageBox(problem);
  double length = 0;
  if (!r || !BarFrame(c, f, length)) return;
  const rec::DiagramCurve* curves[2] = {&r->A, &r->B};
  double largest = 0;
  for (const rec::DiagramCurve* curve : curves)
    for (int i = 0; i < std::min<int>(curve->Count, rec::kMaxStations); ++i)
      largest = std::max(largest, std::abs(curve->Entries[i].Value));
  // When both curves are all zero, nothing beyond the labels is drawn and the scale stays 0, so
  // the mouse finds no stations to snap to.
  if (largest == 0) return;
  sx_ = (f.Width - 2.0 * f.Margin) / length;
  DrawBarAxis(c, f, length);
  // The margins are not used here: on screen the largest value takes (171 - 15) / 2 = 78 pixels.
  const double sy = (f.Height - 15.0) / largest / 2;
  // The value of a curve at a station: its first point there.
  auto valueAt = [](const rec::DiagramCurve* curve, double x) -> std::optional<double> {
    for (int i = 0; i < std::min<int>(curve->Count, rec::kMaxStations); ++i)
      if (curve->Entries[i].Position == x) return curve->Entries[i].Value;
    return std::nullopt;
  };
  const int n = std::min<int>(r->Header.StationCount, rec::kMaxStations);
  for (int s = 1; s <= n; ++s) {
    const double x = r->StationX[s - 1];
    const auto a = valueAt(curves[0], x), b = valueAt(curves[1], x);
    // Each line holds the position in 6 characters, then each curve's value in 7, with blanks
    // where that curve has no point at the station.
    lines_.push_back(FixedInWidth(x, 2, 6) +
                     (a ? FixedInWidth(*a, 2, 7) : std::string(7, ' ')) +
                     (b ? FixedInWidth(*b, 2, 7) : std::string(7, ' ')));
    double v = 0;
    // The cursor point takes the value of larger magnitude. A tie goes to the first curve.
    if (a && b) v = std::abs(*b) > std::abs(*a) ? *b : *a;
    else if (a) v = *a;
    else if (b) v = *b;
    points_.emplace_back(f.Margin + Round(x * sx_), f.Axis + Round(v * sy));
  }
  const int width = f.Printing ? 2 : 1;
  for (int k = 0; k < 2; ++k) {
    const rec::DiagramCurve* curve = curves[k];
    const int count = std::min<int>(curve->Count, rec::kMaxStations);
    // Each curve starts from the left margin on the axis, so its first entry is joined to that
    // point.
    QPoint previous(f.Margin, f.Axis);
    for (int i = 0; i < count; ++i) {
      const rec::DiagramEntry& e = curve->Entries[i];
      const QPoint p(f.Margin + Round(e.Position * sx_), f.Axis + Round(e.Value * sy));
      SetPen(c, kCyan, width, f.Printing);
      c.drawLine(previous, p);
      if (i > 0) {
        // Inner ordinates are yellow for the first curve and red for the second. The last entry is
        // cyan, and the first entry gets no ordinate.
        const std::uint32_t colour = i == count - 1 ? kCyan : k == 0 ? kYellow : kRed;
        SetPen(c, colour, width, f.Printing);
        c.drawLine(p.x(), f.Axis, p.x(), p.y());
      }
      previous = p;
    }
  }
}

void TfrmQueryThanh1::MoveCursor(int station) {
  // Stations outside 1..points are ignored, and the cursor keeps its place.
  if (station < 1 || station > static_cast<int>(points_.size())) return;
  cursor_ = station;
  PaintBox1->update();
}

void TfrmQueryThanh1::PaintBoxMouseMove(int x) {
  followsMouse_ = true;
  const int n = static_cast<int>(points_.size());
  if (n == 0) return;
  int station = 0;
  // Left of the margin snaps to the first station and right of the right margin to the last. In
  // between, the last station within 5 pixels wins, and if none is that close nothing moves.
  if (x < screen_.Margin) station = 1;
  else if (x > screen_.Width - screen_.Margin) station = n;
  else
    for (int k = 1; k <= n; ++k)
      if (std::abs(points_[static_cast<std::size_t>(k - 1)].x() - x) <= kCursorReach) station = k;
  if (station == 0) return;
  // The list row is selected only when the list has that many lines.
  if (station <= ListBox1->count()) ListBox1->setCurrentRow(station - 1);
  MoveCursor(station);
}

void TfrmQueryThanh1::ListBox1Click(int row) {
  followsMouse_ = false;
  MoveCursor(row + 1);
}

void TfrmQueryThanh1::PaintPage(QPainter& c, const QRect& page, int dpi) {
  // The printed layout was made for 300 dots per inch.
  const double k = dpi / 300.0;
  Frame f;
  f.Printing = true;
  // For a 2400 by 3300 page the frame is 1200 wide and 550 high, with a margin of 300 and the axis
  // at 825.
  f.Height = page.height() / 6;
  f.Width = page.width() / 2;
  f.Margin = f.Width / 4;
  f.Axis = page.height() / 4;
  // Drawquery overwrites the points, axis and scale that the screen cursor uses, so they are saved
  // here and restored after printing.
  const std::vector<QPoint> keptPoints = points_;
  const int keptAxis = axis_;
  const double keptScale = sx_;
  Drawquery(c, f);
  c.setPen(Qt::black);
  QFont title = c.font();
  title.setPointSize(14);
  title.setBold(true);
  c.setFont(title);
  c.drawText(QRect(0, Round(70 * k) - QFontMetrics(title, c.device()).ascent(), page.width(),
                   QFontMetrics(title, c.device()).height()),
             Qt::AlignHCenter | Qt::AlignTop, windowTitle());
  QFont heading = title;
  heading.setBold(false);
  heading.setPointSize(12);
  c.setFont(heading);
  // The text column starts 150 dots (scaled) right of the page's middle, beside the diagram.
  const int x = page.width() / 2 + Round(150 * k);
  const QFontMetrics hm(heading, c.device());
  // The line step is never smaller than the heading font's height.
  const int step = std::max(Round(60 * k), hm.height());
  c.drawText(x, f.Axis / 2 - step,
             QString::fromStdString(GetText(envelope_ ? kTextHeadingEnvelope : kTextHeadingSingle)));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(12);
  c.setFont(mono);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    c.drawText(x, f.Axis / 2 + step * static_cast<int>(i + 1), QString::fromStdString(lines_[i]));
  // The screen's stations again.
  points_ = keptPoints;
  axis_ = keptAxis;
  sx_ = keptScale;
}

void TfrmQueryThanh1::btInClick() {
  PrintDiagramPage(windowTitle().toStdString(),
                   [this](QPainter& c, const QRect& page, int dpi) { PaintPage(c, page, dpi); });
  // After printing, the box repaints from the unchanged screen picture and the restored points.
  PaintBox1->update();
}

bool RunTfrmQueryThanh1(QWidget* parent) {
  TfrmQueryThanh1 form(parent);
  form.exec();
  // The result is always true.
  return true;
}

}  // namespace vek
