#include "common/ui/cdmess.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/untranslation.h"

namespace vek {

QLabel* NewMessageLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName("_Message");
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFixedWidth(285);
  label->setMinimumHeight(38);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
  label->setPalette(pal);
  return label;
}

TfmCDMessage::TfmCDMessage(QWidget* parent) : VekDialog(parent) {
  setObjectName("fmCDMessage");
  setWindowTitle("#1600:Thông báo");
  _Message = NewMessageLabel(this);
  BtnOK = new QPushButton("#21:&Đồng ý", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setFixedSize(80, 25);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 5, 3, 5);
  layout->addWidget(_Message);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  SetFrameButtons(BtnOK, nullptr);
  TranslateNewForm();
}

void TfmCDMessage::SetText(const std::string& text) {
  _Message->setText(QString::fromStdString(text));
}

void TfmCDMessage::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  QApplication::beep();
}

}  // namespace vek
