// The help window: one non-modal window that shows the help pages shipped beside the program
// ("help/<topic>.html", the contents "help/index.html") in a text browser whose links lead from
// page to page. A topic without a page says so in the window. The program installs ShowHelpTopic
// as the help handler of its dialogs (common/ui/vekdialog.h).
#pragma once
#include <string>

#include <QPointer>
#include <QRect>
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
  // Shows the window in front of the dialog the user works in (the modal one that asked for
  // help, or else owner) and activates it. A window of the owner would stay behind a modal
  // dialog, out of the user's reach; so it goes with the dialog while that is up and back to the
  // owner, still shown, when the dialog closes. Shown anew, it is placed beside that window,
  // wholly on its screen (HelpWindowPlace).
  void ShowInFront(QWidget* owner);

  QTextBrowser* Browser;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Esc closes the window.
  void keyPressEvent(QKeyEvent* e) override;
  // Closed, the window gives the focus back to the dialog it was shown over (or its owner).
  void closeEvent(QCloseEvent* e) override;

 private:
  void Attach(QWidget* parent);
  void Place(QWidget* beside);

  std::string pageFile_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> dialog_;  // the modal dialog the window is shown over
};

// Where a window of the frame size `frame` stands beside the frame of the window `beside` (an
// invalid rectangle: none) on the available area `screen`: to its right, else to its left, level
// with its top. Where neither side has room it stands against an edge of the screen, cut (not
// below a useful size) where that keeps it off the dialog or at least off `keepClear` (the
// dialog's buttons): the place that covers none of the buttons and the least of the dialog. Moved
// (and cut to the screen's size) so that the whole frame, its title bar first, lies on the screen.
QRect HelpWindowPlace(const QSize& frame, const QRect& beside, const QRect& screen,
                      const QRect& keepClear = QRect());

// The page file of a topic beside the program (0: the contents): in English the English page
// ("help/en/<topic>.html") where there is one.
std::string HelpPageFile(int topic);
// The topic of the first frame's guide ("help/getting-started.md", shipped from docs/).
inline constexpr int kGettingStartedTopic = -1;

// Opens the help window (made once, kept for the life of its owner) on a topic and brings it to
// the front, above the modal dialog that asked for it when there is one. owner may be null.
THelpWindow* OpenHelpWindow(QWidget* owner, int topic);
// The help window when it is open, else nullptr.
THelpWindow* OpenedHelpWindow();

}  // namespace vek
