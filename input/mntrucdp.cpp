#include "input/mntrucdp.h"

#include <array>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "model/barreversal.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

TfrmTrucDP::TfrmTrucDP(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmTrucDP");
  setWindowTitle(QString::fromUtf8("#14000:Trục địa phương thanh"));

  const auto radio = [this](const char* name, const char* text) {
    auto* r = new QRadioButton(QString::fromUtf8(text), this);
    r->setObjectName(name);
    connect(r, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    return r;
  };
  RadioButton1 = radio("RadioButton1", "#14002:Góc Bê ta");
  RadioButton2 = radio("RadioButton2", "#14003:Điểm phụ");
  RadioButton3 = radio("RadioButton3", "#14001:Đổi chiều trục 1");
  RadioButton1->setChecked(true);

  const auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFixedWidth(80);
    SelectAllOnClick(e);
    return e;
  };
  const auto label = [this](const char* name, const char* text, QLineEdit* buddy) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
  };
  Edit1 = edit("Edit1");
  Edit2 = edit("Edit2");
  Edit3 = edit("Edit3");
  Edit4 = edit("Edit4");
  Label2 = label("Label2", "X", Edit2);
  Label3 = label("Label3", "Y", Edit3);
  Label4 = label("Label4", "Z", Edit4);

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* grid = new QGridLayout;
  grid->addWidget(RadioButton1, 0, 0);
  grid->addWidget(Edit1, 0, 2);
  CaptionField(Edit1, RadioButton1);
  grid->addWidget(RadioButton2, 1, 0);
  grid->addWidget(Label2, 1, 1, Qt::AlignRight);
  grid->addWidget(Edit2, 1, 2);
  grid->addWidget(Label3, 2, 1, Qt::AlignRight);
  grid->addWidget(Edit3, 2, 2);
  grid->addWidget(Label4, 3, 1, Qt::AlignRight);
  grid->addWidget(Edit4, 3, 2);
  grid->addWidget(RadioButton3, 4, 0, 1, 3);
  grid->setColumnMinimumWidth(1, 16);
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
  // The angle in degrees, the point in the model's length unit.
  AppendUnit(RadioButton1, kDegreesUnitSuffix);
  for (QLabel* axis : {Label2, Label3, Label4}) AppendUnit(axis, LengthUnitSuffix(Model()));
  RadioButton1Click();
}

void TfrmTrucDP::RadioButton1Click() {
  const bool angle = RadioButton1->isChecked();
  const bool point = RadioButton2->isChecked();
  Edit1->setEnabled(angle);
  for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->setEnabled(point);
}

void TfrmTrucDP::BtnOKClick() {
  TModel& m = Model();
  bool changed = false;
  if (RadioButton1->isChecked()) {
    double beta = 0;
    bool ok = false;
    ReadEditInRange(Edit1, beta, ok, ranges::kAxisAngle);
    if (!ok) return;
    for (TGraphLine& bar : m.Bars) {
      if (bar.Selected == 0) continue;
      bar.LocalAxisCode = 0;
      bar.AxisValues[0] = beta;
      bar.Selected = 0;
      changed = true;
    }
  } else if (RadioButton2->isChecked()) {
    std::array<double, 3> point{};
    const std::array<QLineEdit*, 3> edits{Edit2, Edit3, Edit4};
    for (std::size_t i = 0; i < edits.size(); ++i) {
      bool ok = false;
      ReadEditInRange(edits[i], point[i], ok, InModelUnits(ranges::kCoordinate, m));
      if (!ok) return;
    }
    for (TGraphLine& bar : m.Bars) {
      if (bar.Selected == 0) continue;
      bar.LocalAxisCode = 1;
      bar.AxisValues = point;
      bar.Selected = 0;
      changed = true;
    }
  } else {
    for (TGraphLine& bar : m.Bars) {
      if (bar.Selected == 0) continue;
      ReverseBar(bar);
      bar.Selected = 0;
      changed = true;
    }
  }
  if (changed) ModelChanged();
  accept();
}

bool RunTfrmTrucDP(QWidget* parent) {
  TfrmTrucDP dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
