#include "common/ui/cdquery.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/cdmess.h"
#include "common/ui/untranslation.h"

namespace vek {

TfmCDQuery::TfmCDQuery(QWidget* parent, Kind kind) : VekDialog(parent), kind_(kind) {
  const bool save = kind == Kind::Save;
  const bool safeNo = kind == Kind::YesNoDefaultNo;
  // Each kind under a name of its own: the translation knows a form's texts by its name, and the
  // kinds' buttons differ.
  setObjectName(save ? "fmCDQuerySave" : safeNo ? "fmCDQueryReplace" : "fmCDQuery");
  setWindowTitle("#1700:Thông báo");
  _Message = NewMessageLabel(this);
  BtnOK = new QPushButton(save ? "#18623:&Ghi lại" : safeNo ? "#6:&Có" : "#21:&Đồng ý", this);
  BtnOK->setObjectName("BtnOK");
  BtnCancel = new QPushButton(save ? "#22:Huỷ bỏ" : "#7:&Không", this);
  BtnCancel->setObjectName("BtnCancel");
  if (save) {
    BtnDontSave = new QPushButton("#18624:&Không ghi", this);
    BtnDontSave->setObjectName("BtnDontSave");
    connect(BtnDontSave, &QPushButton::clicked, this, [this] { done(kDontSave); });
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BtnOK, BtnDontSave, BtnCancel}) {
    if (!b) continue;
    if (b != BtnOK) buttons->addSpacing(save ? 12 : 30);
    // The save box's buttons grow to their captions in either language.
    if (save) b->setMinimumSize(80, 25);
    else b->setFixedSize(80, 25);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 5, 3, 5);
  layout->addWidget(_Message);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(safeNo ? BtnCancel : BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfmCDQuery::SetText(const std::string& text) { SetMessageText(_Message, text); }

void TfmCDQuery::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  QApplication::beep();
}

bool TfmCDQuery::event(QEvent* e) {
  const bool handled = VekDialog::event(e);
  // The safe answer also has the focus (the frame gives it to the first button), so that the
  // space bar does not answer yes either.
  if (e->type() == QEvent::Show && kind_ == Kind::YesNoDefaultNo) BtnCancel->setFocus();
  return handled;
}

}  // namespace vek
