// The program's message form "Thông báo": an icon, the message centred and wrapped in bold navy with
// a grey shadow, and the button "&Nhận". On activation the message takes the kept text and the
// default beep sounds. Every message of the program goes through it (ShowNotice).
#pragma once
#include <string>

#include "common/ui/vekdialog.h"

class QLabel;
class QPoint;
class QRect;
class QSize;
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
// The same, the form placed clear of `field` (screen coordinates): the field it names stays in
// sight.
void ShowNoticeBeside(const std::string& msg, const QRect& field);

// Where a box of the size goes clear of the field on the screen: below it, else above it, else
// beside it; within the screen where it fits.
QPoint NoticePlace(const QSize& box, const QRect& field, const QRect& screen);

// Installs the message sink of the program, which shows every message in TfrmThongbao.
void InstallNoticeSink();

}  // namespace vek::member
