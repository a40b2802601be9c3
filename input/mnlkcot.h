// The column-base dialog: gives every selected node a column-base type (22 to 25) and the
// compressive strength of its foundation concrete by grade (stored in T/m2 whatever the model's
// units), and deselects it. The picture of the chosen type is shown. Enter and Esc have no binding.
#pragma once
#include <array>

#include "common/ui/vekdialog.h"
#include "model/structurecodes.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace vek {

// The concrete grades of the list and the strength stored for each (T/m2).
struct TConcreteGrade {
  const char* Name;
  double Strength;
};
inline constexpr std::array<TConcreteGrade, 8> kFoundationConcreteGrades = {{{"150", 650},
                                                                              {"200", 900},
                                                                              {"250", 1100},
                                                                              {"300", 1300},
                                                                              {"350", 1550},
                                                                              {"400", 1700},
                                                                              {"500", 2150},
                                                                              {"600", 2500}}};
inline constexpr int kColumnBaseCount = kLastColumnBase - kFirstColumnBase + 1;

// The base type that fits the supports of the selected nodes: 24 where one of them is fixed
// against the frame's rotation (a pinned base, 22, cannot carry the moment of a fixed support),
// 22 where all are pinned or none is supported.
int ColumnBaseFittingSelection();
// Whether a selected node is fixed against the frame's rotation.
bool SelectionHasFixedSupport();

class TfrmLKCot : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmLKCot(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  // Which base types fit a fixed and a pinned support, and whether the type picked fits the
  // supports of the selected nodes.
  QLabel* LabelFit;
  QComboBox* ComboBox2;  // type
  QComboBox* ComboBox1;  // concrete grade
  std::array<QLabel*, kColumnBaseCount> Images{};  // Image1 .. Image4 for types 22 .. 25
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // The picture shown (nullptr when none).
  QLabel* ShownImage() const;

  void ComboBox2Change();
  void BitBtn1Click();

 private:
  QStackedLayout* pictures_ = nullptr;
};

// Shows the column-base dialog modally; true after OK.
bool RunTfrmLKCot(QWidget* parent = nullptr);

}  // namespace vek
