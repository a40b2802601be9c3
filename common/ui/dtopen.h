// The program's file open/save dialog: a folder box, a file list (list or details view) filtered
// by the chosen file type, a file-name field and OK / Cancel / Help. One instance (fmOpen) lives
// for the whole program and keeps its folder, view, file type and file name between uses. A
// caller sets the title, the OK and Cancel captions and the filter, shows it modally and on OK
// takes FileName.
#pragma once
#include <string>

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

  // The folder the list shows (UTF-8, absolute).
  std::string Directory() const;
  void SetDirectory(const std::string& dir);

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
};

// The one file dialog of the program, created at start-up (nullptr before).
extern TfmOpen* fmOpen;

}  // namespace vek
