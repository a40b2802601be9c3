/*
 * Builds the notice dialog, works out where it sits beside a field, and installs the message sink
 * that shows it. ShowNoticeBeside sets a file-scope rectangle only for the length of one
 * ShowMessageBox call. While it is set, the sink sizes the form and moves it with NoticePlace
 * before running it modally. With no QApplication, the sink prints to stderr instead.
 */
#include "member/frmthongbao.h"

#include <algorithm>

#include <QScreen>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "common/messagesink.h"
#include "common/ui/cdmess.h"
#include "common/ui/untranslation.h"

namespace vek::member {

TfrmThongbao::TfrmThongbao(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmThongbao");
  setWindowTitle(QString::fromUtf8("#1600:Thông báo"));
  auto* icon = new QLabel(this);
  icon->setObjectName("Image1");
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  _Message = NewMessageLabel(this);
  _Message->setFixedWidth(400);
  auto* shadow = new QGraphicsDropShadowEffect(_Message);
  shadow->setColor(Qt::gray);
  shadow->setOffset(1, 1);
  shadow->setBlurRadius(0);
  _Message->setGraphicsEffect(shadow);
  Button1 = new QPushButton(QString::fromUtf8("#1:&Nhận"), this);
  Button1->setObjectName("Button1");
  Button1->setFixedSize(80, 25);

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(_Message, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 10);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  SetFrameButtons(Button1, nullptr);
  TranslateNewForm();
}

// The label takes Msg only when the form is shown, so Msg may be set at any time before exec.
void TfrmThongbao::showEvent(QShowEvent* e) {
  _Message->setText(QString::fromStdString(Msg));
  VekDialog::showEvent(e);
  QApplication::beep();
}

void ShowNotice(const std::string& msg) { ShowMessageBox(msg); }

namespace {

QRect gKeepClear;  // the field the next notice leaves in sight (none when empty)

}  // namespace

void ShowNoticeBeside(const std::string& msg, const QRect& field) {
  gKeepClear = field;
  ShowMessageBox(msg);
  // Cleared after the call so that a later plain ShowNotice is not moved beside a stale field.
  gKeepClear = QRect();
}

// Example: screen QRect(0,0,1920,1080), box 400x100, field top 1000, bottom 1020, left 1700. x
// clamps to 1920-400=1520. Below needs 1020+8+100=1128 <= 1080, which fails. Above gives
// 1000-8-100=892 >= 0, so the box goes at (1520, 892).
QPoint NoticePlace(const QSize& box, const QRect& field, const QRect& screen) {
  constexpr int kGap = 8;
  const int w = box.width(), h = box.height();
  const int x =
      std::clamp(field.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - w));
  if (field.bottom() + kGap + h <= screen.bottom() + 1) return {x, field.bottom() + 1 + kGap};
  if (field.top() - kGap - h >= screen.top()) return {x, field.top() - kGap - h};
  // Neither above nor below: beside it, right or left, as high as the screen lets it.
  const int y =
      std::clamp(field.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h));
  if (field.right() + kGap + w <= screen.right() + 1) return {field.right() + 1 + kGap, y};
  return {std::max(screen.left(), field.left() - kGap - w), y};
}

namespace {

class NoticeSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override {
    if (!qApp) {
      std::fprintf(stderr, "%s\n", text.c_str());
      return;
    }
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    TfrmThongbao form(parent);
    form.Msg = text;
    // The text is set and the form adjusted before moving, so form.size() is the wrapped message's
    // size rather than the empty one from construction.
    if (!gKeepClear.isEmpty()) {
      form.Msg = text;
      form._Message->setText(QString::fromStdString(text));
      form.adjustSize();
      const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
      if (screen) form.move(NoticePlace(form.size(), gKeepClear, screen->availableGeometry()));
    }
    form.exec();
  }
  // This sink answers every yes/no question with false.
  bool AskYesNo(const std::string&) override { return false; }
};

}  // namespace

void InstallNoticeSink() {
  // Static, so the pointer passed to InstallMessageSink stays valid for the rest of the program.
  static NoticeSink sink;
  InstallMessageSink(&sink);
}

}  // namespace vek::member
