// The program's yes/no box: a title "Query" / "Thông báo", the question centred and wrapped in
// bold, a yes button and a no button. Enter answers yes, Esc answers no; closing the window is no.
#pragma once
#include <string>

#include "common/ui/vekdialog.h"

class QLabel;
class QPushButton;

namespace vek {

class TfmCDQuery : public VekDialog {
  Q_OBJECT

 public:
  explicit TfmCDQuery(QWidget* parent = nullptr);
  void SetText(const std::string& text);

  QLabel* _Message;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace vek
