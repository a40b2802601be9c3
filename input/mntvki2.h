// The template of a gable frame of span L, repeated over a number of bays (the dimensions are
// lettered in its picture). OK replaces the model with the generated frame; the dimensions are
// kept for the next opening. With the slope box ticked, B is read as the roof slope in percent
// and turned into the ridge height from the column top A over L / 2.
#pragma once

#include "input/templateform.h"

namespace vek {

class TfrmTVKI2 : public TemplateForm {
  Q_OBJECT

 public:
  explicit TfrmTVKI2(QWidget* parent = nullptr);

  // Reads the dimensions (a failed read keeps the dialog open), keeps them, generates the frame
  // or shows message 17205 (model untouched) and closes with OK.
  void BtnOKClick() override;
};

bool RunTfrmTVKI2(QWidget* parent = nullptr);

}  // namespace vek
