#include "input/mnchiapt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/bardivision.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 41;
constexpr int kTextNoInput = 4009;
constexpr int kTextBadInput = 4010;
constexpr int kTextTooFewSegments = 4011;
constexpr int kTextTooManySegments = 4012;
constexpr int kTextOneSegment = 4013;

}  // namespace

TFrmChiaPT::TFrmChiaPT(QWidget* parent) : VekDialog(parent) {
  setObjectName("FrmChiaPT");
  setWindowTitle(QString::fromUtf8("#4000:Chia cắt phần tử"));
  const FormParts parts(this);
  Label1 = parts.Label("Label1", "#4001:Số đoạn chia");
  Edit1 = parts.Edit("Edit1", 70);
  Label1->setBuddy(Edit1);
  RadioButton1 = parts.Radio("RadioButton1", "#4003:Máy tính tự chọn");
  RadioButton2 = parts.Radio("RadioButton2", "#4004:Người sử dụng chọn");

  GroupBox1 = new QGroupBox(QString::fromUtf8("#4002:Chiều dài các đoạn chia"), this);
  GroupBox1->setObjectName("GroupBox1");
  const FormParts groupParts(GroupBox1);
  const char* const labelNames[] = {"Label2", "Label3", "Label4", "Label5"};
  const char* const labelTexts[] = {"#4005:Đoạn 1", "#4006:Đoạn 2", "#4007:Đoạn 3",
                                    "#4008:Đoạn 4"};
  const char* const editNames[] = {"Edit2", "Edit3", "Edit4", "Edit5"};
  auto* lengths = new QGridLayout(GroupBox1);
  for (std::size_t i = 0; i < 4; ++i) {
    LengthLabels[i] = groupParts.Label(labelNames[i], labelTexts[i]);
    LengthEdits[i] = groupParts.Edit(editNames[i], 70);
    LengthLabels[i]->setBuddy(LengthEdits[i]);
    const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2) * 3;
    lengths->addWidget(LengthLabels[i], row, column);
    lengths->addWidget(LengthEdits[i], row, column + 1);
  }
  lengths->setColumnMinimumWidth(2, 16);

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* count = new QHBoxLayout;
  count->addWidget(Label1);
  count->addWidget(Edit1);
  count->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(count);
  layout->addWidget(RadioButton1);
  layout->addWidget(RadioButton2);
  layout->addWidget(GroupBox1);
  layout->addSpacing(6);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // On opening: equal segments, the length edits disabled.
  RadioButton1->setChecked(true);
  RadioGroup1Click();

  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { RadioGroup1Click(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();
  // The segments' lengths in the model's length unit.
  for (QLabel* label : LengthLabels) AppendUnit(label, LengthUnitSuffix(Model()));
}

void TFrmChiaPT::RadioGroup1Click() {
  int enabled = 0;
  if (RadioButton2->isChecked()) {
    std::int32_t n = 0;
    bool ok = false;
    ReadEditNonNegInt(Edit1, n, ok);
    if (!ok) return;
    if (n <= 1) {
      ShowMessageBox(GetText(kTextTooFewSegments));
      Edit1->setFocus(Qt::OtherFocusReason);
      return;
    }
    if (n > kMaxUserSegments) {
      ShowMessageBox(GetText(kTextTooManySegments));
      Edit1->setFocus(Qt::OtherFocusReason);
      return;
    }
    enabled = n - 1;
  }
  for (int i = 0; i < 4; ++i) {
    SetControlEnabled(LengthEdits[static_cast<std::size_t>(i)], i < enabled);
    LengthLabels[static_cast<std::size_t>(i)]->setEnabled(i < enabled);
  }
}

bool TFrmChiaPT::ReadLength(QLineEdit* edit, double& value) {
  const std::string text = edit->text().toStdString();
  if (text.empty()) {
    ShowMessageBox(GetText(kTextNoInput));
    edit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const auto v = ParseEditReal(text);
  if (!v || !(*v > 0)) {
    ShowMessageBox(GetText(kTextBadInput));
    edit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  value = *v;
  return true;
}

void TFrmChiaPT::BtnOKClick() {
  std::int32_t n = 0;
  bool ok = false;
  ReadEditNonNegInt(Edit1, n, ok);
  if (!ok) return;
  if (n < 2) {
    if (n == 1) ShowMessageBox(GetText(kTextOneSegment));
    return;
  }
  std::vector<double> lengths;
  if (RadioButton2->isChecked()) {
    if (n > kMaxUserSegments) {
      ShowMessageBox(GetText(kTextTooManySegments));
      return;
    }
    for (int i = 0; i + 1 < n; ++i) {
      double l = 0;
      if (!ReadLength(LengthEdits[static_cast<std::size_t>(i)], l)) return;
      lengths.push_back(l);
    }
  }
  if (DivideSelectedBars(n, lengths)) accept();
}

bool RunTFrmChiaPT(QWidget* parent) {
  TFrmChiaPT dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
