// What the design-type and check-type parameter dialogs share: the form itself (name, member
// kind, factors, the rolled list and the built-up box, OK), the list of rolled sections, the
// reading of the chosen one, the thickness list, the unique-name test, storing an entry, the new
// entries and the texts of their messages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/ui/rangededit.h"
#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vek {

inline constexpr int kTextNoTypeName = 13819;      // "Thiếu tên kiểu thiết kế thép"
inline constexpr int kTextTypeNameTaken = 13820;   // "Tên kiểu thiết kế thép đã tồn tại, ..."
inline constexpr int kTextNoRolledSection = 13830; // "Chưa chọn tiết diện thép định hình"

// Clears the list and fills it with the choices, none selected.
void FillRolledList(QListWidget* list, const std::vector<std::string>& choices);

// The section of the chosen row as stored in KTD: "I" and the row name in capitals, as the model
// file gives every text back. No row chosen: the message kTextNoRolledSection, the focus on the
// list, false.
bool ReadRolledChoice(QListWidget* list, const std::vector<std::string>& choices,
                      std::string& ktd);

// The plate thickness list of a design type: empty, "TD" (any thickness) or whole numbers (mm)
// of at least 0 separated by ","; anything else (a blank, an empty item, a letter) is refused with
// "Sai kiểu dữ liệu", the focus and the text selected.
bool ThicknessListReads(QLineEdit* edit);
bool IsThicknessList(const std::string& text);

// The message kTextTypeNameTaken, the focus on the name edit.
void ShowTypeNameTaken(QLineEdit* nameEdit);

// No entry of the list other than entry skip (counted from 1; 0 skips none) has this name (exact
// comparison).
template <class Table>
bool NameIsFree(const Table& table, const std::string& name, std::size_t skip) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (i + 1 != skip && table[i].Name == name) return false;
  return true;
}

// Puts the entry the dialog read into the working list under its name: over entry editIndex
// (counted from 1) when editing, where OldName keeps the previous name for the commit, else as a
// new entry whose OldName is its name. A name another entry has is refused with the message
// kTextTypeNameTaken and the focus on the name edit; false then.
template <class Table, class Entry>
bool StoreTypeEntry(Table& work, Entry entry, const std::string& name, std::size_t editIndex,
                    QLineEdit* nameEdit) {
  if (!NameIsFree(work, name, editIndex)) {
    ShowTypeNameTaken(nameEdit);
    return false;
  }
  entry.Name = name;
  if (editIndex != 0) {
    work.At1(editIndex) = entry;
  } else {
    entry.OldName = name;
    work.push_back(entry);
  }
  return true;
}

// A new entry before the dialog gives it its values: zero sizes and proportions, any thickness.
TTKeThep NewDesignType();
TKTraThep NewCheckType();

// The parameter dialog of a steel type: its name, column or beam, the working-condition and
// effective-length factors (with whatever factors a kind of type adds), and the section: a rolled
// I-beam of the series or a built-up welded I-section whose box each kind fills. Adds an entry to
// a working list or edits entry editIndex (counted from 1) of it.
class SteelTypeForm : public VekDialog {
  Q_OBJECT

 public:
  QLabel* NameLabel = nullptr;
  QLineEdit* TypeName = nullptr;          // "Edit14"
  QRadioButton* ColumnKind = nullptr;     // "Radio_KieuCot"
  QRadioButton* BeamKind = nullptr;       // "Radio_KieuDam"
  QLabel* ConditionLabel = nullptr;       // "Label2"
  QLineEdit* ConditionFactor = nullptr;   // GM, "Ed_HsoDKLV"
  QLabel* InPlaneLabel = nullptr;
  QLineEdit* InPlaneFactor = nullptr;     // PX, "Ed_Px"
  QLabel* OutOfPlaneLabel = nullptr;
  QLineEdit* OutOfPlaneFactor = nullptr;  // PY, "Ed_Py"
  QRadioButton* RolledSection = nullptr;  // "RadioButton1"
  QListWidget* RolledList = nullptr;      // "ListBox2"
  QRadioButton* BuiltUpSection = nullptr; // "RadioButton2"
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  // Shows the entry being edited, or the defaults of a new one (done when first shown).
  void FormShow();
  // The section kind: the rolled list or the built-up controls.
  void RadioButton1Click();
  // Reads everything and only then adds or changes the entry.
  void BtnOKClick();

 protected:
  // The form's object name and caption, the text of its name label and the object names of the
  // labels of the two effective-length factors.
  struct Names {
    const char* form;
    const char* caption;
    const char* nameText;
    const char* inPlaneLabel;
    const char* outOfPlaneLabel;
  };
  SteelTypeForm(QWidget* parent, bool adding, std::uint16_t editIndex, const Names& names);

  // The built-up box below its option, from row 1.
  QGridLayout* BuiltUpGrid() const { return builtGrid_; }
  // Lays the form out (the factor rows in order), sets the starting state, connects OK and
  // Cancel and translates the form: the last step of a derived constructor.
  void Finish(std::initializer_list<std::pair<QLabel*, QLineEdit*>> factors);
  void showEvent(QShowEvent* e) override;

  // What a kind adds: showing the entry (not called for a new one), the state of its built-up
  // controls, and OK: reading everything and only then storing the entry (true when stored).
  virtual void ShowEntry() = 0;
  virtual void UpdateBuiltUpControls() = 0;
  virtual bool StoreEntry() = 0;

  // The name typed, as the lists keep it; none: the message kTextNoTypeName, the focus, false.
  bool ReadName(std::string& name) const;

  // The entry being edited; nullptr when adding or when the index is outside the list.
  template <class Table>
  auto* EditedEntry(Table& work) const {
    return adding_ || editIndex_ < 1 || editIndex_ > work.size() ? nullptr : &work.At1(editIndex_);
  }
  // Whether OK may store in the list (the edited entry exists, or a new one has room) and the
  // name read; the entry to fill then: a copy of the edited one, or `fresh`.
  template <class Table, class Entry>
  bool StartEntry(Table& work, const Entry& fresh, Entry& d, std::string& name) const {
    if (adding_ ? work.full() : editIndex_ < 1 || editIndex_ > work.size()) return false;
    if (!ReadName(name)) return false;
    d = adding_ ? fresh : work.At1(editIndex_);
    return true;
  }
  // Shows the name, factors, kind and rolled section of an entry; true when it is built up.
  template <class Entry>
  bool ShowCommon(const Entry& d) {
    ShowCommonFields(d.Name, d.GM, d.PX, d.PY, d.KIEU);
    return ShowSection(d.KTD);
  }
  // Reads into the entry to store its kind, its factors (the three of every type, then `more`)
  // and, for a rolled section, its KTD; false when a value does not read (message and focus
  // given).
  template <class Entry>
  bool ReadCommon(Entry& d, std::initializer_list<RangedField> more) {
    d.KIEU = KindChosen();
    return ReadFactors(d.GM, d.PX, d.PY, more) &&
           (IsBuiltUp() || ReadRolledChoice(RolledList, rolled_, d.KTD));
  }
  // The built-up option is chosen (else the rolled one).
  bool IsBuiltUp() const;
  // Stores the entry read under its name (see StoreTypeEntry).
  template <class Table, class Entry>
  bool Store(Table& work, const Entry& d, const std::string& name) {
    return StoreTypeEntry(work, d, name, adding_ ? 0 : editIndex_, TypeName);
  }

 private:
  void ShowCommonFields(const std::string& name, double gm, double px, double py,
                        const std::string& kind);
  bool ShowSection(const std::string& ktd);
  std::string KindChosen() const;
  bool ReadFactors(double& gm, double& px, double& py,
                   std::initializer_list<RangedField> more) const;

  bool adding_;
  std::uint16_t editIndex_;
  bool shown_ = false;
  std::vector<std::string> rolled_;
  QGridLayout* builtGrid_ = nullptr;
};

}  // namespace vek
