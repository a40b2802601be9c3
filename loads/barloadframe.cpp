#include "loads/barloadframe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "loads/caselists.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"

namespace vek {

BarLoadDialog::BarLoadDialog(QWidget* parent, const char* caseLabel, int blanks, int helpTopic)
    : VekDialog(parent) {
  LabelCase = NewLabel(this, "LabelCase", caseLabel);
  ComboBox1 = NewCaseChoice(this, blanks, chosen_);
  BitBtThem = NewButton(this, "BitBtThem", "#9:T&hêm");
  BitBtChen = NewButton(this, "BitBtChen", "#24:Chèn");
  BitBtXoa = NewButton(this, "BitBtXoa", "#11:&Xoá");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  // Without a case there is nothing to act on.
  for (QPushButton* b : {BitBtThem, BitBtChen, BitBtXoa}) b->setEnabled(chosen_ != 0);

  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BitBtChen, &QPushButton::clicked, this, [this] { BitBtChenClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  if (helpTopic != 0)
    connect(BtnHelp, &QPushButton::clicked, this, [helpTopic] { ShowHelpTopic(helpTopic); });
  SetFrameButtons(BitBtThem, BtnCancel);
}

void BarLoadDialog::FinishFrame(QLayout* fields) {
  auto* top = new QHBoxLayout;
  top->addWidget(LabelCase);
  top->addWidget(ComboBox1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtThem, BitBtChen, BitBtXoa, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  TranslateNewForm();
}

void BarLoadDialog::ShowUnit(QLabel* label, const std::string& unit) {
  auto it = std::find_if(headings_.begin(), headings_.end(),
                         [label](const auto& h) { return h.first == label; });
  if (it == headings_.end()) it = headings_.insert(headings_.end(), {label, label->text()});
  label->setText(it->second + QString::fromStdString(unit));
}

std::string BarLoadDialog::DistanceUnit(bool absolute) {
  return absolute ? LengthUnitSuffix(Model()) : std::string();
}

void BarLoadDialog::Act(BarLoadAction action) {
  if (chosen_ < 1) return;
  TBarLoad load;
  BarLoadPlacement placement;
  if (action != BarLoadAction::Erase && !ReadLoad(load, placement)) return;
  const BarLoadOutcome outcome = ApplyBarLoad(chosen_, action, load, placement);
  if (!outcome.Ok) {
    if (outcome.FailedDistance != 0)
      DistanceEdit(outcome.FailedDistance)->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The views show the case the loads went to.
  Model().CurrentLoadCase = chosen_;
  ModelChanged();
  accept();
}

}  // namespace vek
