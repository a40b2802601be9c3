// The program's file open/save dialog: a folder box, a file list (list or details view) filtered
// by the chosen file type, a file-name field and OK / Cancel / Help. One instance (fmOpen) lives
// for the whole program and keeps its view, file type and file name between uses; it opens in the
// model's folder (or where its last use ended when there is no model file). A caller sets the
// title, the OK and Cancel captions and the filter, shows it modally and on OK takes FileName: a
// typed name without an extension gets the one of the chosen file type.
#pragma once
#include <functional>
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
  // no file of the name as typed is there ("All files" adds none).
  QString ChosenPath(const QString& typed) const;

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
};

// The one file dialog of the program, created at start-up (nullptr before).
extern TfmOpen* fmOpen;

// The folder of the model the program works on ("" for a model without a file), asked each time a
// file dialog is shown: the dialog opens there unless its caller has set a folder for that use
// (SetDirectory), so opening, saving and exporting start beside the model however it was opened.
// Without a source (or with "") the dialog opens where its last use ended.
void SetModelFolderSource(std::function<std::string()> source);

}  // namespace vek
