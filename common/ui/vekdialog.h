// The frame every dialog of the program shares: Enter acts as the OK button and Esc as the Cancel
// button, whichever control has the focus; in a dialog without a Cancel button Esc closes the
// window as its Close does. Buttons never take Enter for themselves (no auto-default), so Enter
// always means OK. Titles are ordinary window titles. Closing the window through its title bar
// ends the dialog as Cancel. Each time it is shown the dialog grows to its texts (textfit.h).
#pragma once
#include <functional>

#include <QDialog>

class QAbstractButton;

namespace vek {

class VekDialog : public QDialog {
  Q_OBJECT

 public:
  explicit VekDialog(QWidget* parent = nullptr);

 protected:
  // The buttons that Enter and Esc press (nullptr: Enter does nothing, Esc closes the window).
  void SetFrameButtons(QAbstractButton* ok, QAbstractButton* cancel);
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  QAbstractButton* ok_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
};

// Help topics: the program installs the handler that opens a topic by number; without one a
// help request does nothing.
void SetHelpHandler(std::function<void(int topic)> handler);
void ShowHelpTopic(int topic);

}  // namespace vek
