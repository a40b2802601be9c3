// The drawing control on screen: a widget that owns a drawing control and shows its document
// on black, y upwards, in the indexed colours, hidden lines dashed and centre lines dash-dotted
// after their layers' line styles, texts in DejaVu Sans ("%%c" shown as "Ø"). The command "E"
// of the control puts the drawing's extents in view; the wheel zooms about the pointer and a drag
// with the left button moves the drawing.
#pragma once
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include "platform/vdraw/vdrawcontrol.h"

namespace vek::vdraw {

class VdrawView : public QWidget {
  Q_OBJECT

 public:
  explicit VdrawView(QWidget* parent = nullptr);
  ~VdrawView() override;

  VdrawControl& Control() { return control_; }
  const VdrawControl& Control() const { return control_; }

  // Where a point of the drawing is on the widget under the current view.
  QPointF ToPixel(double x, double y) const;
  // How many pixels one drawing unit takes.
  double PixelsPerUnit() const;

  // The screen colour of an indexed colour number (7 is white on the black background).
  static QColor IndexedColor(int index);
  // A text as the view shows it: "%%c" as "Ø".
  static QString DisplayText(const std::string& text);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // The part of the drawing that is fitted into the widget.
  Extents Window() const;

  VdrawControl control_;
  bool dragging_ = false;
  QPoint dragFrom_;
};

}  // namespace vek::vdraw
