#include "common/ui/cdquery.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/cdmess.h"
#include "common/ui/untranslation.h"

namespace vek {

TfmCDQuery::TfmCDQuery(QWidget* parent) : VekDialog(parent) {
  setObjectName("fmCDQuery");
  setWindowTitle("#1700:Thông báo");
  _Message = NewMessageLabel(this);
  BtnOK = new QPushButton("#21:&Đồng ý", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setFixedSize(80, 25);
  BtnCancel = new QPushButton("#7:&Không", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setFixedSize(80, 25);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addSpacing(30);
  buttons->addWidget(BtnCancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 5, 3, 5);
  layout->addWidget(_Message);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfmCDQuery::SetText(const std::string& text) {
  _Message->setText(QString::fromStdString(text));
}

void TfmCDQuery::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  QApplication::beep();
}

}  // namespace vek
