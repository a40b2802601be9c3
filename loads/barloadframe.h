// The frame the bar-load dialogs share: the case list, the buttons "Thêm" (append), "Chèn"
// (replace the case's loads), "Xoá" (erase them), "Huỷ bỏ" and help. Each dialog adds its fields
// and says how they make a load; the frame applies it to the selected bars (loads/barloads.h),
// sets Modified and closes with OK. Enter acts as "Thêm", Esc as "Huỷ bỏ".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "common/ui/vekdialog.h"
#include "loads/barloads.h"

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace vek {

class BarLoadDialog : public VekDialog {
  Q_OBJECT

 public:
  QLabel* LabelCase;
  QComboBox* ComboBox1;
  QPushButton* BitBtThem;
  QPushButton* BitBtChen;
  QPushButton* BitBtXoa;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void BitBtThemClick() { Act(BarLoadAction::Add); }
  void BitBtChenClick() { Act(BarLoadAction::Replace); }
  void BitBtXoaClick() { Act(BarLoadAction::Erase); }

  // The case the buttons act on (1..LoadCaseCount; 0 when the model has no case).
  int ChosenCase() const { return chosen_; }

 protected:
  // caseLabel: the tagged label of the case list; blanks: the blanks before the number of a
  // case without a name; helpTopic 0: the help button does nothing.
  BarLoadDialog(QWidget* parent, const char* caseLabel, int blanks, int helpTopic);

  // Puts the dialog's own fields between the case list and the buttons, then translates the
  // form and fills the case list. Called once at the end of the derived constructor.
  void FinishFrame(QLayout* fields);

  // Reads the fields into a load; false (message and focus already given) when one does not
  // read or the values are refused.
  virtual bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) = 0;
  // The field of distance i (1..4), focused when that distance does not fit on a bar.
  virtual QLineEdit* DistanceEdit(int i) = 0;

  // Shows unit (" (m)", or "" for none) after the translated text of a heading or label; called
  // again when what the fields hold changes (exact or relative distances, force or moment).
  void ShowUnit(QLabel* label, const std::string& unit);
  // The unit of distances along a bar: the model's length unit when they are exact, none when
  // they are fractions of the bar's length.
  static std::string DistanceUnit(bool absolute);

 private:
  void Act(BarLoadAction action);
  int chosen_ = 0;
  std::vector<std::pair<QLabel*, QString>> headings_;  // the labels' texts without a unit
};

}  // namespace vek
