// The material parameter dialog: adds a material to the working copy MaterialsWork or edits one
// of its entries. A new material starts from the steel grade "BCT3KPC61-T"; choosing a grade fills
// the seven values from the built-in grade table in the model's units.
#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "common/ui/vekdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

class TfrmDnVL1 : public VekDialog {
  Q_OBJECT

 public:
  // adding: a new entry; otherwise entry editIndex (counted from 1) of MaterialsWork is edited.
  TfrmDnVL1(QWidget* parent, bool adding, std::uint16_t editIndex);

  QLineEdit* Edit6 = nullptr;     // name
  QComboBox* ComboBox = nullptr;  // grades "BCT3KP2-T" .. "10XCHD-G"
  QLineEdit* Edit1 = nullptr;     // E
  QLineEdit* Edit2 = nullptr;     // Poisson's ratio
  QLineEdit* Edit3 = nullptr;     // unit weight
  QLineEdit* Edit4 = nullptr;     // R
  QLineEdit* Edit5 = nullptr;     // thermal coefficient
  QLineEdit* Edit7 = nullptr;     // RC
  QLineEdit* Edit8 = nullptr;     // yield limit
  std::array<QLabel*, 9> Labels{};
  QPushButton* BtDongy = nullptr;
  QPushButton* BtHuybo = nullptr;
  QPushButton* BtnHelp = nullptr;

  // Fills the seven values from the chosen grade, in the model's units. A grade is chosen from the
  // list opened (a click, F4 or Alt+Down): keys and the wheel over the closed list choose none,
  // so that no key replaces the values unseen.
  void ComboBoxChange();
  // Shows in the list the grade whose values the fields hold, or none when they are no grade's.
  void ShowGradeOfValues();
  // Shows the entry being edited, or the preselected grade of a new one (done when first shown).
  void FormShow();
  // Checks the name, reads the seven values and only then adds or changes the entry.
  void BtDongyClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool adding_;
  std::uint16_t editIndex_;
  bool shown_ = false;
  // The seven values of list item `item` as the fields show them.
  std::array<QString, 7> GradeTexts(int item) const;
  std::array<QLineEdit*, 7> ValueEdits() const;
};

}  // namespace vek
