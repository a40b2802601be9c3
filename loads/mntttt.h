// The concentrated bar-load dialog: forces or moments along a local or global direction at up to
// four points of the selected bars, at relative or absolute distances.
#pragma once
#include <array>

#include "loads/barloadframe.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vek {

// The frame of the concentrated and piecewise dialogs: a direction, four distances (relative or
// absolute) and four values; each dialog says what load the values make and which units its
// headings show.
class FourPointLoadDialog : public BarLoadDialog {
  Q_OBJECT

 public:
  QLabel* Label2;
  QComboBox* ComboBox2;  // direction 1, 2, 3, X, Y, Z
  QLabel* Label3;
  std::array<QLineEdit*, 4> DistanceEdits;  // Edit1..Edit4
  QLabel* Label4;
  std::array<QLineEdit*, 4> ValueEdits;     // Edit5..Edit8
  QRadioButton* RadioButton3;  // relative distances
  QRadioButton* RadioButton4;  // absolute distances

  void RadioButton3Click();
  void RadioButton4Click();

 protected:
  using BarLoadDialog::BarLoadDialog;

  // Makes, in this order, the direction's label and list, the headings of the distances and the
  // values, the four distances and the four values, and the two distance modes (relative checked),
  // the modes tied to their clicks. Called by the derived constructor where these fields stand in
  // its tab order.
  void MakeFourPointFields(const char* directionText, const char* relativeText,
                           const char* absoluteText);
  // The headings' units: the distances' by their kind, the values' by what they are.
  virtual void ShowUnits() = 0;
  // The load the four distances and values make along the direction.
  virtual TBarLoad LoadOf(LoadDirection direction, const std::array<double, 4>& d,
                          const std::array<double, 4>& v) = 0;

  bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) override;
  QLineEdit* DistanceEdit(int i) override { return DistanceEdits[static_cast<std::size_t>(i - 1)]; }
};

class TfrmTTTT : public FourPointLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTTT(QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // force
  QRadioButton* RadioButton2;  // moment

 protected:
  TBarLoad LoadOf(LoadDirection direction, const std::array<double, 4>& d,
                  const std::array<double, 4>& v) override;

 private:
  // The headings' units: the distances' by their kind, the values' force or moment.
  void ShowUnits() override;
};

bool RunTfrmTTTT(QWidget* parent);

// Shared by the concentrated and piecewise dialogs: the four distances (fractions, or lengths
// with absolute) and the four values, read in that order; all four values 0 give message 16009
// with the focus on the first value. False when a field was refused.
bool ReadDistancesAndValues(const std::array<QLineEdit*, 4>& distances, bool absolute,
                            const std::array<QLineEdit*, 4>& values, std::array<double, 4>& d,
                            std::array<double, 4>& v);

// The grid of the four distances (first row) and the four values (second row), each row after its
// label.
QGridLayout* FourPointGrid(QLabel* distanceLabel, QLabel* valueLabel,
                           const std::array<QLineEdit*, 4>& distances,
                           const std::array<QLineEdit*, 4>& values);
// The row of the two distance modes, relative and absolute.
QHBoxLayout* DistanceModeRow(QRadioButton* relative, QRadioButton* absolute);
// The distances a mode starts from: 0, 0.25, 0.75, 1 relative, all 0 absolute; the focus on the
// first.
void ResetDistances(const std::array<QLineEdit*, 4>& distances, bool absolute);

// The direction list of the concentrated and piecewise dialogs.
void FillDirections(QComboBox* combo);

}  // namespace vek
