// What the copy and move dialogs share: the three offsets dX, dY, dZ in Edit1..Edit3 (empty on
// opening) under their labels, OK, Cancel and Help (topic 40) below; Enter is OK, Esc Cancel.
#pragma once
#include <initializer_list>
#include <utility>

#include "common/ui/vekdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class VectorForm : public VekDialog {
  Q_OBJECT

 public:
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // dX
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;  // dY
  QLabel* Label3 = nullptr;
  QLineEdit* Edit3 = nullptr;  // dZ
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  virtual void BtnOKClick() = 0;

 protected:
  // The labels of the three offsets (tagged texts).
  VectorForm(QWidget* parent, const char* x, const char* y, const char* z);
  // Lays the form out: the rows before the offsets, the offsets, the buttons; connects them.
  void LayOut(std::initializer_list<std::pair<QLabel*, QWidget*>> before);
  // Reads dX, dY, dZ in this order; false at the first failure (the edit focused).
  bool ReadVector(double& dx, double& dy, double& dz);
};

}  // namespace vek
