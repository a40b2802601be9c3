// The program's message form "Thông báo": an icon, the message centred and wrapped in bold navy with
// a grey shadow, and the button "&Nhận". On activation the message takes the kept text and the
// default beep sounds. Every message of the program goes through it (ShowNotice).
#pragma once
#include <string>

#include "common/ui/vekdialog.h"

class QLabel;
class QPushButton;

namespace vek::member {

class TfrmThongbao : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmThongbao(QWidget* parent = nullptr);

  std::string Msg;  // the text to show, set before the form is shown
  QLabel* _Message;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Shows a message in TfrmThongbao, modally (through the installed message sink).
void ShowNotice(const std::string& msg);

// Installs the message sink of the program, which shows every message in TfrmThongbao.
void InstallNoticeSink();

}  // namespace vek::member
