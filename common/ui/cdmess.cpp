#include "common/ui/cdmess.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/untranslation.h"

namespace vek {

namespace {
constexpr int kMessageWidth = 285;
}  // namespace

QLabel* NewMessageLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName("_Message");
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFixedWidth(kMessageWidth);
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

void SetMessageText(QLabel* label, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  const QFontMetrics fm(label->font());
  // The lines break at blanks and after each '/' of a path.
  QString pieces = shown;
  pieces.replace(QLatin1Char('/'), QStringLiteral("/ "));
  int widest = 0;
  for (const QString& word :
       pieces.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, fm.horizontalAdvance(word));
  const QScreen* screen = label->screen();
  const int most = screen ? screen->availableGeometry().width() - 40 : 1000;
  label->setFixedWidth(std::clamp(widest + 8, kMessageWidth, std::max(kMessageWidth, most)));
  label->setText(shown);
}

void TfmCDMessage::SetText(const std::string& text) { SetMessageText(_Message, text); }

void TfmCDMessage::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  QApplication::beep();
}

}  // namespace vek
