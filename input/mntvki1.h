// The template of a portal frame with a main span L and a side span L1 on each side, repeated over
// a number of bays (the dimensions are lettered in its picture). OK replaces the model with the
// generated frame; the dimensions are kept for the next opening. With the slope box ticked, B
// and D are read as roof slopes in percent and turned into heights: B from the outer column top
// A over L1, D from the eave C over L / 2.
#pragma once

#include "input/templateform.h"

namespace vek {

class TfrmTVKI1 : public TemplateForm {
  Q_OBJECT

 public:
  explicit TfrmTVKI1(QWidget* parent = nullptr);

  QLabel* SideSpanLabel = nullptr;
  QLineEdit* SideSpan = nullptr;  // L1, "Edit2"
  QLabel* HeightCLabel = nullptr;
  QLineEdit* HeightC = nullptr;   // "Edit5"
  QLabel* HeightDLabel = nullptr;
  QLineEdit* HeightD = nullptr;   // "Edit6"

  // Reads the dimensions (a failed read keeps the dialog open), keeps them, generates the frame
  // or shows message 17205 (model untouched) and closes with OK.
  void BtnOKClick() override;
};

bool RunTfrmTVKI1(QWidget* parent = nullptr);

}  // namespace vek
