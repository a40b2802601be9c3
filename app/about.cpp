/*
 * Builds the about dialog: a fixed-size window holding a credits widget that scrolls text lines
 * upward, and a button that accepts the dialog. The credits widget keeps one shared offset: each
 * timer tick calls Step, which advances the offset and asks for a repaint, and paintEvent only
 * reads the offset to place each line. The lines come from AboutCredits, whose version lines use
 * VEK_VERSION when the build defines it and the default below otherwise.
 */
#include "app/about.h"

#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "common/ui/untranslation.h"

#ifndef VEK_VERSION
#define VEK_VERSION "2005"
#endif

namespace vek {

QStringList AboutCredits() {
  // A row of 30 '=' characters closes each language's block of lines.
  const QString rule(30, QLatin1Char('='));
  return {QStringLiteral("VEK 2005"),
          QString::fromUtf8("Phiên bản ") + QStringLiteral(VEK_VERSION),
          QString::fromUtf8("Chương trình thiết kế"),
          QString::fromUtf8("khung thép tiền chế"),
          QString::fromUtf8("tiết diện chữ I"),
          QString::fromUtf8("Tính toán theo TCVN 5575,"),
          QString::fromUtf8("AISC ASD và AISC LRFD"),
          rule,
          QStringLiteral("VEK 2005"),
          QStringLiteral("Version ") + QStringLiteral(VEK_VERSION),
          QStringLiteral("Design of pre-engineered"),
          QStringLiteral("steel portal frames"),
          QStringLiteral("of welded I-sections"),
          QStringLiteral("to TCVN 5575,"),
          QStringLiteral("AISC ASD and AISC LRFD"),
          rule};
}

// The timer is a child of the widget, so it is deleted with it and stops firing once the widget is
// gone.
TScrollCredits::TScrollCredits(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  setObjectName("ScrollCredits");
  Credits = AboutCredits();
  QFont f = font();
  // The font is set before any painting, so the line height that Step and paintEvent take from
  // fontMetrics is that of this 8-point font.
  f.setPointSize(8);
  setFont(f);
  connect(timer_, &QTimer::timeout, this, &TScrollCredits::Step);
  timer_->start(30);
}

void TScrollCredits::Step() {
  const int lineHeight = fontMetrics().height();
  const int total = height() + lineHeight * static_cast<int>(Credits.size());
  // When the height is 0 and there are no lines, the modulus falls back to 1 and avoids a division
  // by zero.
  offset_ = (offset_ + 1) % (total > 0 ? total : 1);
  update();
}

void TScrollCredits::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(56, 112, 168));  // colour number 11038776
  p.setPen(palette().color(QPalette::Window));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(Qt::white);
  const int lineHeight = fontMetrics().height();
  // At offset 0 the first line sits at the bottom edge, just out of sight, so the text comes into
  // view from below.
  int y = height() - offset_;
  for (const QString& line : Credits) {
    // Lines wholly above or below the widget are not drawn, but y still grows for each one, so the
    // lines after them keep their spacing.
    if (y + lineHeight > 0 && y < height())
      p.drawText(QRect(4, y, width() - 8, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                 line);
    y += lineHeight;
  }
}

TfrmAbout::TfrmAbout(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(QString::fromUtf8("#1500:Thông tin về chương trình"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The dialog cannot be resized, so the children are placed at fixed coordinates rather than by a
  // layout.
  setFixedSize(313, 217);
  ScrollCredits = new TScrollCredits(this);
  ScrollCredits->setGeometry(3, 4, 306, 187);
  BtnOK = new QPushButton(QString::fromUtf8("#25:Cảm ơn"), this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setGeometry(117, 192, 80, 25);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  SetFrameButtons(BtnOK, nullptr);
  TranslateNewForm();
}

}  // namespace vek
