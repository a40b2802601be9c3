#include "input/barcountform.h"

#include <QLabel>
#include <QPushButton>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/modelchange.h"

namespace vek {

BarCountForm::BarCountForm(QWidget* parent, const char* name, const char* caption,
                           const char* label, int min, int max, std::uint8_t TGraphLine::*field)
    : VekDialog(parent), field_(field) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8(caption));
  CountLabel = NewLabel(this, "Label1", label);
  Count = new BoundedSpinBox(min, max, min, this);
  Count->setObjectName("Edit1");
  Count->setFixedWidth(70);
  CountLabel->setBuddy(Count);
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  LayOutOneValue(this, CountLabel, Count, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
}

void BarCountForm::BtnOKClick() {
  // A typed number outside the range is refused naming the range; the dialog stays open.
  int typed = 0;
  if (!Count->ReadInRange(typed)) return;
  const auto count = static_cast<std::uint8_t>(typed);
  bool changed = false;
  for (TGraphLine& bar : Model().Bars) {
    if (bar.Selected == 0) continue;
    bar.*field_ = count;
    bar.Selected = 0;
    changed = true;
  }
  if (changed) ModelChanged();
  accept();
}

}  // namespace vek
