// The view windows: MDI children of the main window, each holding the view of the model that
// fills its client area. Creating one reads the settings file "Vek.ini" (writing it with its
// defaults when it is missing).
#pragma once
#include <cstdint>

#include <QColor>
#include <QWidget>

class QAction;
class QMenu;

namespace vek {

// The view of one window. The model drawing comes with the view control; for now the view keeps
// the window's background, its mouse mode and its view number.
class ViewPane : public QWidget {
  Q_OBJECT

 public:
  explicit ViewPane(QWidget* parent = nullptr);
  // The view number as text ("1" or "2"), as the view reads it back to know which view it is.
  QString Caption;
  // The mouse mode (0 none).
  std::uint8_t MouseControl = 0;
  // How often the view has painted itself.
  int PaintCount = 0;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class TMDIChild : public QWidget {
  Q_OBJECT

 public:
  // A view window with its view number (1 for the first window open, 2 for the second).
  explicit TMDIChild(std::uint8_t viewNumber, QWidget* parent = nullptr);

  std::uint8_t ViewNumber() const { return viewNumber_; }
  // Sets the view (owned by the window, filling its client area).
  void SetView(ViewPane* view);
  ViewPane* View() const { return view_; }

  QMenu* Pm = nullptr;
  QAction* Exit1 = nullptr;
  QAction* ZoomAll = nullptr;
  QAction* ZoomPre = nullptr;
  QAction* ZoomPan = nullptr;
  QAction* ZoomRotate = nullptr;
  QAction* ZoomWin = nullptr;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  std::uint8_t viewNumber_;
  ViewPane* view_ = nullptr;
};

// The colour of a colour number of the settings file (red in the low byte).
QColor ColourOfNumber(std::uint32_t number);

}  // namespace vek
