// The splash window that stands on the screen while the program starts: no border, above other
// windows, centred, showing the program's start picture (400 x 266 pixels).
#pragma once
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace vek {

class TfrmRun : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmRun(QWidget* parent = nullptr);
  QLabel* Image1 = nullptr;
};

// The start picture.
QPixmap StartPicture();

}  // namespace vek
