// What the weld, bolt and anchor-bolt parameter dialogs share: the strength tables by steel grade,
// electrode (T/m2), and the dialog frame of two modes. In "Giá trị mặc
// định" the choice lists are enabled and the strength fields show the values computed from the
// tables in the model's units (read-only); in "Giá trị nhập vào" the lists are disabled and grey
// and the strengths are typed. A dialog opens in the entered mode on the model's values, so that OK
// without a change keeps them; the values typed come back when the entered mode is chosen again
// after the default mode. The dialogs' texts follow the language (the lists keep their item
// order, which is what the model stores); Enter and Esc have no binding.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "common/ui/rangededit.h"
#include "common/ui/vekdialog.h"
#include "common/units.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vek {

// A diameter list holding an empty item ("24,", "24,,27"): %1 the field, %2 the list typed.
inline constexpr IdText kMsgEmptyDiameter{
    18851, "%1 '%2' có một mục trống: viết các đường kính cách nhau bằng dấu phẩy, mỗi đường kính "
           "là một số nguyên mm."};

// The ultimate tensile strength of each of the 13 steel grades and the bearing strengths of bolts
// in it (T/m2); the design strength and shear strength are those of kSteelGrades.
struct TConnectionSteel {
  double Run;
  double BearingPrecise;
  double BearingOrdinary;
};
extern const std::array<TConnectionSteel, 13> kConnectionSteels;

// Fillet-weld strength of the weld metal by electrode; the last item is empty and sets nothing.
struct TElectrode {
  const char* Name;
  double Strength;  // T/m2, 0 for the empty item
};
extern const std::array<TElectrode, 5> kElectrodes;

// The bolt property classes and their strengths are those of common/boltweld.h (MPa); the
// dialogs' tables are in T/m2 (common/units.h).
using units::kTonnesPerSquareMetreInMpa;

inline constexpr double kButtWeldOrdinaryInspection = 0.85;  // × R
inline constexpr double kFusionBoundaryFactor = 0.45;        // × Run
inline constexpr double kAnchorBoltFactor = 0.4;             // × Run

class ConnectionParamsDialog : public VekDialog {
  Q_OBJECT

 public:
  QRadioButton* CD_Radio1;  // "Giá trị mặc định"
  QRadioButton* CD_Radio2;  // "Giá trị nhập vào"

  // True while the default mode is on.
  bool DefaultMode() const;
  void CD_Radio1Click();
  void CD_Radio2Click();

 protected:
  explicit ConnectionParamsDialog(QWidget* parent);

  // Recomputes the working values of the chosen lists and shows them (default mode); in entered
  // mode only shows them again.
  virtual void Recompute() = 0;

  // The lists and fields of these forms (the form kit's controls): a choice list of the given
  // items (typeable: a number may be typed too), the list of the steel grades, a strength field.
  QComboBox* ChoiceCombo(const char* name, std::initializer_list<const char*> items, bool typeable);
  QComboBox* GradeCombo(const char* name);
  QLineEdit* StrengthEdit(const char* name);
  // A labelled field in the grid: the label (named, with its text) in column c, the field in
  // column c + 1 of row r.
  QLabel* GridRow(QGridLayout* grid, int r, int c, const char* name, const char* text,
                  QWidget* field);

  // The choice lists that the modes enable and disable, with their labels, and the strength
  // fields that the modes make read-only or editable.
  void AddChoice(QLabel* label, QComboBox* list);
  void AddStrength(QLineEdit* field);

  // Reads the fields in order into their values with ReadEditReal; false at the first field that
  // does not read (it has been reported and has the focus).
  static bool ReadReals(std::initializer_list<std::pair<QLineEdit*, double*>> fields);
  // The strengths read (ReadReals) within ranges::kConnectionStrength in the model's units,
  // unless atReset (the line's reset values, which the run takes in T/m2 whatever the units);
  // false at the first outside (it has been reported and has the focus).
  static bool StrengthsInRange(bool atReset,
                               std::initializer_list<std::pair<QLineEdit*, double>> fields);
  // The factors of the fields within their ranges, as RangedField reads them.
  static bool ReadFactors(std::initializer_list<RangedField> fields) {
    return ReadEditsInRange(fields);
  }
  // A list of bolt diameters as the model file takes it: the list typed with the blanks around
  // its items dropped (JoinedDiameterList, "24, 27" is "24,27") and each item written as its
  // whole number (WholeDiameterList, "+24" is "24"), shown so and into diameters when every item
  // reads (BoltDiameterListReads). An empty list is refused naming the field (the model would hold
  // no diameter to choose from), an empty item ("24,") as such (kMsgEmptyDiameter), an item that
  // is not a number as such, one outside the range naming the range.
  static bool DiametersRead(QLineEdit* list, std::string& diameters);
  // The item of a list whose text reads as value (the defaults of common/connectiondefaults.h
  // chosen by their value, not by their place in the list); none when no item does.
  static void ChooseValue(QComboBox* list, double value);
  // The model's factor from T/m2 to its units of force per area.
  static double StressFactor();
  // Shows a working value in its shortest form.
  static void ShowValue(QLineEdit* field, double value);
  // The ">>" of a diameter list: the chosen diameter appended to the list's text after a comma;
  // the diameter list takes the focus.
  static void AppendDiameter(QLineEdit* list, QComboBox* diameters);

  // Lays out the form: the two mode buttons on top, then the grid, then the buttons to the right.
  void LayOut(QGridLayout* grid, QPushButton* ok, QPushButton* cancel);
  // Sets the default mode on and recomputes (called at the end of a constructor).
  void StartInDefaultMode();
  // Then sets the entered mode on and shows the working values, which the constructor has set to
  // the model's: the dialog opens on what the model holds, and OK without a change keeps it. The
  // strengths' labels get the model's unit.
  void ShowEnteredValues();

 private:
  void ApplyMode(bool defaultMode);
  std::vector<std::pair<QLabel*, QComboBox*>> choices_;
  std::vector<QLineEdit*> strengths_;
  std::vector<QString> typed_;  // the strengths as typed, while the default mode is on
};

}  // namespace vek
