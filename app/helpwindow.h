// The help window: one non-modal window that shows the help pages shipped beside the program
// ("help/<topic>.html", the contents "help/index.html") in a text browser whose links lead from
// page to page. A topic without a page says so in the window. The program installs ShowHelpTopic
// as the help handler of its dialogs (common/ui/vekdialog.h).
#pragma once
#include <string>

#include <QWidget>

class QTextBrowser;

namespace vek {

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);
  // Shows the page of a topic (0: the contents).
  void ShowTopic(int topic);
  // The file the window shows ("" when the topic has no page).
  const std::string& PageFile() const { return pageFile_; }

  QTextBrowser* Browser;

 private:
  std::string pageFile_;
};

// The page file of a topic beside the program (0: the contents).
std::string HelpPageFile(int topic);

// Opens the help window (made once, kept for the life of its owner) on a topic and brings it to
// the front. owner may be null.
THelpWindow* OpenHelpWindow(QWidget* owner, int topic);
// The help window when it is open, else nullptr.
THelpWindow* OpenedHelpWindow();

}  // namespace vek
