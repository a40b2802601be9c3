// The load-case dialog: appends, inserts, re-kinds and deletes load cases and chooses the current
// case. It edits a session (loads/loadcases.h); EditLoadCases commits it when the dialog ends
// with OK, so Cancel leaves the model as it was.
#pragma once
#include "common/ui/vekdialog.h"
#include "loads/loadcases.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vek {

class TfrmTHTai : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmTHTai(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* EditTHT;
  QLabel* Label2;
  QComboBox* cbTentai;
  QLabel* Label3;
  QListWidget* ListBoxTHT;
  QPushButton* BitBtThem;
  QPushButton* BtnSua;
  QPushButton* BitBtXoa;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BitBtThemClick();
  void BtnSuaClick();
  void BitBtXoaClick();
  void BtnOKClick();
  void ListBoxTHTClick();

  // The edited list and the current case chosen by OK.
  const LoadCaseSession& Session() const { return session_; }
  int ChosenCurrentCase() const { return current_; }

 private:
  void RebuildList();
  // Selects case n in the list and shows its number and kind; n outside the list empties the
  // number field.
  void ShowCase(int n);
  int SelectedKind() const;  // 1..13 from the kind list

  LoadCaseSession session_;
  int current_ = 0;
  int advancedTo_ = 0;  // the next free number an Add left in the number field
};

// Shows the load-case dialog over the global model; on OK commits the session and the chosen
// current case (Modified := 1) and returns true. Cancel changes nothing.
bool EditLoadCases(QWidget* parent);

}  // namespace vek
