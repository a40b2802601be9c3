// The view windows: MDI children of the main window, each holding the view of the model that
// fills its client area. Creating one reads the settings file "Vek.ini" (writing it with its
// defaults when it is missing).
#pragma once
#include <cstdint>

#include <QColor>
#include <QWidget>

class QAction;
class QKeyEvent;
class QMenu;

namespace vek {

class TGraph3D;

class TMDIChild : public QWidget {
  Q_OBJECT

 public:
  // A view window with its view number (1 for the first window open, 2 for the second).
  explicit TMDIChild(std::uint8_t viewNumber, QWidget* parent = nullptr);

  std::uint8_t ViewNumber() const { return viewNumber_; }
  // Sets the view (owned by the window, filling its client area).
  void SetView(TGraph3D* view);
  TGraph3D* View() const { return view_; }

  QMenu* Pm = nullptr;
  QAction* Exit1 = nullptr;
  QAction* ZoomAll = nullptr;
  QAction* ZoomPre = nullptr;
  QAction* ZoomPan = nullptr;
  QAction* ZoomRotate = nullptr;
  QAction* ZoomWin = nullptr;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;
  // Keys of the window, before its view sees them: Delete deletes the selected bars, "n" or "N"
  // starts node selection by point, "t" or "T" bar selection by point.
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::uint8_t viewNumber_;
  TGraph3D* view_ = nullptr;
  bool HandleKey(QKeyEvent* e);
};

// The colour of a colour number of the settings file (red in the low byte).
QColor ColourOfNumber(std::uint32_t number);

}  // namespace vek
