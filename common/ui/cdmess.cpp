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
// The widest a box grows for a long word; longer words are broken.
constexpr int kMostMessageWidth = 640;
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
  BtnOK = new QPushButton("#28:&Đồng ý", this);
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

QString MessageShownText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // In a word that holds a path, a hyphen joins (U+2011) and each '/' before more of the path
  // may end a line (U+200B after it); a unit's '/' never does.
  static const QRegularExpression kWord(QStringLiteral("\\S*/\\S*"));
  QString out;
  qsizetype at = 0;
  for (auto it = kWord.globalMatch(shown); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += shown.mid(at, m.capturedStart() - at);
    const QString word = m.captured();
    // A unit ("(T/m2)", "kN/cm2,", "(1/°C)") is one word: a word joiner (U+2060) after its '/'.
    const bool unit = word.size() <= 12 && word.count(QLatin1Char('/')) == 1 &&
                      !word.startsWith(QLatin1Char('/')) && !word.endsWith(QLatin1Char('/'));
    for (qsizetype i = 0; i < word.size(); ++i) {
      const QChar c = word[i];
      out += c == QLatin1Char('-') ? QChar(0x2011) : c;
      if (c == QLatin1Char('/') && i + 1 < word.size() && word[i + 1] != QLatin1Char('/'))
        out += QChar(unit ? 0x2060 : 0x200B);
    }
    at = m.capturedEnd();
  }
  out += shown.mid(at);
  return out;
}

void SetMessageText(QLabel* label, const std::string& text) {
  QString shown = MessageShownText(text);
  const QFontMetrics fm(label->font());
  const QScreen* screen = label->screen();
  const int most = std::max(
      kMessageWidth, std::min(kMostMessageWidth, screen ? screen->availableGeometry().width() - 40
                                                        : kMostMessageWidth));
  // A word wider than the widest box (a long file name) may end a line where it reaches the edge.
  QString broken;
  int run = 0;
  for (const QChar c : shown) {
    if (c.isSpace() || c == QChar(0x200B)) {
      run = 0;
    } else {
      const int w = fm.horizontalAdvance(c);
      if (run + w > most - 8) {
        broken += QChar(0x200B);
        run = 0;
      }
      run += w;
    }
    broken += c;
  }
  shown = broken;
  // The lines break at blanks and after each '/' of a path.
  QString pieces = shown;
  pieces.replace(QChar(0x200B), QLatin1Char(' '));
  int widest = 0;
  for (const QString& word :
       pieces.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, fm.horizontalAdvance(word));
  label->setFixedWidth(std::clamp(widest + 8, kMessageWidth, most));
  label->setText(shown);
}

void TfmCDMessage::SetText(const std::string& text) { SetMessageText(_Message, text); }

void TfmCDMessage::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  QApplication::beep();
}

}  // namespace vek
