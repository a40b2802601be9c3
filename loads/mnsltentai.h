// The naming dialog of combination mode 1: every load case with its kind and its four
// combination factors. The factors are edited in a working copy of LoadCaseDefs, one case at a
// time ("Sửa") or all back to the defaults of their kinds ("Mặc định"); OK stores them and puts
// the model in mode 1. The dialog also opens the two SRSS dialogs, which commit on their own.
#pragma once
#include <string>
#include <vector>

#include <QString>

#include "common/ui/vekdialog.h"
#include "model/loadrecords.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vek {

// Line of case i in the naming dialog's list: right-aligned fixed-width fields by kind.
QString CaseFactorLine(int i, const TLoadCaseDef& def);
// The headings of the columns of those lines, in the user's language.
QString CaseFactorHeadings();
// The box of a pair of combination factors, the main case's and the additional cases', each after
// its label (shared by the naming and the group dialogs).
QGroupBox* CombinationFactorBox(QWidget* owner, const char* name, const char* caption,
                                QLineEdit* main, QLineEdit* additional);

class TfrmSlTentai : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmSlTentai(QWidget* parent = nullptr);

  QLabel* captions;  // the column headings
  QListWidget* lstht;
  QComboBox* cbTentai;
  QLineEdit* edhs1;
  QLineEdit* edhs2;
  QLineEdit* edhs3;
  QLineEdit* edhs4;
  QPushButton* btThaydoi;
  QPushButton* btXoa;
  QPushButton* btGX;
  QPushButton* btDDX;
  QPushButton* btDongy;
  QPushButton* btHuybo;
  QPushButton* BtnHelp;

  void lsthtClick();
  void btthaydoiClick();
  void btMacdinhClick();
  void btGXClick();
  void btDDXClick();

  // The working copy, entry i - 1 for case i.
  const std::vector<TLoadCaseDef>& Definitions() const { return defs_; }

 private:
  void Capnhatds();
  std::vector<TLoadCaseDef> defs_;
};

// Shows the naming dialog; on OK stores the factors in LoadCaseDefs, sets the mode to 1 and
// returns true. CombinationCaseCount := LoadCaseCount when it opens. The caller (the menu
// command) marks the model modified.
bool RunTfrmSlTentai(QWidget* parent);

}  // namespace vek
