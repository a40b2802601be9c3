// The program's message box: a title "Message" / "Thông báo", the message centred and wrapped in
// bold, and one button. Enter closes it with OK; Esc does nothing; closing the window is Cancel.
#pragma once
#include <string>

#include "common/ui/vekdialog.h"

class QLabel;
class QString;
class QPushButton;

namespace vek {

class TfmCDMessage : public VekDialog {
  Q_OBJECT

 public:
  explicit TfmCDMessage(QWidget* parent = nullptr);
  void SetText(const std::string& text);

  QLabel* _Message;
  QPushButton* BtnOK;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The label both boxes share: centred, word-wrapped, bold navy text of a fixed width.
QLabel* NewMessageLabel(QWidget* parent);
// Shows a message in such a label; a word too long for its width (a folder name in a path)
// widens it so that the word shows whole, up to the width of the screen.
void SetMessageText(QLabel* label, const std::string& text);
// The text such a label shows: a path in it breaks only after a '/', never at a hyphen of a name.
QString MessageShownText(const std::string& text);

}  // namespace vek
