#include "input/mnlkcot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

namespace {
constexpr int kPreselectedGrade = 2;  // "250"
constexpr int kTextTypeNumber = 16056;  // "Kiểu %1"
}  // namespace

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
  Label1->setBuddy(ComboBox2);
  Label2->setBuddy(ComboBox1);

  pictures_ = new QStackedLayout;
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
  choices->addStretch(1);
  LayOutConnectionTypeForm(this, choices, pictures_, BtnOK, BtnCancel);

  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(nullptr, nullptr);
  TranslateNewForm();
  {
    const QSignalBlocker block(ComboBox2);
    for (int k = 0; k < kColumnBaseCount; ++k)
      ComboBox2->addItem(QString::fromStdString(
          FormatText(kTextTypeNumber, {std::to_string(kFirstColumnBase + k)})));
  }

  ComboBox1->setCurrentIndex(kPreselectedGrade);
  ComboBox2->setCurrentIndex(0);
  ComboBox2Change();
}

QLabel* TfrmLKCot::ShownImage() const {
  for (QLabel* image : Images)
    if (image->isVisibleTo(this)) return image;
  return nullptr;
}

void TfrmLKCot::ComboBox2Change() {
  const int item = ComboBox2->currentIndex();
  if (item < 0 || item >= kColumnBaseCount) return;
  pictures_->setCurrentWidget(Images[static_cast<std::size_t>(item)]);
}

void TfrmLKCot::BitBtn1Click() {
  const int type = ComboBox2->currentIndex();
  const int grade = ComboBox1->currentIndex();
  if (type < 0 || grade < 0) return;
  const auto code = static_cast<TConnectionType>(kFirstColumnBase + type);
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
