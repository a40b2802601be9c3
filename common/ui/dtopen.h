// The program's file open/save dialog: a folder box, a file list (list or details view) filtered
// by the chosen file type, a file-name field and OK / Cancel / Help. One instance (fmOpen) lives
// for the whole program and keeps its view, file type and file name between uses; it opens in the
// model's folder (or where its last use ended when there is no model file). A caller sets the
// title, the OK and Cancel captions and the filter, shows it modally and on OK takes FileName: a
// typed name without an extension gets the one of the chosen file type. A caller that saves
// readies the showing with PrepareSave: the dialog proposes a name of the file's own kind and
// takes only a name the save may write (never the open model's file; an existing file only after
// the user's yes).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "common/ui/vekdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vek {

class TfmOpen : public VekDialog {
  Q_OBJECT

 public:
  explicit TfmOpen(QWidget* parent = nullptr);

  // The full path chosen by the last OK (UTF-8).
  std::string FileName;

  // The filter: pairs of a description and a mask separated by '|', a mask holding one or more
  // patterns separated by ';' ("Tệp tin số liệu (*.VEK)|*.vek|Tất cả các tệp tin (*.*)|*.*").
  // Patterns match regardless of case; "*.*" matches every file.
  void SetFilter(const std::string& filter);
  // The file list takes the mask of the chosen file type and is read again.
  void cbFileTypeChange();

  // The folder the list shows (UTF-8, absolute). A folder set while the dialog is hidden is where
  // its next showing opens.
  std::string Directory() const;
  void SetDirectory(const std::string& dir);

  // The path OK takes for a typed name: in the folder the list shows when it has none, and with
  // the extension of the chosen file type ("*.dxf": ".dxf", in small letters) when it has none and
  // no file of the name as typed is there to be opened (a save always adds it; "All files" adds
  // none).
  QString ChosenPath(const QString& typed) const;

  // Readies the next showing for a save: the name field proposes `name` (a file name; "" leaves
  // it empty), `target`, when given, turns the chosen path into the file the caller writes, and
  // OK (or a double click) takes that file only when MayWriteFile allows it with `own`
  // (common/ui/savetarget.h): on a refusal or a No the dialog stays open for another name.
  // FileName is then the file to write. The showing after that one is for opening again.
  void PrepareSave(const std::string& name, const std::string& own = {},
                   std::function<std::string(const std::string&)> target = {});
  // Readies the next showing for an import: the name field starts empty, and OK (or a double
  // click) takes a file only when `mayTake` says yes for it (it has said why not): the dialog
  // stays open for another file. The showing after that one is for opening again.
  void PrepareImport(std::function<bool(const std::string&)> mayTake);
  // Closing ends a save's readiness, whatever the result.
  void done(int r) override;

  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* cbDir;
  QToolButton* sbUpDir;
  QToolButton* BtnNewFold;
  QToolButton* BtnList;
  QToolButton* BtnReport;
  QTreeWidget* flFileList;
  QLineEdit* edFileName;
  QComboBox* cbFileType;
  QPushButton* bbOK;
  QPushButton* bbCancel;
  QPushButton* bbHelp;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  struct SaveRequest {
    std::string own;
    std::function<std::string(const std::string&)> target;
  };
  void Choose(const QString& path);
  void Refresh();
  void GoTo(const QString& dir);
  void FillFolderBox();
  void SetDetails(bool details);
  void OnOK();
  void OnItemClicked(QTreeWidgetItem* item);
  void OnItemDoubleClicked(QTreeWidgetItem* item);
  void OnNewFolder();
  void OnItemRenamed(QTreeWidgetItem* item);

  QString dir_;
  QStringList masks_;
  bool filling_ = false;
  bool folderGiven_ = false;  // the caller has set the folder for the next showing
  std::unique_ptr<SaveRequest> save_;  // this showing saves
  std::function<bool(const std::string&)> importCheck_;  // this showing imports
};

// The one file dialog of the program, created at start-up (nullptr before).
extern TfmOpen* fmOpen;

// The folder of the model the program works on ("" for a model without a file), asked each time a
// file dialog is shown: the dialog opens there unless its caller has set a folder for that use
// (SetDirectory), so opening, saving and exporting start beside the model however it was opened.
// Without a source (or with "") the dialog opens where its last use ended.
void SetModelFolderSource(std::function<std::string()> source);

}  // namespace vek
