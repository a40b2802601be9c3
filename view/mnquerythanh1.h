// The force diagram of one bar (ViewState().PickedNumber) for the current load case (force file
// BaseName + ".n" + case) or the envelope of the combinations (case count + 1, from the diagram
// file "Noiluc.tem" the view prepared), with the values at the stations in a list and a cursor
// that follows the mouse or the list; printable. The diagram is drawn once into a picture; the
// cursor is drawn over it.
#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <string>
#include <vector>

#include "common/ui/vekdialog.h"

class QLabel;
class QListWidget;
class QPainter;
class QPushButton;

namespace vek {

// The list line of a station of a single load case: the position with 2 decimals in 6
// characters and the value with 3 decimals in 12.
std::string DiagramListLine(double position, double value);

class TfrmQueryThanh1 : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmQueryThanh1(QWidget* parent = nullptr);

  // The frame of a drawing: its size, the margin left and right, the axis height, and whether it
  // goes to the printer.
  struct Frame {
    int Width = 283, Height = 171, Margin = 30, Axis = 85;
    bool Printing = false;
  };
  // Draws the diagram of the frame and takes its stations (list lines and cursor points).
  // Reports a missing force file unless printing.
  void Drawquery(QPainter& canvas, const Frame& frame);
  // The cursor after a mouse move at x in the paint box (follows the mouse).
  void PaintBoxMouseMove(int x);
  // The cursor on the station of list line `row` (from 0).
  void ListBox1Click(int row);
  void btInClick();
  // Paints the printed page of `page` pixels at `dpi` dots per inch.
  void PaintPage(QPainter& canvas, const QRect& page, int dpi);

  // What the drawing holds: the horizontal scale (pixels per length unit, 0 when nothing was
  // drawn), the station points, the cursor's station (1-based, 0 none) and the picture.
  double ScaleX() const { return sx_; }
  const std::vector<QPoint>& StationPoints() const { return points_; }
  int CursorStation() const { return cursor_; }
  const QImage& Picture() const { return picture_; }
  const std::vector<std::string>& ListLines() const { return lines_; }

  QWidget* PaintBox1;
  QLabel* Label1;
  QLabel* Label2;
  QListWidget* ListBox1;
  QPushButton* btIn;
  QPushButton* btThoat;
  QPushButton* BtnHelp;

 private:
  void MoveCursor(int station);
  void DrawSingleCase(QPainter& c, const Frame& f, int loadCase);
  void DrawEnvelope(QPainter& c, const Frame& f);
  // The start and end node numbers of the bar and its length; false for a bar the model lacks.
  bool BarFrame(QPainter& c, const Frame& f, double& length);
  void DrawBarAxis(QPainter& c, const Frame& f, double length);
  friend class TDiagramBox;

  Frame screen_;
  QImage picture_;
  std::vector<QPoint> points_;
  std::vector<std::string> lines_;
  double sx_ = 0;
  int axis_ = 85;
  int cursor_ = 0;
  bool followsMouse_ = false;
  bool envelope_ = false;
};

bool RunTfrmQueryThanh1(QWidget* parent);

}  // namespace vek
