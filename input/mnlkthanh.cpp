#include "input/mnlkthanh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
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
constexpr int kTextTypeNumber = 16056;  // "Kiểu %1"
}  // namespace

TfrmLKThanh::TfrmLKThanh(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmLKThanh");
  setWindowTitle(QString::fromUtf8("#9851:Liên kết thanh theo TCVN 338-2005"));
  Label1 = new QLabel(QString::fromUtf8("#16055:Kiểu liên kết"), this);
  Label1->setObjectName("Label1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFixedWidth(100);
  Label1->setBuddy(ListBox1);

  pictures_ = new QStackedLayout;
  for (std::size_t k = 0; k < Images.size(); ++k) {
    Images[k] = NewConnectionPicture(this, QString("Image%1").arg(kOfferedBarConnections[k]),
                                     kOfferedBarConnections[k]);
    pictures_->addWidget(Images[k]);
  }

  SpeedButton1 = NewButton(this, "SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = NewButton(this, "SpeedButton2", "#22:Huỷ bỏ");

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(ListBox1, 1);
  LayOutConnectionTypeForm(this, left, pictures_, SpeedButton1, SpeedButton2);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(nullptr, nullptr);
  TranslateNewForm();
  for (std::uint8_t code : kOfferedBarConnections)
    ListBox1->addItem(QString::fromStdString(FormatText(kTextTypeNumber, {std::to_string(code)})));
}

QLabel* TfrmLKThanh::ShownImage() const {
  for (QLabel* image : Images)
    if (image->isVisibleTo(this)) return image;
  return nullptr;
}

void TfrmLKThanh::ShowPictureOf(std::uint8_t code) {
  for (std::size_t k = 0; k < Images.size(); ++k) {
    if (kOfferedBarConnections[k] != code) continue;
    pictures_->setCurrentWidget(Images[k]);
  }
}

void TfrmLKThanh::showEvent(QShowEvent* e) {
  code_ = 1;
  {
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
  }
  ShowPictureOf(code_);
  VekDialog::showEvent(e);
}

void TfrmLKThanh::ListBox1Click() {
  const int item = ListBox1->currentRow();
  if (item < 0 || item >= static_cast<int>(kOfferedBarConnections.size())) return;
  code_ = kOfferedBarConnections[static_cast<std::size_t>(item)];
  ShowPictureOf(code_);
}

void TfrmLKThanh::BitBtn1Click() {
  if (ListBox1->currentRow() < 0) ListBox1->setCurrentRow(0);
  TModel& m = Model();
  for (TGraphPoint& n : m.Nodes) {
    if (!n.Selected) continue;
    n.ConnectionType = code_;
    n.Selected = 0;
  }
  ModelChanged();
  accept();
}

bool RunTfrmLKThanh(QWidget* parent) {
  TfrmLKThanh dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
