/*
 * Gives the selected nodes a column-base connection type and a foundation concrete strength. The
 * constructor fills the grade combo from kFoundationConcreteGrades and the type combo with one
 * item per base type. It then preselects grade index 2 and the type that
 * ColumnBaseFittingSelection derives from the nodes' support codes. ComboBox2Change keeps the
 * stacked picture and the fit note in step with the type combo. BitBtn1Click writes the choice
 * into every selected node, deselects it and accepts.
 */
#include "input/mnlkcot.h"

#include <string>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/idtext.h"
#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

namespace {
constexpr int kPreselectedGrade = 2;  // "250"
constexpr int kTextTypeNumber = 16056;  // "Kiểu %1"
// Which base types fit which support; the type picked does not fit a fixed support.
constexpr IdText kTextBaseFits{
    3346, "Chân cột ngàm: kiểu 23, 24, 25. Chân cột khớp: kiểu 22 (không chịu mô men)."};
constexpr IdText kTextPinnedUnderFixed{
    3347, "Nút đã chọn là gối ngàm: chân cột kiểu %1 là chân khớp, không chịu được mô men của "
           "gối ngàm. Chọn kiểu 23, 24 hoặc 25."};
// The rotation of a plane frame about its Y axis: the fifth flag of a support code.
constexpr std::size_t kFrameRotation = 4;
}  // namespace

bool SelectionHasFixedSupport() {
  const TModel& m = Model();
  for (const TGraphPoint& n : m.Nodes) {
    // A node counts only if it is selected and its support code lies in 1..size of SupportCodes,
    // because At1 takes that 1-based number. Code 0 is skipped.
    if (!n.Selected || n.SupportCode == 0 || n.SupportCode > m.SupportCodes.size()) continue;
    const std::string& code = m.SupportCodes.At1(n.SupportCode);
    // A code of five characters or fewer holds no rotation flag and counts as not fixed. For
    // example, "11111" is fixed and "11110" is not.
    if (code.size() > kFrameRotation && code[kFrameRotation] == '1') return true;
  }
  return false;
}

int ColumnBaseFittingSelection() { return SelectionHasFixedSupport() ? 24 : kFirstColumnBase; }

TfrmLKCot::TfrmLKCot(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmLKCot");
  setWindowTitle(QString::fromUtf8("#9852:Liên kết cột với móng"));
  Label1 = new QLabel(QString::fromUtf8("#16055:Kiểu liên kết"), this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(QString::fromUtf8("#16057:Mác BT móng"), this);
  Label2->setObjectName("Label2");
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  for (const TConcreteGrade& g : kFoundationConcreteGrades) ComboBox1->addItem(g.Name);
  // Label1 is the buddy of the type combo (ComboBox2) and Label2 of the grade combo (ComboBox1),
  // the reverse of their numbers.
  Label1->setBuddy(ComboBox2);
  Label2->setBuddy(ComboBox1);
  LabelFit = new QLabel(this);
  LabelFit->setObjectName("LabelFit");
  LabelFit->setWordWrap(true);
  LabelFit->setFixedWidth(170);

  pictures_ = new QStackedLayout;
  // Image k pictures type kFirstColumnBase + k, so a type-combo index maps directly to a page of
  // pictures_.
  for (int k = 0; k < kColumnBaseCount; ++k) {
    QLabel* image = NewConnectionPicture(this, QString("Image%1").arg(k + 1), kFirstColumnBase + k);
    pictures_->addWidget(image);
    Images[static_cast<std::size_t>(k)] = image;
  }

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");

  auto* choices = new QVBoxLayout;
  choices->addWidget(Label1);
  choices->addWidget(ComboBox2);
  choices->addSpacing(10);
  choices->addWidget(Label2);
  choices->addWidget(ComboBox1);
  choices->addSpacing(10);
  choices->addWidget(LabelFit);
  choices->addStretch(1);
  LayOutConnectionTypeForm(this, choices, pictures_, BtnOK, BtnCancel);

  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(nullptr, nullptr);
  TranslateNewForm();
  {
    // Adding the first item makes it current. Blocking signals keeps that from running
    // ComboBox2Change before the grade and the fitting type are set.
    const QSignalBlocker block(ComboBox2);
    for (int k = 0; k < kColumnBaseCount; ++k)
      ComboBox2->addItem(QString::fromStdString(
          FormatText(kTextTypeNumber, {std::to_string(kFirstColumnBase + k)})));
  }

  // Index 2 of kFoundationConcreteGrades is grade "250", stored as 1100.
  ComboBox1->setCurrentIndex(kPreselectedGrade);
  // The type that fits the selected nodes' supports.
  ComboBox2->setCurrentIndex(ColumnBaseFittingSelection() - kFirstColumnBase);
  // Called directly because setCurrentIndex emits nothing when the index is already current. With
  // no fixed support the wanted index is 0, which the first added item already made current, so
  // without this call no picture or fit note would be set.
  ComboBox2Change();
}

QLabel* TfrmLKCot::ShownImage() const {
  for (QLabel* image : Images)
    if (image->isVisibleTo(this)) return image;
  return nullptr;
}

void TfrmLKCot::ComboBox2Change() {
  const int item = ComboBox2->currentIndex();
  // An index outside the types, such as -1 for no current item, leaves the picture and the note as
  // they are.
  if (item < 0 || item >= kColumnBaseCount) return;
  pictures_->setCurrentWidget(Images[static_cast<std::size_t>(item)]);
  const int type = kFirstColumnBase + item;
  // The warning appears only for the first (pinned) type when a selected node has a fixed support.
  // Every other case shows the general note on which types fit which support.
  LabelFit->setText(QString::fromStdString(
      type == kFirstColumnBase && SelectionHasFixedSupport()
          ? FormatTextOf(kTextPinnedUnderFixed, {std::to_string(type)})
          : TextOf(kTextBaseFits)));
}

void TfrmLKCot::BitBtn1Click() {
  const int type = ComboBox2->currentIndex();
  const int grade = ComboBox1->currentIndex();
  // With no type or no grade chosen, the click does nothing and the dialog stays open.
  if (type < 0 || grade < 0) return;
  const auto code = static_cast<TConnectionType>(kFirstColumnBase + type);
  // The strength is taken from the table as it stands. For example, grade "300" stores 1300 in
  // every selected node.
  const double strength = kFoundationConcreteGrades[static_cast<std::size_t>(grade)].Strength;
  TModel& m = Model();
  for (TGraphPoint& n : m.Nodes) {
    if (!n.Selected) continue;
    n.ConnectionType = code;
    n.RNBT = strength;
    n.Selected = 0;
  }
  ModelChanged();
  accept();
}

bool RunTfrmLKCot(QWidget* parent) {
  TfrmLKCot dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
