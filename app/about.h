// The about box: the program's name and version in scrolling credits, and a thank-you button.
#pragma once
#include <QStringList>
#include <QWidget>

#include "common/ui/vekdialog.h"

class QPushButton;
class QTimer;

namespace vek {

// Lines of text that scroll upwards by themselves, one pixel every 30 ms, and start again from
// the bottom when the last line has gone.
class TScrollCredits : public QWidget {
  Q_OBJECT

 public:
  explicit TScrollCredits(QWidget* parent = nullptr);
  QStringList Credits;
  int Offset() const { return offset_; }
  void Step();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QTimer* timer_;
  int offset_ = 0;
};

class TfrmAbout : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmAbout(QWidget* parent = nullptr);
  TScrollCredits* ScrollCredits = nullptr;
  QPushButton* BtnOK = nullptr;
};

// The lines of the credits: Vietnamese first, then English.
QStringList AboutCredits();

}  // namespace vek
